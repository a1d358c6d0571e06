/*
 * Keeps an offscreen framebuffer with colour and depth, for drawing a frame that is then copied to
 * the window or read back. Bind comes first and creates the buffers, or reuses them while the size
 * stays the same. BlitToWindow and Read do nothing useful before a successful Bind. Every call
 * that touches the buffers, including the destructor, needs their OpenGL context to be current.
 */
#include "platform/render/FrameTarget.h"

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Release harmless and tell the other methods that there is no
    // target.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool FrameTarget::Bind(int width, int height) {
    // An empty size leaves the existing target and the current binding alone.
    if (width <= 0 || height <= 0) return false;
    if (fbo_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        return true;
    }
    Release();
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // On failure the window's framebuffer is bound again and the partial objects are freed, so the
    // next Bind starts afresh.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void FrameTarget::BlitToWindow(int windowWidth, int windowHeight) const {
    if (!fbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Copies colour alone, stretching without smoothing when the sizes differ.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Resets both read and draw bindings, so Bind is needed before drawing offscreen again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

PixelBuffer FrameTarget::Read() const {
    PixelBuffer image;
    if (!fbo_) return image;
    image.width = width_;
    image.height = height_;
    // Four bytes per pixel, widened before multiplying so a large size does not overflow int.
    image.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // RGBA rows are always a multiple of 4 bytes, so this alignment adds no padding and the rows
    // fit the buffer exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // glReadPixels fills rows bottom first, which is the PixelBuffer's order.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

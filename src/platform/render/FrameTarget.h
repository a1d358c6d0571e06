#pragma once
// The off-screen picture a frame is drawn into (colour and depth). Drawing
// there rather than straight into the window keeps the last finished frame
// readable for screenshots after the window has swapped its buffers.
#include "platform/render/GlApi.h"

#include "platform/render/PixelBuffer.h"

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes it `width` x `height` (when it is not already) and draws into it.
    bool Bind(int width, int height);
    // Copies the picture into the window's own framebuffer.
    void BlitToWindow(int windowWidth, int windowHeight) const;
    PixelBuffer Read() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();

    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

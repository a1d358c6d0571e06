/*
 * Maps each picture to a GL texture by its address, with a weak reference and a version to tell
 * whether the upload is still current. Get uploads when it is not, while Has answers the same
 * question without touching GL. Uploading ends by dropping the picture's own pixels. Sweep and the
 * destructor need the context current.
 */
#include "platform/render/GpuTextures.h"

#include "platform/render/MipLevels.h"
#include "platform/render/Texture.h"

GpuTextures::~GpuTextures() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
}

// The texture must not be null, as it is read without a check.
GLuint GpuTextures::Get(const std::shared_ptr<const Texture>& texture, bool& uploaded) {
    uploaded = false;
    Entry& e = entries_[texture.get()];
    const bool same = e.id && e.texture.lock() == texture;
    if (same && e.version == texture->version()) return e.id;
    // A different picture now lives at this address, so the old GL texture goes and Upload starts
    // fresh. The same picture with a newer version keeps its id.
    if (!same && e.id) {
        glDeleteTextures(1, &e.id);
        e.id = 0;
    }
    e.texture = texture;
    e.version = texture->version();
    Upload(*texture, e);
    uploaded = true;
    return e.id;
}

bool GpuTextures::Has(const Texture& texture) const {
    const auto it = entries_.find(&texture);
    return it != entries_.end() && it->second.id && !it->second.texture.expired() &&
           it->second.version == texture.version();
}

void GpuTextures::Upload(const Texture& t, Entry& e) {
    // This pointer is used up to the last mip level, so the pixels may be dropped only at the very
    // end.
    const uint8_t* pixels = t.pixels().data();
    const bool fresh = e.id == 0;
    if (fresh) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows go up first-row-first; the shaders turn v around, so uv (0, 0) is the picture's lower-left.
    if (fresh || e.width != t.width() || e.height != t.height()) {
        // Storage is allocated for a new texture or a changed size; otherwise the pixels are
        // replaced in place.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    e.width = t.width();
    e.height = t.height();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (t.mipmaps()) {
        for (MipLevels mip(pixels, t.width(), t.height()); mip.Next();) {
            glTexImage2D(GL_TEXTURE_2D, mip.level(), GL_RGBA8, mip.width(), mip.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         mip.pixels());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default minifying filter expects mip levels, and a texture without them would count
        // as incomplete, so this must be set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    // The GPU has its own copy now; a picture read from a file can read it again if asked.
    t.DropPixels();
}

void GpuTextures::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

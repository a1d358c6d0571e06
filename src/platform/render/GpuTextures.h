#pragma once
// OpenGL textures of the pictures being drawn, uploaded at first use and
// again when a texture's version moves on (the glyph pages grow). Textures
// of pictures that no longer exist are released by Sweep.
#include "platform/render/GlApi.h"

#include <memory>
#include <unordered_map>

class Texture;

class GpuTextures {
public:
    ~GpuTextures();
    // `uploaded` is set when pixels went to the GPU.
    GLuint Get(const std::shared_ptr<const Texture>& texture, bool& uploaded);
    // Whether the texture's current pixels are on the GPU.
    bool Has(const Texture& texture) const;
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        unsigned long long version = 0;
        int width = 0, height = 0;
        GLuint id = 0;
    };
    static void Upload(const Texture& t, Entry& e);

    std::unordered_map<const Texture*, Entry> entries_;
};

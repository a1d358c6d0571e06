#pragma once
// The pages every glyph is rasterised into, so that all text (and every
// plain-coloured quad, through a white patch kept on page 0) draws from a
// few textures and batches into few draw calls. Pages are added as needed;
// when there are too many, the atlas starts over at the next frame and text
// is rasterised again (generation() tells holders of glyph coordinates).
#include <memory>
#include <vector>

#include "platform/math/Vector2.h"

class Texture;

class GlyphAtlas {
public:
    // A page holds a scene's usual text (a 1024 page was mostly empty, at 8 MB
    // with its GPU copy); the limit keeps room for 4 million texels, as before.
    static constexpr int kPageSize = 512;
    static constexpr int kMaxPages = 16;

    struct Slot {
        int page = -1;
        int x = 0, y = 0;  // texels from the top-left
    };

    GlyphAtlas();
    // Room for a w x h bitmap (padded so neighbours never bleed into each other).
    Slot Allocate(int w, int h);
    // Copies an 8-bit coverage bitmap (rows top to bottom) into a slot as white.
    void Write(const Slot& slot, int w, int h, const unsigned char* coverage, int pitch);
    const std::shared_ptr<Texture>& Page(int index) const { return pages_.at(static_cast<size_t>(index)); }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    // Texture coordinates (y up) of a slot's lower-left and upper-right corners.
    Vector2 UvMin(const Slot& slot, int h) const;
    Vector2 UvMax(const Slot& slot, int w) const;
    // A texture coordinate on page 0 that samples pure white.
    Vector2 WhiteUv() const;

    // Starts over if more than kMaxPages pages were needed; call between frames.
    // True when it did (every glyph must then be rasterised again).
    bool TrimBetweenFrames();
    unsigned generation() const { return generation_; }

private:
    void AddPage();
    void Reset();

    std::vector<std::shared_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    unsigned generation_ = 0;
};

/*
 * Packs bitmaps onto square pages in shelves: slots run left to right, a full shelf starts another
 * below it, and a full page starts a new one. Allocate hands out space on the last page only, and
 * Write then fills the slot. Reset drops all pages and moves the generation on, which makes older
 * slots and coordinates invalid.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>

#include "platform/render/Texture.h"

namespace {
constexpr int kPadding = 1;
constexpr int kWhiteSize = 4;
}  // namespace

GlyphAtlas::GlyphAtlas() { Reset(); }

void GlyphAtlas::Reset() {
    pages_.clear();
    AddPage();
    // The white patch that plain quads sample.
    std::vector<unsigned char> white(kWhiteSize * kWhiteSize, 255);
    // Must be the first allocation on the new page, so it lands at (0, 0) of page 0, where WhiteUv
    // expects it.
    const Slot patch = Allocate(kWhiteSize, kWhiteSize);
    Write(patch, kWhiteSize, kWhiteSize, white.data(), kWhiteSize);
    ++generation_;
}

void GlyphAtlas::AddPage() {
    auto page = std::make_shared<Texture>("glyphs " + std::to_string(pages_.size()), kPageSize, kPageSize);
    page->SetMipmaps(false);
    pages_.push_back(std::move(page));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

GlyphAtlas::Slot GlyphAtlas::Allocate(int w, int h) {
    // A 10 x 12 bitmap takes 11 x 13 texels. Sizes are capped at the page, so an oversized bitmap
    // gets a page's width or height and Write cuts it off.
    const int pw = std::min(w + kPadding, kPageSize), ph = std::min(h + kPadding, kPageSize);
    if (shelfX_ + pw > kPageSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    if (shelfY_ + ph > kPageSize) AddPage();
    Slot slot{pageCount() - 1, shelfX_, shelfY_};
    shelfX_ += pw;
    shelfHeight_ = std::max(shelfHeight_, ph);
    return slot;
}

void GlyphAtlas::Write(const Slot& slot, int w, int h, const unsigned char* coverage, int pitch) {
    Texture& page = *Page(slot.page);
    uint8_t* pixels = page.mutablePixels();
    w = std::min(w, kPageSize - slot.x);
    h = std::min(h, kPageSize - slot.y);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = pixels + (static_cast<size_t>(slot.y + y) * kPageSize + slot.x) * 4;
        for (int x = 0; x < w; ++x) {
            const uint8_t a = coverage[y * pitch + x];
            // Premultiplied white: every channel is the coverage.
            std::fill(row + x * 4, row + x * 4 + 4, a);
        }
    }
    page.MarkChanged();
}

// Rows count down but v counts up: a slot at y 0 with h 128 has its lower edge at 1 - 128/512 =
// 0.75.
Vector2 GlyphAtlas::UvMin(const Slot& slot, int h) const {
    return {static_cast<float>(slot.x) / kPageSize, 1.f - static_cast<float>(slot.y + h) / kPageSize};
}

Vector2 GlyphAtlas::UvMax(const Slot& slot, int w) const {
    return {static_cast<float>(slot.x + w) / kPageSize, 1.f - static_cast<float>(slot.y) / kPageSize};
}

Vector2 GlyphAtlas::WhiteUv() const {
    // The middle of the 4 x 4 patch, 2/512, so linear filtering blends white texels only.
    const float centre = kWhiteSize * 0.5f / kPageSize;
    return {centre, 1.f - centre};
}

bool GlyphAtlas::TrimBetweenFrames() {
    // Sixteen pages are kept; the seventeenth triggers the restart.
    if (pageCount() <= kMaxPages) return false;
    Reset();
    return true;
}

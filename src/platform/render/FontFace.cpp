/*
 * Wraps one SDL_ttf font and caches what it learns about each character. Metrics fills in the
 * advance alone; Rasterised builds on that entry and, when no bitmap is current, renders the
 * glyph, trims it to its ink and writes it to the atlas. Both share the same map, so after
 * ForgetBitmaps the advances survive and only the bitmaps are made again.
 */
#include "platform/render/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

std::unique_ptr<FontFace> FontFace::Open(const std::string& file, int pixelSize, int syntheticStyle) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) return nullptr;
    TTF_SetFontStyle(font, syntheticStyle);
    TTF_SetFontKerning(font, 1);
    std::unique_ptr<FontFace> face(new FontFace());
    face->font_ = font;
    face->size_ = pixelSize;
    face->ascent_ = static_cast<float>(TTF_FontAscent(font));
    face->lineHeight_ = static_cast<float>(TTF_FontLineSkip(font));
    return face;
}

FontFace::~FontFace() {
    if (font_) TTF_CloseFont(font_);
}

bool FontFace::Provides(char32_t cp) const { return TTF_GlyphIsProvided32(font_, cp) != 0; }

char32_t FontFace::Drawable(char32_t cp) const {
    if (Provides(cp)) return cp;
    // U+FFFD is the Unicode replacement character; a font without it falls back to a question
    // mark.
    return TTF_GlyphIsProvided32(font_, 0xFFFD) ? 0xFFFD : U'?';
}

const FontFace::Glyph& FontFace::Metrics(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, Drawable(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = static_cast<float>(advance);
    }
    // Cached even when the metrics call failed, with an advance of 0. References into an
    // unordered_map survive later insertions, so callers may hold the result.
    return glyphs_.emplace(cp, g).first->second;
}

const FontFace::Glyph& FontFace::Rasterised(char32_t cp, GlyphAtlas& atlas) {
    // Makes sure the entry exists with its advance before the bitmap fields are filled in.
    Metrics(cp);
    Glyph& g = glyphs_[cp];
    if (!g.rasterised) Rasterise(cp, g, atlas);
    return g;
}

void FontFace::Rasterise(char32_t cp, Glyph& g, GlyphAtlas& atlas) {
    // Set before the early returns, so a blank or failed glyph is not rendered again on every use.
    // The page is reset too, as it may be left from before ForgetBitmaps.
    g.rasterised = true;
    g.page = -1;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, Drawable(cp), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return;
    // The surface is one line tall with the baseline at the ascent and the pen
    // at min(0, minx); keep only the inked part.
    int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
    std::vector<unsigned char> alpha(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            // The text is rendered white, so only the alpha byte, the top one in ARGB8888, carries
            // the shape.
            const unsigned char a = static_cast<unsigned char>(row[x] >> 24);
            alpha[static_cast<size_t>(y) * argb->w + x] = a;
            if (a == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    SDL_UnlockSurface(argb);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font_, Drawable(cp), &minx, &maxx, &miny, &maxy, &advance);
    const int w = argb->w;
    SDL_FreeSurface(argb);
    // With no inked pixel x1 is still -1, and the page stays -1 so nothing is drawn.
    if (x1 < x0) return;  // blank
    const int iw = x1 - x0 + 1, ih = y1 - y0 + 1;
    const GlyphAtlas::Slot slot = atlas.Allocate(iw, ih);
    // The source starts at the first inked pixel and steps by the full surface width, not the
    // trimmed one.
    atlas.Write(slot, iw, ih, &alpha[static_cast<size_t>(y0) * w + x0], w);
    g.page = slot.page;
    g.left = static_cast<float>(std::min(0, minx) + x0);
    // Rows count down from the top while glyph coordinates go up from the baseline: an ascent of
    // 20 and first inked row 5 give a top of 15.
    g.top = ascent_ - static_cast<float>(y0);
    g.width = static_cast<float>(iw);
    g.height = static_cast<float>(ih);
    g.uvMin = atlas.UvMin(slot, ih);
    g.uvMax = atlas.UvMax(slot, iw);
}

float FontFace::Kerning(char32_t previous, char32_t cp) const {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, Drawable(previous), Drawable(cp)));
}

void FontFace::ForgetBitmaps() {
    for (auto& [cp, g] : glyphs_) g.rasterised = false;
}

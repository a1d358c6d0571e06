#pragma once
// One typeface file at one pixel size: metrics for measuring and glyph
// bitmaps rasterised on demand into the shared atlas. Measuring and drawing
// use the same advances and kerning, so a label drawn where it was measured
// fits its measured box.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/math/Vector2.h"
#include "platform/render/GlyphAtlas.h"

typedef struct _TTF_Font TTF_Font;

class FontFace {
public:
    struct Glyph {
        float advance = 0;
        bool rasterised = false;
        int page = -1;          // -1: nothing to draw (a space)
        float left = 0, top = 0;  // ink corner from the pen position on the baseline (y up)
        float width = 0, height = 0;
        Vector2 uvMin, uvMax;
    };

    // Null when the file cannot be opened.
    static std::unique_ptr<FontFace> Open(const std::string& file, int pixelSize, int syntheticStyle);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int pixelSize() const { return size_; }
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    // Metrics only; the bitmap is made the first time Rasterised asks for it.
    const Glyph& Metrics(char32_t cp);
    const Glyph& Rasterised(char32_t cp, GlyphAtlas& atlas);
    float Kerning(char32_t previous, char32_t cp) const;
    // The typeface has a glyph of its own for cp (else a stand-in is drawn).
    bool Provides(char32_t cp) const;
    // Glyph coordinates are stale after the atlas started over.
    void ForgetBitmaps();

private:
    FontFace() = default;
    char32_t Drawable(char32_t cp) const;
    void Rasterise(char32_t cp, Glyph& g, GlyphAtlas& atlas);

    TTF_Font* font_ = nullptr;
    int size_ = 0;
    float ascent_ = 0, lineHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

#pragma once
// The game's fonts: DejaVu Sans unless HAYRIDE_FONT names another file (or
// SetDefaultFontFile is called); found at the standard Debian path, else
// through fontconfig's fc-match. Bold and italic use the family's own files
// (DejaVuSans-Bold.ttf, DejaVuSans-Oblique.ttf, ...) when they sit beside
// the regular one, else a synthetic style.
//
// It is the UI's TextMeasure, and it turns lines of text into glyph quads.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/FontFace.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Quad.h"
#include "platform/render/TextDraw.h"
#include "platform/text/TextMeasure.h"

class FontLibrary : public TextMeasure {
public:
    static FontLibrary& Get();

    // TextMeasure: widths in pixels at `size`, for text on one line.
    float Width(const std::string& font, std::string_view text, int size, const TextStyle& style) const override;
    float LineHeight(const std::string& font, int size) const override;
    float Width(const TextDraw& run) const;
    // Distance from a line's top down to its baseline.
    float Ascent(const std::string& font, float size) const;

    // Every character of the text has a glyph of its own in the font (bold or not), so
    // none is drawn as a stand-in box; false also when the font cannot be opened.
    bool Provides(const std::string& font, std::string_view text, bool bold) const;

    // Appends one quad per visible glyph of the line; returns the pen's advance.
    float AppendQuads(const TextDraw& run, std::vector<Quad>& out);

    GlyphAtlas& atlas() { return atlas_; }
    // Between frames: starts the atlas over if it grew too big.
    void TrimBetweenFrames();

    static std::string DefaultFontFile();
    static void SetDefaultFontFile(const std::string& file);

private:
    FontLibrary();
    // Glyphs are rasterised at a few sizes only and scaled to the asked size,
    // so animated sizes do not fill the atlas.
    static int RasterSize(float size);
    FontFace* Face(const std::string& font, float size, bool bold, bool italic) const;
    std::string FileFor(const std::string& font, bool bold, bool italic, int& syntheticStyle) const;

    mutable std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<FontFace>> faces_;
    mutable std::map<std::string, bool> warned_;
    GlyphAtlas atlas_;
    bool ready_ = false;
};

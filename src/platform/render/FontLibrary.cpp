/*
 * Finds font files, opens them at a limited set of pixel sizes and uses them to measure and lay
 * out single lines of text. Measuring and drawing both go through Face, which caches by name,
 * raster size and style, and both walk the text with the same kerning and advances, then scale
 * from the raster size to the asked size. Drawing also fills the shared glyph atlas, whose restart
 * makes the bitmap positions in all the faces stale.
 */
#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/Resources.h"
#include "platform/text/Utf8.h"
#include "platform/text/TextSpan.h"

namespace {
// The size a face is opened at to ask which glyphs it has (any size has the same).
constexpr float kGlyphProbeSize = 24;

std::string& DefaultFileSetting() {
    static std::string file;
    return file;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports an unreadable path as false instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string FcMatch() {
    // The format prints the bare path with no newline, so the output can be used as it is. A
    // missing fc-match leaves it empty.
    FILE* p = popen("fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null", "r");
    if (!p) return {};
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    return out;
}

// "X.ttf" -> "X-Bold.ttf", the way font families name their styles.
std::string Sibling(const std::string& file, const char* suffix) {
    std::filesystem::path p(file);
    return (p.parent_path() / (p.stem().string() + suffix + p.extension().string())).string();
}
}  // namespace

FontLibrary& FontLibrary::Get() {
    // Allocated and not deleted, so no font is closed during static destruction, when SDL_ttf may
    // already be shut down.
    static auto* library = new FontLibrary();
    return *library;
}

FontLibrary::FontLibrary() {
    // SDL_ttf may have been started elsewhere; it is started here only if not. When this fails,
    // Face returns null and the measuring methods use their fallbacks.
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("no text can be drawn: SDL_ttf did not start: ") + TTF_GetError());
}

std::string FontLibrary::DefaultFontFile() {
    // An explicit setting wins without a check that the file exists, while the environment
    // variable is passed over when it names no file.
    if (!DefaultFileSetting().empty()) return DefaultFileSetting();
    if (const char* env = std::getenv("HAYRIDE_FONT"); env && IsFile(env)) return env;
    for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                  "/usr/share/fonts/dejavu/DejaVuSans.ttf"}) {
        if (IsFile(candidate)) return candidate;
    }
    // The static runs the command at most once per process and keeps its answer, even an empty
    // one.
    static const std::string matched = FcMatch();
    return matched;
}

// Reaches faces opened from now on; those already in the cache keep the file they were opened
// with.
void FontLibrary::SetDefaultFontFile(const std::string& file) { DefaultFileSetting() = file; }

int FontLibrary::RasterSize(float size) {
    const int s = static_cast<int>(std::lround(size));
    if (s <= 2) return 2;
    if (s <= 48) return s;
    // Above 48 the size goes to the nearest multiple of 4, capped at 160: 50 to 53 all become 52,
    // and 200 becomes 160. Callers make up the difference by scaling.
    return std::min(160, (s + 2) / 4 * 4);
}

std::string FontLibrary::FileFor(const std::string& font, bool bold, bool italic, int& syntheticStyle) const {
    std::string file = DefaultFontFile();
    if (!font.empty()) {
        // A resource is preferred to a plain file path. A name that is neither is warned about
        // once and the default font stands in.
        if (auto found = Resources::Find(font, {".ttf", ".otf"})) file = found->string();
        else if (IsFile(font)) file = font;
        else if (!warned_[font]) {
            warned_[font] = true;
            Log::Warning("no font '" + font + "'; using " + file);
        }
    }
    syntheticStyle = TTF_STYLE_NORMAL;
    if (!bold && !italic) return file;
    const char* names[][2] = {{"-Bold", ""}, {"-Oblique", "-Italic"}, {"-BoldOblique", "-BoldItalic"}};
    // Bold italic tries -BoldOblique, then -BoldItalic. If neither file exists, both styles are
    // synthesised on the regular file, even when a -Bold file is there.
    const auto& pair = names[bold && italic ? 2 : bold ? 0 : 1];
    for (const char* suffix : pair) {
        if (*suffix && IsFile(Sibling(file, suffix))) return Sibling(file, suffix);
    }
    syntheticStyle = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
    return file;
}

FontFace* FontLibrary::Face(const std::string& font, float size, bool bold, bool italic) const {
    if (!ready_) return nullptr;
    // At the display's density, so that text is as sharp as the pixels it lands on.
    const int raster = RasterSize(size * Screen::pixelRatio());
    // The key holds the rounded raster size, so nearby text sizes share one face.
    auto key = std::make_tuple(font, raster, bold, italic);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    int style = 0;
    const std::string file = FileFor(font, bold, italic, style);
    auto face = FontFace::Open(file, raster, style);
    if (!face && !warned_[file]) {
        warned_[file] = true;
        Log::Error("font '" + file + "' cannot be opened: " + TTF_GetError() + " (set HAYRIDE_FONT to a .ttf file)");
    }
    // A failed open is stored as null, so the file is not tried again for this key on every call.
    return faces_.emplace(key, std::move(face)).first->second.get();
}

bool FontLibrary::Provides(const std::string& font, std::string_view text, bool bold) const {
    const FontFace* face = Face(font, kGlyphProbeSize, bold, false);
    if (!face) return false;
    // utf8::Next moves i past the character it reads, so the loop has no step of its own. Empty
    // text counts as provided once the face opens.
    for (size_t i = 0; i < text.size();) {
        if (!face->Provides(utf8::Next(text, i))) return false;
    }
    return true;
}

float FontLibrary::Width(const TextDraw& run) const {
    FontFace* face = Face(run.font, run.size, run.bold, run.italic);
    if (!face) return 0;
    float width = 0;
    char32_t previous = 0;
    for (size_t i = 0; i < run.text.size();) {
        const char32_t cp = utf8::Next(run.text, i);
        // Zero marks the start of the line, where there is no earlier character to kern against.
        if (previous) width += face->Kerning(previous, cp);
        width += face->Metrics(cp).advance;
        previous = cp;
    }
    // Advances are in raster pixels: a run of size 50 on a face opened at 52 is scaled by 50/52.
    return width * run.size / static_cast<float>(face->pixelSize());
}

float FontLibrary::Width(const std::string& font, std::string_view text, int size, const TextStyle& style) const {
    TextDraw run;
    run.text = std::string(text);
    run.font = font;
    run.size = static_cast<float>(size);
    run.bold = style.bold;
    run.italic = style.italic;
    return Width(run);
}

float FontLibrary::LineHeight(const std::string& font, int size) const {
    FontFace* face = Face(font, static_cast<float>(size), false, false);
    // Without a face the size itself serves as the line height, so layout still gets a usable
    // number.
    return face ? face->lineHeight() * static_cast<float>(size) / static_cast<float>(face->pixelSize())
                : static_cast<float>(size);
}

float FontLibrary::Ascent(const std::string& font, float size) const {
    FontFace* face = Face(font, size, false, false);
    return face ? face->ascent() * size / static_cast<float>(face->pixelSize()) : size;
}

float FontLibrary::AppendQuads(const TextDraw& run, std::vector<Quad>& out) {
    FontFace* face = Face(run.font, run.size, run.bold, run.italic);
    if (!face) return 0;
    // The origin is the top of the line with y up, so the baseline lies one ascent below it.
    const float scale = run.size / static_cast<float>(face->pixelSize());
    // Lines share the baseline of the regular face, whatever the run's style.
    const float baseline = run.origin.y - Ascent(run.font, run.size);
    float pen = 0;
    char32_t previous = 0;
    for (size_t i = 0; i < run.text.size();) {
        const char32_t cp = utf8::Next(run.text, i);
        if (previous) pen += face->Kerning(previous, cp);
        const FontFace::Glyph& g = face->Rasterised(cp, atlas_);
        // A glyph without a bitmap, such as a space, adds no quad but still moves the pen.
        if (g.page >= 0) {
            Quad q;
            // Whole pixels keep the glyph's texels on the screen's pixels: sharp, not smeared.
            q.min = {std::round(run.origin.x + (pen + g.left) * scale), std::round(baseline + (g.top - g.height) * scale)};
            q.size = {g.width * scale, g.height * scale};
            q.texture = atlas_.Page(g.page);
            q.color = run.color;
            q.uvMin = g.uvMin;
            q.uvMax = g.uvMax;
            out.push_back(std::move(q));
        }
        pen += g.advance;
        previous = cp;
    }
    // The pen itself is not rounded, only the quad corners, so rounding does not build up along
    // the line and the result matches Width.
    return pen * scale;
}

void FontLibrary::TrimBetweenFrames() {
    // Quads made earlier hold positions in the old atlas, so this must run when none are waiting
    // to be drawn.
    if (!atlas_.TrimBetweenFrames()) return;
    for (auto& [key, face] : faces_) {
        if (face) face->ForgetBitmaps();
    }
}

/*
 * Follows text from bytes to drawn quads: UTF-8 decoding, choice of the font file, measuring,
 * glyph placement in the atlas, and TextMesh, which lays out text in the world. The font tests
 * check proportions and bounds rather than exact pixel widths, and they share the one FontLibrary
 * that Get() returns. Only the last test runs a frame; the other TextMesh test reads sizes
 * straight from the component.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/text/Utf8.h"
#include "platform/text/TextSpan.h"

namespace {
// Each byte that cannot be decoded gives its own U+FFFD, so the cut-off pair E2 82 becomes two of
// them and a bad lead byte does not swallow what follows. The literal for FF and b is split in two
// because a hex escape would otherwise take the b as another digit.
TEST(Utf8, DecodesTextAndReplacesBrokenBytes) {
    const struct {
        const char* text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"Aж", {U'A', 0x436}},
        {"€😀", {0x20AC, 0x1F600}},
        {"\xFF" "b", {0xFFFD, U'b'}},        // not a lead byte
        {"\xD0", {0xFFFD}},                  // cut off
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},      // overlong, then a stray continuation
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"\xE2\x82", {0xFFFD, 0xFFFD}},
    };
    for (const auto& k : cases) {
        std::vector<char32_t> got;
        const std::string_view s = k.text;
        // Next moves i forward itself, and has to do so on broken input too, or this loop would
        // not end.
        for (size_t i = 0; i < s.size();) got.push_back(utf8::Next(s, i));
        EXPECT_EQ(got, k.expected) << k.text;
    }
}

TEST(FontLibrary, FindsDejaVuAndHonoursTheOverride) {
    const std::string file = FontLibrary::DefaultFontFile();
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_THAT(file, ::testing::HasSubstr("DejaVuSans"));
    const std::string serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    if (!std::filesystem::exists(serif)) GTEST_SKIP() << "no second font to point HAYRIDE_FONT at";
    // The variable is looked up at each call, so the change shows at once. It holds for the whole
    // process, which is why it is unset at the end; the skip above returns before anything is set.
    setenv("HAYRIDE_FONT", serif.c_str(), 1);
    EXPECT_EQ(FontLibrary::DefaultFontFile(), serif);
    setenv("HAYRIDE_FONT", "/no/such/font.ttf", 1);
    EXPECT_EQ(FontLibrary::DefaultFontFile(), file) << "a wrong override falls back to the standard font";
    unsetenv("HAYRIDE_FONT");
}

TEST(FontLibrary, MeasuresLatinAndCyrillicConsistently) {
    FontLibrary& f = FontLibrary::Get();
    const TextStyle plain, bold{true, false, std::nullopt, 0};
    const float farm = f.Width("", "ферма", 24, plain);
    const float word = f.Width("", "Урожай", 24, plain);
    // Between 60 and 120 pixels for five letters, that is half an em to one em each.
    EXPECT_GT(farm, 24 * 2.5f);  // five letters of roughly half an em or more
    EXPECT_LT(farm, 24 * 5.f);
    // Widths add up along a line (up to the kerning between the two parts).
    EXPECT_NEAR(f.Width("", "Урожай ферма", 24, plain), word + f.Width("", " ", 24, plain) + farm, 2.f);
    EXPECT_GT(f.Width("", "Урожай", 24, bold), word);
    EXPECT_NEAR(f.Width("", "Урожай", 48, plain), 2 * word, 0.1f * word);
    EXPECT_EQ(f.Width("", "", 24, plain), 0);
    const float line = f.LineHeight("", 24);
    EXPECT_GT(line, 24 * 1.05f);
    EXPECT_LT(line, 24 * 1.4f);
    // Sizes above the raster steps are scaled from a nearby one, and still measure in proportion.
    EXPECT_NEAR(f.Width("", "Урожай", 101, plain) / f.Width("", "Урожай", 100, plain), 1.01f, 0.01f);
}

// Positions here have y growing upwards, and the run's origin is the top left of its line: the
// baseline lies one ascent below y = 400 and the next line starts one line height below it. The
// text has eight characters, two of them spaces, which leaves six quads.
TEST(FontLibrary, GlyphQuadsSitOnTheLineAndSpanTheMeasuredWidth) {
    FontLibrary& f = FontLibrary::Get();
    TextDraw run;
    run.text = "Жук и ёж";
    run.size = 32;
    run.origin = {100, 400};
    run.color = Color(0.2f, 0.3f, 0.4f);
    std::vector<Quad> quads;
    const float advance = f.AppendQuads(run, quads);
    EXPECT_EQ(quads.size(), 6u) << "one quad per visible letter, none for spaces";
    // Drawing and measuring must agree, or text placed by its measured width would end up off its
    // mark.
    EXPECT_NEAR(advance, f.Width(run), 1e-3f);
    const float baseline = 400 - f.Ascent("", 32);
    for (const Quad& q : quads) {
        EXPECT_EQ(q.texture, f.atlas().Page(0));
        EXPECT_EQ(q.color, run.color);
        // The slack of two pixels lets a glyph's quad reach slightly past the run on either side.
        EXPECT_GE(q.min.x, 100 - 2);
        EXPECT_LE(q.min.x + q.size.x, 100 + advance + 2);
        EXPECT_LE(q.min.y + q.size.y, 400 + 1);                 // below the line's top
        EXPECT_GE(q.min.y, 400 - f.LineHeight("", 32) - 1);     // above the next line
        EXPECT_GT(q.min.y + q.size.y, baseline);                // ink reaches above the baseline
    }
    // The glyph bitmaps are really in the atlas.
    const Quad& zhe = quads[0];
    const Texture& page = *zhe.texture;
    const int cx = static_cast<int>((zhe.uvMin.x + zhe.uvMax.x) / 2 * page.width());
    // Texture coordinates count from the bottom and GetPixel rows from the top, hence the flip: on
    // a page 512 high, a middle v of 0.25 is row 384.
    const int cy = static_cast<int>((1 - (zhe.uvMin.y + zhe.uvMax.y) / 2) * page.height());
    EXPECT_GT(page.GetPixel(cx, cy).a, 0.5f) << "the middle of Ж is inked";
}

class TextMeshTest : public RenderTest {};

TEST_F(TextMeshTest, LaysOutLinesWrapsAndAnchors) {
    GameObject* go = GameObject::Create("Sign");
    auto* t = go->AddComponent<TextMesh>();
    t->text = "Привет";
    t->pixelsPerUnit = 100;
    // The size follows the current fields without a frame in between, so each change below can be
    // measured right away.
    const Vector2 one = t->size();
    EXPECT_GT(one.x, 0.5f);
    t->text = "Привет<br>ферма";
    EXPECT_NEAR(t->size().y, 2 * one.y, 1e-3f);
    t->text = "Привет ферма и урожай";
    const float wide = t->size().x;
    // Half the width of the unwrapped text cannot hold it on one line, so at least two lines must
    // come out, none wider than the limit.
    t->maxWidth = wide / 2;
    EXPECT_LE(t->size().x, wide / 2 + 1e-3f);
    EXPECT_GE(t->size().y, 2 * one.y - 1e-3f);
    // Tags are markup, not text, unless rich text is off.
    t->maxWidth = 0;
    t->text = "<b>ab</b>";
    const float tagged = t->size().x;
    t->richText = false;
    // As plain text all nine characters are laid out instead of the two between the tags, which
    // makes it more than twice as wide.
    EXPECT_GT(t->size().x, 2 * tagged);
}

TEST_F(TextMeshTest, IsDrawnCentredOnItsObject) {
    LoadScene(R"({"objects": [
      {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Sign", "position": [3, 2, 0], "components": [{"type": "TextMesh", "text": "Урожай", "fontSize": 40}]}]})");
    Frames(1);
    ASSERT_EQ(null->calls().size(), 1u);
    EXPECT_EQ(null->calls()[0].kind, NullRenderer::Kind::Quads);
    // One quad for each of the six letters, all handed over in a single call.
    EXPECT_EQ(null->calls()[0].count, 6);
    // The letters' middle is near the object (ink sits a little above the line's middle).
    EXPECT_NEAR(null->calls()[0].centre.x, 3, 0.05f);
    EXPECT_NEAR(null->calls()[0].centre.y, 2, 0.1f);
}
}  // namespace

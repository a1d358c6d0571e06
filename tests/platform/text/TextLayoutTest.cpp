// Text setting: markup, line breaking and alignment, capitals.
#include <gmock/gmock.h>

#include "platform/ui/FixedMeasure.h"
#include "platform/text/RichTextMarkup.h"
#include "platform/text/TextLayout.h"
#include "platform/text/UnicodeCase.h"

namespace {

TextBlock Lay(const std::string& text, float maxWidth, int size = 10) {
    static const FixedMeasure measure;
    return TextLayout::Lay({{text, {}}}, {"", size, 1, maxWidth}, measure);
}

}  // namespace

using ::testing::ElementsAre;

TEST(TextLayout, BreaksBetweenWordsAtTheWidthAndAtEveryLineBreak) {
    // "aa bb" is 5 bytes, so 25 wide, and adding " cc" would make 40. Two lines of 10 give the
    // height of 20.
    const TextBlock block = Lay("aa bb cc", 25);
    EXPECT_THAT(Lines(block), ElementsAre("aa bb", "cc")) << "a line may fill the width exactly";
    EXPECT_FLOAT_EQ(block.lines[0].width, 25);
    EXPECT_FLOAT_EQ(block.lines[1].width, 10) << "the space where the line broke is dropped";
    EXPECT_FLOAT_EQ(block.height, 20);
    EXPECT_THAT(Lines(Lay("aa\r\n\nbb", 0)), ElementsAre("aa", "", "bb")) << "\\r\\n is one break; an empty line stays";
    // The first word is 40 wide against a limit of 20: it overflows its line and is not split.
    EXPECT_THAT(Lines(Lay("abcdefgh ij", 20)), ElementsAre("abcdefgh", "ij")) << "a long word stands alone";
    EXPECT_THAT(Lines(Lay("aa bb cc", 0)), ElementsAre("aa bb cc")) << "no limit, no breaks";
    EXPECT_THAT(Lines(Lay("  lead", 0)), ElementsAre("  lead")) << "spaces that start a line are kept";
}

TEST(TextLayout, AlignsLinesInsideTheArea) {
    const TextBlock block = Lay("aa bb cc", 25);  // lines 25 and 10 wide, 20 tall in all
    // y grows upwards, and a line's origin is its top left corner, so the upper left anchor gives
    // y 50.
    const Rect area{0, 0, 100, 50};
    EXPECT_EQ(block.LineOrigin(0, area, TextAnchor::UpperLeft), (Vector2{0, 50}));
    // Centred across: (100 - 25) / 2 = 37.5. The 20 tall block is centred on y 25, so its top lies
    // at 35 and the second line starts at 25.
    EXPECT_EQ(block.LineOrigin(0, area, TextAnchor::MiddleCenter), (Vector2{37.5f, 35}));
    EXPECT_EQ(block.LineOrigin(1, area, TextAnchor::MiddleCenter), (Vector2{45, 25}));
    // The block rests on y 0 with its top at 20, so the second line starts at 10; its right edge
    // meets 100, giving x 90.
    EXPECT_EQ(block.LineOrigin(1, area, TextAnchor::LowerRight), (Vector2{90, 10}));
}

TEST(RichTextMarkupTest, TagsStyleTheTextAndAnythingElseShowsAsTyped) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"<b>Hi</b> there", {"Hi", " there"}},
        {"a<br>b", {"a\nb"}},
        {"<q>x</q>", {"<q>x</q>"}},
        {"</b>x", {"</b>x"}},
        {"<color=nope>x</color>", {"<color=nope>x</color>"}},
        {"1 < 2 > 0", {"1 < 2 > 0"}},
        {"<b><i>x</b>y</i>", {"x", "y"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pieces;
        // Pieces are compared as spans and not as joined text, so a tag that changes no style,
        // such as the line break, must not split its span.
        for (const TextSpan& s : RichTextMarkup::Parse(c.text, 20)) pieces.push_back(s.text);
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
    // The base size 20 matters for the percentage: 150% of it is 30, while a bare 12 is taken as
    // it is. The colour's last pair, 80 in hex, is 128 of 255 alpha.
    const TextSpans styled = RichTextMarkup::Parse("<B>b</B><color=#ff000080>r</color><size=150%>s</size><size=12>t</size>", 20);
    ASSERT_EQ(styled.size(), 4u);
    EXPECT_TRUE(styled[0].style.bold) << "tag names ignore case";
    EXPECT_EQ(styled[1].style.color, (Color{1, 0, 0, 128 / 255.f}));
    EXPECT_EQ(styled[2].style.size, 30);
    EXPECT_EQ(styled[3].style.size, 12);
    const TextSpans nested = RichTextMarkup::Parse("<b><i>x</b>y</i>", 20);
    EXPECT_TRUE(nested[0].style.bold && nested[0].style.italic);
    EXPECT_TRUE(!nested[1].style.bold && nested[1].style.italic) << "closing one tag keeps the other open";
}

TEST(UnicodeCaseTest, CapitalsForEveryShippedAlphabet) {
    EXPECT_EQ(UnicodeCase::ToUpper("héllo мир ação"), "HÉLLO МИР AÇÃO");
    EXPECT_EQ(UnicodeCase::ToUpper("straße"), "STRAßE") << "no one-letter capital: the letter stays";
    // The byte ff cannot occur in UTF-8. It must neither stop the conversion nor be lost, and the
    // letters before it still become capitals.
    EXPECT_EQ(UnicodeCase::ToUpper("ok\xff!"), "OK\xff!") << "broken UTF-8 passes through";
    EXPECT_EQ(UnicodeCase::ToUpper("NoTextFound"), "NOTEXTFOUND");
}


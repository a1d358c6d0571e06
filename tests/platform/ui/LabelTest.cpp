// Labels: measuring with the real font, best fit, fitting the rectangle to
// the text, plain and rich text.
#include <gmock/gmock.h>

#include "FixedMeasure.h"
#include "UiTest.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

using ::testing::ElementsAre;

// Compares widths with each other and not with fixed numbers, which would tie the test to one
// font's exact metrics. The factor 1.8 leaves room for widths that do not quite double.
TEST(FontMeasureTest, LabelsMeasureWithTheRealFontWithoutAWindow) {
    const TextMeasure& fonts = Label::textMeasure();
    EXPECT_GT(fonts.Width("", "WWW", 20, {}), fonts.Width("", "iii", 20, {}));
    EXPECT_GT(fonts.Width("", "Hello", 40, {}), 1.8f * fonts.Width("", "Hello", 20, {}));
    TextStyle bold;
    bold.bold = true;
    EXPECT_GT(fonts.Width("", "Hello", 20, bold), fonts.Width("", "Hello", 20, {}));
    EXPECT_GE(fonts.LineHeight("", 20), 20.f);
    EXPECT_GT(fonts.Width("", "Привет", 20, {}), 0.f) << "Cyrillic is covered";
}

class Labels : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The measure is shared by labels through a static setter, while the object belongs to
        // this fixture. TearDown must reset it, or later labels would use a measure that no longer
        // exists.
        Label::SetTextMeasure(&measure_);
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        GameObject* obj = GameObject::Create("Label");
        obj->transform()->SetParent(canvas->transform());
        rect = obj->AddComponent<RectTransform>();
        label = obj->AddComponent<Text>();
        label->fontSize = 20;
    }
    void TearDown() override {
        Label::SetTextMeasure(nullptr);
        UiTest::TearDown();
    }

    FixedMeasure measure_;
    RectTransform* rect = nullptr;
    Text* label = nullptr;
};

TEST_F(Labels, BestFitTakesTheLargestSizeThatFits) {
    label->text = "hello world";  // 5.5 em on one line, 2.5 em per word
    label->bestFit = true;
    label->minSize = 4;
    label->maxSize = 40;
    label->wrap = false;
    rect->sizeDelta = {100, 20};
    // 100 / 5.5 is 18.18, so 18 is the largest whole size; the height of 20 would still allow it.
    EXPECT_EQ(label->shownFontSize(), 18) << "one line: the width decides";
    label->wrap = true;
    rect->sizeDelta = {100, 40};
    // Two lines of 20 fill the height of 40, while 21 would need 42. The longer word is then 50
    // wide, well within 100.
    EXPECT_EQ(label->shownFontSize(), 20) << "broken in two lines it may grow until the height is full";
    EXPECT_THAT(Lines(label->LayOut()), ElementsAre("hello", "world"));
    rect->sizeDelta = {10, 5};
    // Even at size 4 the two lines need a height of 8 against 5, so the minimum is given although
    // the text overflows.
    EXPECT_EQ(label->shownFontSize(), 4) << "nothing fits: the smallest size";
    label->bestFit = false;
    EXPECT_EQ(label->shownFontSize(), 20);
}

TEST_F(Labels, TheRectangleFollowsTheTextAfterTheFrame) {
    label->text = "hello";
    label->fitWidthToText = true;
    label->fitHeightToText = true;
    Frames(1);
    // Five letters of 10 each, and one line of 20.
    EXPECT_EQ(rect->sizeDelta, (Vector2{50, 20}));

    label->fitWidthToText = false;
    rect->sizeDelta.x = 60;
    label->text = "hello world";
    Frames(1);
    // "hello world" would be 110 wide, so at 60 it breaks into two lines of 20. The width set by
    // hand stays.
    EXPECT_EQ(rect->sizeDelta, (Vector2{60, 40})) << "at a fixed width the height takes the broken lines";

    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 1};  // the height now stretches with the canvas (720)
    Frames(1);
    // The anchors alone now give 720, so the fit has to bring sizeDelta.y to 40 - 720 = -680.
    // Writing 40 there would make the label 760 tall.
    EXPECT_FLOAT_EQ(rect->rect().height, 40) << "the fit counts what the anchors give";
}

TEST_F(Labels, PlainLabelsShowMarkupRichLabelsUseIt) {
    label->text = "<b>x</b>";
    EXPECT_THAT(Lines(label->LayOut()), ElementsAre("<b>x</b>"));
    // Both kinds of label hold the same text, so the difference in their lines comes from the
    // component type.
    auto* rich = GameObject::Create("Rich")->AddComponent<RichText>();
    rich->text = "<b>x</b>";
    EXPECT_THAT(Lines(rich->LayOut()), ElementsAre("x"));
}

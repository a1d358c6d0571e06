/*
 * Lays out a label's text and draws it run by run. LayAt does the layout for drawing, for the
 * best-fit search and for the preferred size, which differ only in the font size and width they
 * pass; a width of 0 stands for no wrapping. Draw lays the text out anew each time, so changes to
 * text or rectangle show at once. FitToText goes the other way and resizes the rectangle to the
 * text, so it has to run before drawing for the new size to show.
 */
#include "platform/ui/Label.h"

#include "platform/schema/Schema.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/text/RichTextMarkup.h"
#include "platform/text/TextMeasure.h"
#include "platform/ui/UiPainter.h"

namespace {
// Not owned: a measure that has been set must outlive its use here, and null goes back to the font
// library.
const TextMeasure* gMeasure = nullptr;
// Layout may land a hair over the area through rounding; that still fits.
constexpr float kFitSlack = 0.5f;
}  // namespace

void Label::Describe(Schema<Label>& s) {
    s.Inherit<Graphic>();
    s.Field("text", &Label::text);
    s.Field("font", &Label::font);
    s.Field("fontSize", &Label::fontSize);
    s.Field("bold", &Label::bold);
    s.Field("alignment", &Label::alignment);
    s.Field("wrap", &Label::wrap);
    s.Field("lineSpacing", &Label::lineSpacing);
    s.Field("bestFit", &Label::bestFit);
    s.Field("minSize", &Label::minSize);
    s.Field("maxSize", &Label::maxSize);
    s.Field("fitWidthToText", &Label::fitWidthToText);
    s.Field("fitHeightToText", &Label::fitHeightToText);
}

void Label::SetTextMeasure(const TextMeasure* measure) { gMeasure = measure; }

const TextMeasure& Label::textMeasure() { return gMeasure ? *gMeasure : FontLibrary::Get(); }

TextBlock Label::LayAt(int size, float maxWidth) const {
    TextSpans spans = richText() ? RichTextMarkup::Parse(text, size) : TextSpans{{text, {}}};
    if (bold) {
        // Applied after parsing, so it reaches every span, whatever its markup says.
        for (TextSpan& span : spans) span.style.bold = true;
    }
    return TextLayout::Lay(spans, {font, size, lineSpacing, maxWidth}, textMeasure());
}

bool Label::Fits(int size, Vector2 area) const {
    const TextBlock block = LayAt(size, wrap ? area.x : 0);
    return block.width <= area.x + kFitSlack && block.height <= area.y + kFitSlack;
}

int Label::shownFontSize() const {
    const RectTransform* r = rectTransform();
    // A rectangle that takes its size from the text cannot also decide the text's size, so fitting
    // to text switches best fit off.
    if (!bestFit || !r || fitWidthToText || fitHeightToText) return fontSize;
    const Vector2 area = r->rect().size();
    int low = std::min(minSize, maxSize), high = std::max(minSize, maxSize);
    // The smallest size is used even when it overflows. Past this line low is known to fit, and
    // the search keeps it so.
    if (!Fits(low, area)) return low;
    // The largest size that fits: text only grows with its size.
    while (low < high) {
        // Rounds up so that low moves whenever mid fits; rounding down would loop forever on 10
        // and 11. From 10 to 20 with 14 the largest that fits, it tries 15, 12, 13 and 14.
        const int mid = low + (high - low + 1) / 2;
        if (Fits(mid, area)) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

TextBlock Label::LayOut() const {
    const RectTransform* r = rectTransform();
    return LayAt(shownFontSize(), wrap && r ? r->rect().width : 0);
}

Vector2 Label::preferredSize() const {
    const RectTransform* r = rectTransform();
    const TextBlock unbroken = LayAt(fontSize, 0);
    // A width fitted to the text holds the unbroken lines, so the height is theirs too and not
    // that of text wrapped to the old width.
    if (fitWidthToText || !wrap || !r) return {unbroken.width, unbroken.height};
    return {unbroken.width, LayAt(fontSize, r->rect().width).height};
}

void Label::FitToText() {
    RectTransform* r = rectTransform();
    if (!r || (!fitWidthToText && !fitHeightToText)) return;
    // What the anchors give; sizeDelta makes up the rest.
    const Vector2 fromAnchors = r->rect().size() - r->sizeDelta;
    const Vector2 preferred = preferredSize();
    // A rectangle 300 wide with sizeDelta -20 gets 320 from its anchors; text 200 wide then needs
    // sizeDelta -120.
    if (fitWidthToText) r->sizeDelta.x = preferred.x - fromAnchors.x;
    if (fitHeightToText) r->sizeDelta.y = preferred.y - fromAnchors.y;
}

void Label::Draw(UiPainter& painter) const {
    const RectTransform* r = rectTransform();
    if (!r || text.empty()) return;
    const TextBlock block = LayOut();
    const Rect area = r->rect();
    const Matrix4x4 toWorld = r->layoutToWorld();
    const Color base = drawColor();
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const Vector2 origin = block.LineOrigin(i, area, alignment);
        for (const LaidRun& run : block.lines[i].runs) {
            Color c = base;
            // A run's own colour replaces the label's colour and tint, but its alpha is still
            // multiplied by the base alpha, so canvas group fades reach it.
            if (run.style.color) c = {run.style.color->r, run.style.color->g, run.style.color->b, run.style.color->a * base.a};
            painter.Text(run, font, {origin.x + run.x, origin.y}, toWorld, c);
        }
    }
}

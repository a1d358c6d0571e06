/*
 * Fills lines greedily from styled spans. Characters gather into a pending word and the pending
 * spaces before it, and the word is placed only when a space, a break or the end of the text shows
 * it is complete, since one word may run across several spans. Placing a word chooses between the
 * current line and a new one, and the block's size is totalled at the end. A separate calculation
 * turns an anchor into the position of one line inside a rectangle.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
bool IsBreak(char c) { return c == '\n' || c == '\r'; }

class LineBreaker {
public:
    LineBreaker(const TextLayoutSettings& settings, const TextMeasure& measure) : settings_(settings), measure_(measure) {
        // There is a line from the start, so lines.back() is valid everywhere below and empty text
        // still has the height of one line.
        NewLine();
    }

    void Add(const TextSpan& span) {
        const std::string& t = span.text;
        size_t i = 0;
        while (i < t.size()) {
            if (IsBreak(t[i])) {
                // "\r\n" is one break.
                i += (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ? 2 : 1;
                // The pending word belongs to the line being ended, so it is placed before the new
                // one starts. Spaces left after it are dropped.
                PlaceWord();
                spaces_.clear();
                NewLine();
                continue;
            }
            const bool space = IsSpace(t[i]);
            size_t j = i;
            while (j < t.size() && !IsBreak(t[j]) && IsSpace(t[j]) == space) ++j;
            if (space) {
                // Places the previous word together with its own leading spaces before new ones
                // are gathered. When spaces continue from the last span no word is pending, so
                // this does nothing and they add up.
                PlaceWord();
                Append(spaces_, t.substr(i, j - i), span.style);
            } else {
                Append(word_, t.substr(i, j - i), span.style);
            }
            i = j;
        }
    }

    TextBlock Finish() {
        PlaceWord();
        for (const LaidLine& line : block_.lines) {
            block_.width = std::max(block_.width, line.width);
            block_.height += line.height;
        }
        return std::move(block_);
    }

private:
    int SizeOf(const TextStyle& style) const { return style.size > 0 ? style.size : settings_.fontSize; }

    // Pieces of one word (or of the spaces before it), merged while the style holds.
    void Append(std::vector<LaidRun>& pieces, std::string text, const TextStyle& style) {
        const int size = SizeOf(style);
        const float width = measure_.Width(settings_.font, text, size, style);
        if (!pieces.empty() && pieces.back().style == style && pieces.back().size == size) {
            pieces.back().text += text;
            // The merged width is the sum of the separately measured parts; the joined text is not
            // measured again.
            pieces.back().width += width;
            return;
        }
        pieces.push_back({std::move(text), style, size, 0, width});
    }

    static float WidthOf(const std::vector<LaidRun>& pieces) {
        float w = 0;
        for (const LaidRun& p : pieces) w += p.width;
        return w;
    }

    void PlaceWord() {
        if (word_.empty()) return;
        LaidLine* line = &block_.lines.back();
        const float wordWidth = WidthOf(word_);
        const float limit = settings_.maxWidth;
        // With a limit of 100, a line at 60 and spaces of 5, a word of 35 just fits, while one of
        // 40 makes 105 and starts a new line without the spaces. The test for runs keeps an
        // overlong word from leaving a blank line above it.
        if (limit > 0 && !line->runs.empty() && line->width + WidthOf(spaces_) + wordWidth > limit) {
            NewLine();
            line = &block_.lines.back();
        } else {
            Put(*line, spaces_);
        }
        Put(*line, word_);
        spaces_.clear();
        word_.clear();
    }

    void Put(LaidLine& line, std::vector<LaidRun>& pieces) {
        for (LaidRun& p : pieces) {
            // The line grows to its tallest run. It starts at the height of the label's own font
            // size, so smaller text never shrinks it.
            line.height = std::max(line.height, measure_.LineHeight(settings_.font, p.size) * settings_.lineSpacing);
            const float width = p.width;
            if (!line.runs.empty() && line.runs.back().style == p.style && line.runs.back().size == p.size) {
                line.runs.back().text += p.text;
                line.runs.back().width += width;
            } else {
                // The run starts where the line ended so far, so x must be taken before the line's
                // width grows.
                p.x = line.width;
                line.runs.push_back(std::move(p));
            }
            line.width += width;
        }
    }

    void NewLine() {
        LaidLine line;
        line.height = measure_.LineHeight(settings_.font, settings_.fontSize) * settings_.lineSpacing;
        block_.lines.push_back(std::move(line));
    }

    const TextLayoutSettings& settings_;
    const TextMeasure& measure_;
    TextBlock block_;
    std::vector<LaidRun> word_;
    std::vector<LaidRun> spaces_;
};

}  // namespace

TextBlock TextLayout::Lay(const TextSpans& spans, const TextLayoutSettings& settings, const TextMeasure& measure) {
    LineBreaker breaker(settings, measure);
    for (const TextSpan& span : spans) breaker.Add(span);
    return breaker.Finish();
}

Vector2 TextBlock::LineOrigin(size_t index, const Rect& area, TextAnchor alignment) const {
    // Relies on the anchors being numbered row by row, three to a row: 5 gives 5 % 3 = 2, the
    // right, and 5 / 3 = 1, the middle.
    const int a = static_cast<int>(alignment);
    const float across = (a % 3) * 0.5f;  // left, centre, right
    const float down = (a / 3) * 0.5f;    // upper, middle, lower
    // The free height is shared out from the top: an area of 100 and a block of 40 put a middle
    // block 30 below yMax. A block taller than the area makes the difference negative and sticks
    // out equally at both ends when in the middle.
    float top = area.yMax() - (area.height - height) * down;
    for (size_t i = 0; i < index && i < lines.size(); ++i) top -= lines[i].height;
    // Each line is aligned by its own width, not the block's. An index past the end counts as a
    // line of zero width below the last.
    const float lineWidth = index < lines.size() ? lines[index].width : 0;
    return {area.x + (area.width - lineWidth) * across, top};
}

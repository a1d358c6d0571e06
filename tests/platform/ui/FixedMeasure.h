#pragma once
// A text measure for tests: fixed widths, so line breaks can be counted by hand.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextLayout.h"
#include "platform/text/TextMeasure.h"

// Every byte half the size wide, every line the size tall: widths are easy to
// count, so the tests can say exactly where lines break.
class FixedMeasure : public TextMeasure {
public:
    float Width(const std::string&, std::string_view text, int size, const TextStyle&) const override {
        return 0.5f * size * static_cast<float>(text.size());
    }
    float LineHeight(const std::string&, int size) const override { return static_cast<float>(size); }
};

// The text of each laid-out line.
inline std::vector<std::string> Lines(const TextBlock& block) {
    std::vector<std::string> out;
    for (const LaidLine& line : block.lines) {
        std::string s;
        for (const LaidRun& run : line.runs) s += run.text;
        out.push_back(s);
    }
    return out;
}

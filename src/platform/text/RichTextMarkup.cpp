/*
 * Turns label markup into a flat list of styled spans in one left-to-right pass. Visible text
 * gathers in a buffer while two counters and two stacks hold the styles open at that moment. A tag
 * that changes the style first flushes the buffer, so the text before it keeps the old style. The
 * tag handlers answer false for anything they don't accept, and the scanner then copies the '<' as
 * an ordinary character. Styles still open at the end of the text simply apply to the last span.
 */
#include "platform/text/RichTextMarkup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The size check keeps a lone quote from counting as its own pair, which would make the length
    // below wrap past zero.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::optional<Color> ParseColor(std::string_view v) {
    const std::string s = Lower(Unquote(v));
    unsigned r = 0, g = 0, b = 0, a = 255;
    // sscanf ignores whatever follows its last field, so the length is tested too. "#ff8800" gives
    // 1, 136/255 = 0.533 and 0.
    if (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) return Color(r / 255.f, g / 255.f, b / 255.f);
    if (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
        return Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
    }
    static const std::array<std::pair<const char*, Color>, 8> names = {{
        {"white", {1, 1, 1}}, {"black", {0, 0, 0}}, {"red", {1, 0, 0}}, {"green", {0, 0.5f, 0}},
        {"blue", {0, 0, 1}}, {"yellow", {1, 0.92f, 0.016f}}, {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}},
    }};
    for (const auto& [name, color] : names) {
        if (s == name) return color;
    }
    return std::nullopt;
}

// An absolute size in pixels, or a percentage of `current`.
std::optional<int> ParseSize(std::string_view v, int current) {
    v = Unquote(v);
    const bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number must use up the whole text, so "32px" is refused, as are zero and negative sizes.
    if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return std::nullopt;
    // A percentage is cut to whole pixels but kept at 1 or more: 150% of 24 is 36, while 1% of 24
    // comes to 0 and becomes 1.
    return percent ? std::max(1, current * n / 100) : n;
}

class Parser {
public:
    explicit Parser(int baseSize) : baseSize_(baseSize) {}

    TextSpans Run(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            const size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string_view::npos;
            // In "1 < 2 <b>" the first '<' pairs with the final '>'. Apply refuses " 2 <b", only
            // that '<' is copied, and the real tag is still found later.
            if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
            buffer_ += text[i++];
        }
        Flush();
        return std::move(out_);
    }

private:
    bool Apply(std::string_view tag) {
        const size_t eq = tag.find('=');
        const std::string name = Lower(tag.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
        if (eq == std::string_view::npos) return ApplyPlain(name);
        if (name == "color") {
            auto c = ParseColor(value);
            if (!c) return false;
            // The value is parsed before this point, so a refused tag leaves the buffer and the
            // stacks untouched.
            Flush();
            colors_.push_back(*c);
            return true;
        }
        if (name == "size") {
            // Nested percentages compound: with a base of 20, 150% gives 30, and 50% inside it
            // gives 15.
            auto s = ParseSize(value, sizes_.empty() ? baseSize_ : sizes_.back());
            if (!s) return false;
            Flush();
            sizes_.push_back(*s);
            return true;
        }
        return false;
    }

    bool ApplyPlain(const std::string& name) {
        if (name == "br") {
            buffer_ += '\n';
            return true;
        }
        if (name == "b" || name == "i") {
            Flush();
            // Depths are counted rather than flagged, so in "<b><b>x</b>y</b>" the y is still
            // bold.
            ++(name == "b" ? bold_ : italic_);
            return true;
        }
        if (name == "/b" || name == "/i") return Close(name == "/b" ? bold_ : italic_);
        if (name == "/color") return Pop(colors_);
        if (name == "/size") return Pop(sizes_);
        return false;
    }

    bool Close(int& depth) {
        if (depth == 0) return false;
        Flush();
        --depth;
        return true;
    }

    template <class V>
    bool Pop(std::vector<V>& stack) {
        if (stack.empty()) return false;
        Flush();
        stack.pop_back();
        return true;
    }

    // Must run before the style state changes, because it reads the state as it is now. An empty
    // buffer adds no span, so adjacent tags such as "<b><i>" leave no empty ones.
    void Flush() {
        if (buffer_.empty()) return;
        TextStyle style;
        style.bold = bold_ > 0;
        style.italic = italic_ > 0;
        if (!colors_.empty()) style.color = colors_.back();
        if (!sizes_.empty()) style.size = sizes_.back();
        out_.push_back({std::move(buffer_), style});
        // A moved-from string has no specified content, so it is cleared before more text is
        // added.
        buffer_.clear();
    }

    int baseSize_;
    int bold_ = 0, italic_ = 0;
    std::vector<Color> colors_;
    std::vector<int> sizes_;
    std::string buffer_;
    TextSpans out_;
};

}  // namespace

TextSpans RichTextMarkup::Parse(std::string_view text, int baseSize) { return Parser(baseSize).Run(text); }

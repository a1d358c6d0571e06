#pragma once
// Walking UTF-8 text one code point at a time.
#include <string_view>

namespace utf8 {
constexpr char32_t kReplacement = 0xFFFD;
// The code point starting at byte `i`, and `i` moved past it. A malformed or
// cut-off sequence reads as U+FFFD and moves on by one byte, so broken text
// still shows (as boxes) instead of vanishing.
char32_t Next(std::string_view text, size_t& i);
}  // namespace utf8

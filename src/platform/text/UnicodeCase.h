#pragma once
// Capital letters for UTF-8 text by the Unicode simple case mapping (what the
// device's culture gives for every language the game ships: accented Latin and
// Cyrillic included; a letter without a one-letter capital, like ß, stays).
#include <string>
#include <string_view>

class UnicodeCase {
public:
    // Bytes that are not valid UTF-8 pass through unchanged.
    static std::string ToUpper(std::string_view utf8);
};

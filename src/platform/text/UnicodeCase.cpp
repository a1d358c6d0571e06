/*
 * Capitalises UTF-8 by decoding one code point at a time, mapping it and encoding it again. A byte
 * that can't be decoded is copied alone, so the scan keeps moving forward. ASCII is mapped by
 * arithmetic, and the rest goes through a locale object created on first use.
 */
#include "platform/text/UnicodeCase.h"

#include <locale.h>
#include <wctype.h>

namespace {

locale_t Utf8Locale() {
    // A locale object of its own: the process-wide locale (and with it number
    // formatting) is left alone.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}

// The code point starting at s[i] and its length, or length 0 for a malformed sequence.
char32_t Decode(std::string_view s, size_t i, size_t& length) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length. A continuation byte in lead position, or
    // 0xF8 and above, gives 0.
    length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) {
        length = 0;
        return 0;
    }
    // The shifted mask keeps the payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // A single byte is taken whole, since 0x7F >> 1 would lose a bit.
    char32_t cp = length == 1 ? b0 : b0 & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            length = 0;
            return 0;
        }
        // For the bytes C3 A9 this is (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t Upper(char32_t cp) {
    if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    locale_t loc = Utf8Locale();
    return loc ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), loc)) : cp;
}

}  // namespace

std::string UnicodeCase::ToUpper(std::string_view utf8) {
    std::string out;
    // Only a first guess, as a capital may take a different number of bytes.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        size_t length = 0;
        const char32_t cp = Decode(utf8, i, length);
        if (length == 0) {
            out += utf8[i++];
            continue;
        }
        Encode(Upper(cp), out);
        i += length;
    }
    return out;
}

#include "platform/text/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
template <typename T>
T ParseC(const char* text, char** end) {
    if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, end);
    else return std::strtod(text, end);
}

bool StartsWithHex(const char* p, const char* last) {
    return last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}

template <typename T>
std::from_chars_result ReadC(const char* first, const char* last, T& value) {
    const char* digits = first < last && *first == '-' ? first + 1 : first;
    // strtod's extras that from_chars refuses: blanks, '+' and a sign of its own.
    if (digits == last || *digits == '+' || *digits == '-' || std::isspace(static_cast<unsigned char>(*digits))) {
        return {first, std::errc::invalid_argument};
    }
    // "0x1p3" is the number 0 followed by other text, as from_chars reads it.
    if (StartsWithHex(digits, last)) {
        value = digits == first ? T(0) : -T(0);
        return {digits + 1, std::errc{}};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const T parsed = ParseC<T>(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (stop == first) return {first, std::errc::invalid_argument};
    // A subnormal result is a value; only one that overflowed or vanished is out of range.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc{}};
}

// The shortest digits that read back as `value`, as "%.*e" prints them.
template <typename T>
std::string ShortestScientific(T value) {
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char buffer[64];
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (digits == kMaxDigits || ParseC<T>(buffer, nullptr) == value) return buffer;
    }
}

// The same digits written out without an exponent. A whole number whose shortest
// digits end before its units is written exactly, as the standard asks ("%.0f"
// has as many characters as the digits padded with zeros).
template <typename T>
std::string FixedFrom(const std::string& scientific, T value) {
    const bool negative = scientific.front() == '-';
    const size_t e = scientific.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i) {
        if (scientific[i] != '.') digits += scientific[i];
    }
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) {
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        return whole;
    }
    const std::string fixed = exponent >= 0 ? digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1)
                                            : "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    return negative ? "-" + fixed : fixed;
}

template <typename T>
std::to_chars_result WriteC(char* first, char* last, T value) {
    std::string text;
    if (std::isnan(value)) text = std::signbit(value) ? "-nan" : "nan";
    else if (std::isinf(value)) text = value < 0 ? "-inf" : "inf";
    else {
        const std::string scientific = ShortestScientific(value);
        const std::string fixed = FixedFrom(scientific, value);
        text = fixed.size() <= scientific.size() ? fixed : scientific;  // a tie goes to fixed
    }
    if (text.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}
}  // namespace

namespace FloatChars {
std::from_chars_result ReadWithCLibrary(const char* first, const char* last, float& value) {
    return ReadC(first, last, value);
}
std::from_chars_result ReadWithCLibrary(const char* first, const char* last, double& value) {
    return ReadC(first, last, value);
}
std::to_chars_result WriteWithCLibrary(char* first, char* last, float value) { return WriteC(first, last, value); }
std::to_chars_result WriteWithCLibrary(char* first, char* last, double value) { return WriteC(first, last, value); }

#if defined(__cpp_lib_to_chars)
std::from_chars_result Read(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result Read(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result Write(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result Write(char* first, char* last, double value) { return std::to_chars(first, last, value); }
#else
std::from_chars_result Read(const char* first, const char* last, float& value) {
    return ReadC(first, last, value);
}
std::from_chars_result Read(const char* first, const char* last, double& value) {
    return ReadC(first, last, value);
}
std::to_chars_result Write(char* first, char* last, float value) { return WriteC(first, last, value); }
std::to_chars_result Write(char* first, char* last, double value) { return WriteC(first, last, value); }
#endif
}  // namespace FloatChars

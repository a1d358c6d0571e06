#pragma once
// Locale-free floating-point text, as std::from_chars and std::to_chars give it:
// Read takes chars_format::general (an optional '-', digits, point, exponent,
// "inf", "nan"; no blanks, no '+', no hexadecimal) and Write the shortest text
// that reads back as the same value, fixed or scientific, whichever is shorter.
// Every caller goes through here because some standard libraries (the web
// build's libc++ 13) lack the floating-point overloads; there the C library
// does the work under the same rules, and the desktop tests hold that path to
// the standard's results.
#include <charconv>

namespace FloatChars {
std::from_chars_result Read(const char* first, const char* last, float& value);
std::from_chars_result Read(const char* first, const char* last, double& value);
std::to_chars_result Write(char* first, char* last, float value);
std::to_chars_result Write(char* first, char* last, double value);

// The same through strtod and snprintf in the "C" locale.
std::from_chars_result ReadWithCLibrary(const char* first, const char* last, float& value);
std::from_chars_result ReadWithCLibrary(const char* first, const char* last, double& value);
std::to_chars_result WriteWithCLibrary(char* first, char* last, float value);
std::to_chars_result WriteWithCLibrary(char* first, char* last, double value);
}  // namespace FloatChars

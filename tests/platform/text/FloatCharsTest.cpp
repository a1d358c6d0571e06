/*
 * Runs the same values and texts through FloatChars' C-library path and through the standard
 * functions, and requires equal results. The helpers turn each outcome, errors included, into a
 * string, so one comparison covers text, length, error code and value. Building the tests needs a
 * standard library that has the floating-point std::from_chars and std::to_chars.
 */
#include "platform/text/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The C-library path stands in for std::from_chars and std::to_chars where the
// standard library lacks them (the web build): it must give what they give.
namespace {

template <typename T>
std::string Written(T value, bool withCLibrary) {
    // Ample: the shortest form of a double needs at most 24 characters.
    char buffer[64];
    auto [end, error] = withCLibrary ? FloatChars::WriteWithCLibrary(buffer, buffer + sizeof buffer, value)
                                     : std::to_chars(buffer, buffer + sizeof buffer, value);
    // Errors are put in angle brackets so that they cannot pass for a number.
    return error == std::errc{} ? std::string(buffer, end) : "<" + std::make_error_code(error).message() + ">";
}

template <typename T>
std::string ReadBack(const std::string& text, bool withCLibrary) {
    // std::from_chars leaves the value alone when it fails, so a refused text must still show
    // -7.25 here.
    T value = T(-7.25);
    const char* first = text.data();
    auto [end, error] = withCLibrary ? FloatChars::ReadWithCLibrary(first, first + text.size(), value)
                                     : std::from_chars(first, first + text.size(), value);
    // For 1.5junk this reads: used 3, error 0, value 1.5. Writing the value as text also tells -0
    // from 0, which == would not.
    return "used " + std::to_string(end - first) + ", error " + std::to_string(static_cast<int>(error)) +
           ", value " + Written(value, false);
}

template <typename T>
std::vector<T> Samples() {
    std::vector<T> values = {0, -T(0), 1, -1, T(0.1), T(100), T(1e7), T(1.5e-7), T(123456789012.0), T(1e20),
                             T(0.3), T(2.5), T(1) / 3, T(1e-5), T(12345.678), std::numeric_limits<T>::max(),
                             std::numeric_limits<T>::min(), std::numeric_limits<T>::denorm_min(),
                             std::numeric_limits<T>::lowest(), std::numeric_limits<T>::infinity(),
                             -std::numeric_limits<T>::infinity()};
    // A fixed seed gives the same samples on every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    while (values.size() < 3000) {
        // Random bits, rather than random values, spread the samples over all exponents, from
        // subnormal to huge.
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        // NaN is left out because the C standard leaves part of its spelling to the library.
        if (!std::isnan(value)) values.push_back(value);
    }
    return values;
}

TEST(FloatChars, WritesTheShortestTextAsTheStandardDoes) {
    for (float value : Samples<float>()) {
        // Stops at the first mismatch and prints the bits, which identify the value exactly.
        ASSERT_EQ(Written(value, true), Written(value, false)) << "float bits " << std::bit_cast<std::uint32_t>(value);
    }
    for (double value : Samples<double>()) {
        ASSERT_EQ(Written(value, true), Written(value, false)) << "double bits " << std::bit_cast<std::uint64_t>(value);
    }
}

TEST(FloatChars, ReadsAsTheStandardDoesWithItsRefusalsAndRanges) {
    // Many of these mark where strtod and std::from_chars differ: strtod takes a leading plus or
    // space and reads 0x1p3 as 8, while from_chars refuses the first two and reads only the 0 of
    // the last. Others fit one type only, as 1e39 fits double but not float.
    const std::vector<std::string> texts = {
        "0", "-0", "1.5", "-2.25e3", ".5", "5.", "1e", "1e+", "3.4028235e38", "1e39", "1e-39", "1e-50", "-1e400",
        "inf", "-INF", "infinity", "nan", "+1", " 1", "-", "", "x", "--1", "-+1", "0x1p3", "-0x10", "1.5junk",
        "123456789012345678901234567890", "0.1f", "1e-45", "1e-46", "2.4703282292062328e-324",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(ReadBack<float>(text, true), ReadBack<float>(text, false)) << "float \"" << text << "\"";
        EXPECT_EQ(ReadBack<double>(text, true), ReadBack<double>(text, false)) << "double \"" << text << "\"";
    }
}

TEST(FloatChars, SaysWhenTheTextDoesNotFit) {
    // 0.125 needs five characters, two more than fit here.
    char small[3];
    EXPECT_EQ(FloatChars::WriteWithCLibrary(small, small + sizeof small, 0.125f).ec, std::errc::value_too_large);
    EXPECT_EQ(FloatChars::Write(small, small + sizeof small, 0.125f).ec, std::errc::value_too_large);
}

}  // namespace

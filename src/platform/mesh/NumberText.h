#pragma once
// Number text as content tools read and write it: locale-free, whole-word.
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/FloatChars.h"

// A finite float spelled in full (an optional leading '+' is allowed);
// nothing for trailing junk, overflow, "nan" or "inf".
inline std::optional<float> ParseFloat(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = FloatChars::Read(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The shortest text that reads back as the same float.
inline std::string FormatFloat(float value) {
    char buffer[32];
    auto [end, ec] = FloatChars::Write(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc{} ? end : buffer);
}

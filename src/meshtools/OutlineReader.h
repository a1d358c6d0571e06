#pragma once
// Reads a 2D outline for the mesh tools, either from command-line words
// "X0 Y0 X1 Y1 ..." or from a JSON file holding an array of [x, y] pairs.
// On failure the result is empty and `error` says what and where.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

class OutlineReader {
public:
    // Either "--in FILE" or coordinate words; any other "--" word is an
    // unknown option (negative numbers are fine: "-1" is a coordinate).
    static std::optional<std::vector<Vector2>> FromArguments(std::span<const std::string> args,
                                                             std::string& error);
    static std::optional<std::vector<Vector2>> FromWords(std::span<const std::string> words,
                                                         std::string& error);
    static std::optional<std::vector<Vector2>> FromJsonFile(const std::string& path,
                                                            std::string& error);
    // `file` only names the source in messages.
    static std::optional<std::vector<Vector2>> FromJson(const std::string& text,
                                                        const std::string& file,
                                                        std::string& error);
};

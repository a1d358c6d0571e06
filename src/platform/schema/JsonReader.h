#pragma once
// The one way the game turns JSON text into values. Every reader of scenes,
// prefabs, animations, materials, sound recipes, outlines and combine files
// parses through Parse, so each gets the same guarantees:
//
// - nesting deeper than kMaxDepth is refused before anything recurses over it
//   (the library's own parser would build it, and every reader, the message
//   formatter and the destructor would then recurse once per level);
// - every exception of the JSON library (a number past the range of a double
//   is an out_of_range, not a parse_error) becomes a JsonError naming the file;
// - bad values are quoted by Excerpt, a short prefix, never the whole value;
// - a key given twice in one object is an error naming it (the library would
//   keep the last one without a word).
#include <nlohmann/json_fwd.hpp>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/schema/JsonError.h"

class JsonReader {
public:
    // Deeper than any real content goes (scenes nest a few levels of objects).
    static constexpr int kMaxDepth = 256;
    // How much of a bad value a message quotes.
    static constexpr std::size_t kExcerptLength = 40;

    // Throws JsonError("FILE: line L, column C: what") for text that is not one
    // JSON value, nests deeper than kMaxDepth, or holds a number no double holds,
    // and JsonError("FILE: the key \"K\" appears twice in one object").
    static nlohmann::json Parse(std::string_view text, const std::string& file);

    // At most `limit` bytes of a text, "..." ending a cut one (never inside a UTF-8 sequence).
    static std::string Cut(std::string_view text, std::size_t limit = kExcerptLength);

    // At most `limit` characters of the value as JSON text, "..." ending a cut one.
    static std::string Excerpt(const nlohmann::json& value, std::size_t limit = kExcerptLength);

    // A number that a float holds (finite, within its range), or nothing: narrowing
    // 1e300 would give infinity, which physics and rendering must never see.
    static std::optional<float> Float(const nlohmann::json& value);

    // What the library says is wrong, without its "[json.exception.x.n] " tag.
    static std::string Describe(const std::exception& libraryError);

    // Runs `read` over parsed values and turns any exception of the JSON
    // library it lets out into JsonError("FILE: what"); the readers' own errors pass.
    template <class Read>
    static decltype(auto) Guard(const std::string& file, Read&& read) {
        try {
            return std::forward<Read>(read)();
        } catch (const JsonError&) {
            throw;
        } catch (const std::exception& e) {
            RethrowLibraryError(file, e);
            throw;
        }
    }

private:
    // Throws JsonError when `e` is one of the library's; returns otherwise.
    static void RethrowLibraryError(const std::string& file, const std::exception& e);
};

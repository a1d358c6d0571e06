/*
 * Turns either form of input into a list of points. FromArguments sorts the words and passes them
 * to FromWords or, through FromJsonFile, to FromJson, and the first bad element ends the reading
 * with no partial outline returned. The number of points is not checked: no words, or an empty
 * JSON array, give an empty outline and not a failure, so callers must expect few or no points.
 */
#include "meshtools/OutlineReader.h"

#include <nlohmann/json.hpp>

#include "platform/mesh/NumberText.h"
#include "platform/scene/Resources.h"
#include "platform/schema/JsonReader.h"

namespace {

}  // namespace

std::optional<std::vector<Vector2>> OutlineReader::FromArguments(
    std::span<const std::string> args, std::string& error) {
    std::vector<std::string> words;
    std::optional<std::string> file;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--in") {
            if (i + 1 == args.size()) {
                error = "--in needs a file name";
                return std::nullopt;
            }
            // The next word is taken as the file name whatever it looks like, even with a leading
            // "--", and the increment keeps it from being read again as a word. If --in is
            // repeated, the last file wins.
            file = args[++i];
        } else if (args[i].starts_with("--")) {
            error = "unknown option " + args[i];
            return std::nullopt;
        } else {
            words.push_back(args[i]);
        }
    }
    if (!file) return FromWords(words, error);
    // Checked after the loop so that coordinates clash with --in whether they stand before or
    // after it.
    if (!words.empty()) {
        error = "give the outline either as coordinates or with --in, not both";
        return std::nullopt;
    }
    return FromJsonFile(*file, error);
}

std::optional<std::vector<Vector2>> OutlineReader::FromWords(std::span<const std::string> words,
                                                             std::string& error) {
    // An even count is what lets the loop below read words[i + 1] without a range check.
    if (words.size() % 2 != 0) {
        error = "coordinates come in X Y pairs, got " + std::to_string(words.size()) + " numbers";
        return std::nullopt;
    }
    std::vector<Vector2> points;
    points.reserve(words.size() / 2);
    for (size_t i = 0; i < words.size(); i += 2) {
        auto x = ParseFloat(words[i]);
        auto y = ParseFloat(words[i + 1]);
        if (!x || !y) {
            // Names x when both are bad, and counts from 1 in the message. For "0 0 1 q", i is 2
            // and y fails, so bad is 3 and the text says coordinate 4.
            size_t bad = x ? i + 1 : i;
            error = "coordinate " + std::to_string(bad + 1) + " '" + words[bad] +
                    "' is not a finite number";
            return std::nullopt;
        }
        points.push_back({*x, *y});
    }
    return points;
}

std::optional<std::vector<Vector2>> OutlineReader::FromJsonFile(const std::string& path,
                                                                std::string& error) {
    auto text = Resources::ReadFile(path);
    if (!text) {
        error = path + ": cannot read the file";
        return std::nullopt;
    }
    return FromJson(*text, path, error);
}

std::optional<std::vector<Vector2>> OutlineReader::FromJson(const std::string& text,
                                                            const std::string& file,
                                                            std::string& error) {
    nlohmann::json doc;
    try {
        // A parse failure arrives as an exception and is turned into the error text here, so
        // callers need only test the result.
        doc = JsonReader::Parse(text, file);
    } catch (const JsonError& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!doc.is_array()) {
        error = file + ": the outline must be a JSON array of [x, y] pairs";
        return std::nullopt;
    }
    std::vector<Vector2> points;
    points.reserve(doc.size());
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& pair = doc[i];
        // Both start empty and stay so for an element of the wrong shape, so the one test below
        // covers shape and numbers alike. Elements are counted from 0 in the message, unlike the
        // words above.
        std::optional<float> x, y;
        if (pair.is_array() && pair.size() == 2) {
            x = JsonReader::Float(pair[0]);
            y = JsonReader::Float(pair[1]);
        }
        if (!x || !y) {
            error = file + ": element " + std::to_string(i) + " is " + JsonReader::Excerpt(pair) +
                    ", not an [x, y] pair of finite numbers";
            return std::nullopt;
        }
        points.push_back({*x, *y});
    }
    return points;
}

/*
 * Splits text with CSVReader's two regular expressions, through functions shaped like its
 * hand-written splitters. Both share one loop that cuts views between matches, so the text must
 * outlive the pieces.
 */
#include "localization/RegexSplitter.h"

#include <regex>
#include <string>

#include "localization/CSVReader.h"

namespace Texts {

namespace {

// Each pattern is compiled once, on first use.
const std::regex& LinePattern() {
    static const std::regex pattern(std::string(CSVReader::LINE_SPLIT_RE), std::regex::ECMAScript);
    return pattern;
}

const std::regex& FieldPattern() {
    static const std::regex pattern(std::string(CSVReader::SPLIT_RE), std::regex::ECMAScript);
    return pattern;
}

void SplitByPattern(std::string_view text, const std::regex& pattern, std::vector<std::string_view>& pieces) {
    pieces.clear();
    using Iterator = std::regex_iterator<std::string_view::const_iterator>;
    // End of the last match: in "a,b" the comma at 1 yields "a" and moves start to 2, leaving "b"
    // for the final push.
    std::size_t start = 0;
    for (Iterator match(text.begin(), text.end(), pattern), end; match != end; ++match) {
        auto position = static_cast<std::size_t>(match->position(0));
        pieces.push_back(text.substr(start, position - start));
        start = position + static_cast<std::size_t>(match->length(0));
    }
    // Runs without a match too, so empty text still gives one empty piece.
    pieces.push_back(text.substr(start));
}

}  // namespace

void RegexSplitter::SplitRecords(std::string_view text, std::vector<std::string_view>& records) {
    SplitByPattern(text, LinePattern(), records);
}

void RegexSplitter::SplitFields(std::string_view record, std::vector<std::string_view>& fields) {
    SplitByPattern(record, FieldPattern(), fields);
}

}  // namespace Texts

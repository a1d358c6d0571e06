#pragma once
// The text table: one key-to-text dictionary per language, built once from
// the CSV text resource "Texts" and only read afterwards.
//
// A table that cannot be built (a malformed file) is reported once with
// Log::Error, naming the file and line, and then holds no texts at all. Its
// lookups answer with the key itself, so every label shows which key it
// wanted rather than a misleading fallback.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "localization/CSVReader.h"
#include "localization/LanguageCode.h"

struct TextAsset;

namespace Texts {

class Texts {
public:
    // Shown for a key whose text is empty.
    static constexpr std::string_view kNoTextFound = "NoTextFound";
    // Appended to a key that the table does not hold.
    static constexpr std::string_view kKeyNotFound = " Key Not Found";

    // Builds the table from CSV text; `source` names the file in messages.
    Texts(std::string_view csvFile, std::string source);
    explicit Texts(const TextAsset& asset);
    // Builds the table from fields already split.
    Texts(const CsvFields& table, std::string source);

    // The table of a text resource ("Texts" in the game); a missing resource
    // is reported like a malformed one.
    static Texts FromResource(std::string_view path = "Texts");

    // The text to show, never empty:
    // - the language's text of the key; a language without a column of its
    //   own reads the EN column;
    // - the key + " Key Not Found" when that column has no such key;
    // - "NoTextFound" when the text is empty;
    // - the key itself when no table could be built.
    std::string GetText(LanguageCode language, std::string_view textCode) const;

    // Every "<br>" replaced by a carriage return and line feed.
    static std::string FormatText(std::string_view text);

    // The game's language for the device's language (see SystemLanguage.h).
    static LanguageCode GetSystemLanguage();

    // The error that kept the table from being built; empty when it was built.
    const std::string& Error() const { return error_; }
    bool Built() const { return error_.empty(); }
    // The languages that have a column, in enumeration order.
    std::vector<LanguageCode> Languages() const;
    // Number of keys (the same in every language).
    std::size_t KeyCount() const;
    // Whether the table holds the key (in every language, then).
    bool Contains(std::string_view key) const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Every language column holds the same keys, so the key-to-text
    // dictionary of a language is split in two: one index from key to row,
    // shared by all languages, and the language's texts by row. A lookup is
    // still two dictionary look-ups (language, then key), and building the
    // table makes one index entry per key rather than one per key and language.
    // Keys and texts are views into one buffer holding every cleaned cell, so
    // a build makes no string per cell; the buffer is shared by copies of the
    // table and never grows once built, so the views stay valid.
    using KeyIndex = std::unordered_map<std::string_view, std::size_t>;
    using Column = std::vector<std::string_view>;

    // What keeps a table from being built, and the line of the file it is on.
    struct Problem {
        std::size_t line;
        std::string what;
    };
    struct Unbuilt {};
    Texts(Unbuilt, std::string error);

    std::optional<Problem> Build(const CsvFields& table);
    static std::optional<Problem> CheckHeader(std::span<const std::string_view> header);
    // Checks a record's key and adds it to the index, then its texts to the columns.
    std::optional<Problem> AddRecord(const CsvFields& table, const CsvFields::Row& row,
                                     const std::vector<Column*>& columns);
    // The cleaned field, kept in the buffer.
    std::string_view Keep(const CsvFields& table, std::string_view field);
    void Fail(const Problem& problem);
    // The text of a key, from the EN column when the language has none.
    std::optional<std::string_view> Find(LanguageCode language, std::string_view key) const;

    std::shared_ptr<std::string> cells_;
    KeyIndex keys_;
    std::map<LanguageCode, Column> texts_;
    std::string source_;
    std::string error_;
};

}  // namespace Texts

/*
 * Builds the text table from split CSV fields and answers lookups from it. The public constructors
 * end in the one that takes CsvFields, where Build checks the header, prepares one column per
 * language and adds the rows one by one; the first Problem stops it and Fail empties the table. A
 * key's number in keys_ is also its text's position in every column, and the keys and texts are
 * views into cells_. GetText goes through Find and turns a miss or an empty text into a visible
 * message.
 */
#include "localization/Texts.h"

#include <algorithm>
#include <unordered_map>

#include "localization/SystemLanguage.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace Texts {

namespace {

std::string LanguageList() {
    std::string list;
    for (LanguageCode language : kAllLanguages) {
        list += list.empty() ? "" : ", ";
        list += ToString(language);
    }
    return list;
}

// Bytes of every field of the rows: no cleaned cell is longer than its field.
std::size_t FieldBytes(const CsvFields& table) {
    std::size_t bytes = 0;
    for (std::string_view field : table.fields) {
        bytes += field.size();
    }
    return bytes;
}

constexpr std::string_view kNoBareNumbers = "; keys and texts must not be bare numbers";

// Where a resource came from, as short as it is clear: "Texts.csv".
std::string ResourceName(const TextAsset& asset) {
    std::filesystem::path relative = asset.file.lexically_relative(Resources::ResourceRoot());
    // A path that starts with ".." lies outside the resource root, and an empty one means no
    // relative path exists; both are named by their full path instead.
    if (relative.empty() || *relative.begin() == "..") {
        return asset.file.string();
    }
    return relative.generic_string();
}

}  // namespace

// The split table is a temporary that lasts until the delegated constructor finishes. Keep copies
// each cell it needs into cells_, so nothing refers to csvFile afterwards.
Texts::Texts(std::string_view csvFile, std::string source) : Texts(CSVReader::Split(csvFile), std::move(source)) {}

Texts::Texts(const TextAsset& asset) : Texts(asset.text, ResourceName(asset)) {}

Texts::Texts(const CsvFields& table, std::string source)
    : cells_(std::make_shared<std::string>()), source_(std::move(source)) {
    // Build may stop with some rows already added; Fail then discards them, so a table is either
    // complete or empty.
    if (auto problem = Build(table)) {
        Fail(*problem);
    }
}

// cells_ stays null here. Lookups never reach it, because the non-empty error_ makes Built() false
// and keys_ has no entries.
Texts::Texts(Unbuilt, std::string error) : error_(std::move(error)) { Log::Error(error_); }

Texts Texts::FromResource(std::string_view path) {
    if (auto asset = Resources::LoadText(path)) {
        return Texts(*asset);
    }
    return Texts(Unbuilt{}, "text resource '" + std::string(path) + "' not found under " +
                                Resources::ResourceRoot().string());
}

void Texts::Fail(const Problem& problem) {
    // The keys and texts view the buffer in cells_, so all three must go together. Setting error_
    // afterwards is what makes Built() false.
    keys_.clear();
    texts_.clear();
    cells_.reset();
    error_ = source_ + ":" + std::to_string(problem.line) + ": " + problem.what;
    Log::Error(error_);
}

std::optional<Texts::Problem> Texts::Build(const CsvFields& table) {
    if (table.rows.empty()) {
        return Problem{1, "no texts: the table needs its header line and at least one key below it"};
    }
    // Must come before the loop below, which dereferences ParseLanguageCode's result without
    // testing it.
    if (auto problem = CheckHeader(table.header)) {
        return problem;
    }
    std::vector<Column*> columns;
    for (std::size_t column = 1; column < table.header.size(); ++column) {
        Log::Write(table.header[column]);
        // std::map does not move its elements when others are inserted, so the pointers collected
        // in columns stay valid while later languages are added.
        Column& texts = texts_[*ParseLanguageCode(table.header[column])];
        texts.reserve(table.rows.size());
        columns.push_back(&texts);
    }
    // Reserved whole, the buffer never moves, so the views kept so far stay valid.
    cells_->reserve(FieldBytes(table));
    keys_.reserve(table.rows.size());
    for (const CsvFields::Row& row : table.rows) {
        if (auto problem = AddRecord(table, row, columns)) {
            return problem;
        }
    }
    return std::nullopt;
}

// The reader gives every table at least one header cell.
std::optional<Texts::Problem> Texts::CheckHeader(std::span<const std::string_view> header) {
    if (header.front() != "Code") {
        return Problem{1, "the first column is headed '" + std::string(header.front()) +
                              "'; the key column must be headed 'Code'"};
    }
    if (header.size() < 2) {
        return Problem{1, "no language columns after 'Code'"};
    }
    std::unordered_map<std::string_view, std::size_t> firstColumn;
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::string name(header[column]);
        auto [earlier, added] = firstColumn.emplace(header[column], column);
        // The key column is entered in firstColumn but not checked as a language, so a second
        // "Code" is reported as a repeat rather than as an unknown language.
        if (column == 0) continue;
        if (!added) {
            // Columns are counted from 1 in messages: for "Code,EN,ES,EN" the indexes 1 and 3 are
            // reported as columns 2 and 4.
            return Problem{1, "column '" + name + "' repeats (columns " + std::to_string(earlier->second + 1) +
                                  " and " + std::to_string(column + 1) + ")"};
        }
        if (!ParseLanguageCode(name)) {
            return Problem{1, "column " + std::to_string(column + 1) + " is headed '" + name +
                                  "', which is not a language (" + LanguageList() + ")"};
        }
    }
    return std::nullopt;
}

// The header names each column once (CheckHeader), so a field's place is its column.
std::optional<Texts::Problem> Texts::AddRecord(const CsvFields& table, const CsvFields::Row& row,
                                               const std::vector<Column*>& columns) {
    const std::span<const std::string_view> header = table.header;
    const std::span<const std::string_view> fields = table.FieldsOf(row);
    // The key goes into the buffer before it is checked. A refused row leaves its bytes there, but
    // Fail then drops the whole buffer.
    const std::string_view key = Keep(table, fields[0]);
    if (auto number = CSVReader::AsNumber(key)) {
        return Problem{row.line, "key " + CSVReader::CellToString(*number) + " is a number" + std::string(kNoBareNumbers)};
    }
    // With 3 fields under 4 headers, header[3] names the first missing cell. Fields beyond the
    // header are ignored, since the loop below stops at header.size().
    if (row.count < header.size()) {
        return Problem{row.line, "key '" + std::string(key) + "' has no cell for " + std::string(header[row.count]) +
                                     " (" + std::to_string(row.count) + " of " + std::to_string(header.size()) +
                                     " fields)"};
    }
    // Rows are the records accepted so far, in order.
    auto [first, added] = keys_.emplace(key, keys_.size());
    // On a repeat, first points at the earlier entry. Its number also indexes table.rows, because
    // each row before this one added exactly one key.
    if (!added) {
        return Problem{row.line, "key '" + std::string(key) + "' repeats (first on line " +
                                     std::to_string(table.rows[first->second].line) + ")"};
    }
    for (std::size_t column = 1; column < header.size(); ++column) {
        const std::string_view text = Keep(table, fields[column]);
        if (auto number = CSVReader::AsNumber(text)) {
            return Problem{row.line, "the " + std::string(header[column]) + " text of '" + std::string(key) +
                                         "' is the number " + CSVReader::CellToString(*number) +
                                         std::string(kNoBareNumbers)};
        }
        // The key column has no entry in columns, hence the minus one. Each accepted row appends
        // one text to every column, which keeps positions equal to the numbers in keys_.
        columns[column - 1]->push_back(text);
    }
    return std::nullopt;
}

std::string_view Texts::Keep(const CsvFields& table, std::string_view field) {
    // Remembers where the new cell begins, so that the view returned covers just the bytes
    // appended. This relies on Build's reserve: if the buffer were reallocated, the earlier views
    // would dangle.
    const std::size_t start = cells_->size();
    table.AppendCleaned(field, *cells_);
    return std::string_view(*cells_).substr(start);
}

std::string Texts::GetText(LanguageCode language, std::string_view textCode) const {
    std::string text;
    if (!Built()) {
        text = textCode;
    } else if (auto found = Find(language, textCode)) {
        text = *found;
    } else {
        text = std::string(textCode) + std::string(kKeyNotFound);
    }
    // Applies to every branch, so an empty key asked of an unbuilt table also gives "NoTextFound".
    return text.empty() ? std::string(kNoTextFound) : text;
}

std::optional<std::string_view> Texts::Find(LanguageCode language, std::string_view key) const {
    auto texts = texts_.find(language);
    if (texts == texts_.end()) {
        // The fallback is per language, not per key: a key missing from an existing column is not
        // looked up in EN.
        texts = texts_.find(LanguageCode::EN);
    }
    if (texts == texts_.end()) {
        return std::nullopt;
    }
    auto row = keys_.find(key);
    if (row == keys_.end()) {
        return std::nullopt;
    }
    // Needs no range check, as a finished build gives every column one text for each key in keys_.
    return texts->second[row->second];
}

std::string Texts::FormatText(std::string_view text) {
    constexpr std::string_view kBreak = "<br>";
    std::string formatted;
    // Enough for the result, since each four-character "<br>" shrinks to two: "a<br>b" goes from 6
    // characters to 4.
    formatted.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, kBreak.size()) == kBreak) {
            formatted += "\r\n";
            at += kBreak.size();
        } else {
            formatted += text[at++];
        }
    }
    return formatted;
}

LanguageCode Texts::GetSystemLanguage() { return SystemLanguage::OfDevice(); }

std::vector<LanguageCode> Texts::Languages() const {
    std::vector<LanguageCode> languages;
    for (const auto& [language, texts] : texts_) {
        languages.push_back(language);
    }
    return languages;
}

std::size_t Texts::KeyCount() const { return keys_.size(); }

bool Texts::Contains(std::string_view key) const { return keys_.contains(key); }

}  // namespace Texts

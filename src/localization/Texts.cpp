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

const std::string* AsString(const CellValue* cell) { return cell ? std::get_if<std::string>(cell) : nullptr; }

// Where a resource came from, as short as it is clear: "Texts.csv".
std::string ResourceName(const TextAsset& asset) {
    std::filesystem::path relative = asset.file.lexically_relative(Resources::ResourceRoot());
    if (relative.empty() || *relative.begin() == "..") {
        return asset.file.string();
    }
    return relative.generic_string();
}

}  // namespace

Texts::Texts(std::string_view csvFile, std::string source) : Texts(CSVReader::ReadTable(csvFile), std::move(source)) {}

Texts::Texts(const TextAsset& asset) : Texts(asset.text, ResourceName(asset)) {}

Texts::Texts(CsvTable table, std::string source) : source_(std::move(source)) {
    if (auto problem = Build(table)) {
        Fail(*problem);
    }
}

Texts::Texts(Unbuilt, std::string error) : error_(std::move(error)) { Log::Error(error_); }

Texts Texts::FromResource(std::string_view path) {
    if (auto asset = Resources::LoadText(path)) {
        return Texts(*asset);
    }
    return Texts(Unbuilt{}, "text resource '" + std::string(path) + "' not found under " +
                                Resources::ResourceRoot().string());
}

void Texts::Fail(const Problem& problem) {
    keys_.clear();
    texts_.clear();
    error_ = source_ + ":" + std::to_string(problem.line) + ": " + problem.what;
    Log::Error(error_);
}

std::optional<Texts::Problem> Texts::Build(CsvTable& table) {
    if (table.records.empty()) {
        return Problem{1, "no texts: the table needs its header line and at least one key below it"};
    }
    if (auto problem = CheckHeader(table.header)) {
        return problem;
    }
    // The header names each column once, so a cell's slot is its column.
    std::vector<Column*> columns;
    for (std::size_t column = 1; column < table.header.size(); ++column) {
        Log::Write(table.header[column]);
        Column& texts = texts_[*ParseLanguageCode(table.header[column])];
        texts.reserve(table.records.size());
        columns.push_back(&texts);
    }
    keys_.reserve(table.records.size());
    for (CsvRecord& record : table.records) {
        if (auto problem = CheckRecord(record, table)) {
            return problem;
        }
        for (std::size_t column = 1; column < table.header.size(); ++column) {
            columns[column - 1]->push_back(std::move(std::get<std::string>(*record.AtSlot(column))));
        }
        keys_.emplace(std::move(std::get<std::string>(*record.AtSlot(0))), keys_.size());
    }
    return std::nullopt;
}

// The reader gives every table at least one header cell.
std::optional<Texts::Problem> Texts::CheckHeader(const std::vector<std::string>& header) {
    if (header.front() != "Code") {
        return Problem{1, "the first column is headed '" + header.front() + "'; the key column must be headed 'Code'"};
    }
    if (header.size() < 2) {
        return Problem{1, "no language columns after 'Code'"};
    }
    std::unordered_map<std::string_view, std::size_t> firstColumn;
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::string& name = header[column];
        auto [earlier, added] = firstColumn.emplace(name, column);
        if (column == 0) continue;
        if (!added) {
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

std::optional<Texts::Problem> Texts::CheckRecord(const CsvRecord& record, const CsvTable& table) const {
    const std::vector<std::string>& header = table.header;
    const CellValue& keyCell = *record.AtSlot(0);
    const std::string* key = AsString(&keyCell);
    if (!key) {
        return Problem{record.Line(), "key " + CSVReader::CellToString(keyCell) +
                                          " is a number; keys and texts must not be bare numbers"};
    }
    if (record.FieldCount() < header.size()) {
        return Problem{record.Line(), "key '" + *key + "' has no cell for " + header[record.FieldCount()] +
                                          " (" + std::to_string(record.FieldCount()) + " of " +
                                          std::to_string(header.size()) + " fields)"};
    }
    // Rows are the records accepted so far, in order.
    if (auto first = keys_.find(*key); first != keys_.end()) {
        return Problem{record.Line(), "key '" + *key + "' repeats (first on line " +
                                          std::to_string(table.records[first->second].Line()) + ")"};
    }
    for (std::size_t column = 1; column < header.size(); ++column) {
        const CellValue& cell = *record.AtSlot(column);
        if (!AsString(&cell)) {
            return Problem{record.Line(), "the " + header[column] + " text of '" + *key + "' is the number " +
                                              CSVReader::CellToString(cell) +
                                              "; keys and texts must not be bare numbers"};
        }
    }
    return std::nullopt;
}

std::string Texts::GetText(LanguageCode language, std::string_view textCode) const {
    std::string text;
    if (!Built()) {
        text = textCode;
    } else if (const std::string* found = Find(language, textCode)) {
        text = *found;
    } else {
        text = std::string(textCode) + std::string(kKeyNotFound);
    }
    return text.empty() ? std::string(kNoTextFound) : text;
}

const std::string* Texts::Find(LanguageCode language, std::string_view key) const {
    auto texts = texts_.find(language);
    if (texts == texts_.end()) {
        texts = texts_.find(LanguageCode::EN);
    }
    if (texts == texts_.end()) {
        return nullptr;
    }
    auto row = keys_.find(key);
    return row == keys_.end() ? nullptr : &texts->second[row->second];
}

std::string Texts::FormatText(std::string_view text) {
    constexpr std::string_view kBreak = "<br>";
    std::string formatted;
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

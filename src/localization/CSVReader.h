#pragma once
// Splits a CSV text resource into records of named cells.
//
// The format is the one the text table has always used: records end at every
// line break (also inside quotes), a comma separates two fields exactly when an
// even number of double quotes follows it up to the end of the record, and each
// cell loses every leading and trailing quote and then every backslash. The
// splitting is written by hand; the regular expressions below are what it is
// tested and measured against (see RegexSplitter).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "localization/CsvRecord.h"

namespace Texts {

// A read table: the header's cells as they stand, and the records below it.
struct CsvTable {
    std::vector<std::string> header;
    std::vector<CsvRecord> records;
};

// A table split into raw fields: views into the text read, quotes and
// backslashes still in. Its rows are the records below the header that are
// kept (a record whose first field is empty is skipped), each with its line.
struct CsvFields {
    struct Row {
        std::size_t line;   // 1-based line of the file
        std::size_t first;  // index of the row's first field in `fields`
        std::size_t count;  // fields the record was split into
    };
    std::vector<std::string_view> header;
    std::vector<Row> rows;
    std::vector<std::string_view> fields;  // every row's fields, row after row
    bool backslashes = false;              // whether the text holds a backslash anywhere

    std::span<const std::string_view> FieldsOf(const Row& row) const { return {fields.data() + row.first, row.count}; }
    // CSVReader::AppendCleaned, quicker where the text has no backslash to remove.
    void AppendCleaned(std::string_view field, std::string& out) const;
};

class CSVReader {
public:
    // The patterns as regular expressions (ECMAScript), escapes included.
    // Record separator: CR LF, LF CR, LF alone, CR alone, tried in that order.
    static constexpr std::string_view LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
    // Field separator: a comma followed by an even number of quotes up to the end.
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    // Stripped from both ends of every cell.
    static constexpr std::string_view TRIM_CHARS = "\"";

    using RecordSplitter = void (*)(std::string_view text, std::vector<std::string_view>& records);
    using FieldSplitter = void (*)(std::string_view record, std::vector<std::string_view>& fields);

    // The records below the header, in file order; empty for a file of fewer
    // than two lines.
    static std::vector<CsvRecord> Read(std::string_view data);

    // The raw fields of every record: the reading without a string per cell,
    // for readers that clean and convert only the cells they use.
    static CsvFields Split(std::string_view data);
    static CsvFields Split(std::string_view data, RecordSplitter splitRecords, FieldSplitter splitFields);

    // Read, keeping the header as well.
    static CsvTable ReadTable(std::string_view data);
    // The same with other splitters, for checking and measuring the built-in ones.
    static CsvTable ReadTable(std::string_view data, RecordSplitter splitRecords, FieldSplitter splitFields);

    // Pieces between the record separators; always at least one (possibly empty).
    static void SplitRecords(std::string_view text, std::vector<std::string_view>& records);
    // Pieces between the field separators; always at least one (possibly empty).
    static void SplitFields(std::string_view record, std::vector<std::string_view>& fields);

    // Cleans a raw field (quotes, then backslashes) and converts it: an
    // integer, else a float, else the string.
    static CellValue ParseCell(std::string_view field);
    static std::string_view TrimQuotes(std::string_view field);
    // Appends the cleaned field (quotes, then backslashes) to `out`: at most
    // field.size() bytes.
    static void AppendCleaned(std::string_view field, std::string& out);
    // A cleaned cell's number (an integer, else a float), or nothing for a text.
    static std::optional<CellValue> AsNumber(std::string_view cleaned);

    // A cell as text: integers in decimal, floats in their shortest exact form.
    static std::string CellToString(const CellValue& cell);

    // Number parsing in the invariant format (see CSVReader.cpp).
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace Texts

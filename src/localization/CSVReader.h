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

    // A cell as text: integers in decimal, floats in their shortest exact form.
    static std::string CellToString(const CellValue& cell);

    // Number parsing in the invariant format (see CSVReader.cpp).
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace Texts

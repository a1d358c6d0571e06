#include "localization/CSVReader.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include "platform/text/FloatChars.h"

namespace Texts {

namespace {

// A leading UTF-8 byte-order mark is an editor's encoding marker, not part of
// the first column's name.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

// Length of the decimal number at the start of text (digits with an optional
// point, then an optional exponent), or 0 when there is none.
std::size_t DecimalLength(std::string_view text) {
    std::size_t end = SkipDigits(text, 0);
    std::size_t digits = end;
    if (end < text.size() && text[end] == '.') {
        std::size_t fractionEnd = SkipDigits(text, end + 1);
        digits += fractionEnd - end - 1;
        end = fractionEnd;
    }
    if (digits == 0) {
        return 0;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd == exponent) {
            return 0;
        }
        end = exponentEnd;
    }
    return end;
}

// Splits off a leading sign; true when it was a minus.
bool TakeSign(std::string_view& text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        bool negative = text.front() == '-';
        text.remove_prefix(1);
        return negative;
    }
    return false;
}

// Splits the record at each comma that follows a number of quotes of parity
// `oddBefore`, and answers the parity of all the record's quotes. Cells are
// long and quotes and commas few, so both are found with fast searches rather
// than by looking at every character.
bool SplitAtCommas(std::string_view record, bool oddBefore, std::vector<std::string_view>& fields) {
    fields.clear();
    bool odd = false;
    std::size_t nextQuote = record.find('"');
    std::size_t start = 0;
    for (std::size_t comma = record.find(','); comma != std::string_view::npos; comma = record.find(',', comma + 1)) {
        for (; nextQuote < comma; nextQuote = record.find('"', nextQuote + 1)) {
            odd = !odd;
        }
        if (odd == oddBefore) {
            fields.push_back(record.substr(start, comma - start));
            start = comma + 1;
        }
    }
    fields.push_back(record.substr(start));
    for (; nextQuote != std::string_view::npos; nextQuote = record.find('"', nextQuote + 1)) {
        odd = !odd;
    }
    return odd;
}

// Whether a cleaned cell can be a number at all: blanks, then a sign, a digit
// or a point. Most cells are words, and this is all they need to be told apart.
bool MayBeNumber(std::string_view cleaned) {
    std::size_t first = 0;
    while (first < cleaned.size() && IsBlank(cleaned[first])) {
        ++first;
    }
    if (first == cleaned.size()) {
        return false;
    }
    char c = cleaned[first];
    return IsDigit(c) || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::vector<CsvRecord> CSVReader::Read(std::string_view data) {
    return ReadTable(data).records;
}

CsvTable CSVReader::ReadTable(std::string_view data) {
    return ReadTable(data, &CSVReader::SplitRecords, &CSVReader::SplitFields);
}

CsvFields CSVReader::Split(std::string_view data) {
    return Split(data, &CSVReader::SplitRecords, &CSVReader::SplitFields);
}

CsvFields CSVReader::Split(std::string_view data, RecordSplitter splitRecords, FieldSplitter splitFields) {
    if (data.starts_with(kUtf8Bom)) {
        data.remove_prefix(kUtf8Bom.size());
    }
    std::vector<std::string_view> lines;
    splitRecords(data, lines);
    CsvFields table;
    table.backslashes = data.find('\\') != std::string_view::npos;
    if (lines.empty()) {
        return table;
    }
    splitFields(lines.front(), table.header);
    if (lines.size() < 2) {
        return table;
    }
    table.rows.reserve(lines.size() - 1);
    table.fields.reserve((lines.size() - 1) * table.header.size());
    std::vector<std::string_view> fields;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        splitFields(lines[index], fields);
        if (fields.empty() || fields.front().empty()) {
            continue;
        }
        table.rows.push_back({index + 1, table.fields.size(), fields.size()});
        table.fields.insert(table.fields.end(), fields.begin(), fields.end());
    }
    return table;
}

CsvTable CSVReader::ReadTable(std::string_view data, RecordSplitter splitRecords, FieldSplitter splitFields) {
    CsvFields fields = Split(data, splitRecords, splitFields);
    CsvTable table;
    table.header.assign(fields.header.begin(), fields.header.end());
    if (fields.rows.empty()) {
        return table;
    }
    auto columns = std::make_shared<const CsvColumns>(table.header);
    table.records.reserve(fields.rows.size());
    for (const CsvFields::Row& row : fields.rows) {
        CsvRecord& record = table.records.emplace_back(columns, row.line, row.count);
        std::span<const std::string_view> cells = fields.FieldsOf(row);
        std::size_t count = std::min(cells.size(), table.header.size());
        for (std::size_t field = 0; field < count; ++field) {
            record.Set(field, ParseCell(cells[field]));
        }
    }
    return table;
}

void CSVReader::SplitRecords(std::string_view text, std::vector<std::string_view>& records) {
    records.clear();
    // The next LF and the next CR, each found with a fast search; the earlier
    // of the two is the next break.
    std::size_t nextLf = text.find('\n');
    std::size_t nextCr = text.find('\r');
    std::size_t start = 0;
    while (nextLf != nextCr) {  // both npos only at the end
        std::size_t at = std::min(nextLf, nextCr);
        records.push_back(text.substr(start, at - start));
        // CR LF and LF CR are one break each; any other CR or LF is a break of its own.
        char partner = text[at] == '\r' ? '\n' : '\r';
        start = at + ((at + 1 < text.size() && text[at + 1] == partner) ? 2 : 1);
        if (nextLf < start) {
            nextLf = text.find('\n', start);
        }
        if (nextCr < start) {
            nextCr = text.find('\r', start);
        }
    }
    records.push_back(text.substr(start));
}

void CSVReader::SplitFields(std::string_view record, std::vector<std::string_view>& fields) {
    // SPLIT_RE's lookahead: each [^"]* stops at the next quote, so the
    // repeated group can only take the quotes two at a time, and the negative
    // lookahead then forbids any quote after them; backing off to fewer pairs
    // leaves quotes behind. There is a single way to match (so ECMAScript's
    // atomic lookaheads change nothing), and it exists exactly when an even
    // number of quotes follows the comma up to the end of the record, that is
    // when the quotes before the comma have the parity of the whole record's.
    // A record's quotes are nearly always even: split on that guess, and split
    // again only when the count at the end says otherwise.
    if (SplitAtCommas(record, false, fields)) {
        SplitAtCommas(record, true, fields);
    }
}

std::string_view CSVReader::TrimQuotes(std::string_view field) {
    static_assert(TRIM_CHARS == "\"");
    while (!field.empty() && field.front() == '"') {
        field.remove_prefix(1);
    }
    while (!field.empty() && field.back() == '"') {
        field.remove_suffix(1);
    }
    return field;
}

void CsvFields::AppendCleaned(std::string_view field, std::string& out) const {
    if (backslashes) {
        CSVReader::AppendCleaned(field, out);
    } else {
        out.append(CSVReader::TrimQuotes(field));
    }
}

void CSVReader::AppendCleaned(std::string_view field, std::string& out) {
    field = TrimQuotes(field);
    for (std::size_t slash = field.find('\\'); slash != std::string_view::npos; slash = field.find('\\')) {
        out.append(field.substr(0, slash));
        field.remove_prefix(slash + 1);
    }
    out.append(field);
}

std::optional<CellValue> CSVReader::AsNumber(std::string_view cleaned) {
    if (!MayBeNumber(cleaned)) {
        return std::nullopt;
    }
    if (auto integer = ParseInt(cleaned)) {
        return *integer;
    }
    if (auto number = ParseFloat(cleaned)) {
        return *number;
    }
    return std::nullopt;
}

CellValue CSVReader::ParseCell(std::string_view field) {
    std::string cleaned;
    AppendCleaned(field, cleaned);
    if (auto number = AsNumber(cleaned)) {
        return *number;
    }
    return cleaned;
}

std::string CSVReader::CellToString(const CellValue& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return *text;
    }
    if (const auto* integer = std::get_if<std::int32_t>(&cell)) {
        return std::to_string(*integer);
    }
    char buffer[32];
    auto [end, error] = FloatChars::Write(buffer, buffer + sizeof buffer, std::get<float>(cell));
    return std::string(buffer, error == std::errc() ? end : buffer);
}

// Numbers are read in the invariant format (C locale: '.' for the decimal
// point, no group separators), whatever the device's own number format. The
// table is written once for all players; read in each device's format, "1,5"
// would be a number on a Spanish phone and a text on an English one, and a
// table that builds on one device would be broken on another.
std::optional<std::int32_t> CSVReader::ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = TakeSign(text);
    if (text.empty() || SkipDigits(text, 0) != text.size()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (error != std::errc() || end != text.data() + text.size() || magnitude > limit) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

// Plain decimal notation only (digits, an optional point, an optional
// exponent): "inf", "nan" and hexadecimal forms are words, not numbers, and a
// value beyond the float range stays a string rather than becoming infinity.
std::optional<float> CSVReader::ParseFloat(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = TakeSign(text);
    if (text.empty() || DecimalLength(text) != text.size()) {
        return std::nullopt;
    }
    float value = 0;
    auto [end, error] = FloatChars::Read(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace Texts

// The CSV reader: the hand-written splitter against the regular expressions it
// replaces, cell cleaning and conversion, and the record rules of the format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/CSVReader.h"
#include "localization/RegexSplitter.h"

using Texts::CellValue;
using Texts::CSVReader;
using Texts::RegexSplitter;

namespace {

using Splitter = void (*)(std::string_view, std::vector<std::string_view>&);

// Turns a splitter that fills an output vector into a function that returns one, so results
// compare directly with the expected lists. The pieces are views into `text`, so the caller's
// characters must outlive them.
template <Splitter Split>
std::vector<std::string_view> Pieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    Split(text, pieces);
    return pieces;
}

// Each hand-written splitter is paired with its regular expression under the same wrapper, so a
// difference in results can come only from the splitting.
constexpr auto Fields = Pieces<&CSVReader::SplitFields>;
constexpr auto RegexFields = Pieces<&RegexSplitter::SplitFields>;
constexpr auto Records = Pieces<&CSVReader::SplitRecords>;
constexpr auto RegexRecords = Pieces<&RegexSplitter::SplitRecords>;

// Every string of the given alphabet up to maxLength characters.
std::vector<std::string> AllStrings(std::string_view alphabet, std::size_t maxLength) {
    // Grows the list length by length from the empty string. Alphabet "ab" with length 2 gives "",
    // a, b, aa, ab, ba, bb.
    std::vector<std::string> all = {""};
    for (std::size_t begin = 0, length = 1; length <= maxLength; ++length) {
        // Fixed before the inner loop, which appends to the same vector; testing against the
        // growing size would never end.
        std::size_t end = all.size();
        for (std::size_t i = begin; i < end; ++i) {
            for (char c : alphabet) {
                all.push_back(all[i] + c);
            }
        }
        // The next round extends only the strings just added, so no string appears twice.
        begin = end;
    }
    return all;
}

// Spells out CR and LF, which would otherwise break up the failure message and look alike.
std::string Show(std::string_view text) {
    std::string shown;
    for (char c : text) {
        shown += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    }
    return shown;
}

}  // namespace

TEST(CSVReaderSplit, FieldsOfTrickyRecordsAreThePatternsFields) {
    struct Case {
        std::string_view record;
        std::vector<std::string_view> fields;
    };
    // A comma separates fields only when an even number of quotes follows it in the record. In
    // `a,"b,c,d` one quote follows the first comma, so it is text; none follow the other two, so
    // they split. There is always one more field than separators, so an empty record still has one
    // empty field.
    const std::vector<Case> cases = {
        {R"(k1,"Hello, world",Hola)", {"k1", R"("Hello, world")", "Hola"}},
        {R"(a,"b,c,d)", {R"(a,"b)", "c", "d"}},   // one quote after the first comma: it is text
        {R"(a,b",c)", {"a,b\"", "c"}},            // one quote after a comma makes it text
        {R"("""Hi""",x)", {R"("""Hi""")", "x"}},  // tripled quotes
        {R"("say ""hi, you""",y)", {R"("say ""hi, you""")", "y"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b", ""}},  // a trailing comma gives a trailing empty field
        {",a", {"", "a"}},
        {",", {"", ""}},
        {"", {""}},
        {R"(",",",")", {R"(",")", R"(",")"}},  // only the middle comma has an even count after it
        {R"(""",a,")", {R"(""",a,")"}},
        {"x,\"\",y", {"x", "\"\"", "y"}},
    };
    for (const Case& c : cases) {
        // Both splitters are held to the written list, not just to each other, so a mistake they
        // shared would still show.
        EXPECT_EQ(Fields(c.record), c.fields) << c.record;
        EXPECT_EQ(RegexFields(c.record), c.fields) << c.record;
    }
}

TEST(CSVReaderSplit, FieldSplitAgreesWithThePatternOnEveryShortRecord) {
    // Comma, quote and one ordinary letter, up to nine long: 29,524 records with every arrangement
    // of the characters that matter. The assertion stops at the first difference instead of
    // reporting thousands.
    for (const std::string& record : AllStrings(",\"a", 9)) {
        ASSERT_EQ(Fields(record), RegexFields(record)) << record;
    }
}

TEST(CSVReaderSplit, RecordsOfLineBreakMixesAreThePatternsRecords) {
    struct Case {
        std::string_view text;
        std::vector<std::string_view> records;
    };
    // CR LF and LF CR each count as one break, taken greedily from the left; two equal characters
    // are two breaks. So CR LF CR is a pair and then a lone CR, which leaves an empty record
    // between a and b.
    const std::vector<Case> cases = {
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},  // LF CR first, then the LF alone
        {"a\r\n\rb", {"a", "", "b"}},
        {"a\n", {"a", ""}},
        {"", {""}},
        {"\"x\ny\"", {"\"x", "y\""}},  // a line break ends a record inside quotes too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Records(c.text), c.records) << Show(c.text);
        EXPECT_EQ(RegexRecords(c.text), c.records) << Show(c.text);
    }
}

TEST(CSVReaderSplit, RecordSplitAgreesWithThePatternOnEveryShortText) {
    // 9,841 texts, among them every run of up to eight CR and LF characters, where pairing from
    // the wrong end would show.
    for (const std::string& text : AllStrings("\r\na", 8)) {
        ASSERT_EQ(Records(text), RegexRecords(text)) << Show(text);
    }
}

TEST(CSVReaderCell, CleansQuotesThenBackslashesThenConverts) {
    struct Case {
        std::string_view field;
        CellValue value;
    };
    // Cleaning runs before conversion, so a quoted number is still a number: `" -7 "` loses its
    // quotes, the white space around it is ignored, and -7 comes out. Whole numbers are tried as
    // int32 first, then as float, and what fits neither stays text with its spaces. The lowest
    // int32 is written through a `long long`, because its digits without the sign don't fit an
    // int.
    const std::vector<Case> cases = {
        {R"("""Hi""")", std::string("Hi")},
        {R"("say ""hi""")", std::string(R"(say ""hi)")},  // inner pairs stay, every trailing quote goes
        {R"(a\b)", std::string("ab")},
        {R"("\")", std::string("")},  // the trailing quote goes before the backslash does
        {R"(4\2)", 42},               // so does a backslash inside a number
        {"\"\"", std::string("")},
        {" x ", std::string(" x ")},  // white space is kept
        {"42", 42},
        {" 42\t", 42},
        {"\" -7 \"", -7},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::int32_t(-2147483648LL)},
        {"2147483648", 2147483648.0f},  // beyond int32: a float
        {"007", 7},
        {"1.5", 1.5f},
        {" -.25 ", -0.25f},
        {"3.", 3.0f},
        {"1e3", 1000.0f},
        {"2E-2", 0.02f},
        {"1e99", std::string("1e99")},  // beyond float: stays text
        {"1,5", std::string("1,5")},    // the invariant format has no decimal comma
        {"1 000", std::string("1 000")},
        {"- 5", std::string("- 5")},
        {"+-5", std::string("+-5")},
        {"12abc", std::string("12abc")},
        {"0x10", std::string("0x10")},
        {"inf", std::string("inf")},
        {"NaN", std::string("NaN")},
        {".", std::string(".")},
        {"1e", std::string("1e")},
        {"-", std::string("-")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSVReader::ParseCell(c.field), c.value) << c.field;
    }
}

TEST(CSVReaderRead, QuotedCommaBelongsToTheText) {
    auto records = CSVReader::Read("Code,EN,ES\nk1,\"Hello, world\",Hola\n");
    // The header isn't counted as a record, and neither is the empty piece after the final line
    // break.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(*records[0].Find("Code"), CellValue(std::string("k1")));
    EXPECT_EQ(*records[0].Find("EN"), CellValue(std::string("Hello, world")));
    EXPECT_EQ(*records[0].Find("ES"), CellValue(std::string("Hola")));
}

TEST(CSVReaderRead, SkipsBlankLinesAndLeadingCommasAndKeepsLineNumbers) {
    // Line numbers count every record of the text, skipped ones too. The header is 1, k1 is 2, k2
    // is 3, the blank is 4, the record with an empty first field is 5, another blank is 6 and k4
    // is 7.
    auto records = CSVReader::Read("Code,EN\r\nk1,a\n\rk2,b\n\n,k3,c\r\rk4,d");
    ASSERT_EQ(records.size(), 3u);
    std::vector<std::size_t> lines;
    std::vector<CellValue> keys;
    for (const auto& record : records) {
        lines.push_back(record.Line());
        keys.push_back(*record.Find("Code"));
    }
    EXPECT_EQ(lines, (std::vector<std::size_t>{2, 3, 7}));
    EXPECT_EQ(keys, (std::vector<CellValue>{std::string("k1"), std::string("k2"), std::string("k4")}));
}

TEST(CSVReaderRead, CellsFollowTheHeaderWhateverTheFieldCount) {
    auto records = CSVReader::Read("Code,EN,ES\nlong,a,b,c,d\nshort,a\n");
    ASSERT_EQ(records.size(), 2u);
    // Cells beyond the header are dropped, while `FieldCount` still tells how many the line had: 3
    // cells out of 5 fields.
    EXPECT_EQ(records[0].Size(), 3u);
    EXPECT_EQ(records[0].FieldCount(), 5u);
    // A short record gets no cells for the missing columns, so callers must check `Find` for null
    // before they dereference it.
    EXPECT_EQ(records[1].Size(), 2u);
    EXPECT_EQ(records[1].Find("ES"), nullptr);  // absent, not empty
}

TEST(CSVReaderRead, RepeatedColumnNameKeepsTheLaterCellInTheFirstPlace) {
    auto records = CSVReader::Read("A,B,A\n1,2,3\n4,5\n");
    ASSERT_EQ(records.size(), 2u);
    std::vector<std::pair<std::string, CellValue>> cells;
    records[0].ForEachCell([&](std::string_view name, const CellValue& value) { cells.emplace_back(name, value); });
    // Cells go in from left to right: A is 1, B is 2, then the second A overwrites the 1 with 3
    // and keeps its first place.
    EXPECT_EQ(cells, (std::vector<std::pair<std::string, CellValue>>{{"A", 3}, {"B", 2}}));
    // This record has no third field, so nothing overwrites the 4.
    EXPECT_EQ(*records[1].Find("A"), CellValue(4));
}

TEST(CSVReaderRead, HeaderCellsStandAsWritten) {
    // The literal is split after the byte order mark because the C of Code is a hex digit and
    // would be read into the last escape. The mark is dropped, but quotes, spaces and backslashes
    // in header cells are not cleaned as they are in data cells.
    auto table = CSVReader::ReadTable("\xEF\xBB\xBF" "Code,\"EN\", ES,D\\E\nk,a,b,c\n");
    EXPECT_EQ(table.header, (std::vector<std::string>{"Code", "\"EN\"", " ES", "D\\E"}));
    ASSERT_EQ(table.records.size(), 1u);
    // Lookup needs the name exactly as the header has it, leading space included.
    EXPECT_NE(table.records[0].Find(" ES"), nullptr);
}

TEST(CSVReaderRead, FilesOfFewerThanTwoRecordsHaveNone) {
    // The last text has lines after its header, but one is blank and the other starts with a
    // comma, so both are skipped and nothing remains.
    for (std::string_view text : {"", "Code,EN", "Code,EN\n", "Code,EN\r\n", "Code,EN\n\n,x\n"}) {
        EXPECT_TRUE(CSVReader::Read(text).empty()) << Show(text);
    }
}

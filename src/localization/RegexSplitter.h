#pragma once
// The CSV reader's record and field separators run through std::regex
// (ECMAScript), with the split semantics the reader documents: every piece
// between two matches is kept, empty ones and a trailing one included.
// Far too slow to read tables with; it is the yardstick the hand-written
// splitter is tested against and the benchmark compares with.
#include <string_view>
#include <vector>

namespace Texts {

class RegexSplitter {
public:
    static void SplitRecords(std::string_view text, std::vector<std::string_view>& records);
    static void SplitFields(std::string_view record, std::vector<std::string_view>& fields);
};

}  // namespace Texts

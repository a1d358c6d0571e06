/*
 * Turns the text of the level table into checked quest rows plus a list of problems. Parse cuts
 * the text into numbered lines and hands the non-blank ones to AddLine, which either stores a
 * complete row or records why it was skipped, so one bad row never stops the load. Rows are kept
 * in file order, with an index by id beside them that serves duplicate detection and prerequisite
 * lookup. CheckPrerequisites is a separate pass over the finished rows and changes nothing in the
 * table.
 */
#include "progression/LevelTable.h"

#include <charconv>
#include <set>

namespace {
constexpr std::size_t kFieldCount = 6;

// Empty pieces are kept so that field positions stay fixed: "a,,b" gives three pieces, and an
// empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

// Dropping empty pieces makes an empty field mean "no prerequisites"; "A##B" still gives just A
// and B.
std::vector<std::string> Prerequisites(const std::string& field) {
    std::vector<std::string> ids;
    for (std::string& id : Split(field, '#')) {
        if (!id.empty()) ids.push_back(std::move(id));
    }
    return ids;
}

void AppendProblem(std::string& problems, const std::string& problem) {
    problems += problems.empty() ? problem : "; " + problem;
}

// Reads field `index` as an integer into `out`, or notes what is wrong with it.
void ReadInteger(const std::vector<std::string>& fields, std::size_t index, const char* what, int& out,
                 std::string& problems) {
    // On failure `out` keeps its old value; the caller sees the error only through `problems`.
    if (auto value = LevelTable::ParseInteger(fields[index])) {
        out = *value;
    } else {
        AppendProblem(problems, std::string(what) + " '" + fields[index] + "' is not a decimal integer");
    }
}
}  // namespace

std::string LevelTable::Problem::Text(const std::string& source) const {
    return source + ":" + std::to_string(line) + ": " + message;
}

std::optional<int> LevelTable::ParseInteger(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus sign but not a plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12x" stops early and is refused, as are a blank field and
    // a number outside int range.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

LevelTable LevelTable::Parse(std::string_view text) {
    LevelTable table;
    int line = 1;
    std::size_t start = 0;
    // The loop goes one position past the end, so a last line without a line break is still added.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != '\r' && text[at] != '\n') continue;
        if (at > start) table.AddLine(text.substr(start, at - start), line);
        // CR LF is stepped over as one break; counting it as two would double the reported line
        // numbers.
        if (at + 1 < text.size() && text[at] == '\r' && text[at + 1] == '\n') ++at;
        ++line;
        start = at + 1;
    }
    return table;
}

void LevelTable::AddLine(std::string_view text, int line) {
    // The first non-blank line is taken as the header whatever it contains.
    if (!headerSeen_) {
        headerSeen_ = true;
        return;
    }
    const std::vector<std::string> fields = Split(text, ',');
    if (fields.size() < kFieldCount) {
        problems_.push_back({line, "quest row skipped: " + std::to_string(fields.size()) +
                                       (fields.size() == 1 ? " field" : " fields") + ", a quest needs " +
                                       std::to_string(kFieldCount)});
        return;
    }
    Row row{line, fields[0], fields[1], Prerequisites(fields[2])};
    std::string problems;
    if (row.id.empty()) AppendProblem(problems, "the quest id is empty");
    // Parsed only to validate it; the row keeps the text as written.
    int character = 0;
    ReadInteger(fields, 1, "character index", character, problems);
    ReadInteger(fields, 3, "time limit", row.timeLimit, problems);
    ReadInteger(fields, 4, "cargo to keep", row.cargoToKeep, problems);
    ReadInteger(fields, 5, "cargo type", row.cargoType, problems);
    // Two rows with one id would share one progress-store key and one scene.
    if (const Row* first = problems.empty() ? FindRow(row.id) : nullptr) {
        AppendProblem(problems, "quest id '" + row.id + "' is already used on line " + std::to_string(first->line));
    }
    if (!problems.empty()) {
        problems_.push_back({line, "quest row skipped: " + problems});
        return;
    }
    // The size before the push is the index the new row will get. An index stays valid when the
    // vector grows, which a pointer would not.
    rowOfId_.emplace(row.id, rows_.size());
    rows_.push_back(std::move(row));
}

const LevelTable::Row* LevelTable::FindRow(const std::string& id) const {
    auto it = rowOfId_.find(id);
    return it == rowOfId_.end() ? nullptr : &rows_[it->second];
}

std::vector<LevelTable::Problem> LevelTable::CheckPrerequisites() const {
    std::vector<Problem> found;
    std::set<std::string> broken;  // rows already reported
    for (const Row& row : rows_) {
        for (const std::string& id : row.prerequisites) {
            if (FindRow(id)) continue;
            found.push_back({row.line, "'" + row.id + "' needs '" + id + "', which no row defines"});
            broken.insert(row.id);
        }
    }
    // Complete everything that can be completed, each row once its last prerequisite is;
    // whatever is left waits forever.
    std::vector<std::size_t> waiting(rows_.size());                            // prerequisites not yet completed
    std::unordered_map<std::string, std::vector<std::size_t>> dependents;  // id -> rows naming it
    std::vector<std::size_t> ready;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        // Each mention counts, repeats included: "A#A" waits for 2 and is listed twice under A, so
        // completing A still brings it to 0. An id that no row defines is never completed and
        // holds its row back for good.
        waiting[r] = rows_[r].prerequisites.size();
        for (const std::string& id : rows_[r].prerequisites) dependents[id].push_back(r);
        if (waiting[r] == 0) ready.push_back(r);
    }
    std::vector<bool> reachable(rows_.size(), false);
    while (!ready.empty()) {
        const std::size_t r = ready.back();
        ready.pop_back();
        reachable[r] = true;
        auto it = dependents.find(rows_[r].id);
        if (it == dependents.end()) continue;
        for (std::size_t d : it->second) {
            // With A needing nothing, B needing A, and C and D needing each other, A is taken
            // first and brings B to 0, while C and D stay at 1 and are reported below.
            if (--waiting[d] == 0) ready.push_back(d);
        }
    }
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        if (reachable[r] || broken.count(row.id)) continue;
        found.push_back({row.line, "'" + row.id +
                                       "' can never become available: its prerequisites wait on each other "
                                       "or on a quest that never does"});
    }
    return found;
}

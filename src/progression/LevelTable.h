#pragma once
// The level table (the text resource "Level/Levels"): a header line, then one
// quest per line, comma-separated:
//   id,character index,prerequisites (A#B),time limit s,cargo to keep,cargo type
// Lines end at CR, LF or CR LF; blank lines are ignored; fields after the sixth
// are ignored. A row the game cannot use is skipped and reported with its line
// number so the rest of the table still loads.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LevelTable {
public:
    struct Row {
        int line = 0;  // 1-based line of the file
        std::string id;
        std::string character;  // the text as written; known to be a decimal integer
        std::vector<std::string> prerequisites;
        int timeLimit = 0;
        int cargoToKeep = 0;
        int cargoType = 0;
    };

    struct Problem {
        int line = 0;
        std::string message;
        // "FILE:LINE: message", the way the tools and the log name a place in the table.
        std::string Text(const std::string& source) const;
    };

    static LevelTable Parse(std::string_view text);

    // A decimal integer with an optional sign and surrounding blanks, in int range.
    static std::optional<int> ParseInteger(std::string_view text);

    // The usable rows, in line order.
    const std::vector<Row>& rows() const { return rows_; }
    // One entry per skipped row, in line order.
    const std::vector<Problem>& problems() const { return problems_; }

    // Rows whose prerequisites can never all be completed: ids no row defines,
    // and quests that wait on each other.
    std::vector<Problem> CheckPrerequisites() const;

private:
    void AddLine(std::string_view text, int line);
    const Row* FindRow(const std::string& id) const;

    bool headerSeen_ = false;
    std::vector<Row> rows_;
    std::unordered_map<std::string, std::size_t> rowOfId_;  // index into rows_
    std::vector<Problem> problems_;
};

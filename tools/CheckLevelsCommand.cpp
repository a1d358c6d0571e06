// hayride-tools check-levels: every row of a level table the game would skip,
// every prerequisite that can never be met, or a one-line summary when there
// are none.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "ReadTextFile.h"
#include "ToolCommands.h"
#include "progression/LevelTable.h"

namespace {

int RunCheckLevels(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: hayride-tools check-levels FILE\n");
        return 2;
    }
    const std::string& file = args[0];
    auto text = ReadTextFile("check-levels", file);
    if (!text) return 2;
    const LevelTable table = LevelTable::Parse(*text);
    std::vector<LevelTable::Problem> problems = table.problems();
    for (auto& problem : table.CheckPrerequisites()) problems.push_back(std::move(problem));
    std::stable_sort(problems.begin(), problems.end(),
                     [](const auto& a, const auto& b) { return a.line < b.line; });
    for (const auto& problem : problems) std::printf("%s\n", problem.Text(file).c_str());
    if (!problems.empty()) return 1;
    std::set<int> characters;
    for (const auto& row : table.rows()) characters.insert(*LevelTable::ParseInteger(row.character));
    std::printf("%s: ok, %zu quests, %zu characters\n", file.c_str(), table.rows().size(), characters.size());
    return 0;
}

}  // namespace

ToolCommand CheckLevelsCommand() { return {"check-levels", "FILE  report rows of a level table the game cannot use", RunCheckLevels}; }

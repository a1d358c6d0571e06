#pragma once
// The committed winning replays ("LevelN-win.json" in the replay folder), with
// the quest each plays, in level order: the level benchmarks register one case
// per level from this list, so a new level's replay adds its rows by itself.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

struct WinReplay {
    std::string quest;            // "Level3"
    std::filesystem::path file;  // .../Level3-win.json
};

inline std::vector<WinReplay> WinReplaysInLevelOrder() {
    std::vector<std::pair<int, std::filesystem::path>> found;
    const std::regex win(R"(Level(\d+)-win\.json)");
    for (const auto& entry : std::filesystem::directory_iterator(HAYRIDE_REPLAY_DIR)) {
        std::smatch m;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, m, win)) found.emplace_back(std::stoi(m[1]), entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<WinReplay> replays;
    for (auto& [level, file] : found) replays.push_back({"Level" + std::to_string(level), std::move(file)});
    return replays;
}

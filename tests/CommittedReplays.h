#pragma once
// The committed level replays the build found in tests/replays (file names such as
// "Level3-win.json"), for test programs built with HAYRIDE_LEVEL_REPLAYS: a new file
// there reconfigures the build, so its level's tests run without editing a list.
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> CommittedReplays() {
    std::vector<std::string> names;
    std::stringstream list(HAYRIDE_LEVEL_REPLAYS);
    for (std::string name; std::getline(list, name, ',');)
        if (!name.empty()) names.push_back(name);
    return names;
}

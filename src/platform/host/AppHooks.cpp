#include "platform/host/AppHooks.h"

#include <algorithm>

std::vector<AppHooks::Startup>& AppHooks::Startups() {
    static std::vector<Startup> startups;
    return startups;
}

std::vector<std::pair<int, AppHooks::Screenshot>>& AppHooks::Screenshots() {
    static std::vector<std::pair<int, Screenshot>> shots;
    return shots;
}

AppHooks::Registration::Registration(int priority, Screenshot s) {
    auto& v = Screenshots();
    v.emplace_back(priority, std::move(s));
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
}

std::vector<AppHooks::RunHookFactory>& AppHooks::RunHooks() {
    static std::vector<RunHookFactory> hooks;
    return hooks;
}

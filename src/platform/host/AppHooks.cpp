/*
 * Keeps each hook list as a function's static, built at the first call, so code that runs before
 * main can add to it in any order.
 */
#include "platform/host/AppHooks.h"

std::vector<AppHooks::Startup>& AppHooks::Startups() {
    static std::vector<Startup> startups;
    return startups;
}

std::vector<AppHooks::Screenshot>& AppHooks::Screenshots() {
    static std::vector<Screenshot> shots;
    return shots;
}

std::vector<AppHooks::RunHookFactory>& AppHooks::RunHooks() {
    static std::vector<RunHookFactory> hooks;
    return hooks;
}

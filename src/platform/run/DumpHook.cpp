/*
 * Turns a non-empty dump option into a hook that writes the engine's state when Finish is called.
 */
#include "platform/run/DumpHook.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/host/AppOptions.h"
#include "platform/run/StateDump.h"

std::unique_ptr<RunHook> DumpHook::FromOptions(const AppOptions& o) {
    if (o.dump.empty()) return nullptr;
    return std::make_unique<DumpHook>(o.dump);
}

void DumpHook::Finish(long long) { StateDump::Write(file_); }

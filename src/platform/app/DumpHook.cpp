/*
 * Registers a run hook that is made only when --dump names a file, and that writes the state there
 * after the last frame.
 */
#include "platform/app/DumpHook.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/app/AppHooks.h"
#include "platform/app/AppOptions.h"
#include "platform/app/StateDump.h"

namespace {
const AppHooks::Registration kDump([](const AppOptions& o) -> std::unique_ptr<RunHook> {
    if (o.dump.empty()) return nullptr;
    return std::make_unique<DumpHook>(o.dump);
});
}  // namespace

void DumpHook::Finish(long long) { StateDump::Write(file_); }

#include "platform/run/DumpHook.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/host/AppHooks.h"
#include "platform/host/AppOptions.h"
#include "platform/run/StateDump.h"

namespace {
const AppHooks::Registration kDump([](const AppOptions& o) -> std::unique_ptr<RunHook> {
    if (o.dump.empty()) return nullptr;
    return std::make_unique<DumpHook>(o.dump);
});
}  // namespace

void DumpHook::Finish(long long) { StateDump::Write(file_); }

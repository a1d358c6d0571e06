#pragma once
// --dump FILE: the engine's state dump (StateDump) written when the run ends.
#include <memory>
#include <string>

#include "platform/host/RunHook.h"

struct AppOptions;

class DumpHook : public RunHook {
public:
    // The hook "--dump FILE" asks for, or null.
    static std::unique_ptr<RunHook> FromOptions(const AppOptions& options);
    explicit DumpHook(std::string file) : file_(std::move(file)) {}
    void Finish(long long frames) override;

private:
    std::string file_;
};

#pragma once
// --dump FILE: the engine's state dump (StateDump) written when the run ends.
#include <string>

#include "platform/host/RunHook.h"

class DumpHook : public RunHook {
public:
    explicit DumpHook(std::string file) : file_(std::move(file)) {}
    void Finish(long long frames) override;

private:
    std::string file_;
};

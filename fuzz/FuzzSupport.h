#pragma once
// What the harnesses share. Each harness file defines LLVMFuzzerTestOneInput
// for one reader; it is linked with libFuzzer by `make fuzz` and with
// ReplayMain.cpp for the ordinary test that replays fuzz/regressions/. A
// harness returns 0 for input the reader refuses with its error; anything
// else it does (a crash, a sanitizer report, a broken promise reported by
// Broken) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "RegisterGame.h"
#include "platform/RegisterEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "runhooks/RegisterRunHooks.h"

// libFuzzer calls this once before the first input, and ReplayMain.cpp does
// too: the layers' lists, as in the game, so every reader sees the component
// kinds the game's files name. Defined here, in the one file of each harness.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    RegisterEngine();
    RegisterGame();
    RegisterRunHooks();
    return 0;
}

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A scratch folder of this process, in memory where the system has one (the
// store harness saves with fsync at every input).
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto d = base / ("hayride-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// A file holding exactly the input, for readers that take a path.
inline std::filesystem::path InputFile(std::string_view bytes, const std::string& name) {
    const auto file = Scratch() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

// One engine for the whole run, quiet, with the game's own assets. It is never
// destroyed: at exit the engine would outlive the registries it needs.
inline Engine& SharedEngine() {
    static Engine* engine = [] {
        Log::SetEcho(false);
        Resources::SetAssetRoot(HAYRIDE_ASSET_DIR);
        return new Engine();
    }();
    Log::Clear();
    return *engine;
}

// A promise of the reader that this input broke: reported and the run stops.
[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

}  // namespace fuzz

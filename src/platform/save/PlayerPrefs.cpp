#include "platform/save/PlayerPrefs.h"

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Log.h"

namespace {
// Only absolute paths count, as the XDG base-directory rules ask.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values all come back as an empty path, which the caller tests:
    // XDG_DATA_HOME=data falls through to HOME.
    if (!value || value[0] != '/') {
        return {};
    }
    return value;
}
}  // namespace

ProgressStore& PlayerPrefs::Store() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialization.
    static ProgressStore store;
    return store;
}

bool PlayerPrefs::Open(const std::filesystem::path& dir) { return Store().Open(dir); }

std::filesystem::path PlayerPrefs::DefaultDirectory() {
    if (auto data = AbsoluteFromEnvironment("XDG_DATA_HOME"); !data.empty()) {
        return data / "hayride";
    }
    if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty()) {
        return home / ".local" / "share" / "hayride";
    }
    return {};
}

bool PlayerPrefs::OpenDefault() {
    std::filesystem::path dir = DefaultDirectory();
    if (dir.empty()) {
        Log::Error("no folder for the progress file: neither XDG_DATA_HOME nor HOME is set");
        return false;
    }
    return Open(dir);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
bool PlayerPrefs::Save() {
    const bool saved = Store().Save();
#ifdef __EMSCRIPTEN__
    // A page's files live in memory; IndexedDB keeps them across a reload. The copy
    // runs in the background and takes the store's files whole, so a page closed
    // before it ends keeps the state of the flush before.
    if (saved) {
        EM_ASM(FS.syncfs(false, function(error) {
            if (error) console.error('hayride: progress not kept in IndexedDB: ' + error);
        }););
    }
#endif
    return saved;
}
void PlayerPrefs::Reset() { Store() = ProgressStore(); }

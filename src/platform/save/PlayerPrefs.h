#pragma once
// The process-wide progress store the game reads and writes. Until Open() or
// OpenDefault() succeeds it lives in memory, so game code under test touches
// no disk unless the test opens a folder of its own.
#include <filesystem>
#include <string>

#include "platform/save/ProgressStore.h"

class PlayerPrefs {
public:
    static bool Open(const std::filesystem::path& dir);
    // $XDG_DATA_HOME/hayride, else $HOME/.local/share/hayride.
    static bool OpenDefault();
    // Empty when neither variable gives an absolute path.
    static std::filesystem::path DefaultDirectory();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static bool Save();

    static ProgressStore& Store();
    // Back to an empty in-memory store.
    static void Reset();
};

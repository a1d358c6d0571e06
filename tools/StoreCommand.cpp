// hayride-tools store: look at and edit the player's progress store.
#include <cstdio>
#include <string>
#include <vector>

#include "ToolCommands.h"
#include "platform/save/DataDirLock.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/save/ProgressStore.h"

namespace {
// Lists, reads, sets and deletes integers in the progress store. RunStore strips a leading
// --data-dir and checks the action, its word count and the value for set before it opens the
// store. Run relies on those checks and indexes the words without testing them again.
constexpr const char* kUsage = "[--data-dir DIR] list | get KEY | set KEY VALUE | delete KEY";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "hayride-tools store: %s\nusage: hayride-tools store %s\n", problem.c_str(), kUsage);
    return 2;
}

// A key as a terminal may show it: control bytes (which could move the cursor
// or fake lines of the listing) as \xHH, and the backslash doubled to tell them apart.
std::string Printable(const std::string& key) {
    std::string out;
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += c == '\\' ? std::string("\\\\") : std::string(1, static_cast<char>(c));
        }
    }
    return out;
}

int Run(ProgressStore& store, const std::vector<std::string>& words) {
    const std::string& action = words[0];
    if (action == "list") {
        for (const auto& key : store.Keys()) {
            std::printf("%s %d\n", Printable(key).c_str(), store.GetInt(key, 0));
        }
        return 0;
    }
    if (action == "get") {
        if (!store.HasKey(words[1])) {
            return 1;
        }
        std::printf("%d\n", store.GetInt(words[1], 0));
        return 0;
    }
    if (action == "set") {
        store.SetInt(words[1], *ProgressStore::ParseValue(words[2]));
    } else {
        store.DeleteKey(words[1]);
    }
    return store.Save() ? 0 : 1;
}

int RunStore(const std::vector<std::string>& args) {
    std::vector<std::string> words = args;
    std::filesystem::path dir;
    if (!words.empty() && words[0] == "--data-dir") {
        if (words.size() < 2) {
            return Usage("--data-dir needs a folder");
        }
        dir = words[1];
        words.erase(words.begin(), words.begin() + 2);
    }
    const std::vector<std::pair<std::string, size_t>> actions = {{"list", 1}, {"get", 2}, {"set", 3}, {"delete", 2}};
    bool known = false;
    for (const auto& [name, count] : actions) {
        known = known || (!words.empty() && words[0] == name && words.size() == count);
    }
    if (!known) {
        return Usage(words.empty() ? "no action given" : "bad action or argument count");
    }
    if (words[0] == "set" && !ProgressStore::ParseValue(words[2])) {
        return Usage("VALUE must be a decimal 32-bit integer, not '" + words[2] + "'");
    }
    ProgressStore store;
    if (dir.empty()) {
        dir = PlayerPrefs::DefaultDirectory();
    }
    // A change saves the whole store: never beside a game playing from it, whose
    // next save would drop the change (or this save the game's). Reading needs no lock.
    DataDirLock::Attempt lock;
    if (!dir.empty() && (words[0] == "set" || words[0] == "delete")) {
        lock = DataDirLock::Take(dir);
        if (lock.inUse) {
            std::fprintf(stderr, "hayride-tools store: %s; close it first\n", lock.error.c_str());
            return 1;
        }
    }
    if (dir.empty() || !store.Open(dir)) {
        std::fprintf(stderr, "hayride-tools store: cannot open the progress store\n");
        return 1;
    }
    return Run(store, words);
}

}  // namespace

ToolCommand StoreCommand() { return {"store", kUsage, RunStore}; }

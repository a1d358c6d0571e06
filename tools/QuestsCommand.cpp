// hayride-tools quests: runs the progression manager on a level table and a
// list of steps, the way the game would across menus, levels and launches, and
// prints where every quest and character ends up.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ReadTextFile.h"
#include "ToolCommands.h"
#include "platform/core/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/core/Log.h"
#include "platform/save/DataDirLock.h"
#include "platform/save/PlayerPrefs.h"
#include "progression/GeneralManager.h"

namespace {
namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

// Used both for the usage message and as the command's help text, so a new step or option has to
// be described here.
constexpr const char* kUsage =
    "--table FILE --characters K0,K1,... [--data-dir DIR] [complete ID | announce | pass | restart]...";

struct Options {
    std::string table;
    std::vector<std::string> characters;
    std::string dataDir;
    std::vector<std::vector<std::string>> steps;  // each: the step's name and its argument, if any
};

// Returns the exit status for bad arguments, so the caller can return its result directly.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "hayride-tools quests: %s\nusage: hayride-tools quests %s\n", problem.c_str(), kUsage);
    return 2;
}

// Keeps empty parts: "a,,b" gives "a", "" and "b". A trailing comma adds an empty key at the end,
// and an empty list gives one empty key, so the result is never empty.
std::vector<std::string> SplitKeys(const std::string& list) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    for (std::size_t at = list.find(','); at != std::string::npos; at = list.find(',', start)) {
        keys.push_back(list.substr(start, at - start));
        start = at + 1;
    }
    keys.push_back(list.substr(start));
    return keys;
}

// Reads "--option VALUE" at args[i]; false when it is not one of ours.
bool ReadOption(const std::vector<std::string>& args, std::size_t& i, Options& o, std::string& problem) {
    // Bound to the element and not to the index, so it still names the option after i moves on to
    // the value.
    const std::string& word = args[i];
    if (word != "--table" && word != "--characters" && word != "--data-dir") return false;
    if (i + 1 >= args.size()) {
        problem = word + " needs a value";
        // True although the value is missing, because the word was one of ours. The caller's loop
        // ends on the problem text.
        return true;
    }
    const std::string& value = args[++i];
    if (word == "--table") o.table = value;
    // Giving the option again replaces the earlier list and does not add to it.
    if (word == "--characters") o.characters = SplitKeys(value);
    if (word == "--data-dir") o.dataDir = value;
    return true;
}

// Options and steps may be mixed in any order, while the steps keep theirs: "complete Q1 pass"
// becomes {complete, Q1} and {pass}. Parsing stops at the first problem, and that is the one
// reported.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string& problem) {
    Options o;
    for (std::size_t i = 0; i < args.size() && problem.empty(); ++i) {
        if (ReadOption(args, i, o, problem)) continue;
        const std::string& step = args[i];
        if (step == "complete" && i + 1 < args.size()) {
            o.steps.push_back({step, args[++i]});
        } else if (step == "announce" || step == "pass" || step == "restart") {
            o.steps.push_back({step});
        } else {
            // The word complete gets here only as the last argument, with no id after it.
            problem = step == "complete" ? "complete needs a quest id" : "unknown step '" + step + "'";
        }
    }
    // The required options are checked only if nothing went wrong earlier, so a more exact message
    // is not overwritten.
    if (problem.empty() && o.table.empty()) problem = "--table is required";
    if (problem.empty() && o.characters.empty()) problem = "--characters is required";
    if (!problem.empty()) return std::nullopt;
    return o;
}

// A store folder of the run's own, removed afterwards, when none was given.
class StoreFolder {
public:
    // A given folder is used as it is. If no temporary folder can be made, the path stays empty,
    // and RunQuests must test for that before launching.
    explicit StoreFolder(const std::string& given) : path_(given) {
        if (!path_.empty()) return;
        std::string pattern = (fs::temp_directory_path() / "hayride-quests-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so pattern holds the real name
        // afterwards.
        if (!::mkdtemp(pattern.data())) return;
        path_ = pattern;
        // Set only for a folder made here, so the destructor does not delete one the user named.
        temporary_ = true;
    }
    ~StoreFolder() {
        // PlayerPrefs was opened on this folder, so it is reset before the folder is removed.
        PlayerPrefs::Reset();
        // The error_code form keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        if (temporary_) fs::remove_all(path_, ec);
    }
    // With a copy, the first destructor to run would delete the folder while the other object
    // still used it.
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    bool temporary_ = false;
};

// Plays the steps against one store. Launch must have succeeded before Step or Report is called,
// since both dereference GeneralManager::Instance.
class QuestRun {
public:
    QuestRun(const Options& o, const fs::path& store) : options_(o), store_(store) {}

    // A launch: the store read from disk and a manager that has started up.
    bool Launch() {
        if (!PlayerPrefs::Open(store_)) return false;
        auto* manager = GameObject::Create("GeneralManager")->AddComponent<GeneralManager>();
        // The character keys and table name are set before the frame below, which lets the new
        // manager start up with them.
        manager->personajePlayerP = options_.characters;
        manager->levelTableFile = options_.table;
        engine_.Frame(1.f / 60.f);
        return true;
    }

    // Empty when the step ran, else what stopped it.
    std::string Step(const std::vector<std::string>& step) {
        // Fetched anew for each step, because a restart replaces the manager.
        GeneralManager& manager = *GeneralManager::Instance;
        if (step[0] == "complete") {
            Quest* quest = manager.FindQuest(step[1]);
            if (!quest) return "no quest '" + step[1] + "' in the table";
            // CompleteQuest takes no argument, so the quest to finish has to be made the current
            // one first.
            manager._currentQuest = quest;
            manager.CompleteQuest();
        } else if (step[0] == "announce") {
            Announce(manager);
        } else if (step[0] == "pass") {
            manager.ToPendingNextQuests();
        } else {
            // Parse lets through only four step names, so this branch is restart. The old manager
            // is destroyed at once, before Launch creates its successor; the manager reference
            // must not be used after this.
            Object::DestroyImmediate(manager.gameObject());
            if (!Launch()) return "cannot open the progress store again";
        }
        return {};
    }

    ordered_json Report() const {
        const GeneralManager& manager = *GeneralManager::Instance;
        ordered_json out;
        out["quests"] = ordered_json::array();
        for (const auto& quest : manager.allQuests) {
            out["quests"].push_back({{"id", quest->idQuest}, {"status", ToString(quest->_status)}});
        }
        out["hearts"] = ordered_json::object();
        for (const std::string& key : options_.characters) {
            // A key absent from the store is reported as null, which keeps it distinct from a
            // stored 0.
            out["hearts"][key] = PlayerPrefs::HasKey(key) ? ordered_json(PlayerPrefs::GetInt(key)) : ordered_json();
        }
        out["queue"] = ordered_json::array();
        for (const Quest* quest : manager.questsToNotify) out["queue"].push_back(quest->idQuest);
        out["newCharacter"] = manager.newCharacter;
        out["newCharacterId"] = manager.newCharacterId;
        out["log"] = Log::Lines();
        return out;
    }

private:
    // What the main menu does when it shows the first waiting notification.
    static void Announce(GeneralManager& manager) {
        // With nothing waiting, the step does nothing and still counts as run.
        if (manager.questsToNotify.empty()) return;
        Quest* quest = manager.questsToNotify.front();
        quest->_status = QuestStatus::Unlocked;
        quest->Save();
        // Removes only the pointer from the queue. The quest itself stays in the manager's list,
        // with its new status saved.
        manager.questsToNotify.erase(manager.questsToNotify.begin());
    }

    // A reference, so the options must outlive the run.
    const Options& options_;
    fs::path store_;
    // One engine serves all launches; a restart replaces the manager but not the engine.
    Engine engine_;
};

int RunQuests(const std::vector<std::string>& args) {
    std::string problem;
    auto options = Parse(args, problem);
    if (!options) return Usage(problem);
    // Only tests that the table can be read, and drops the text. The manager is given the file
    // name in Launch.
    if (!ReadTextFile("quests", options->table)) return 2;
    Log::SetEcho(false);
    // Cleared before the first launch, so the log in the report starts with this run.
    Log::Clear();
    // Declared before the lock and the run, so it is destroyed after both, and a temporary folder
    // is removed last.
    StoreFolder store(options->dataDir);
    // The steps write the store: never beside a game playing from it.
    const DataDirLock::Attempt lock = store.path().empty() ? DataDirLock::Attempt{} : DataDirLock::Take(store.path());
    if (lock.inUse) {
        std::fprintf(stderr, "hayride-tools quests: %s; close it first\n", lock.error.c_str());
        return 1;
    }
    QuestRun run(*options, store.path());
    // An empty path means no temporary folder could be made. The test comes first so that Launch
    // is not tried without a folder.
    if (store.path().empty() || !run.Launch()) {
        std::fprintf(stderr, "hayride-tools quests: cannot open the progress store in '%s'\n",
                     store.path().string().c_str());
        return 2;
    }
    for (const auto& step : options->steps) {
        // The first step that fails ends the command with status 2, and no report is printed.
        if (std::string stop = run.Step(step); !stop.empty()) {
            std::fprintf(stderr, "hayride-tools quests: %s\n", stop.c_str());
            return 2;
        }
    }
    // Printed on a single line. Bytes that are not UTF-8 come out as U+FFFD, where the default
    // handler would throw.
    std::printf("%s\n", run.Report().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return 0;
}

}  // namespace

ToolCommand QuestsCommand() { return {"quests", kUsage, RunQuests}; }

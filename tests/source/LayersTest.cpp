// The directions src/README.md allows between the game's folders hold in the
// code: every game folder has a row there, and includes only the engine, itself
// and what its row names (a folder "x/" or one header "x/Y.h").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Allowed = std::map<std::string, std::set<std::string>>;  // folder -> "x/" or "x/Y.h"

// A file that cannot be opened comes back as an empty string, not as an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Rows of the game table: | `folder/` | what it holds | `a/`, `b/X.h` |
Allowed ParseGameTable(const std::string& readme) {
    Allowed allowed;
    // Matches a whole line of three columns whose first is a lower-case folder name in backticks.
    // The heading row and the dashes under it have no backticks there and drop out.
    const std::regex row(R"(^\| `([a-z]+)/` \|[^|]*\|([^|]*)\|\s*$)");
    const std::regex name("`([^`]+)`");
    // Tables before this heading are not read. If the heading is missing, find gives npos and
    // substr throws, so the test fails instead of checking against nothing.
    std::istringstream lines(readme.substr(readme.find("## The game")));
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        // The entry is created even when the third column names nothing. Such a folder has a row
        // and may use only the engine and itself, which differs from having no row.
        std::set<std::string>& uses = allowed[m[1]];
        const std::string column = m[2];
        // The plain words "every folder" are kept as a marker in the set, and Violations skips the
        // check for a folder that has it.
        if (column.find("every folder") != std::string::npos) uses.insert("every folder");
        for (std::sregex_iterator it(column.begin(), column.end(), name), end; it != end; ++it)
            uses.insert((*it)[1]);
    }
    return allowed;
}

// "file:line: #include ..." for every include that crosses into a game folder
// its row does not name; folders without a row are reported once.
std::vector<std::string> Violations(const fs::path& src, const Allowed& allowed) {
    std::vector<std::string> out;
    // Only quoted includes that start with a folder count. System headers in angle brackets,
    // includes without a folder and lines commented out with slashes do not match.
    const std::regex include(R"re(^\s*#include "([a-z]+)/([^"]+)")re");
    for (const auto& dir : fs::directory_iterator(src)) {
        if (!dir.is_directory()) continue;
        const std::string folder = dir.path().filename().string();
        // The engine is not a game folder, so it needs no row and its own includes are not looked
        // at.
        if (folder == "platform") continue;
        auto row = allowed.find(folder);
        if (row == allowed.end()) {
            out.push_back(folder + "/ has no row in src/README.md");
            continue;
        }
        if (row->second.count("every folder")) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string target = m[1];
                if (target == folder || target == "platform") continue;
                // An include of "progression/Keys.h" passes if the row names the whole folder
                // "progression/" or exactly that header.
                if (row->second.count(target + "/") || row->second.count(target + "/" + m[2].str())) continue;
                out.push_back(fs::relative(entry.path(), src).string() + ":" + std::to_string(number) + ": " +
                              line);
            }
        }
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace

TEST(Layers, GameFoldersIncludeOnlyWhatTheirRowAllows) {
    const fs::path src = fs::path(HAYRIDE_TEST_DIR) / "../src";
    const Allowed allowed = ParseGameTable(ReadAll(src / "README.md"));
    // Looks for two known folders first, so a table that could not be read gives this message and
    // not a long list of folders without rows.
    ASSERT_TRUE(allowed.count("level") && allowed.count("meshtools")) << "the game table of src/README.md was not read";
    const auto bad = Violations(src, allowed);
    EXPECT_TRUE(bad.empty()) << "includes that src/README.md does not allow:\n" << Joined(bad);
}

TEST(Layers, CheckerReportsAForbiddenIncludeAndAFolderWithoutARow) {
    const fs::path root = fs::temp_directory_path() / ("hayride-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears what an interrupted earlier run may have left under the same name; an old file would
    // add violations.
    fs::remove_all(root);
    fs::create_directories(root / "audio");
    fs::create_directories(root / "menus");
    fs::create_directories(root / "stray");
    std::ofstream(root / "audio/Mixer.cpp") << "#include \"audio/Mixer.h\"\n#include \"platform/core/Log.h\"\n"
                                               "#include \"progression/Keys.h\"\n#include \"menus/Map.h\"\n";
    std::ofstream(root / "menus/Map.cpp") << "#include \"audio/Mixer.h\"\n";
    const Allowed allowed = ParseGameTable(
        "## The game\n\n| folder | holds | may use |\n|---|---|---|\n"
        "| `audio/` | sounds | `progression/Keys.h` |\n| `menus/` | the map | `audio/`, `progression/` |\n");

    const auto bad = Violations(root, allowed);
    // Removed before the assertions, so a failing one, which leaves the test at once, does not
    // leave the folder behind.
    fs::remove_all(root);
    ASSERT_EQ(bad.size(), 2u) << Joined(bad);
    // The order in which folders are listed is not fixed, so both reports are searched for in the
    // joined text and not by position.
    EXPECT_NE(Joined(bad).find("audio/Mixer.cpp:4: #include \"menus/Map.h\""), std::string::npos) << Joined(bad);
    EXPECT_NE(Joined(bad).find("stray/ has no row"), std::string::npos) << Joined(bad);
}

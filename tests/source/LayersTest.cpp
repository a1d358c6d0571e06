// The directions src/README.md allows hold in the code. Every game folder has a
// row in the game table and includes only the engine, itself and what its row
// names (a folder "x/" or one header "x/Y.h"). Every engine folder has a row in
// the engine table, which lists them bottom-up, and includes only itself, the
// folders above its row and what its row names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "source/SourceTree.h"

namespace fs = std::filesystem;

namespace {

using Allowed = std::map<std::string, std::set<std::string>>;  // folder -> "x/" or "x/Y.h"

// The table rows of the section headed `heading`, in order: | `folder/` | what
// it holds | `a/`, `b/X.h` | gives {"folder", {"a/", "b/X.h"}}; "every folder"
// in the last column is kept as it is.
std::vector<std::pair<std::string, std::set<std::string>>> TableRows(const std::string& readme,
                                                                     const std::string& heading) {
    std::vector<std::pair<std::string, std::set<std::string>>> rows;
    const std::regex row(R"(^\| `([a-z]+)/` \|[^|]*\|([^|]*)\|\s*$)");
    const std::regex name("`([^`]+)`");
    const size_t start = readme.find(heading);
    if (start == std::string::npos) return rows;
    std::istringstream lines(readme.substr(start + heading.size()));
    for (std::string line; std::getline(lines, line) && line.rfind("## ", 0) != 0;) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        std::set<std::string> uses;
        const std::string column = m[2];
        if (column.find("every folder") != std::string::npos) uses.insert("every folder");
        for (std::sregex_iterator it(column.begin(), column.end(), name), end; it != end; ++it)
            uses.insert((*it)[1]);
        rows.emplace_back(m[1], std::move(uses));
    }
    return rows;
}

Allowed ParseGameTable(const std::string& readme) {
    Allowed allowed;
    for (auto& [folder, uses] : TableRows(readme, "## The game")) allowed[folder] = uses;
    return allowed;
}

// The engine table read as the game's: each folder may use every folder above
// its row (and, as any folder, what its own row names).
Allowed ParseEngineTable(const std::string& readme) {
    Allowed allowed;
    std::set<std::string> below;
    for (auto& [folder, uses] : TableRows(readme, "## The engine layer")) {
        uses.insert(below.begin(), below.end());
        allowed[folder] = uses;
        below.insert(folder + "/");
    }
    return allowed;
}

// "file:line: #include ..." for every include of `prefix` + "x/..." from a
// folder of `src` that neither is x nor names it in its row; folders without a
// row are reported once. `skip` names folders left alone.
std::vector<std::string> Violations(const fs::path& src, const Allowed& allowed, const std::string& prefix,
                                    const std::set<std::string>& skip) {
    std::vector<std::string> out;
    const std::regex include("^\\s*#include \"" + prefix + "([a-z]+)/([^\"]+)\"");
    for (const auto& dir : fs::directory_iterator(src)) {
        if (!dir.is_directory()) continue;
        const std::string folder = dir.path().filename().string();
        if (skip.count(folder)) continue;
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
                if (target == folder || skip.count(target)) continue;
                if (row->second.count(target + "/") || row->second.count(target + "/" + m[2].str())) continue;
                out.push_back(fs::relative(entry.path(), src).string() + ":" + std::to_string(number) + ": " +
                              line);
            }
        }
    }
    return out;
}

std::vector<std::string> GameViolations(const fs::path& src, const Allowed& allowed) {
    return Violations(src, allowed, "", {"platform"});
}

std::vector<std::string> EngineViolations(const fs::path& platform, const Allowed& allowed) {
    return Violations(platform, allowed, "platform/", {});
}

}  // namespace

TEST(Layers, GameFoldersIncludeOnlyWhatTheirRowAllows) {
    const fs::path src = fs::path(HAYRIDE_TEST_DIR) / "../src";
    const Allowed allowed = ParseGameTable(ReadAll(src / "README.md"));
    ASSERT_TRUE(allowed.count("level") && allowed.count("meshtools")) << "the game table of src/README.md was not read";
    const auto bad = GameViolations(src, allowed);
    EXPECT_TRUE(bad.empty()) << "includes that src/README.md does not allow:\n" << Joined(bad);
}

TEST(Layers, EngineFoldersIncludeOnlyTheFoldersBelowThem) {
    const fs::path src = fs::path(HAYRIDE_TEST_DIR) / "../src";
    const Allowed allowed = ParseEngineTable(ReadAll(src / "README.md"));
    ASSERT_TRUE(allowed.count("math") && allowed.count("ads")) << "the engine table of src/README.md was not read";
    ASSERT_TRUE(allowed.at("math").empty()) << "math/ is the bottom of the engine";
    const auto bad = EngineViolations(src / "platform", allowed);
    EXPECT_TRUE(bad.empty()) << "engine includes against the order of src/README.md:\n" << Joined(bad);
}

TEST(Layers, CheckerReportsAForbiddenIncludeAndAFolderWithoutARow) {
    const fs::path root = fs::temp_directory_path() / ("hayride-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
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

    const auto bad = GameViolations(root, allowed);
    fs::remove_all(root);
    ASSERT_EQ(bad.size(), 2u) << Joined(bad);
    EXPECT_NE(Joined(bad).find("audio/Mixer.cpp:4: #include \"menus/Map.h\""), std::string::npos) << Joined(bad);
    EXPECT_NE(Joined(bad).find("stray/ has no row"), std::string::npos) << Joined(bad);
}

TEST(Layers, CheckerReportsAnEngineIncludeAgainstTheOrder) {
    const fs::path root = fs::temp_directory_path() / ("hayride-engine-layers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    for (const char* folder : {"math", "core", "object", "render", "stray"}) fs::create_directories(root / folder);
    std::ofstream(root / "math/Vector.h") << "#include \"platform/math/Near.h\"\n#include \"platform/render/Screen.h\"\n";
    std::ofstream(root / "core/Loop.cpp") << "#include \"platform/object/Thing.h\"\n#include \"platform/render/Screen.h\"\n";
    std::ofstream(root / "object/Thing.cpp") << "#include \"platform/core/Loop.h\"\n#include \"platform/math/Vector.h\"\n";
    std::ofstream(root / "render/Screen.cpp") << "#include \"platform/core/Loop.h\"\n#include \"level/Track.h\"\n";
    const Allowed allowed = ParseEngineTable(
        "## The engine layer\n\n| folder | holds | may also use |\n|---|---|---|\n"
        "| `math/` | vectors | — |\n| `core/` | the loop | `object/` |\n| `object/` | objects | — |\n"
        "| `render/` | drawing | — |\n\n## The game\n\n| `level/` | levels | `render/` |\n");

    const auto bad = EngineViolations(root, allowed);
    fs::remove_all(root);
    ASSERT_EQ(bad.size(), 3u) << Joined(bad);
    EXPECT_NE(Joined(bad).find("math/Vector.h:2: #include \"platform/render/Screen.h\""), std::string::npos) << Joined(bad);
    EXPECT_NE(Joined(bad).find("core/Loop.cpp:2: #include \"platform/render/Screen.h\""), std::string::npos) << Joined(bad);
    EXPECT_NE(Joined(bad).find("stray/ has no row"), std::string::npos) << Joined(bad);
    EXPECT_EQ(allowed.count("level"), 0u) << "the game table is not part of the engine's";
}

// The build compiles each library and test program several files at a time as
// one (see the unity options in CMakeLists.txt), and which files share a batch
// moves whenever a file is added. A name a file keeps to itself (its unnamed
// namespace, or `static` at file scope) must therefore differ from every other
// file's of the same library or program, not only from its present
// neighbours': this test holds that for all of them at once, so a clash fails
// here, naming both files, instead of in some later build that regroups them.
//
// Only names that would collide are counted: functions, types, variables and
// constants. Aliases (`using X = ...`, `namespace x = ...`) and using-
// declarations may repeat, since declaring the same one twice is allowed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "source/SourceTree.h"

namespace {
namespace fs = std::filesystem;

// The text with every raw string literal emptied: shader sources and JSON
// fixtures hold lines that look like declarations.
std::string WithoutRawStrings(const std::string& text) {
    std::string out;
    size_t at = 0;
    for (;;) {
        const size_t open = text.find("R\"", at);
        if (open == std::string::npos) break;
        const size_t paren = text.find('(', open + 2);
        if (paren == std::string::npos) break;
        const std::string delimiter = text.substr(open + 2, paren - open - 2);
        const bool isRaw = (open == 0 || !(std::isalnum(static_cast<unsigned char>(text[open - 1])) || text[open - 1] == '_')) &&
                           delimiter.size() <= 16 && delimiter.find_first_of(" \\\n\"") == std::string::npos;
        if (!isRaw) {
            out += text.substr(at, open + 2 - at);
            at = open + 2;
            continue;
        }
        const size_t close = text.find(")" + delimiter + "\"", paren + 1);
        if (close == std::string::npos) break;
        out += text.substr(at, open - at) + "\"\"";
        // Keep the line count, so that findings could name lines if asked.
        for (size_t i = open; i < close; ++i)
            if (text[i] == '\n') out += '\n';
        at = close + delimiter.size() + 2;
    }
    return out + text.substr(at);
}

// The names `text` declares for itself alone. The code's layout is relied on,
// as clang-format leaves it: an unnamed namespace opens with "namespace {" and
// closes with "}  // namespace" at the start of a line, and what it declares
// starts at the start of a line too.
std::set<std::string> PrivateNames(const std::string& text) {
    static const std::regex macroCall(R"(^[A-Z][A-Z0-9_]*\()");
    static const std::regex alias(R"(^(namespace\s+\w+\s*=|using\s))");
    static const std::regex type(R"(^(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class)?)\s+(\w+))");
    static const std::regex declared(R"(^(?:template\s*<.*>\s*)?[\w:<>,\s\*&\[\]]*?\b(\w+)\s*(?:\(|=|\[|;|\{))");
    static const std::regex fileStatic(R"(^static\s+[\w:<>,\s\*&]*?\b(\w+)\s*(?:\(|=|\[|;|\{))");
    // PrintTo is the test library's printing hook, overloaded by type on purpose.
    static const std::set<std::string> notNames = {"operator", "static_assert", "return", "if", "for", "while", "PrintTo"};
    std::set<std::string> names;
    bool inUnnamed = false;
    std::istringstream lines(WithoutRawStrings(text));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("namespace {", 0) == 0) {
            inUnnamed = true;
            continue;
        }
        std::smatch m;
        if (!inUnnamed) {
            if (std::regex_search(line, m, fileStatic) && !notNames.count(m[1])) names.insert(m[1]);
            continue;
        }
        if (line.rfind("}  // namespace", 0) == 0) {
            inUnnamed = false;
            continue;
        }
        if (line.empty() || std::string(" \t/#}").find(line[0]) != std::string::npos) continue;
        if (std::regex_search(line, macroCall) || std::regex_search(line, alias)) continue;
        if (std::regex_search(line, m, type) || std::regex_search(line, m, declared)) {
            if (!notNames.count(m[1])) names.insert(m[1]);
        }
    }
    return names;
}

// "name: a.cpp, b.cpp" for every private name two files of `files` share.
std::vector<std::string> Clashes(const fs::path& root, const std::vector<fs::path>& files) {
    std::map<std::string, std::vector<std::string>> owners;
    for (const fs::path& file : files)
        for (const std::string& name : PrivateNames(ReadAll(file)))
            owners[name].push_back(fs::relative(file, root).generic_string());
    std::vector<std::string> clashes;
    for (const auto& [name, where] : owners) {
        if (where.size() < 2) continue;
        std::string line = name + ":";
        for (const std::string& file : where) line += " " + file;
        clashes.push_back(line);
    }
    return clashes;
}

std::vector<fs::path> CppFilesUnder(const fs::path& dir, const std::set<std::string>& skipFolders = {}) {
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && skipFolders.count(it->path().filename().string())) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().extension() == ".cpp") files.push_back(it->path());
    }
    return files;
}

TEST(PrivateNames, AreFoundInUnnamedNamespacesAndFileStatics) {
    const std::string text = R"cpp(#include "x.h"
namespace {
constexpr float kStep = 0.02f;
struct Probe {
    int inside = 0;
};
template <class T>
void Show(const T& t, bool shown) {
    int local = 0;
}
using Alias = int;
namespace fs = std::filesystem;
TEST_LIKE_MACRO(Something);
const char* kShader = R"(
void main() {}
)";
}  // namespace
static int Counter(int x) { return x; }
int Public(int x) { return x; }
)cpp";
    EXPECT_EQ(PrivateNames(text), (std::set<std::string>{"kStep", "Probe", "Show", "kShader", "Counter"}));
}

TEST(PrivateNames, DifferInEveryFileOfOneLibraryOrTestProgram) {
    const fs::path root = fs::path(HAYRIDE_TEST_DIR) / "..";
    // What CMakeLists.txt compiles in batches: the three layers and each test program.
    std::map<std::string, std::vector<fs::path>> programs;
    programs["src/platform"] = CppFilesUnder(root / "src/platform");
    programs["src/runhooks"] = CppFilesUnder(root / "src/runhooks");
    for (const auto& dir : fs::directory_iterator(root / "src")) {
        const std::string name = dir.path().filename().string();
        if (!dir.is_directory() || name == "platform" || name == "runhooks") continue;
        auto files = CppFilesUnder(dir.path());
        programs["src (the game)"].insert(programs["src (the game)"].end(), files.begin(), files.end());
    }
    for (const auto& dir : fs::directory_iterator(root / "tests")) {
        if (dir.is_directory()) programs[fs::relative(dir.path(), root).generic_string()] = CppFilesUnder(dir.path());
    }
    ASSERT_GT(programs["src/platform"].size(), 10u) << "the source tree was not found at " << root;
    for (const auto& [program, files] : programs) {
        EXPECT_EQ(Joined(Clashes(root, files)), "") << "files of " << program << " that keep the same name to themselves";
    }
}
}  // namespace

// The programs' and the game's libraries' unwind tables hold no empty entry. lld 14 leaves one where a
// function's cold part starts (GCC's hot/cold splitting, which the build turns
// off for that reason); the unwinder may pick the empty entry for an address
// of the function and abort an exception thrown there instead of reaching its
// handler. Read with readelf, which comes with the compiler's binutils.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRun.h"
#include "source/SourceTree.h"

namespace {

// "pc=A..A" for every frame description entry of `frames` (readelf -wf) that covers no code.
std::vector<std::string> EmptyEntries(const std::string& frames) {
    const std::regex fde(R"( FDE cie=\w+ pc=([0-9a-f]+)\.\.([0-9a-f]+))");
    std::vector<std::string> out;
    std::istringstream lines(frames);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, fde) && m[1] == m[2]) out.push_back("pc=" + m[1].str() + ".." + m[2].str());
    }
    return out;
}

// The game's programs, this test program and the game's libraries it has loaded.
std::set<std::string> Programs() {
    std::set<std::string> out = {HAYRIDE_GAME_EXE, HAYRIDE_TOOLS_EXE, std::filesystem::read_symlink("/proc/self/exe").string()};
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const size_t path = line.find('/');
        if (path != std::string::npos && line.find("/libhayride_", path) != std::string::npos) out.insert(line.substr(path));
    }
    return out;
}

}  // namespace

TEST(Unwind, TheProgramsHaveNoEmptyUnwindEntries) {
    const std::set<std::string> programs = Programs();
    ASSERT_GE(programs.size(), 6u) << "the game's three libraries were not found among this program's mappings";
    for (const std::string& program : programs) {
        const ProcessResult r = RunProcess({"readelf", "--wide", "--debug-dump=frames", program});
        ASSERT_EQ(r.status, 0) << "readelf could not read " << program << ":\n" << r.err;
        ASSERT_NE(r.out.find(" FDE "), std::string::npos) << "no unwind entries read from " << program;
        const auto empty = EmptyEntries(r.out);
        EXPECT_TRUE(empty.empty()) << program << " has " << empty.size() << " empty unwind entries:\n" << Joined(empty);
    }
}

TEST(Unwind, CheckerFindsAnEmptyEntryBesideARealOne) {
    const std::string frames =
        "00000018 0000000000000014 0000001c FDE cie=00000000 pc=0000000000001020..0000000000001036\n"
        "00000030 0000000000000010 00000034 FDE cie=00000000 pc=0000000000002000..0000000000002000\n"
        "00000044 0000000000000014 00000048 FDE cie=00000000 pc=0000000000002000..0000000000002040\n";
    EXPECT_EQ(EmptyEntries(frames), (std::vector<std::string>{"pc=0000000000002000..0000000000002000"}));
}

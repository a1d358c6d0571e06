// Both programs answer --help and --version on standard output with status 0,
// and refuse an unknown option with status 2 and the usage on standard error.
#include <gtest/gtest.h>

#include <string>

#include "ProcessRun.h"

namespace {

TEST(CommandLine, HelpVersionAndUnknownOptions) {
    const struct {
        const char* program;
        const char* name;
    } programs[] = {{HAYRIDE_GAME_EXE, "hayride"}, {HAYRIDE_TOOLS_EXE, "hayride-tools"}};
    for (const auto& p : programs) {
        const ProcessResult help = RunProcess({p.program, "--help"});
        EXPECT_EQ(help.status, 0) << p.name;
        EXPECT_EQ(help.out.rfind(std::string("usage: ") + p.name + " ", 0), 0u) << p.name << ": " << help.out;
        EXPECT_EQ(help.err, "") << p.name;

        const ProcessResult version = RunProcess({p.program, "--version"});
        EXPECT_EQ(version.status, 0) << p.name;
        EXPECT_EQ(version.out, std::string(p.name) + " " + HAYRIDE_VERSION + "\n");

        const ProcessResult unknown = RunProcess({p.program, "--no-such-option"});
        EXPECT_EQ(unknown.status, 2) << p.name;
        EXPECT_EQ(unknown.out, "") << p.name;
        EXPECT_NE(unknown.err.find("unknown option '--no-such-option'"), std::string::npos) << unknown.err;
        EXPECT_NE(unknown.err.find(std::string("usage: ") + p.name + " "), std::string::npos) << unknown.err;
    }
}

}  // namespace

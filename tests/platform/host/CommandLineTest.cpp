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
        // Searching backwards from position 0 can match at the very start and nowhere else, so the
        // help must begin with the usage line, not just contain it.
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

// Every option the game parses has its line in the help: "  --name [VALUE]  what it does".
TEST(CommandLine, TheGamesHelpExplainsEveryOptionOfItsSynopsis) {
    const ProcessResult help = RunProcess({HAYRIDE_GAME_EXE, "--help"});
    ASSERT_EQ(help.status, 0);
    const std::string& text = help.out;
    // The first line that starts with two spaces and "--" opens the list of explanations; what
    // stands before it is the synopsis, where options are in square brackets.
    const size_t body = text.find("\n  --");
    ASSERT_NE(body, std::string::npos) << text;
    const std::string synopsis = text.substr(0, body);
    int options = 0;
    for (size_t at = synopsis.find("[--"); at != std::string::npos; at = synopsis.find("[--", at + 1)) {
        // A name ends at the space before its value or at the closing bracket: "[--frames N]" and
        // "[--frames]" both give "--frames", as at + 1 skips the opening bracket.
        const size_t end = synopsis.find_first_of(" ]", at);
        const std::string name = synopsis.substr(at + 1, end - at - 1);
        SCOPED_TRACE(name);
        // The space after the name keeps an option from being satisfied by the line of a longer
        // one that begins the same way.
        const size_t line = text.find("\n  " + name + " ", body);
        ASSERT_NE(line, std::string::npos) << "a line for it:\n" << text;
        // The 3 skips the newline and the two spaces of indent; the width check below adds those
        // two spaces back.
        const std::string rest = text.substr(line + 3, text.find('\n', line + 1) - line - 3);
        EXPECT_GT(rest.size(), name.size() + 20) << "and words explaining it: " << rest;
        EXPECT_LE(rest.size() + 2, 100u) << "one line of a terminal: " << rest;
        ++options;
    }
    // Without a lower bound the test would pass on a synopsis in which the loop found no options
    // at all.
    EXPECT_GE(options, 19) << "the engine's options and the game's own";
}

}  // namespace

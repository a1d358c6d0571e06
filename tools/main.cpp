// hayride-tools: content and progress tools. Each subcommand lives in its own file.
#include <cstdio>
#include <string>
#include <vector>

#include "ToolRegistry.h"

// Looks up the first argument in a table that static registrations fill before main starts, then
// passes the remaining arguments to that command and returns its status.
std::map<std::string, ToolCommand>& ToolCommands() {
    // Built on the first call, so registrations work whatever order the files' statics initialize
    // in.
    static std::map<std::string, ToolCommand> commands;
    return commands;
}

static void PrintUsage(FILE* to) {
    std::fprintf(to, "usage: hayride-tools [--help] [--version] COMMAND [ARGS...]\n\ncommands:\n");
    for (const auto& [name, command] : ToolCommands()) {
        std::fprintf(to, "  %s %s\n", name.c_str(), command.usage.c_str());
    }
}

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        PrintUsage(stdout);
        return 0;
    }
    if (first == "--version") {
        std::printf("hayride-tools %s\n", HAYRIDE_VERSION);
        return 0;
    }
    auto it = ToolCommands().find(first);
    if (it == ToolCommands().end()) {
        std::fprintf(stderr, "hayride-tools: unknown %s '%s'\n", first[0] == '-' ? "option" : "command", argv[1]);
        PrintUsage(stderr);
        return 2;
    }
    // Skips the program and command names: "triangulate 0 0" passes {"0", "0"}, and a bare command
    // gets an empty vector.
    std::vector<std::string> args(argv + 2, argv + argc);
    return it->second.run(args);
}

// hayride-tools: content and progress tools. Each command lives in its own
// file and has its line in ToolCommands.cpp; the engine's and the game's lists
// are registered first, as in the game, so the tools read scenes as it does.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "RegisterGame.h"
#include "ToolCommands.h"
#include "platform/RegisterEngine.h"

static void PrintUsage(FILE* to) {
    std::fprintf(to, "usage: hayride-tools [--help] [--version] COMMAND [ARGS...]\n\ncommands:\n");
    for (const ToolCommand& command : ToolCommands()) {
        std::fprintf(to, "  %s %s\n", command.name.c_str(), command.usage.c_str());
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
    const auto& commands = ToolCommands();
    auto it = std::find_if(commands.begin(), commands.end(), [&](const ToolCommand& c) { return c.name == first; });
    if (it == commands.end()) {
        std::fprintf(stderr, "hayride-tools: unknown %s '%s'\n", first[0] == '-' ? "option" : "command", argv[1]);
        PrintUsage(stderr);
        return 2;
    }
    RegisterEngine();
    RegisterGame();
    std::vector<std::string> args(argv + 2, argv + argc);
    return it->run(args);
}

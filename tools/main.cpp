// hayride-tools: content and progress tools. Each subcommand lives in its own file.
#include <cstdio>
#include <string>
#include <vector>

#include "ToolRegistry.h"

std::map<std::string, ToolCommand>& ToolCommands() {
    static std::map<std::string, ToolCommand> commands;
    return commands;
}

static void PrintUsage() {
    std::fprintf(stderr, "usage: hayride-tools COMMAND [ARGS...]\n\ncommands:\n");
    for (const auto& [name, command] : ToolCommands()) {
        std::fprintf(stderr, "  %s %s\n", name.c_str(), command.usage.c_str());
    }
}

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    auto it = ToolCommands().find(argv[1]);
    if (it == ToolCommands().end()) {
        std::fprintf(stderr, "hayride-tools: unknown command '%s'\n", argv[1]);
        PrintUsage();
        return 2;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    return it->second.run(args);
}

#pragma once
// hayride-tools subcommands register themselves here from their own file:
//   static const ToolRegistration reg("csv", "FILE  print a CSV as JSON", RunCsv);
// A command gets its arguments after the command name and returns the exit status.
#include <functional>
#include <map>
#include <string>
#include <vector>

using ToolMain = std::function<int(const std::vector<std::string>& args)>;

struct ToolCommand {
    std::string usage;
    ToolMain run;
};

std::map<std::string, ToolCommand>& ToolCommands();

struct ToolRegistration {
    ToolRegistration(const std::string& name, const std::string& usage, ToolMain run) {
        ToolCommands()[name] = ToolCommand{usage, std::move(run)};
    }
};

#pragma once
// The commands of hayride-tools. Each command's file defines its function
// below, which gives the command's name, its usage line and what runs it; the
// list in ToolCommands.cpp names every command, one line each, sorted by name.
// A command gets its arguments after the command name and returns the exit status.
#include <functional>
#include <string>
#include <vector>

using ToolMain = std::function<int(const std::vector<std::string>& args)>;

struct ToolCommand {
    std::string name;
    std::string usage;
    ToolMain run;
};

ToolCommand CheckContentCommand();
ToolCommand CheckLevelsCommand();
ToolCommand CheckTextsCommand();
ToolCommand CombineCommand();
ToolCommand CsvCommand();
ToolCommand ExtrudeCommand();
ToolCommand QuestsCommand();
ToolCommand RasterCommand();
ToolCommand StoreCommand();
ToolCommand SynthCommand();
ToolCommand TextCommand();
ToolCommand TriangulateCommand();

// Every command, in the order the usage lists them.
const std::vector<ToolCommand>& ToolCommands();

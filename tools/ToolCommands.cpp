/*
 * Builds the command list on the first call and returns that same list afterwards, for main to
 * search by name and print as usage.
 */
#include "ToolCommands.h"

const std::vector<ToolCommand>& ToolCommands() {
    static const std::vector<ToolCommand> commands = {
        CheckContentCommand(),
        CheckLevelsCommand(),
        CheckTextsCommand(),
        CombineCommand(),
        CsvCommand(),
        ExtrudeCommand(),
        QuestsCommand(),
        RasterCommand(),
        StoreCommand(),
        SynthCommand(),
        TextCommand(),
        TriangulateCommand(),
    };
    return commands;
}

// hayride-tools triangulate: the ear-clipping cut of an outline, as indices.
#include <cstdio>
#include <string>

#include "ToolCommands.h"
#include "meshtools/OutlineReader.h"
#include "meshtools/Triangulator.h"

// Coordinates and --in FILE both go through OutlineReader; without points, its error is printed
// and the status is 2.
static int RunTriangulate(const std::vector<std::string>& args) {
    std::string error;
    auto points = OutlineReader::FromArguments(args, error);
    if (!points) {
        std::fprintf(stderr, "hayride-tools triangulate: %s\n", error.c_str());
        return 2;
    }
    std::string line;
    for (int index : Triangulator(*points).Triangulate()) {
        // The space goes before each index except the first, so 0, 1, 2 prints as "0 1 2"; no
        // indices give a blank line.
        if (!line.empty()) line += ' ';
        line += std::to_string(index);
    }
    std::printf("%s\n", line.c_str());
    return 0;
}

ToolCommand TriangulateCommand() { return {"triangulate", "X0 Y0 X1 Y1 ... | --in FILE  print the cap triangle indices", RunTriangulate}; }

// hayride-tools extrude: an outline turned into a slab mesh, as OBJ on stdout.
#include <cstdio>
#include <iostream>
#include <string>

#include "ToolCommands.h"
#include "meshtools/Extruder.h"
#include "platform/mesh/NumberText.h"
#include "meshtools/ObjWriter.h"
#include "meshtools/OutlineReader.h"

namespace {

// Without options the slab runs from -0.249 to 0.249, so it is 0.498 thick.
struct ExtrudeOptions {
    float front = -0.249f;
    float back = 0.249f;
    std::vector<std::string> outlineArgs;  // what OutlineReader gets
};

// Takes --front/--back out of the arguments; "" when they were fine.
std::string ParseDepths(const std::vector<std::string>& args, ExtrudeOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        // Points at the field to fill, or is null for an argument that belongs to the outline.
        // Only these two exact words are taken out, so a negative coordinate such as -1 passes
        // through.
        float* depth = args[i] == "--front" ? &options.front
                       : args[i] == "--back" ? &options.back
                                             : nullptr;
        if (!depth) {
            options.outlineArgs.push_back(args[i]);
            continue;
        }
        // A missing value and one that does not parse both end up as nullopt and share one
        // message.
        auto value = i + 1 < args.size() ? ParseFloat(args[i + 1]) : std::nullopt;
        if (!value) return args[i] + " needs a finite number";
        *depth = *value;
        // Skips the value just used. "--front 0.5 0 0 1 0" sets front to 0.5 and leaves four
        // outline arguments.
        ++i;
    }
    return "";
}

int RunExtrude(const std::vector<std::string>& args) {
    ExtrudeOptions options;
    std::string error = ParseDepths(args, options);
    std::optional<std::vector<Vector2>> points;
    // Skipped after a bad depth, which leaves points unset. Both kinds of failure then meet in the
    // branch below with their message in error.
    if (error.empty()) points = OutlineReader::FromArguments(options.outlineArgs, error);
    if (!points) {
        std::fprintf(stderr, "hayride-tools extrude: %s\n", error.c_str());
        return 2;
    }
    auto mesh = Extruder::GetExtrudedMeshFromPoints(*points, options.front, options.back);
    ObjWriter::Write(*mesh, std::cout);
    std::cout.flush();
    // The stream is tested after the flush, so output that could not be written gives status 1.
    // Bad arguments give 2.
    return std::cout ? 0 : 1;
}

}  // namespace

ToolCommand ExtrudeCommand() { return {"extrude", "[--front F] [--back B] X0 Y0 X1 Y1 ... | --in FILE  print the slab mesh as OBJ", RunExtrude}; }

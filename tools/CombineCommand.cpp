// hayride-tools combine: a parent's child meshes merged the way MeshCombiner
// merges them in a scene, printed as OBJ with one "usemtl" group per material.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <nlohmann/json.hpp>

#include "ToolCommands.h"
#include "meshtools/CombineFileReader.h"
#include "meshtools/MeshCombiner.h"
#include "meshtools/ObjWriter.h"
#include "platform/core/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

// With no output set, the OBJ goes to stdout.
struct CombineOptions {
    std::string input;
    std::optional<std::string> output;
};

// "" when the arguments were fine.
std::string ParseArguments(const std::vector<std::string>& args, CombineOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size()) return "-o needs a file name";
            // Takes the next argument whatever it looks like, even one that starts with a dash.
            // When -o is given twice, the last name wins.
            options.output = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            // A lone "-" is one character long, so it does not get here and counts as an input
            // name.
            return "unknown option " + args[i];
        } else if (!options.input.empty()) {
            return "one input file only, got '" + options.input + "' and '" + args[i] + "'";
        } else {
            options.input = args[i];
        }
    }
    return options.input.empty() ? "name the JSON file to combine" : "";
}

// Reads the parent's own renderer and filter, so it must run after the merge has filled them.
// Neither pointer is tested here.
std::string MergedObj(const GameObject& parent) {
    std::vector<std::string> names;
    for (const auto& material : parent.GetComponent<MeshRenderer>()->sharedMaterials) {
        // A missing material still gets a name, which keeps the names in step with the material
        // slots. Slots of A, null and B give "A", "none" and "B".
        names.push_back(material ? material->name() : "none");
    }
    std::ostringstream obj;
    ObjWriter::Write(*parent.GetComponent<MeshFilter>()->sharedMesh, obj, names);
    return obj.str();
}

// Returns the command's exit status: 0 when everything was written, 1 when it was not.
int WriteResult(const std::string& obj, const std::optional<std::string>& output) {
    if (!output) {
        // Flushed before the stream is tested, so that a failure to write buffered text shows in
        // the status.
        std::cout << obj << std::flush;
        return std::cout ? 0 : 1;
    }
    std::ofstream file(*output, std::ios::binary);
    file << obj;
    // Closing writes out what is still buffered and sets the fail bit if that goes wrong. Testing
    // the stream before this could miss a full disk.
    file.close();
    if (file) return 0;
    std::fprintf(stderr, "hayride-tools combine: cannot write '%s'\n", output->c_str());
    return 1;
}

int RunCombine(const std::vector<std::string>& args) {
    CombineOptions options;
    std::string error = ParseArguments(args, options);
    if (!error.empty()) {
        std::fprintf(stderr, "hayride-tools combine: %s\n", error.c_str());
        return 2;
    }
    // Created before the file is read into game objects, and alive until the OBJ has been written.
    Engine engine;
    GameObject* parent = CombineFileReader::ReadFile(options.input, error);
    if (!parent) {
        std::fprintf(stderr, "hayride-tools combine: %s\n", error.c_str());
        return 2;
    }
    // Has to come before MergedObj, which looks only at the parent and not at its children.
    parent->GetComponent<MeshCombiner>()->AdvancedMerge();
    return WriteResult(MergedObj(*parent), options.output);
}

}  // namespace

ToolCommand CombineCommand() { return {"combine", "FILE.json [-o OUT.obj]  merge the children's meshes, one OBJ group per material", RunCombine}; }

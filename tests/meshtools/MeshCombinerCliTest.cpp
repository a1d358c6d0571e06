// hayride-tools combine, run as a content author would.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ProcessRun.h"
#include "TestSupport.h"
#include "platform/mesh/ObjReader.h"

namespace {

// Ends in a slash because the tests append the bare file name to it.
const std::string kFixtures = std::string(HAYRIDE_TEST_DIR) + "/meshtools/fixtures/combine/";

// The expected merge of Fence.json. Vertices are numbered from 1 through the whole text, and a
// mesh used by two materials has its vertices written once for each. Wood takes 3 + 3 + 4 = 10
// vertices, so the Paint faces start at vertex 11 although they draw the same posts.
const char* kFenceObj =
    "v 0 0 0\nv 1 0 0\nv 0 2 0\n"      // Post1, for Wood
    "v 3 0 0\nv 4 0 0\nv 3 2 0\n"      // Post2, for Wood
    "v 0 1 0\nv 3 1 0\nv 3 1.5 0\nv 0 1.5 0\n"  // Rail, stretched and raised
    "v 0 0 0\nv 1 0 0\nv 0 2 0\n"      // Post1, for Paint
    "v 3 0 0\nv 4 0 0\nv 3 2 0\n"      // Post2, for Paint
    "usemtl Wood\n"
    "f 1 3 2\nf 4 6 5\nf 7 10 9\nf 7 9 8\n"
    "usemtl Paint\n"
    "f 13 11 12\nf 16 14 15\n";


// Runs the built tool as a separate process, so exit status and both output streams are checked as
// a caller of the command sees them.
class CombineCli : public EngineTest {
protected:
    using Run = ProcessResult;
    // stdout and stderr are kept apart.
    Run Combine(std::vector<std::string> args) {
        // Puts the program and the subcommand in front, so a test lists only what follows
        // "combine"; an empty list runs the command with no arguments.
        args.insert(args.begin(), {HAYRIDE_TOOLS_EXE, "combine"});
        return RunProcess(args);
    }
};

TEST_F(CombineCli, MergesTheFixtureIntoOneGroupPerMaterial) {
    Run run = Combine({kFixtures + "Fence.json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kFenceObj);
    // Marker is reported once for each of the two materials. It is an error line but not a
    // failure: the status stays 0 and the rest is merged.
    EXPECT_EQ(run.err,
              "error: Marker has no MeshRenderer\n"
              "error: Marker has no MeshRenderer\n"
              "Final mesh has 2 materials.\n");

    // -o writes the same text to the file and keeps stdout clear; it reads back as two sub-meshes.
    const auto out = scratch / "fence.obj";
    // The same input again, so the file can be compared with the text that went to stdout before.
    run = Combine({kFixtures + "Fence.json", "-o", out.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadWholeFile(out), kFenceObj);
    std::string error;
    auto mesh = ObjReader::ReadFile(out.string(), error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->subMeshCount(), 2);
}

TEST_F(CombineCli, NothingToMergeIsAnEmptyObj) {
    // A lone object without mesh or children is valid input: the status is 0 and the count still
    // goes to stderr, which leaves stdout truly empty.
    const auto file = WriteFile("empty.json", R"({"name": "Alone"})");
    Run run = Combine({file.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Final mesh has 0 materials.\n");
}

TEST_F(CombineCli, BadInputGetsOneErrorNamingFileAndPlace) {
    WriteFile("bad.obj", "v 0 0 0\nf 1 2 3\n");
    // A valid triangle, so that in the case using it only the blank in the material name can be
    // refused.
    const std::string mesh = R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "submeshes": [[0, 1, 2]]})";
    // The second text is the place as a path from the root $, with array positions counted from 0,
    // followed by the complaint. 1e39 is finite as a double but above the float limit of about
    // 3.4e38, so it is refused as not finite. Mesh file names are given bare, yet the messages
    // hold their path in the scratch directory.
    const std::pair<std::string, std::string> files[] = {
        {R"({"name": "P", "children": [{"name": "C", "meshes": "a.obj"}]})",
         "$.children[0]: unknown key 'meshes'"},
        {R"({"mesh": "a.obj"})", "$: unknown key 'mesh'"},
        {R"([1, 2])", "$: expected an object, got [1,2]"},
        {R"({"children": {"name": "C"}})", "$.children: expected an array of objects, got {\"name\":\"C\"}"},
        {R"({"children": [{"position": [1, 2]}]})", "$.children[0].position: expected [x, y, z], got [1,2]"},
        {R"({"children": [{}, {"scale": [1, "2", 1]}]})", "$.children[1].scale[1]: expected a finite number, got \"2\""},
        {R"({"children": [{"rotation": [0, 0, 1e39]}]})", "$.children[0].rotation[2]: expected a finite number, got 1e+39"},
        {R"({"children": [{"active": 1}]})", "$.children[0].active: expected true or false, got 1"},
        {R"({"name": 7})", "$.name: expected a string, got 7"},
        {R"({"children": [{"mesh": 3}]})",
         "$.children[0].mesh: expected an OBJ file name or {\"vertices\": [...], \"submeshes\": [...]}, got 3"},
        {R"({"children": [{"mesh": "missing.obj"}]})",
         "$.children[0].mesh: " + (scratch / "missing.obj").string() + ": cannot read the file"},
        {R"({"children": [{"mesh": "bad.obj"}]})",
         "$.children[0].mesh: " + (scratch / "bad.obj").string() + ":2: '2' does not name a vertex defined above"},
        {R"({"children": [{"mesh": {"vertices": []}}]})",
         "$.children[0].mesh: a mesh written out needs \"vertices\" and \"submeshes\""},
        {R"({"children": [{"mesh": {"vertices": [[0, 0, 0], [1, 0]], "submeshes": []}}]})",
         "$.children[0].mesh.vertices[1]: expected [x, y, z], got [1,0]"},
        {R"({"children": [{"mesh": {"vertices": [[0, 0, 0]], "submeshes": [[0, 0]]}}]})",
         "$.children[0].mesh.submeshes[0]: 2 indices do not make whole triangles"},
        {R"({"children": [{"mesh": {"vertices": [[0, 0, 0]], "submeshes": [[], [0, 0, 1]]}}]})",
         "$.children[0].mesh.submeshes[1][2]: 1 does not name one of the 1 vertices"},
        {R"({"children": [{"mesh": {"vertices": [[0, 0, 0]], "submeshes": [[0, 0, -1]]}}]})",
         "$.children[0].mesh.submeshes[0][2]: -1 does not name one of the 1 vertices"},
        {R"({"children": [{"mesh": {"vertices": [[0, 0, 0]], "submeshes": [[0, 0, 0.5]]}}]})",
         "$.children[0].mesh.submeshes[0][2]: expected a vertex index, got 0.5"},
        {R"({"children": [{"mesh": {"vertices": [], "submeshes": [], "uv": []}}]})",
         "$.children[0].mesh: unknown key 'uv'"},
        {R"({"children": [{"children": [{"mesh": )" + mesh + R"(, "materials": ["Dark wood"]}]}]})",
         "$.children[0].children[0].materials[0]: expected a material name without blanks, got \"Dark wood\""},
        {R"({"children": [{"materials": "Wood"}]})",
         "$.children[0].materials: expected an array of material names, got \"Wood\""},
    };
    // Shared by all the cases: the output must not be created before the input has been read and
    // checked in full. A file left by one case would make the later ones fail too.
    const auto out = scratch / "never.obj";
    for (const auto& [text, where] : files) {
        const auto file = WriteFile("case.json", text);
        Run run = Combine({file.string(), "-o", out.string()});
        EXPECT_EQ(run.status, 2) << text;
        // Compares the whole of stderr, so a second message or a usage text after the first would
        // fail.
        EXPECT_EQ(run.err, "hayride-tools combine: " + file.string() + ": " + where + "\n") << text;
        EXPECT_FALSE(std::filesystem::exists(out)) << text;
    }
}

TEST_F(CombineCli, BadFilesAndArgumentsGetStatusTwo) {
    const auto garbled = WriteFile("garbled.json", "{\"children\": [");
    const auto missing = scratch / "missing.json";
    // The rows with garbled.json expect a complaint about the arguments, not about its JSON, so
    // the arguments have to be checked before the file is parsed. The scratch directory stands for
    // a path that exists but cannot be read as a file.
    const std::pair<std::vector<std::string>, std::string> table[] = {
        {{}, "name the JSON file to combine"},
        {{missing.string()}, missing.string() + ": cannot read the file"},
        {{scratch.string()}, scratch.string() + ": cannot read the file"},
        {{garbled.string(), "-o"}, "-o needs a file name"},
        {{garbled.string(), "--out", "x.obj"}, "unknown option --out"},
        {{garbled.string(), "other.json"}, "one input file only, got '" + garbled.string() + "' and 'other.json'"},
    };
    for (const auto& [args, message] : table) {
        Run run = Combine(args);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_EQ(run.out, "") << message;
        EXPECT_EQ(run.err, "hayride-tools combine: " + message + "\n") << message;
    }
    Run run = Combine({garbled.string()});
    EXPECT_EQ(run.status, 2);
    // rfind with position 0 matches only at the start, so this is a prefix test. The column number
    // and the parser's own wording after it are left open.
    EXPECT_EQ(run.err.rfind("hayride-tools combine: " + garbled.string() + ": line 1, column ", 0), 0u)
        << run.err;
    EXPECT_NE(run.err.find("invalid JSON: "), std::string::npos) << run.err;
}

}  // namespace

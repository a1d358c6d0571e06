// hayride-tools triangulate / extrude, run as a content author would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ProcessRun.h"

namespace {

namespace fs = std::filesystem;

// The result of one run. The status stays -1 unless a normal exit supplies another value.
struct ToolRun {
    int status = -1;
    std::string out, err;
};


// Gives each test a directory of its own for input files and captured output, and runs the tool
// through the shell.
class MeshToolsCli : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time from
        // sharing files.
        dir_ = fs::temp_directory_path() /
               ("hayride-meshtools-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // `args` goes to the shell as written.
    ToolRun Tools(const std::string& args) {
        // The program and the two output files are quoted here but `args` is not, so the shell
        // splits it into words and a test must quote any path it passes. Each run overwrites "out"
        // and "err", so nothing is carried over from the run before.
        std::string command = std::string("'") + HAYRIDE_TOOLS_EXE + "' " + args + " >'" +
                              (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
        int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, which has to be taken out with
        // WEXITSTATUS. That is valid only after a normal exit; otherwise the status is -1.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadWholeFile(dir_ / "out"), ReadWholeFile(dir_ / "err")};
    }

    fs::path File(const std::string& name, const std::string& text) {
        // The stream is a temporary that ends with this statement, so the text is flushed and the
        // file closed before the tool opens it.
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }

    fs::path dir_;
};

TEST_F(MeshToolsCli, TriangulatePrintsIndicesOnOneLine) {
    // The triangles come out clockwise whichever way the outline runs: the square is given once in
    // each direction, and the counterclockwise one yields 3 2 1 where the clockwise one yields 0 1
    // 2. Fewer than three points are not an error.
    const std::pair<const char*, const char*> table[] = {
        {"0 0 1 0 0 1", "1 0 2\n"},
        {"0 0 1 0 1 1 0 1", "3 2 1 1 0 3\n"},
        {"0 0 0 1 1 1 1 0", "0 1 2 2 3 0\n"},
        {"-1e0 +0 0.5 -0.5 2 2", "1 0 2\n"},  // any number spelling
        {"0 0 1 1", "\n"},                    // no triangle: an empty line
        {"", "\n"},
    };
    for (const auto& [args, expected] : table) {
        ToolRun run = Tools(std::string("triangulate ") + args);
        EXPECT_EQ(run.status, 0) << args;
        EXPECT_EQ(run.out, expected) << args;
        EXPECT_EQ(run.err, "") << args;
    }
}

TEST_F(MeshToolsCli, ExtrudePrintsObjWithDefaultOrGivenDepths) {
    // The front cap is the triangulation 1 0 2 counted from 1. The back cap is the same in
    // reverse, 2 0 1, moved up by the three front vertices: 6 4 5. Two wall triangles follow for
    // each of the three edges.
    const std::string faces =
        "f 2 1 3\nf 6 4 5\n"
        "f 1 2 4\nf 2 5 4\nf 2 3 5\nf 3 6 5\nf 3 1 6\nf 1 4 6\n";
    ToolRun run = Tools("extrude 0 0 1 0 0 1");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "v 0 0 -0.249\nv 1 0 -0.249\nv 0 1 -0.249\n"
              "v 0 0 0.249\nv 1 0 0.249\nv 0 1 0.249\n" + faces);
    // Options may stand between the coordinates, and -1.5 after --front is its value, not an
    // option. Only z changes, so the faces stay the same.
    run = Tools("extrude --front -1.5 0 0 1 0 --back 2 0 1");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "v 0 0 -1.5\nv 1 0 -1.5\nv 0 1 -1.5\n"
              "v 0 0 2\nv 1 0 2\nv 0 1 2\n" + faces);
    EXPECT_EQ(run.err, "");
}

TEST_F(MeshToolsCli, ExtrudeReadsTheOutlineFromJson) {
    // Mixes 1 and 1.0 to show that whole and decimal numbers are both accepted and give the same
    // output.
    fs::path outline = File("outline.json", "[[0, 0], [1, 0], [0, 1.0]]");
    ToolRun fromFile = Tools("extrude --in '" + outline.string() + "'");
    ToolRun fromArgs = Tools("extrude 0 0 1 0 0 1");
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, fromArgs.out);
    ToolRun triangulated = Tools("triangulate --in '" + outline.string() + "'");
    EXPECT_EQ(triangulated.out, "1 0 2\n");
}

TEST_F(MeshToolsCli, BadInputGetsOneErrorLineAndStatusTwo) {
    fs::path missing = dir_ / "missing.json";
    fs::path garbled = File("garbled.json", "[[0, 0], [1, 0");
    fs::path notPairs = File("pairs.json", "[[0, 0], [1, 0], [1, \"a\"]]");
    fs::path object = File("object.json", "{\"points\": []}");
    // Coordinates on the command line are counted from 1 in the messages, elements of the JSON
    // array from 0. In the last row object.json is itself no valid outline, yet the complaint is
    // about giving both sources, so that conflict is noticed first.
    const std::pair<std::string, std::string> table[] = {
        {"triangulate 0 0 1", "hayride-tools triangulate: coordinates come in X Y pairs, got 3 numbers"},
        {"triangulate 0 0 1 zero", "hayride-tools triangulate: coordinate 4 'zero' is not a finite number"},
        {"extrude 0 0 nan 1", "hayride-tools extrude: coordinate 3 'nan' is not a finite number"},
        {"extrude 0 0 1 1 1e39 0", "hayride-tools extrude: coordinate 5 '1e39' is not a finite number"},
        {"extrude --front", "hayride-tools extrude: --front needs a finite number"},
        {"extrude --back deep 0 0", "hayride-tools extrude: --back needs a finite number"},
        {"extrude --depth 1 0 0", "hayride-tools extrude: unknown option --depth"},
        {"extrude --in", "hayride-tools extrude: --in needs a file name"},
        {"extrude --in '" + missing.string() + "'",
         "hayride-tools extrude: " + missing.string() + ": cannot read the file"},
        {"extrude --in '" + notPairs.string() + "'",
         "hayride-tools extrude: " + notPairs.string() +
             ": element 2 is [1,\"a\"], not an [x, y] pair of finite numbers"},
        {"extrude --in '" + object.string() + "'",
         "hayride-tools extrude: " + object.string() +
             ": the outline must be a JSON array of [x, y] pairs"},
        {"extrude --in '" + object.string() + "' 0 0",
         "hayride-tools extrude: give the outline either as coordinates or with --in, not both"},
    };
    for (const auto& [args, message] : table) {
        ToolRun run = Tools(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(run.out, "") << args;
        EXPECT_EQ(run.err, message + "\n");
    }
    // Kept out of the table because the column and the parser's wording are not fixed; only the
    // start of the line and the "invalid JSON" mark are checked.
    ToolRun run = Tools("extrude --in '" + garbled.string() + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("hayride-tools extrude: " + garbled.string() + ": line 1, column ", 0), 0u)
        << run.err;
    EXPECT_NE(run.err.find("invalid JSON: "), std::string::npos) << run.err;
}

}  // namespace

// Outline and combine files made by hand to break the tools: each gives
// status 2 and one short line naming the file, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "ProcessRun.h"
#include "TestSupport.h"

namespace {

class HostileMeshFiles : public EngineTest {};

TEST_F(HostileMeshFiles, ToolsRefuseThemWithAShortMessage) {
    // Each opening piece starts one object and one array, and each "]}" closes both, so the text
    // is balanced JSON 40000 levels deep. Only its depth can be the reason for refusal.
    std::string deepChildren;
    for (int i = 0; i < 20000; ++i) deepChildren += R"({"name": "C", "children": [)";
    for (int i = 0; i < 20000; ++i) deepChildren += "]}";
    const std::string deepArray = std::string(100000, '[') + std::string(100000, ']');
    // 1e999 is too big even for a double, so the JSON parser itself rejects it, while 1e300 parses
    // and fails later because it does not fit a float. The deep element has 201 levels in all,
    // below the limit of 256, so it has to get past the depth check and be refused for its shape.
    const struct {
        const char* name;
        const char* command;
        std::string text;
        std::string mentions;
    } cases[] = {
        {"outline-huge.json", "extrude", "[[0, 0], [1e999, 0], [0, 1]]", "number overflow"},
        {"outline-past-float.json", "extrude", "[[0, 0], [1e300, 0], [0, 1]]", "not an [x, y] pair of finite numbers"},
        {"outline-deep.json", "extrude", deepArray, "nested deeper than 256"},
        {"outline-deep-element.json", "extrude", "[" + std::string(200, '[') + std::string(200, ']') + "]",
         "element 0 is [[[["},
        {"combine-deep.json", "combine", deepChildren, "nested deeper than 256"},
        {"combine-huge.json", "combine", R"({"position": [0, 1e999, 0]})", "number overflow"},
        {"combine-long-name.json", "combine", R"({"children": [{"name": [")" + std::string(100000, 'x') + "\"]}]}",
         "$.children[0].name: expected a string"},
    };
    for (const auto& c : cases) {
        const auto file = WriteFile(c.name, c.text);
        std::vector<std::string> argv = {HAYRIDE_TOOLS_EXE, c.command};
        // Only extrude takes its file behind --in; combine takes it as a plain argument.
        if (std::string(c.command) == "extrude") argv.push_back("--in");
        argv.push_back(file.string());
        const ProcessResult run = RunProcess(argv);
        EXPECT_EQ(run.status, 2) << c.name << ": " << run.err.substr(0, 300);
        EXPECT_NE(run.err.find(file.string() + ": "), std::string::npos) << c.name << ": " << run.err.substr(0, 300);
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << c.name << ": " << run.err.substr(0, 300);
        // The message may be at most 199 characters longer than the path, so quoting the
        // 100000-character name or the nested brackets in full would fail here.
        EXPECT_LT(run.err.size(), file.string().size() + 200) << c.name << ": " << run.err.substr(0, 300);
    }
}

}  // namespace

// Scene files made by hand to break the loader: each is refused with one short
// message naming the file, or loads.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/TestComponents.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneManager.h"

namespace {

// `depth` objects, each the only child of the one before, the last named "Leaf".
std::string Chain(int depth) {
    // The first loop opens the objects and the second closes them, so even the leaf gets an empty
    // children list. Chain(2) gives {"objects": [{"name": "N", "children": [{"name": "Leaf",
    // "children": []}]}]}.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += std::string(R"({"name": ")") + (i + 1 == depth ? "Leaf" : "N") + R"(", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// value is pasted in as raw JSON, so a caller that wants a string must bring its own quotes.
std::string QuietWith(const std::string& field, const std::string& value) {
    return R"({"objects": [{"name": "Root", "components": [{"type": "Quiet", ")" + field + "\": " + value + "}]}]}";
}

class HostileScenes : public EngineTest {};

TEST_F(HostileScenes, AreRefusedWithAShortMessageNamingFileAndPlace) {
    const std::string deepArray = std::string(100000, '[') + std::string(100000, ']');
    // 200 brackets inside the five levels around the field make 205, below the limit of 256. The
    // reader lets them through, and it is the field that must refuse an array.
    const std::string deepButLegal = std::string(200, '[') + std::string(200, ']');
    // 1e999 is too large even for a double, so reading the number fails; 1e300 fits a double but
    // not a float, so it is refused later, by the range check.
    const struct {
        const char* name;
        std::string text;
        std::string mentions;
    } cases[] = {
        {"HugeNumber", R"({"objects": [{"name": "Root", "position": [1e999, 0, 0]}]})", "number overflow"},
        {"PastFloatRange", R"({"objects": [{"name": "Root", "position": [1e300, 0, 0]}]})", "within the float range"},
        {"DeepChildren", Chain(100000), "nested deeper than 256"},
        {"DeepFieldValue", QuietWith("speed", deepArray), "nested deeper than 256"},
        {"DeepWrongValue", QuietWith("speed", deepButLegal), "object 'Root': component 'Quiet': field 'speed'"},
        {"LongWrongValue", QuietWith("speed", "\"" + std::string(1 << 20, 's') + "\""), "expected a number"},
        {"TagNotAString", R"({"objects": [{"name": "Root", "tag": 5}]})", "object 'Root': \"tag\""},
    };
    for (const auto& c : cases) {
        auto file = WriteFile(std::string(c.name) + ".json", c.text);
        try {
            engine->LoadSceneNow(file, c.name, -1);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const SceneError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << c.name << ": " << message.substr(0, 200);
            EXPECT_NE(message.find(c.mentions), std::string::npos) << c.name << ": " << message.substr(0, 200);
            // The limit is the path's length plus 200, so a message that quoted the megabyte
            // string or the deep array in full would fail.
            EXPECT_LT(message.size(), file.string().size() + 200) << c.name << ": " << message.substr(0, 300);
        }
    }
}

TEST_F(HostileScenes, PrefabsThatContainThemselvesAreRefused) {
    // The asset root is static and would carry over into later tests, so it is set back at the
    // end. The checks in between are EXPECTs, which do not leave the test early.
    Resources::SetAssetRoot(scratch / "assets");
    WriteFile("assets/resources/Loop/A.prefab", R"({"name": "A", "children": [{"prefab": "Loop/B"}]})");
    // The loop closes through a component's "res:" reference, not through a child, so both kinds
    // of link have to be followed to find it.
    WriteFile("assets/resources/Loop/B.prefab", R"({"name": "B", "components": [{"type": "Recorder", "target": "res:Loop/A"}]})");
    const auto file = WriteFile("Loop.json", R"({"objects": [{"prefab": "Loop/A"}]})");
    try {
        engine->LoadSceneNow(file, "Loop", -1);
        ADD_FAILURE() << "a prefab containing itself loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("contains itself: 'Loop/A' -> 'Loop/B' -> 'Loop/A'"), std::string::npos)
            << e.what();
    }
    Resources::SetAssetRoot(HAYRIDE_ASSET_DIR);
}

// Each prefab of a chain holds the next. Every template holds a copy of all
// below it, so the chain is refused past its limit, naming the prefab there.
TEST_F(HostileScenes, PrefabChainsPastTheNestingLimitAreRefusedNamingThePrefab) {
    Resources::SetAssetRoot(scratch / "assets");
    const int kLength = 40;
    for (int i = 0; i < kLength; ++i) {
        // The last prefab, P39, has no child, so the chain is finite and it is its length that
        // gets it refused, not a loop.
        const std::string next = i + 1 < kLength ? R"(, "children": [{"prefab": "Chain/P)" + std::to_string(i + 1) + "\"}]" : "";
        WriteFile("assets/resources/Chain/P" + std::to_string(i) + ".prefab", R"({"name": "P)" + std::to_string(i) + "\"" + next + "}");
    }
    const auto file = WriteFile("Chain.json", R"({"objects": [{"prefab": "Chain/P0"}]})");
    try {
        engine->LoadSceneNow(file, "Chain", -1);
        ADD_FAILURE() << "a chain of " << kLength << " prefabs loaded";
    } catch (const SceneError& e) {
        const std::string message = e.what();
        // P0 to P15 are the 16 prefabs allowed, so P16 is the first one too deep.
        EXPECT_NE(message.find("P16.prefab: prefab 'Chain/P16' is nested more than 16 prefabs deep: 'Chain/P0' -> "),
                  std::string::npos)
            << message;
    }
    // At the limit it loads, the whole chain there.
    SceneManager::ForgetCaches();
    // Without a child, P15 now ends the chain at 16 prefabs; the files from P16 on are still there
    // but no longer reached.
    WriteFile("assets/resources/Chain/P15.prefab", R"({"name": "P15"})");
    engine->LoadSceneNow(file, "Chain", -1);
    GameObject* top = GameObject::Find("P0");
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->transform()->Find("P1/P2/P3/P4/P5/P6/P7/P8/P9/P10/P11/P12/P13/P14/P15"), nullptr);
    Resources::SetAssetRoot(HAYRIDE_ASSET_DIR);
    SceneManager::ForgetCaches();
}

// Eight prefabs of a line each, every one holding ten copies of the next, would
// make ten million objects: the file passing the limit is refused, naming the prefab.
TEST_F(HostileScenes, PrefabsMultiplyingPastTheObjectLimitAreRefusedNamingThePrefab) {
    Resources::SetAssetRoot(scratch / "assets");
    for (int i = 1; i <= 8; ++i) {
        std::string children;
        // The test on i leaves T8 without children, which ends the multiplication.
        for (int copy = 0; copy < 10 && i < 8; ++copy) {
            children += std::string(copy ? ", " : "") + R"({"prefab": "Ten/T)" + std::to_string(i + 1) + "\"}";
        }
        WriteFile("assets/resources/Ten/T" + std::to_string(i) + ".prefab",
                  R"({"name": "T", "children": [)" + children + "]}");
    }
    const auto file = WriteFile("Ten.json", R"({"objects": [{"prefab": "Ten/T1"}]})");
    try {
        engine->LoadSceneNow(file, "Ten", -1);
        ADD_FAILURE() << "ten million objects loaded";
    } catch (const SceneError& e) {
        const std::string message = e.what();
        // T4 makes 1 + 10 + 100 + 1000 + 10000 = 11111 objects. In T3, nine copies and the object
        // itself make 1 + 9 * 11111 = 100000, exactly the limit, so it is the tenth copy,
        // children[9], that goes past it. The error thus comes while T3 is being built, before T2
        // and T1 can multiply it further.
        EXPECT_NE(message.find("T3.prefab: object 'T': children[9]: the file makes more than 100000 objects with "
                               "prefab 'Ten/T4' (11111 objects)"),
                  std::string::npos)
            << message;
    }
    Resources::SetAssetRoot(HAYRIDE_ASSET_DIR);
    SceneManager::ForgetCaches();
}

TEST_F(HostileScenes, DeepButLegalNestingLoadsAndResolvesPaths) {
    // 120 objects deep is 241 levels of JSON, under the reader's limit.
    std::string text = Chain(120);
    std::string path = "N";
    // The loop adds 118 names to the first, which makes 119 times "N" before "Leaf", one step for
    // each of the 120 objects.
    for (int i = 1; i < 119; ++i) path += "/N";
    path += "/Leaf";
    // The last two characters are the "]}" that close the object list and the file, so inserting
    // before them makes Pointer a second top-level object. Its target is a path that starts at the
    // other top-level object.
    text.insert(text.size() - 2, R"(, {"name": "Pointer", "components": [{"type": "Recorder", "target": ")" + path + "\"}]}");
    engine->LoadSceneNow(WriteFile("Deep.json", text), "Deep", -1);
    GameObject* pointer = GameObject::Find("Pointer");
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->GetComponent<Recorder>()->target);
    EXPECT_EQ(pointer->GetComponent<Recorder>()->target->name, "Leaf");
}

}  // namespace

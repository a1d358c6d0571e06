// Bad physics values in scene files: the error names the file, the object, the component and the field.
#include <gtest/gtest.h>

#include <cctype>

#include "PhysicsTest.h"
#include "platform/scene/Resources.h"

namespace {
// One bad scene value and the error expected for it. The text in what also becomes the name of the
// test, so it must stay unique after every character other than a letter or digit is turned into
// an underscore. The components text is pasted into a JSON array and may hold several entries
// separated by commas.
struct BadValue {
    const char* what;
    const char* components;  // the components of an object named "Thing" (child of "Root")
    const char* message;     // expected in the error after the object and component
};

// Each entry should break one rule only, or another check may report first. That is why the joint
// entries begin with a Rigidbody2D: without one the error is about the missing body, which has an
// entry of its own. Points are counted from 0 in the messages, so "points 1 and 2" are the second
// and third. A message may be just a part of the full text, as where the smallest allowed distance
// is left out.
const BadValue kBadValues[] = {
    {"polygon of 2 points", R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0]]})",
     "component 'PolygonCollider2D': field 'points': an outline needs at least 3 distinct points"},
    {"polygon crossing itself", R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [1, 0], [0, 1]]})",
     "component 'PolygonCollider2D': field 'points': the outline crosses itself"},
    {"polygon without area", R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1], [2, 2]]})",
     "field 'points': the outline has no area"},
    {"negative radius", R"({"type": "CircleCollider2D", "radius": -1})",
     "component 'CircleCollider2D': field 'radius': must be more than 0"},
    {"flat box", R"({"type": "BoxCollider2D", "size": [1, 0]})",
     "component 'BoxCollider2D': field 'size': both sides must be more than 0"},
    {"edge of one point", R"({"type": "EdgeCollider2D", "points": [[0, 0]]})",
     "field 'points': an edge needs at least 2 points"},
    {"edge with a repeated point", R"({"type": "EdgeCollider2D", "points": [[0, 0], [1, 0], [1, 0.001]]})",
     "field 'points': points 1 and 2 are closer than"},
    {"bounciness above 1", R"({"type": "BoxCollider2D", "bounciness": 2})", "field 'bounciness': must lie in 0..1"},
    {"negative mass", R"({"type": "Rigidbody2D", "mass": -3})", "component 'Rigidbody2D': field 'mass': must be more than 0"},
    {"unknown body type", R"({"type": "Rigidbody2D", "bodyType": "Floating"})",
     "field 'bodyType': expected a body type (one of \"Dynamic\", \"Kinematic\", \"Static\"), got \"Floating\""},
    {"unknown constraint", R"({"type": "Rigidbody2D", "constraints": ["FreezeRotation", "FreezeZ"]})",
     "field 'constraints': expected a constraint"},
    {"wheel joint without a wheel", R"({"type": "Rigidbody2D"}, {"type": "WheelJoint2D"})",
     "component 'WheelJoint2D': field 'connectedBody': a wheel joint needs the wheel's Rigidbody2D"},
    {"joint to a missing object", R"({"type": "Rigidbody2D"}, {"type": "WheelJoint2D", "connectedBody": "Root/Nowhere"})",
     "component 'WheelJoint2D': field 'connectedBody': no object at path 'Root/Nowhere'"},
    {"joint to an object without a body", R"({"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "connectedBody": "Root"})",
     "component 'HingeJoint2D': field 'connectedBody': object 'Root' has no component of the referenced type"},
    {"joint on an object without a body", R"({"type": "HingeJoint2D"})",
     "component 'HingeJoint2D': a joint needs a Rigidbody2D on its own object"},
    {"joint connected to its own body", R"({"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "connectedBody": "Root/Thing"})",
     "field 'connectedBody': a joint cannot connect its body to itself"},
    {"hinge limits upside down", R"({"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "useLimits": true, "limits": {"min": 10, "max": -10}})",
     "field 'limits': min must not exceed max"},
    {"motor record with a typo", R"({"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "motor": {"speed": 3}})",
     "field 'motor': unknown key 'speed' (expected motorSpeed, maxMotorTorque)"},
    {"negative break force", R"({"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "breakForce": -1})",
     "field 'breakForce': must be more than 0"},
    {"3D box of negative size", R"({"type": "BoxCollider", "size": [1, -1, 1]})",
     "component 'BoxCollider': field 'size': no side may be negative"},
};
}  // namespace

// PhysicsTest already brings in gtest's Test class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class BadPhysicsValues : public PhysicsTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadPhysicsValues, GiveAClearErrorNamingFileObjectAndField) {
    const BadValue& bad = GetParam();
    // Nests the object under Root, so the error has to give a whole path, Root/Thing, and not just
    // a name.
    const std::string error = LoadError(std::string(R"({"name": "Root", "children": [{"name": "Thing", "components": [)") +
                                        bad.components + "]}]}");
    // LoadError returns an empty string when the scene loads, so here empty means that the bad
    // value was accepted.
    ASSERT_FALSE(error.empty()) << bad.what << " loaded";
    // Scene.json is the name under which LoadObjects writes the text. The place and the message
    // are searched for separately, so whatever stands around them does not matter.
    EXPECT_NE(error.find("Scene.json: object 'Root/Thing'"), std::string::npos) << error;
    EXPECT_NE(error.find(bad.message), std::string::npos) << error;
    // Root itself is valid, yet it must not stay behind when its child fails to load.
    EXPECT_TRUE(Engine::Get().activeScene()->GetRootGameObjects().empty()) << "nothing of the file is left";
}

INSTANTIATE_TEST_SUITE_P(Scenes, BadPhysicsValues, ::testing::ValuesIn(kBadValues),
                         [](const ::testing::TestParamInfo<BadValue>& info) {
                             std::string name;
                             // gtest allows only letters, digits and underscores in these names:
                             // "bounciness above 1" becomes bounciness_above_1.
                             for (const char* c = info.param.what; *c; ++c) name += std::isalnum(*c) ? *c : '_';
                             return name;
                         });

class BadPrefabValues : public PhysicsTest {};

TEST_F(BadPrefabValues, NameThePrefabFile) {
    // Radius 0 is the limit itself, which is refused as well, since a radius must be more than 0.
    WriteFile("resources/Broken/Wheel.prefab",
              R"({"name": "Wheel", "components": [{"type": "CircleCollider2D", "radius": 0}]})");
    // The asset root is static and would outlast this test, so it is kept here and put back after
    // the load. LoadError catches the SceneError, so the line that restores it is still reached.
    const std::filesystem::path assets = Resources::AssetRoot();
    Resources::SetAssetRoot(scratch);
    const std::string error = LoadError(R"({"prefab": "Broken/Wheel"})");
    Resources::SetAssetRoot(assets);
    // The error names the prefab's file, where the value stands, not the scene that uses it, and
    // the object path starts at the prefab's own root.
    EXPECT_NE(error.find("Wheel.prefab: object 'Wheel': component 'CircleCollider2D': field 'radius'"), std::string::npos)
        << error;
}

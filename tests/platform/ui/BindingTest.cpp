// Calls bound in scene files: arguments, the control's own value, showing and
// hiding objects, copies that call into themselves, and bad bindings.
#include <gmock/gmock.h>

#include "UiTest.h"
#include "platform/scene/SceneError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

using ::testing::HasSubstr;

namespace {
// Turns an offset from the middle of a 1280x720 window into a screen point, so clicks can be
// written with offsets from the canvas centre.
Vector2 Centre(Vector2 offset) { return Vector2{640, 360} + offset; }
}  // namespace

class Bindings : public UiTest {
protected:
    // The base fixture comes first because loading relies on what it sets up. One frame then runs,
    // so each test starts from a scene that has already been updated once.
    void SetUp() override {
        UiTest::SetUp();
        Load("Bindings");
        Frames(1);
    }
    CallProbe* probe() { return Get<CallProbe>("Probe"); }
};

TEST_F(Bindings, AButtonPassesItsArgumentsInOrder) {
    // Lands at (340, 560) on the screen.
    Click(Centre({-300, 200}));
    EXPECT_EQ(probe()->lastNumber, 3);
    EXPECT_EQ(probe()->lastWord, "hi");
}

TEST_F(Bindings, AGameObjectCallShowsOrHidesTheTarget) {
    Click(Centre({-100, 200}));
    // The lookup has to find the object although it is now inactive.
    EXPECT_FALSE(At("Canvas/Target")->activeSelf());
}

TEST_F(Bindings, AToggleFlipsAndPassesItsNewStateWhereNoArgumentIsBound) {
    auto* toggle = Get<Toggle>("Canvas/Switch");
    auto* check = Get<Image>("Canvas/Switch/Check");
    EXPECT_FALSE(check->enabled()) << "the check mark shows the state";
    Click(Centre({100, 200}));
    EXPECT_TRUE(toggle->isOn);
    // The binding has no argument of its own, so the probe receives the toggle's state after the
    // flip: true on this click, false on the next.
    EXPECT_TRUE(probe()->lastFlag);
    EXPECT_TRUE(check->enabled());
    Click(Centre({100, 200}));
    EXPECT_FALSE(probe()->lastFlag);
    toggle->SetIsOn(false);
    EXPECT_FALSE(probe()->lastFlag);
    // A plain field write runs no code of the toggle, so the check mark can catch up no sooner
    // than the next frame.
    toggle->isOn = true;  // written directly: the check mark still follows
    Frames(1);
    EXPECT_TRUE(check->enabled());
}

TEST_F(Bindings, ACopiedControlCallsIntoTheCopy) {
    GameObject* original = At("Canvas/Card");
    GameObject* copy = Object::Instantiate(original, original->transform()->parent());
    // Moves the copy away from the original, so that the click below can hit just one of the two.
    copy->GetComponent<RectTransform>()->anchoredPosition = {0, -250};
    Frames(1);
    Click(Centre({0, -250}));
    // The bound target lies inside the copied card, so the copy's binding must lead to the copy's
    // own Counter. Had it kept the original target, the counts would be 0 here and 1 on the
    // original.
    EXPECT_EQ(copy->transform()->Find("Counter")->gameObject()->GetComponent<CallProbe>()->bumps, 1);
    EXPECT_EQ(Get<CallProbe>("Canvas/Card/Counter")->bumps, 0);
}

TEST_F(Bindings, BadBindingsFailTheLoadNamingTheField) {
    struct Case {
        const char* call;
        const char* message;
    };
    // Each case spoils one part of a call: the component, the operation, the argument's type or
    // the target's path. Values are not converted, so 1 does not stand for true, nor a word for a
    // number.
    const Case cases[] = {
        {R"({"target": "Other", "component": "Nope", "operation": "Bump"})", "no component type 'Nope'"},
        {R"({"target": "Other", "component": "CallProbe", "operation": "Jump"})", "CallProbe has no operation 'Jump'"},
        {R"({"target": "Other", "component": "CallProbe", "operation": "Bump", "argument": 1})",
         "CallProbe.Bump takes no argument"},
        {R"({"target": "Other", "component": "CallProbe", "operation": "Take", "argument": "three"})",
         "CallProbe.Take takes a whole number"},
        {R"({"target": "Other", "component": "CallProbe", "operation": "Flag", "argument": 1})",
         "CallProbe.Flag takes true or false"},
        {R"({"target": "Button", "component": "CallProbe", "operation": "Bump"})", "object 'Button' has no CallProbe"},
        {R"({"target": "Missing", "component": "CallProbe", "operation": "Bump"})", "no object at path 'Missing'"},
        {R"({"target": "Other", "component": "GameObject", "operation": "Destroy"})",
         "a GameObject call can only be \"SetActive\""},
        {R"({"target": "Other", "component": "CallProbe"})", "a call needs \"operation\""},
        {R"({"target": "Other", "component": "CallProbe", "operation": "Take", "argument": [1]})",
         "expected an argument"},
    };
    for (const Case& c : cases) {
        // The call is pasted into a scene with two root objects. Other carries a CallProbe and
        // Button does not, which lets a case name an existing object that lacks the component.
        const auto file = WriteFile("Bad.json", std::string(R"({"objects": [
            {"name": "Other", "components": [{"type": "CallProbe"}]},
            {"name": "Button", "components": [{"type": "Button", "onClick": [)") + c.call + "]}]}]}");
        try {
            engine->LoadSceneNow(file, "Bad", -1);
            // Unlike FAIL, this does not return, so the remaining cases still run when one scene
            // loads by mistake.
            ADD_FAILURE() << "loaded: " << c.call;
        } catch (const SceneError& e) {
            // The message must name the field as well as the cause, so whoever wrote the scene can
            // find the bad call.
            EXPECT_THAT(e.what(), HasSubstr("onClick")) << c.call;
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.call;
        }
    }
}

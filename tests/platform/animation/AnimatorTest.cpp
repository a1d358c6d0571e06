// Animators: triggers and bools moving between states, clips animating UI
// properties, events calling operations, and malformed animation files.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/object/Transform.h"
#include "platform/ui/UiTest.h"
#include "platform/scene/SceneError.h"
#include "platform/core/Time.h"
#include "platform/animation/AnimationError.h"
#include "platform/animation/Animator.h"
#include "platform/ui/CanvasGroup.h"

using ::testing::HasSubstr;

// Loads the Animated scene afresh for each test. Its Panel starts in Open, goes on to Idle by
// itself and to Closing on the trigger Close; its Phone moves between Still and Ringing with the
// bool Interactable.
class Animators : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Load("Animated");
    }
};

TEST_F(Animators, ATriggerPlaysTheClosingClipWhoseEndEventDisablesThePanelOnce) {
    GameObject* panel = At("Canvas/Panel");
    auto* animator = panel->GetComponent<Animator>();
    auto* probe = panel->GetComponent<CallProbe>();
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Open");
    EXPECT_LT(panel->transform()->localScale().x, 0.6f) << "the opening clip starts small";
    Frames(15);
    EXPECT_EQ(animator->currentState(), "Idle") << "the opening clip has played out";
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1);

    // The trigger is set only once Idle is reached, so the 15 frames that follow are spent in the
    // closing clip and land near its middle: alpha about 0.5, and the child Box near y = -50.
    animator->SetTrigger("Close");
    Frames(15);
    EXPECT_EQ(animator->currentState(), "Closing");
    const float alpha = panel->GetComponent<CanvasGroup>()->alpha;
    EXPECT_GT(alpha, 0.4f);
    EXPECT_LT(alpha, 0.6f) << "halfway through the fade";
    EXPECT_NEAR(Get<RectTransform>("Canvas/Panel/Box")->anchoredPosition.y, -50, 2);
    EXPECT_EQ(probe->disables, 0);

    // With the 15 frames before, this makes 31 since the trigger, enough to pass the clip's end.
    // Alpha must read exactly 0 although the event hid the panel in the same stretch: curves have
    // to be applied before events fire, or the fade would stop short of its last key.
    Frames(16);
    EXPECT_EQ(probe->disables, 1);
    EXPECT_FALSE(panel->activeSelf()) << "the end event really hid the panel";
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 0) << "the clip's last frame was applied first";
    // Running on after the end shows that the event is not fired again while the panel is hidden.
    Frames(30);
    EXPECT_EQ(probe->disables, 1);
}

TEST_F(Animators, ShowingTheObjectAgainStartsOverWithTheTriggerUsedUp) {
    GameObject* panel = At("Canvas/Panel");
    auto* animator = panel->GetComponent<Animator>();
    Frames(20);
    animator->SetTrigger("Close");
    Frames(40);
    ASSERT_FALSE(panel->activeSelf());
    // Activating the panel has to restart the state machine at Open instead of resuming Closing.
    // If the trigger were still set, the 30 frames below could lead back into Closing, and the
    // count of disables would go past 1.
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Open");
    Frames(30);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(panel->GetComponent<CallProbe>()->disables, 1);
}

TEST_F(Animators, ABoolSwitchesALoopingStateAndItsEventsFireEveryLoop) {
    GameObject* phone = At("Canvas/Phone");
    auto* animator = phone->GetComponent<Animator>();
    auto* probe = phone->GetComponent<CallProbe>();
    // A step of 0.05 s puts whole frames on the clip's times: the event at 0.1 s is two frames in,
    // and a 0.4 s loop is eight frames.
    const float dt = 0.05f;
    Frames(1, dt);
    EXPECT_EQ(animator->currentState(), "Still");

    animator->SetBool("Interactable", true);
    Frames(1, dt);
    EXPECT_EQ(animator->currentState(), "Ringing");
    EXPECT_NEAR(phone->transform()->localEulerAngles().z, 7.5f, 0.01f);
    // Together with the frame above, 20 frames make 1 s. The event falls at 0.1, 0.5 and 0.9 s,
    // and the next would come at 1.3 s, so a count of 3 leaves room for a frame more or less.
    Frames(19, dt);  // one second of ringing: the event at 0.1 s of each 0.4 s loop came three times
    EXPECT_EQ(animator->currentState(), "Ringing");
    EXPECT_EQ(probe->bumps, 3);
    EXPECT_TRUE(animator->GetBool("Interactable"));

    // Clearing the bool must leave the loop within one frame and put the rotation back to 0; the
    // ten further frames would reach another event if the old clip still ran.
    animator->SetBool("Interactable", false);
    Frames(1, dt);
    EXPECT_EQ(animator->currentState(), "Still");
    EXPECT_NEAR(phone->transform()->localEulerAngles().z, 0, 0.01f);
    Frames(10, dt);
    EXPECT_EQ(probe->bumps, 3);
}

TEST_F(Animators, AScaledAnimatorStandsStillWhileTheGameIsPausedAndAnUnscaledOneRuns) {
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(Get<Animator>("Canvas/Panel")->currentState(), "Open");
    EXPECT_FLOAT_EQ(Get<Animator>("Canvas/Panel")->stateTime(), 0);
    EXPECT_EQ(Get<Animator>("Canvas/Pause")->currentState(), "Idle");
    // The time scale is global, so it is put back for whatever runs next. A failed EXPECT does not
    // leave the test, so this line is still reached after one.
    Time::SetTimeScale(1);
}

TEST_F(Animators, UnknownParametersAndStatesAreReportedAndChangeNothing) {
    auto* animator = Get<Animator>("Canvas/Panel");
    Frames(1);
    animator->SetTrigger("Shut");
    animator->SetBool("Close", true);  // a trigger, not a bool
    animator->Play("Nowhere");
    // Thirty frames let the opening clip play out. Ending in Idle proves that the bool set under a
    // trigger's name did not fire that trigger, which would have led on to Closing.
    Frames(30);
    EXPECT_EQ(animator->currentState(), "Idle");
    const auto lines = Log::Lines();
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("has no trigger 'Shut'")));
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("has no bool 'Close'")));
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("has no state 'Nowhere'")));
}

TEST(AnimatorFiles, MalformedControllersNameThePlace) {
    struct Case {
        const char* text;
        // Matched as a substring, so a case may leave out the leading "demo: ", which comes from
        // the name given to FromJson.
        const char* message;
    };
    const Case cases[] = {
        {R"({"states": []})", "demo: states: a controller needs at least one state"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "colour", "keys": [[0, 1]]}]}}]})",
         "demo: states[0].clip: curves[0].property: unknown property 'colour'"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}}]})",
         "curves[0].keys[1]: key times must not go back"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "anchoredPosition", "keys": [[0, 3]]}]}}]})",
         "curves[0].keys[0]: expected [x, y]"},
        {R"({"states": [{"name": "A", "clip": {"length": 0.1, "events": [{"time": 0.5, "operation": "Disable"}]}}]})",
         "length: keys or events lie beyond the clip's length"},
        {R"({"states": [{"name": "A", "clip": {}}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "transitions[0].to: no state 'B'"},
        {R"({"states": [{"name": "A", "clip": {}}], "transitions": [{"from": "*", "to": "A"}]})",
         "transitions[0]: a transition needs conditions or an exitTime"},
        {R"({"parameters": [{"name": "Go", "type": "bool"}], "states": [{"name": "A", "clip": {}}],
            "transitions": [{"from": "*", "to": "A", "conditions": [{"trigger": "Go"}]}]})",
         "transitions[0].conditions[0]: 'Go' is not a trigger"},
        {R"({"parameters": [{"name": "Go", "type": "float"}], "states": [{"name": "A", "clip": {}}]})",
         "parameters[0].type: unknown parameter type 'float'"},
        {R"({"states": [{"name": "A", "clip": "Animations/Clips/Missing"}]})",
         "states[0].clip: no animation clip resource 'Animations/Clips/Missing'"},
    };
    for (const Case& c : cases) {
        try {
            // The texts must be valid JSON, with the fault only in their content: a syntax error
            // would throw the parser's own exception, which the catch below does not take.
            AnimatorController::FromJson(nlohmann::json::parse(c.text), "demo");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AnimationError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.text;
        }
    }
}

TEST_F(Animators, ASceneNamingABrokenControllerFailsToLoadSayingWhere) {
    // The fault is a number where a boolean belongs, "loop": 1. The scene names the controller
    // without the resources folder and the .json ending.
    WriteFile("resources/Animations/Broken.json", R"({"states": [{"name": "A", "clip": {"loop": 1}}]})");
    WriteFile("scenes/Uses.json", R"({"objects": [{"name": "Thing", "components": [
        {"type": "Animator", "controller": "Animations/Broken"}]}]})");
    // The asset root has to point at the scratch folder before Load, or the two files just written
    // would not be found.
    Resources::SetAssetRoot(scratch);
    try {
        Load("Uses");
        FAIL() << "the scene loaded";
    } catch (const SceneError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Uses.json"));
        EXPECT_THAT(e.what(), HasSubstr("Thing"));
        EXPECT_THAT(e.what(), HasSubstr("controller"));
        // The controller's own message must survive inside the scene's error, so that one line
        // leads from scene file to object, field and the exact place in the controller file.
        EXPECT_THAT(e.what(), HasSubstr("Broken.json: states[0].clip: loop: expected true or false"));
    }
}

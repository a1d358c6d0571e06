/*
 * Drives scene loading end to end: each test writes small JSON scenes into a scratch folder, loads
 * them at once through the engine or queued through SceneManager, and steps frames by hand. What
 * happened is then read from the live objects and from the shared Journal, where Recorder
 * components log their callbacks. A queued load takes effect only when a frame ends, so the checks
 * before and after Frames(1) differ on purpose. The last part feeds broken files through the same
 * loader and checks the wording of the single error.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "platform/TestComponents.h"
#include "TestSupport.h"
#include "platform/core/Input.h"
#include "platform/object/Transform.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneError.h"

// Gives each test the same two scenes. In First, Local points at its own inactive child and at a
// component on another root, so loading it exercises both kinds of reference.
class Scenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Tests compare or search the whole journal, so entries left from earlier would break
        // them.
        Journal().clear();
        SceneManager::AddSceneDirectory(scratch);
        WriteFile("First.json", R"({"objects": [
            {"name": "Keeper", "components": [{"type": "Recorder", "label": "keeper"}]},
            {"name": "Local", "tag": "Player", "position": [1, 2, 3],
             "components": [{"type": "Recorder", "label": "local", "target": "Local/Child",
                             "peer": "Keeper", "values": [0.5, 2]}],
             "children": [{"name": "Child", "active": false}]}
        ]})");
        WriteFile("Second.json", R"({"objects": [{"name": "Next", "components": [{"type": "Ticker"}]}]})");
    }
};

TEST_F(Scenes, FileBuildsObjectsWithResolvedReferences) {
    Scene& s = engine->LoadSceneNow(SceneManager::SceneFile("First"), "First", -1);
    // Two, not three: Child hangs under Local and is no root.
    ASSERT_EQ(s.GetRootGameObjects().size(), 2u);
    GameObject* local = GameObject::Find("Local");
    ASSERT_NE(local, nullptr);
    auto* r = local->GetComponent<Recorder>();
    EXPECT_EQ(r->label, "local");
    EXPECT_EQ(r->target->name, "Child");
    // The reference must resolve although its target is inactive.
    EXPECT_FALSE(r->target->activeSelf());
    EXPECT_EQ(r->peer.get(), GameObject::Find("Keeper")->GetComponent<Recorder>());
    EXPECT_EQ(r->values, (std::vector<float>{0.5f, 2.f}));
    EXPECT_EQ(local->tag, "Player");
    EXPECT_EQ(local->transform()->position(), (Vector3{1, 2, 3}));
    // Every object existed before the first Awake.
    EXPECT_THAT(Journal(), ::testing::ElementsAre("keeper:Awake", "keeper:OnEnable", "local:Awake", "local:OnEnable"));
}

// A queued load replaces the scene at the end of the frame, and only what was passed to
// DontDestroyOnLoad comes through.
TEST_F(Scenes, LoadHappensAtEndOfFrameAndPersistentObjectsSurvive) {
    engine->LoadSceneNow(SceneManager::SceneFile("First"), "First", -1);
    GameObject* keeper = GameObject::Find("Keeper");
    Object::DontDestroyOnLoad(keeper);
    // Held as a Ref because Local is destroyed below: the handle can be tested afterwards, where a
    // raw pointer would dangle.
    Ref<GameObject> local(GameObject::Find("Local"));

    SceneManager::LoadScene("Second");
    EXPECT_TRUE(local) << "nothing changes before the frame ends";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    Frames(1);
    EXPECT_FALSE(local) << "a handle into an unloaded scene reads empty";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    // The same pointer, so the object itself survived; Second has no Keeper that could have taken
    // its place.
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_NE(GameObject::Find("Next"), nullptr);
}

TEST_F(Scenes, AKeyHeldAcrossALoadCountsInTheNewSceneOnlyOncePressedAgain) {
    engine->LoadSceneNow(SceneManager::SceneFile("First"), "First", -1);
    // Two keys go down in First, so that one can be released in the new scene while the other
    // stays held throughout.
    Input::PressKey(KeyCode::RightArrow);
    Input::PressKey(KeyCode::LeftArrow);
    Frames(1);
    ASSERT_TRUE(Input::GetKey(KeyCode::RightArrow));
    SceneManager::LoadScene("Second");
    // The load happens at the end of this frame, so both arrows are still down when Second begins.
    Frames(1);
    Input::PressKey(KeyCode::Space);  // pressed as the new scene starts: its own
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow)) << "held for the scene before";
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Input::ReleaseKey(KeyCode::RightArrow);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::RightArrow)) << "its release is not the new scene's either";
    // LeftArrow was never released, yet it reads as up until it is pressed anew.
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
    Input::PressKey(KeyCode::RightArrow);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    // With no frame between release and press, the new scene must still see a fresh press, not the
    // old hold going on.
    Input::ReleaseKey(KeyCode::LeftArrow);
    Input::PressKey(KeyCode::LeftArrow);  // let go and pressed again before one frame
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
}

TEST_F(Scenes, ASceneThatReplacesTheOthersStepsInOnePhaseHoweverLongTheLastOneRan) {
    // Frames of 1/60 s and fixed steps of 1/50 s fall in and out of line; which frames of the
    // new scene run a step must not depend on how many frames the scene before it had. Nor
    // the frame a delayed call asked for at Start comes due in: Start runs in the scene's
    // first fixed step, on the fixed-step clock, and the call is due on the frame clock.
    WriteFile("Stepped.json", R"({"objects": [{"name": "S", "components": [
        {"type": "Recorder", "label": "s", "bumpAfter": 0.2}]}]})");
    std::string first;
    // Six frames last as long as five fixed steps (0.1 s), so counts 1 to 6 pass through every
    // phase of the cycle, 7 begins it again, and 301 (50 cycles and one frame) shows whether a
    // long run drifts.
    for (int before : {1, 2, 3, 4, 5, 6, 7, 301}) {
        engine->LoadSceneNow(SceneManager::SceneFile("First"), "First", -1);
        Frames(before);
        SceneManager::LoadScene("Stepped");
        // This frame still belongs to First; Stepped comes in as it ends, so the counting below
        // starts with the new scene's first frame.
        Frames(1);
        ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Stepped");
        const auto* s = GameObject::Find("S")->GetComponent<Recorder>();
        std::string steps;
        // Thirteen frames last about 0.217 s, just past the 0.2 given as bumpAfter, so the delayed
        // call falls inside the window.
        for (int frame = 0; frame < 13; ++frame) {
            // Cleared each time so that the count below covers one frame only.
            Journal().clear();
            Frames(1);
            // Each frame adds its number of fixed steps, then a b if the counter is set. Frames
            // with no step, one step, and one step after the call add 0, 1 and 1b, so one string
            // compare checks both timings.
            steps += std::to_string(std::count(Journal().begin(), Journal().end(), "s:FixedUpdate"));
            steps += s->counter ? "b" : "";
        }
        // The first run becomes the pattern that the later ones must repeat.
        if (first.empty()) first = steps;
        EXPECT_EQ(steps, first) << "after " << before << " frames of the scene before";
    }
    // Equal strings would prove little if no frame skipped a step or the call never came, so the
    // pattern must show both.
    EXPECT_NE(first.find('0'), std::string::npos) << "some frames have no step";
    EXPECT_NE(first.find('b'), std::string::npos) << "the delayed call came due";
}

// With activation off, a load stops at 0.9 with the old scene still running; switching it on lets
// the load finish in the next frame.
TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    engine->LoadSceneNow(SceneManager::SceneFile("First"), "First", -1);
    auto op = SceneManager::LoadSceneAsync("Second");
    // Must be set before the first frame runs, or the load could complete on its own.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.f);
    // More frames than this tiny scene needs, to show that the progress waits at 0.9.
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("Next"), nullptr);
    EXPECT_NE(GameObject::Find("Local"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_NE(GameObject::Find("Next"), nullptr);
    EXPECT_EQ(GameObject::Find("Local"), nullptr);
}

namespace {
// A scene of `count` objects with a recorder each; the one at `bad`, if any, points at
// an object the file lacks.
std::string ManyRecorders(int count, int bad = -1) {
    // The default of -1 for bad matches no index, so every object is then valid.
    std::string objects;
    for (int i = 0; i < count; ++i) {
        if (i) objects += ",";
        // The raw strings break off inside quoted names so that the number lands within them: i =
        // 1 gives an object named O1 whose recorder is labelled o1.
        objects += R"({"name": "O)" + std::to_string(i) + R"(", "components": [{"type": "Recorder", "label": "o)" +
                   std::to_string(i) + "\"" + (i == bad ? R"(, "target": "Nowhere")" : "") + "}]}";
    }
    return R"({"objects": [)" + objects + "]}";
}
}  // namespace

// Loads the same 200 objects whole and then in parts; both ways must end with the last object's
// fields read.
TEST_F(Scenes, AnAsyncLoadReadsItsSceneAPartAFrameAndTellsHowFarItIs) {
    WriteFile("Big.json", ManyRecorders(200));
    SceneManager::LoadScene("Big");
    Frames(1);
    ASSERT_NE(GameObject::Find("O199"), nullptr) << "a plain load reads the scene whole at the end of the frame";
    EXPECT_EQ(GameObject::Find("O199")->GetComponent<Recorder>()->label, "o199");

    // Going back to First removes the objects of the plain load, and clearing the journal removes
    // their entries, which would otherwise fail the check that nothing starting with o has woken.
    engine->LoadSceneNow(SceneManager::SceneFile("First"), "First", -1);
    Journal().clear();
    auto load = SceneManager::LoadSceneAsync("Big");
    load->allowSceneActivation = false;
    std::vector<float> progress;
    // The limit of 100 frames makes a stuck load fail the checks below instead of hanging the
    // test.
    for (int frame = 0; frame < 100 && load->progress() < 0.9f; ++frame) {
        Frames(1);
        progress.push_back(load->progress());
    }
    ASSERT_GE(progress.size(), 4u) << "a part of the reading each frame";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // adjacent_find looks for equal neighbours; finding none in a sorted list means that progress
    // strictly rises.
    EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end()), progress.end()) << "every frame gets further";
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    // Indexing is in range because the assertion above demands at least four entries.
    EXPECT_GT(progress[1], 0.1f) << "the fields, the bulk of the work, count most";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First") << "held back";
    EXPECT_TRUE(std::none_of(Journal().begin(), Journal().end(), [](const std::string& e) { return e[0] == 'o'; }))
        << "nothing of the new scene wakes before it comes in";
    load->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(load->isDone());
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "Big");
    ASSERT_NE(GameObject::Find("O199"), nullptr);
    EXPECT_EQ(GameObject::Find("O199")->GetComponent<Recorder>()->label, "o199") << "every field read";
}

// The reference error surfaces as a SceneError thrown out of a frame, and the load queued after it
// must still work.
TEST_F(Scenes, AnAsyncLoadThatFailsPartWayNamesThePlaceAndLeavesTheSceneAsItWas) {
    // Object 150 of 200 is the bad one, so plenty of good objects come before it.
    WriteFile("Broken.json", ManyRecorders(200, 150));
    engine->LoadSceneNow(SceneManager::SceneFile("First"), "First", -1);
    auto load = SceneManager::LoadSceneAsync("Broken");
    std::string error;
    // Runs frames until one throws; if none does, error stays empty and the substring checks fail.
    for (int frame = 0; frame < 100 && error.empty(); ++frame) {
        try {
            Frames(1);
        } catch (const SceneError& e) {
            error = e.what();
        }
    }
    EXPECT_THAT(error, ::testing::HasSubstr("Broken.json"));
    EXPECT_THAT(error, ::testing::HasSubstr("O150"));
    EXPECT_THAT(error, ::testing::HasSubstr("Nowhere"));
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    // O1 is valid in itself, so finding it would mean that part of the failed scene had leaked
    // out.
    EXPECT_EQ(GameObject::Find("O1"), nullptr) << "nothing of the broken file is left";
    SceneManager::LoadScene("Second");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second") << "the next load goes ahead";
}

TEST_F(Scenes, PrefabInstancesAndResourceReferences) {
    WriteFile("resources/Things/Crate.prefab", R"({"name": "Crate", "components": [{"type": "Quiet", "speed": 3}],
        "children": [{"name": "Lid", "components": [{"type": "Recorder", "label": "lid", "target": "Crate"}]}]})");
    // The asset root is global, so it points at the scratch folder only for this load and is put
    // back right after. Under it, Things/Crate is found as resources/Things/Crate.prefab.
    Resources::SetAssetRoot(scratch);
    WriteFile("Level.json", R"({"objects": [
        {"prefab": "Things/Crate", "name": "CrateA", "position": [5, 0, 0],
         "components": [{"type": "Quiet", "speed": 9}]},
        {"name": "Spawner", "components": [{"type": "Recorder", "label": "spawner", "target": "res:Things/Crate"}]}
    ]})");
    engine->LoadSceneNow(scratch / "Level.json", "Level", -1);
    Resources::SetAssetRoot(HAYRIDE_ASSET_DIR);

    GameObject* a = GameObject::Find("CrateA");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->GetComponent<Quiet>()->speed, 9.f) << "the instance overrides the prefab's value";
    EXPECT_EQ(a->transform()->position().x, 5.f);
    auto* lid = a->transform()->Find("Lid")->gameObject()->GetComponent<Recorder>();
    // The prefab names its root Crate, but this instance is called CrateA: the reference follows
    // the object, not the name.
    EXPECT_EQ(lid->target.get(), a) << "a prefab's own references point into each instance";

    // A res: reference yields the prefab's template object, not an instance placed in the level.
    GameObject* tmpl = GameObject::Find("Spawner")->GetComponent<Recorder>()->target.get();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->activeInHierarchy()) << "templates never run";
    GameObject* spawned = Object::Instantiate(tmpl);
    EXPECT_TRUE(spawned->activeInHierarchy());
    // Still the prefab's own 3: the 9 set on CrateA changed that instance alone.
    EXPECT_FLOAT_EQ(spawned->GetComponent<Quiet>()->speed, 3.f);
}

// One broken scene file: its name labels the test, its text becomes Bad.json, and every string in
// mentions must occur in the error.
struct BadScene {
    const char* name;
    const char* text;
    std::vector<std::string> mentions;  // what the message must name
};

// Test listings show the case's name rather than its bytes.
void PrintTo(const BadScene& bad, std::ostream* os) { *os << bad.name; }

// Adds a BadScene parameter to the fixture, so the test body runs once per case with a fresh
// SetUp.
class MalformedScenes : public Scenes, public ::testing::WithParamInterface<BadScene> {};

TEST_P(MalformedScenes, FailWithOneMessageNamingFileObjectAndField) {
    const BadScene& bad = GetParam();
    auto file = WriteFile("Bad.json", bad.text);
    try {
        engine->LoadSceneNow(file, "Bad", -1);
        // Reached only if the load did not throw; a malformed file that loads is itself a failure.
        FAIL() << "loaded a malformed scene";
    } catch (const SceneError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("Bad.json"), std::string::npos) << msg;
        for (const auto& m : bad.mentions) EXPECT_NE(msg.find(m), std::string::npos) << msg << " lacks " << m;
    }
    // Either no scene is active or Root, the top object in the cases that name one, cannot be
    // found.
    EXPECT_TRUE(SceneManager::GetActiveScene() == nullptr || GameObject::Find("Root") == nullptr)
        << "a half-read file leaves nothing behind";
}

// Each case breaks one rule, and its mentions hold what a level author needs to find the spot:
// UnknownType must give the full path Root/Kid, not just Kid. The closing lambda puts the case
// name into the test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScenes,
    ::testing::Values(
        BadScene{"BadJson", R"({"objects": [ {"name": "Root", )", {"invalid JSON"}},
        BadScene{"UnknownType", R"({"objects": [{"name": "Root", "children": [{"name": "Kid",
                 "components": [{"type": "NoSuchThing"}]}]}]})",
                 {"Root/Kid", "NoSuchThing"}},
        BadScene{"UnknownField", R"({"objects": [{"name": "Root", "components": [{"type": "Quiet", "sped": 2}]}]})",
                 {"Root", "Quiet", "sped"}},
        BadScene{"WrongValueType", R"({"objects": [{"name": "Root", "components": [{"type": "Quiet", "speed": "fast"}]}]})",
                 {"Root", "speed", "number"}},
        BadScene{"WrongVectorSize", R"({"objects": [{"name": "Root", "position": [1, 2]}]})", {"Root", "position"}},
        BadScene{"MissingReference", R"({"objects": [{"name": "Root", "components": [{"type": "Recorder",
                 "target": "Root/Ghost"}]}]})",
                 {"Root", "target", "Root/Ghost"}},
        BadScene{"UnknownTag", R"({"objects": [{"name": "Root", "tag": "Nope"}]})", {"Root", "tag", "Nope"}},
        BadScene{"UnknownLayer", R"({"objects": [{"name": "Root", "layer": "Nope"}]})", {"Root", "layer"}},
        BadScene{"NotAScene", R"([1, 2, 3])", {"objects"}}),
    [](const auto& info) { return std::string(info.param.name); });

// SonidoColisionPieza: the impact sound of a body touching a piece or the ground.
#include <gmock/gmock.h>

#include "AudioManagerFixture.h"
#include "audio/AudioList.h"
#include "audio/SonidoColisionPieza.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// The manager and its catalogue share one object, while the piece under test sits on another. An
// impact is seen from outside as a new entry in the manager's fxSources().
class Impacts : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        list = manager->gameObject()->AddComponent<AudioList>();
        list->choque_clip = blip;
        list->choque_clip_vol = 0.35f;
        piece = GameObject::Create("Piece")->AddComponent<SonidoColisionPieza>();
    }

    static GameObject* Tagged(const std::string& name, const std::string& tag) {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        return go;
    }

    AudioList* list = nullptr;
    SonidoColisionPieza* piece = nullptr;
};

TEST_F(Impacts, APieceOrTheGroundPlaysTheImpactClipAndAnythingElseIsSilent) {
    // The handler is called directly with a hand-made contact, so no physics runs. The contact has
    // no rigidbody, which leaves the tag of contact.gameObject to decide.
    const std::pair<const char*, bool> cases[] = {
        {"DraggableItem", true}, {"Suelo", true}, {"Untagged", false}, {"Player", false}, {"CarColCheck", false}};
    for (const auto& [tag, plays] : cases) {
        Collision2D contact;
        contact.gameObject = Tagged("Other", tag);
        piece->OnCollisionEnter2D(contact);
        ASSERT_EQ(manager->fxSources().size(), plays ? 1u : 0u) << tag;
        if (!plays) continue;
        AudioSource* fx = manager->fxSources().front().get();
        EXPECT_EQ(fx->clip(), blip);
        EXPECT_FLOAT_EQ(fx->volume(), 0.35f);
        // One second outlasts the 0.5 s clip, so the list is empty again and the next case can
        // expect a count of exactly 0 or 1.
        Seconds(1);  // swept
    }
}

// When the contact has a rigidbody, the tag is read from that body's object and the collider's own
// tag is ignored, in both directions.
TEST_F(Impacts, TheTagThatCountsIsTheOtherBodysObject) {
    // A body tagged as a piece, touched through an untagged child collider: it sounds.
    GameObject* body = Tagged("Body", "DraggableItem");
    Rigidbody2D* rb = body->AddComponent<Rigidbody2D>();
    Collision2D contact;
    contact.rigidbody = rb;
    contact.gameObject = Tagged("Collider", "Untagged");
    piece->OnCollisionEnter2D(contact);
    EXPECT_EQ(manager->fxSources().size(), 1u);
    // The reverse, a tagged collider on an untagged body, is another body's business.
    body->tag = "Untagged";
    contact.gameObject->tag = "Suelo";
    piece->OnCollisionEnter2D(contact);
    // No frame has passed since the first contact, so its effect is still listed: a count of 1
    // means that the second contact added nothing.
    EXPECT_EQ(manager->fxSources().size(), 1u);
}

TEST_F(Impacts, EveryNewContactSoundsAndNothingSoundsWithoutAManager) {
    Collision2D contact;
    contact.gameObject = Tagged("Ground", "Suelo");
    // The three contacts come without a frame between them and still give three overlapping
    // effects; they are not merged or held back.
    for (int i = 0; i < 3; ++i) piece->OnCollisionEnter2D(contact);
    EXPECT_EQ(manager->fxSources().size(), 3u);
    // The catalogue sits on the same object, so this removes the manager and the clip list
    // together.
    Object::DestroyImmediate(manager->gameObject());
    piece->OnCollisionEnter2D(contact);  // no manager: silent, and no fault
    EXPECT_EQ(piece->gameObject()->GetComponents<AudioSource>().size(), 0u);
}

TEST_F(Impacts, ABouncingBodyClattersOnEveryLanding) {
    WriteFile("Drop.json", R"({"objects": [
        {"name": "Ground", "tag": "Suelo", "components": [{"type": "BoxCollider2D", "size": [20, 1]}]},
        {"name": "Crate", "position": [0, 2, 0], "components": [
            {"type": "Rigidbody2D"},
            {"type": "BoxCollider2D", "size": [0.5, 0.5], "bounciness": 0.7},
            {"type": "SonidoColisionPieza"}]}
    ]})");
    // From here on the fixture's manager, list and piece pointers must not be used; the test goes
    // on with its own manager and catalogue.
    engine->LoadSceneNow(scratch / "Drop.json", "Drop", -1);  // unloads the fixture's manager
    auto* audio = GameObject::Create("Audio")->AddComponent<AudioManager>();
    AudioList* catalogue = audio->gameObject()->AddComponent<AudioList>();
    // At 0.05 s the clip lasts only three of the 1/60 s frames, so one landing's effect is
    // normally gone before the next landing.
    catalogue->choque_clip = TestClip(0.05);
    int started = 0;
    // 240 frames of 1/60 s give the crate four seconds to fall and bounce.
    for (int frame = 0; frame < 240; ++frame) {
        const size_t before = audio->fxSources().size();
        Frames(1, 1.f / 60);
        // A frame's sweep runs after its physics steps, so count new entries before it.
        if (audio->fxSources().size() > before) started += static_cast<int>(audio->fxSources().size() - before);
    }
    // Only growth of the list is counted, so a frame that sweeps one effect and adds another
    // counts none. `started` can therefore fall short of the real number but never exceed it,
    // which suits a minimum.
    EXPECT_GE(started, 2) << "a bouncing crate sounds at each landing";
}

}  // namespace

// The monkey's hands reach what a player reaches: on a level with a piece a few
// thousand frames of random input hold pieces, press the pedals, switch to
// the building view, pause and open the hint, and on the map they open
// panels and a level; every invariant holds all the while.
#include <gmock/gmock.h>

#include <map>
#include <string>

#include "runhooks/MonkeyHand.h"
#include "runhooks/MonkeyWatch.h"
#include "cameras/CameraControllerTrack.h"
#include "construction/DragableItem.h"
#include "level/GameHudController.h"
#include "level/LevelTest.h"
#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "vehicle/CarInput.h"

namespace {
bool Showing(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

class MonkeyHandTest : public LevelTest {
protected:
    // Plays `frames` frames from the seed, noting every thing in `reached` the first time it happens.
    void Play(uint32_t seed, int frames) {
        MonkeyHand hand(seed);
        MonkeyWatch watch;
        for (int i = 0; i < frames; ++i) {
            hand.BeforeFrame();
            watch.BeforeFrame();
            Frames(1);
            const std::string broke = watch.AfterFrame();
            ASSERT_EQ(broke, "") << "frame " << i << ": " << hand.Doing();
            Note();
        }
    }

    void Note() {
        const Scene* scene = Engine::Get().activeScene();
        if (scene) reached["scene " + scene->name()] = true;
        const GameManager* level = GameManager::Instance.get();
        if (!level || !level->started) return;
        for (const DragableItem* p : GameObject::FindObjectsOfType<DragableItem>()) {
            if (p->Drag) reached["a piece held"] = true;
        }
        if (level->carController && level->carController->HoriTemp != 0) reached["a pedal pressed"] = true;
        if (level->cameraControllerTrack && !level->cameraControllerTrack->inGame) reached["the building view"] = true;
        const GameHudController* hud = level->_gameHudController.get();
        if ((hud && Showing(hud->pauseHud)) || (level->carInput && Showing(level->carInput->PauseMenu))) {
            reached["the pause screen"] = true;
        }
        if (hud && Showing(hud->hintZona)) reached["the hint"] = true;
    }

    std::string Missing(std::initializer_list<const char*> wanted) {
        std::string out;
        for (const char* w : wanted) {
            if (!reached[w]) out += std::string(out.empty() ? "" : ", ") + w;
        }
        return out;
    }

    std::map<std::string, bool> reached;
};
}  // namespace

TEST_F(MonkeyHandTest, OnALevelTheHandsReachPiecesPedalsPauseAndHint) {
    GameObject* managers = Object::Instantiate(SceneManager::LoadPrefab("Managers/GeneralManager"));
    general = managers->GetComponent<GeneralManager>();
    Frames(1);
    general->OpenQuest("Level1");
    Frames(1);
    Play(11, 4000);
    EXPECT_EQ(Missing({"a piece held", "a pedal pressed", "the building view", "the pause screen", "the hint"}), "");
}

TEST_F(MonkeyHandTest, OnTheMapTheHandsOpenALevel) {
    Object::Instantiate(SceneManager::LoadPrefab("Managers/GeneralManager"));
    engine->LoadSceneNow(std::string(HAYRIDE_ASSET_DIR) + "/scenes/MenuPrincipal.json", "MenuPrincipal", 1);
    Play(5, 4000);
    EXPECT_EQ(Missing({"scene Level0"}), "") << "a pin, a job card or a notification opens the first level";
}

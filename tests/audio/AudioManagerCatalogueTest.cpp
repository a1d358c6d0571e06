// The clip catalogue: its entries as scene files name them, and which one is in use.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "AudioManagerFixture.h"
#include "audio/AudioList.h"
#include "audio/synth/WavWriter.h"
#include "platform/schema/ComponentRegistry.h"
#include "platform/scene/SceneManager.h"

namespace {

// The catalogue in the order scenes and callers know it.
const char* const kEntries[] = {
    "splash_music", "menu_music", "newCharacter_clip", "newQuestNotification_clip", "doYouLike_clip",
    "questMap_clip", "questClick_clip", "ambiente_clip", "fireworks_clip", "chekpoint_clip",
    "victory_clip", "victory_music", "defeat_clip", "defeat_music", "tractor_clip",
    "aceleron_clip", "freno_clip", "crash_clip", "loadDrop_clip", "pocoTiempo_clip",
    "finTiempo_clip", "tapCarga_clip", "sueltaCarga_clip", "checkpointCampanita_clip", "choque_clip",
    "corazon_clip", "arranqueTranctor_clip", "muestraPista_clip", "levelmusic_music", "boton_clip",
};

using Catalogue = AudioTest;

// The fields are registered in pairs, entry i at 2 * i and its volume at 2 * i + 1: "menu_music"
// is entry 1, so it is field 2 and "menu_music_vol" is field 3. Inserting or moving an entry
// shifts the ones behind it and fails here.
TEST_F(Catalogue, ThirtyClipsEachFollowedByItsVolumeAtOne) {
    const auto& fields = ComponentTypeOf<AudioList>().fields;
    ASSERT_EQ(fields.size(), 60u);
    // The values come from a freshly added component that no scene file has filled, so they are
    // the defaults a scene gets when it leaves an entry out.
    const json defaults = GameObject::Create("List")->AddComponent<AudioList>()->Dump();
    for (size_t i = 0; i < std::size(kEntries); ++i) {
        const std::string clip = kEntries[i];
        EXPECT_EQ(fields[2 * i]->name(), clip);
        EXPECT_EQ(fields[2 * i + 1]->name(), clip + "_vol");
        EXPECT_EQ(defaults[clip + "_vol"], 1.0) << clip;
    }
    EXPECT_TRUE(defaults["newCharacter_clip"].is_array());
}

TEST_F(Catalogue, TheLastCatalogueToWakeIsInUse) {
    GameObject* later = GameObject::Create("Later");
    // The object is switched off before the component is added, so the catalogue does not wake
    // yet. Waking is what sets the instance, not being created, which is why `first` holds it
    // until the SetActive(true) below.
    later->SetActive(false);
    auto* waiting = later->AddComponent<AudioList>();
    auto* first = GameObject::Create("First")->AddComponent<AudioList>();
    EXPECT_EQ(AudioList::instance.get(), first) << "an inactive catalogue has not woken";
    later->SetActive(true);
    EXPECT_EQ(AudioList::instance.get(), waiting);
    // `first` is still alive at this point, but the instance does not fall back to it.
    Object::DestroyImmediate(later);
    EXPECT_FALSE(AudioList::instance) << "a destroyed catalogue is no catalogue";
}

class CatalogueFile : public SoundFolderTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, as it prepares the folder the sound files are written
        // to. The files must in turn exist before a scene names them as "sounds:...".
        SoundFolderTest::SetUp();
        for (const char* name : {"hello_0", "hello_1", "tap"}) {
            WriteFile(std::string("sounds/") + name + ".wav", synth::WavWriter::Encode(std::vector<float>(100, 0.1f), 1000));
        }
    }
};

TEST_F(CatalogueFile, ASceneGivesClipsVolumesAndTheCharacterVoiceList) {
    WriteFile("Menu.json", R"({"objects": [{"name": "Managers", "components": [{"type": "AudioList",
        "newCharacter_clip": ["sounds:hello_0", "sounds:hello_1"], "tapCarga_clip": "sounds:tap",
        "tapCarga_clip_vol": 0.4}]}]})");
    engine->LoadSceneNow(scratch / "Menu.json", "Menu", -1);
    AudioList* list = AudioList::instance.get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->newCharacter_clip.size(), 2u);
    EXPECT_EQ(list->newCharacter_clip[1]->name(), "sounds:hello_1");
    EXPECT_EQ(list->tapCarga_clip->name(), "sounds:tap");
    EXPECT_FLOAT_EQ(list->tapCarga_clip_vol, 0.4f);
    // An entry the scene does not mention keeps its defaults, a null clip and volume 1.
    EXPECT_EQ(list->boton_clip, nullptr);
    EXPECT_FLOAT_EQ(list->boton_clip_vol, 1.f);
}

// The shipped catalogue against the clips the build synthesised from the shipped recipes.
TEST_F(Catalogue, TheShippedCatalogueFindsEverySynthesisedClipAndRidesOnThePersistentObject) {
    // The persistent manager prefab carries the audio object as its child.
    WriteFile("Splash.json", R"({"objects": [{"prefab": "Managers/GeneralManager"}]})");
    WriteFile("Next.json", R"({"objects": []})");
    // The first scene is loaded by its path, but LoadScene("Next") further down knows only a name
    // and needs this directory to find the file.
    SceneManager::AddSceneDirectory(scratch);
    engine->LoadSceneNow(scratch / "Splash.json", "Splash", -1);

    AudioList* list = AudioList::instance.get();
    ASSERT_NE(list, nullptr);
    const json entries = list->Dump();
    for (const char* name : kEntries) EXPECT_FALSE(entries[name].is_null()) << name;
    // The voice list dumps as an array even when it is empty, so the null check above cannot
    // notice missing voices; its size is checked instead.
    EXPECT_EQ(list->newCharacter_clip.size(), 6u);
    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_EQ(AudioManager::Instance->gameObject(), list->gameObject());

    SceneManager::LoadScene("Next");
    // LoadScene is followed by frames before anything is checked, whereas LoadSceneNow above is
    // relied on at once.
    Frames(2, kFrame);
    EXPECT_EQ(AudioList::instance.get(), list) << "the catalogue survives scene loads with its parent";
    ASSERT_TRUE(AudioManager::Instance);
    AudioManager::Instance->PlayMusic(list->menu_music, list->menu_music_vol);
    EXPECT_TRUE(AudioManager::Instance->musicSource()->isPlaying());
}

}  // namespace

// The audio manager's effects, manual sources, mute and the sound setting.
#include <gmock/gmock.h>

#include "AudioManagerFixture.h"
#include "platform/save/ProgressStore.h"

namespace {

using Effects = ManagerTest;

// The first manager to wake takes Instance and creates the music source. One that wakes while
// Instance is taken creates no source at all, so its musicSource() is null.
TEST_F(Effects, FirstLiveManagerRegistersAndALaterOneStaysInertButAlive) {
    EXPECT_EQ(AudioManager::Instance.get(), manager);
    ASSERT_NE(music(), nullptr);
    EXPECT_TRUE(music()->loop());
    EXPECT_FALSE(music()->playOnAwake());
    EXPECT_FALSE(music()->isPlaying());
    EXPECT_EQ(SourcesOn(manager), 1u);

    // A Ref turns false once its object is destroyed, which a raw pointer cannot show; the tests
    // here use one wherever they check for destruction.
    Ref<AudioManager> second = GameObject::Create("Audio2")->AddComponent<AudioManager>();
    Frames(2, kFrame);
    ASSERT_TRUE(second) << "a later manager is not destroyed";
    EXPECT_EQ(AudioManager::Instance.get(), manager);
    EXPECT_EQ(second->musicSource(), nullptr);
    EXPECT_EQ(SourcesOn(second.get()), 0u);

    // The second manager is still alive, yet Instance becomes empty and does not pass to it.
    // Registration happens on waking, and the second has already woken.
    Object::DestroyImmediate(manager->gameObject());
    EXPECT_FALSE(AudioManager::Instance);
    auto* third = GameObject::Create("Audio3")->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance.get(), third) << "with none alive, the next one to wake registers";
}

TEST_F(Effects, AFinishedEffectIsDestroyedByTheNextSweepAtOnAndOffSetting) {
    for (const bool soundOn : {true, false}) {
        // The setting can only be flipped here, so it is compared first and toggled only when it
        // differs from what the pass wants.
        if (manager->GetVolume() != soundOn) manager->ToggleVolume();
        Ref<AudioSource> fx = manager->PlaySound(blip, 0.8f);
        ASSERT_TRUE(fx);
        EXPECT_EQ(fx->gameObject(), manager->gameObject());
        EXPECT_TRUE(fx->isPlaying()) << "started even with sound off";
        EXPECT_FLOAT_EQ(fx->volume(), soundOn ? 0.8f : 0.f);
        EXPECT_EQ(manager->fxSources().size(), 1u);
        Frames(3, kFrame);  // 0.375 s of the 0.5 s clip
        EXPECT_TRUE(fx);
        EXPECT_EQ(manager->fxSources().size(), 1u);
        // Four frames of 0.125 s add up to exactly the clip's 0.5 s.
        Frames(1, kFrame);  // the clip ended as this frame began: the sweep takes it
        EXPECT_FALSE(fx) << "destroyed by the end of the sweeping frame";
        EXPECT_TRUE(manager->fxSources().empty());
        EXPECT_EQ(SourcesOn(manager), 1u) << "only the music source is left";
    }
}

TEST_F(Effects, ALoopingEffectStaysUntilStoppedAndTheNextSweepDestroysIt) {
    Ref<AudioSource> loop = manager->PlayLoopingSound(blip, 1);
    AudioSource* manual = manager->PlayManualSound(blip, nullptr, 1);
    // Ten seconds are twenty times the clip's length, so the effect is still playing only because
    // it loops.
    Seconds(10);
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_FALSE(manager->StopSound(music())) << "only effect sources";
    EXPECT_FALSE(manager->StopSound(manual));
    EXPECT_FALSE(manager->StopSound(nullptr));
    // StopSound only stops the source. Taking it off the list and destroying it is left to the
    // sweep, the same way a finished effect goes.
    EXPECT_TRUE(manager->StopSound(loop.get()));
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(manager->fxSources().size(), 1u) << "still listed until the sweep";
    Frames(1, kFrame);
    EXPECT_FALSE(loop);
    EXPECT_TRUE(manager->fxSources().empty());

    // A source destroyed behind the manager's back counts as finished, and is never "found".
    AudioSource* gone = manager->PlayLoopingSound(blip, 1);
    // The list still holds an entry for the destroyed source, and that entry now refers to
    // nothing. StopSound(nullptr) must not take it for a match.
    Object::DestroyImmediate(gone);
    EXPECT_FALSE(manager->StopSound(nullptr));
    Frames(1, kFrame);
    EXPECT_TRUE(manager->fxSources().empty());
}

TEST_F(Effects, ManualSourcesAreReusedKeptWhenSilentAndDeletedOnRequest) {
    // A null source asks for a new one. Passing a source obtained earlier, as further down, reuses
    // it with the new clip and volume, so the manual list stays at one entry.
    Ref<AudioSource> m = manager->PlayManualSound(blip, nullptr, 0.6f);
    ASSERT_TRUE(m);
    EXPECT_FLOAT_EQ(m->volume(), 0.6f);
    EXPECT_TRUE(manager->IsManualSoundPlaying(m.get()));
    Seconds(1);
    ASSERT_TRUE(m) << "the sweep leaves manual sources alone";
    EXPECT_FALSE(manager->IsManualSoundPlaying(m.get()));
    EXPECT_EQ(manager->PlayManualSound(trackA, m.get(), 0.3f), m.get());
    EXPECT_EQ(m->clip(), trackA);
    EXPECT_FLOAT_EQ(m->volume(), 0.3f);
    EXPECT_EQ(manager->fxSourcesManual().size(), 1u);

    AudioSource* fx = manager->PlaySound(trackB, 1);
    // A source from the effects list is refused with null and left as it was, still holding
    // trackB.
    EXPECT_EQ(manager->PlayManualSound(blip, fx, 1), nullptr) << "not one of the manual sources";
    EXPECT_EQ(fx->clip(), trackB);
    EXPECT_FALSE(manager->IsManualSoundPlaying(fx));
    EXPECT_FALSE(manager->DeleteManualAudioSource(fx));
    EXPECT_FALSE(manager->DeleteManualAudioSource(nullptr));

    manager->ToggleVolume();
    // This call adds a second manual source, silent because the sound is off. It is the one still
    // listed after `m` is deleted.
    EXPECT_FLOAT_EQ(manager->PlayManualSound(blip, nullptr, 0.6f)->volume(), 0.f);
    EXPECT_TRUE(manager->DeleteManualAudioSource(m.get()));
    // The first call has already taken the source off the list, so the second finds nothing to
    // delete. A frame is run before the object itself is expected to be gone.
    EXPECT_FALSE(manager->DeleteManualAudioSource(m.get()));
    EXPECT_EQ(manager->fxSourcesManual().size(), 1u);
    Frames(1, kFrame);
    EXPECT_FALSE(m);
}

TEST_F(Effects, MuteAllSilencesEverySourceAndUnMuteAllIgnoresTheSetting) {
    AudioSource* fx = manager->PlayLoopingSound(blip, 0.4f);
    AudioSource* manual = manager->PlayManualSound(trackB, nullptr, 0.3f);
    manager->PlayMusic(trackA, 0.7f);
    // MuteAll sets the volumes of the sources to 0 without touching the setting. It does not keep
    // the effects' volumes either, so 0.4 and 0.3 both come back as 1, while the music has its
    // track volume remembered.
    manager->MuteAll();
    EXPECT_EQ(fx->volume(), 0);
    EXPECT_EQ(manual->volume(), 0);
    EXPECT_EQ(music()->volume(), 0);
    EXPECT_TRUE(manager->GetVolume()) << "muting is not the setting";
    manager->UnMuteAll();
    EXPECT_EQ(fx->volume(), 1) << "effects come back at 1, not at their own volume";
    EXPECT_EQ(manual->volume(), 1);
    EXPECT_FLOAT_EQ(music()->volume(), 0.7f);

    // The setting is now off and stays off, but UnMuteAll does not look at it and makes the
    // sources audible again.
    manager->ToggleVolume();
    manager->UnMuteAll();
    EXPECT_EQ(fx->volume(), 1) << "even with sound off";
    EXPECT_FLOAT_EQ(music()->volume(), 0.7f);
}

class SoundSetting : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // The preferences are opened in the scratch folder before any test changes the setting, so
        // what the manager saves lands where Saved() looks for it.
        ASSERT_TRUE(PlayerPrefs::Open(scratch / "data"));
        // The three start volumes differ from each other and from 1, so a check can tell a
        // restored volume from one simply set to 1.
        fx = manager->PlayLoopingSound(blip, 0.4f);
        manual = manager->PlayManualSound(trackB, nullptr, 0.3f);
        manager->PlayMusic(trackA, 0.7f);
    }
    // What a later run would find on disk.
    int Saved() const {
        // A second store reads the folder afresh, so the value must have reached the disk and not
        // just the memory of the open preferences. -1 means that the setting was never written.
        ProgressStore disk;
        EXPECT_TRUE(disk.Open(scratch / "data"));
        return disk.GetInt("Sound", -1);
    }
    void ExpectVolumes(float fxV, float manualV, float musicV) const {
        EXPECT_FLOAT_EQ(fx->volume(), fxV);
        EXPECT_FLOAT_EQ(manual->volume(), manualV);
        EXPECT_FLOAT_EQ(music()->volume(), musicV);
    }
    AudioSource* fx = nullptr;
    AudioSource* manual = nullptr;
};

TEST_F(SoundSetting, ToggleFlipsTheSettingSetsEffectsAndMusicAndSavesIt) {
    EXPECT_EQ(Saved(), -1);
    manager->ToggleVolume();
    EXPECT_FALSE(manager->GetVolume());
    ExpectVolumes(0, 0.3f, 0);  // the manual sources are not touched
    EXPECT_EQ(Saved(), 0);
    EXPECT_FLOAT_EQ(manager->PlaySound(blip, 0.9f)->volume(), 0.f);

    manager->ToggleVolume();
    EXPECT_TRUE(manager->GetVolume());
    // The toggle puts the music at 1 as well, whereas SetVolume(true) in the next test returns it
    // to the track's 0.7.
    ExpectVolumes(1, 0.3f, 1);  // 1 for all, not the volumes they were started with
    EXPECT_EQ(Saved(), 1);
}

TEST_F(SoundSetting, SetVolumeReachesManualSourcesAndTheTrackVolume) {
    // SetVolume differs from the toggle in two ways: it reaches the manual sources too, and it
    // brings the music back at its track volume.
    manager->SetVolume(false);
    ExpectVolumes(0, 0, 0);
    EXPECT_EQ(Saved(), 0);
    manager->SetVolume(true);
    ExpectVolumes(1, 1, 0.7f);
    EXPECT_EQ(Saved(), 1);
    // The toggle is called by its name, as a scene's button does it. The setting was on, so the
    // saved value has to become 0.
    EXPECT_TRUE(manager->CallOperation("ToggleVolume")) << "bound to the settings button";
    EXPECT_EQ(Saved(), 0);
}

TEST_F(Effects, ADestroyedManagerTakesItsSourcesWithIt) {
    manager->PlayLoopingSound(blip, 1);
    manager->PlayManualSound(blip, nullptr, 1);
    manager->PlayMusic(trackA, 1);
    GameObject* host = manager->gameObject();
    // The three are the looping effect, the manual source and the music source.
    EXPECT_EQ(host->GetComponents<AudioSource>().size(), 3u);
    // Only the manager component is destroyed and its object lives on, so the sources cannot
    // disappear along with the object: the manager has to remove them itself.
    Object::DestroyImmediate(manager);
    Frames(1, kFrame);
    EXPECT_TRUE(host->GetComponents<AudioSource>().empty());
    EXPECT_FALSE(AudioManager::Instance);
    // The voice count shows that the output has let go of the sounds too, beyond the components
    // being gone.
    EXPECT_EQ(backend->voiceCount(), 0u);
}

}  // namespace

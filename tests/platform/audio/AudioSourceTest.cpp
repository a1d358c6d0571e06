// Audio sources on silent output: timing that follows the clip, the source's
// lifecycle and voices, and clips named in scene files.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "AudioSourceFixture.h"
#include "audio/synth/WavWriter.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneError.h"
#include "platform/core/Time.h"
#include "platform/audio/AudioSource.h"

namespace {

// ---------------------------------------------------------------- silent voices on a hand-driven clock

class SilentVoice : public ::testing::Test {
protected:
    // The time in seconds that the backend reads. Tests move it by assigning to it, so no test has
    // to sleep and each moment can be hit exactly.
    double now = 0;
    // The clock is read through the fixture each time it is asked for, so a change to now takes
    // effect with no further call.
    SilentBackend backend{[this] { return now; }};

    // Makes a voice that starts at the current value of now. Clip, pitch and loop are set before
    // Play; tests that change them later do so to check the effect on a running voice.
    AudioBackend::VoiceId Start(double length, float pitch = 1, bool loop = false) {
        auto v = backend.CreateVoice();
        backend.SetClip(v, TestClip(length));
        backend.SetPitch(v, pitch);
        backend.SetLoop(v, loop);
        backend.Play(v);
        return v;
    }
};

TEST_F(SilentVoice, PlaysForTheClipLengthDividedByPitchAndLoopsNeverEnd) {
    struct Case {
        float pitch;
        bool loop;
        double at;
        bool playing;
        double time;
    };
    // The clip lasts 0.5 s, so it ends at 0.25 s with pitch 2 and at 1.0 s with pitch 0.5. The end
    // itself no longer counts as playing, and the time is then back at 0. A loop wraps: 100.25 s
    // is 200 whole passes and 0.25 s. Pitch 0 never moves on, so the voice stays at 0 and keeps
    // playing. Pitch 20 is held to 10, which gives 0.049 * 10 = 0.49.
    const Case cases[] = {
        {1, false, 0.25, true, 0.25},  {1, false, 0.499, true, 0.499}, {1, false, 0.5, false, 0},
        {2, false, 0.2, true, 0.4},    {2, false, 0.25, false, 0},     {0.5f, false, 0.9, true, 0.45},
        {0.5f, false, 1.0, false, 0},  {1, true, 100.25, true, 0.25},  {0, false, 50, true, 0},
        {20, false, 0.049, true, 0.49},  // pitch is held to the range a device plays
    };
    for (const Case& c : cases) {
        // The clock goes back to 0 before the voice starts, so each row's moment is also the time
        // since its start.
        now = 0;
        auto v = Start(0.5, c.pitch, c.loop);
        now = c.at;
        EXPECT_EQ(backend.IsPlaying(v), c.playing) << "pitch " << c.pitch << " loop " << c.loop << " at " << c.at;
        EXPECT_NEAR(backend.Time(v), c.time, 1e-9) << "pitch " << c.pitch << " at " << c.at;
        backend.DestroyVoice(v);
    }
    // Each row destroyed its own voice, those that had finished as well as those still playing.
    EXPECT_EQ(backend.voiceCount(), 0u);
}

TEST_F(SilentVoice, PauseHoldsThePlaceAndPitchChangesCountFromWhereTheVoiceIs) {
    auto v = Start(0.5);
    now = 0.125;
    backend.Pause(v);
    now = 5;
    EXPECT_FALSE(backend.IsPlaying(v));
    // 0.125 has an exact binary value, so equality is used without a tolerance. The 4.875 s spent
    // paused add nothing.
    EXPECT_EQ(backend.Time(v), 0.125);
    backend.Resume(v);
    now = 5.25;  // 0.375 into the clip, 0.125 left
    // The place reached so far, 0.375, is kept, and only the remaining 0.125 s runs at the new
    // pitch. It takes 0.0625 s, so the end falls at 5.3125. Applying pitch 2 to the whole play
    // would have put the voice past its end already.
    backend.SetPitch(v, 2);
    now = 5.3;
    EXPECT_TRUE(backend.IsPlaying(v));
    now = 5.3125;
    EXPECT_FALSE(backend.IsPlaying(v));
    backend.Resume(v);  // only a paused voice resumes
    EXPECT_FALSE(backend.IsPlaying(v));
}

TEST_F(SilentVoice, StopNewClipAndLoopSwitchedOffEndThePlay) {
    auto v = Start(0.5, 1, true);
    now = 1.2;  // third pass, 0.2 into it
    // Two passes take 1.0 s, so the third ends at 1.5. Switching the loop off must count from the
    // pass under way, not from the first start, by which the clip would be long over.
    backend.SetLoop(v, false);
    now = 1.49;
    EXPECT_TRUE(backend.IsPlaying(v)) << "the pass under way finishes";
    EXPECT_NEAR(backend.Time(v), 0.49, 1e-9);
    now = 1.5;
    EXPECT_FALSE(backend.IsPlaying(v));

    // A voice that ran to its end can be started again without setting its clip anew.
    backend.Play(v);
    backend.Stop(v);
    EXPECT_FALSE(backend.IsPlaying(v));
    EXPECT_EQ(backend.Time(v), 0);
    backend.Play(v);
    backend.SetClip(v, TestClip(2));
    EXPECT_FALSE(backend.IsPlaying(v)) << "a new clip stops the voice";
    backend.SetClip(v, TestClip(0));
    // Play is allowed on a clip without samples, and with no clip at all further down. Neither
    // counts as playing, not even for a moment.
    backend.Play(v);
    EXPECT_FALSE(backend.IsPlaying(v)) << "an empty clip has nothing to play";
    backend.SetClip(v, nullptr);
    backend.Play(v);
    EXPECT_FALSE(backend.IsPlaying(v));
}

// ---------------------------------------------------------------- sources in the engine

class Sources : public AudioTest {
protected:
    // The object's active state is set before the component is added, so a source can be made on
    // an object that is inactive from the start. Play on awake is switched off so that a test
    // decides when sound begins.
    AudioSource* NewSource(double length, bool active = true) {
        GameObject* go = GameObject::Create("Speaker");
        go->SetActive(active);
        auto* s = go->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(TestClip(length));
        return s;
    }
};

TEST_F(Sources, PlayingFollowsRealTimeWhileTheGameClockStandsStill) {
    AudioSource* s = NewSource(0.5);
    // The scale stops the game clock but not the unscaled time that the sound runs on.
    Time::SetTimeScale(0);
    s->Play();
    // Two frames of 0.125 s make 0.25 s. The third brings 0.375 and still plays; the fourth
    // reaches 0.5, the clip's length, and ends it.
    Frames(2, kFrame);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    Frames(1, kFrame);
    EXPECT_TRUE(s->isPlaying());
    Frames(1, kFrame);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(Time::time(), 0) << "the game clock never moved";
    // The time scale is shared by the whole program, so it is put back for the code that runs
    // after this test.
    Time::SetTimeScale(1);
}

TEST_F(Sources, DisabledSourcesStopAndDoNotStartAndPlayOnAwakeStartsOnEnable) {
    AudioSource* s = NewSource(10, false);
    s->SetPlayOnAwake(true);
    // This call is dropped, not remembered: what plays after the activation below is started by
    // play on awake.
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "the object is inactive";
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "play on awake, at activation";
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    // It has to be off before the source is enabled again, or enabling would start the clip and
    // hide whether the earlier Play had been kept.
    s->SetPlayOnAwake(false);
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->SetClip(nullptr);
    // Play on a source without a clip does nothing and raises no error.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Sources, SettingsReachTheVoiceAndVolumeStaysWithinRange) {
    AudioSource* s = NewSource(1);
    // Volume is held to 0 to 1 when it is set, so reading it back gives the limit and not the
    // value passed in.
    s->SetVolume(1.7f);
    EXPECT_EQ(s->volume(), 1.f);
    s->SetVolume(-0.2f);
    EXPECT_EQ(s->volume(), 0.f);
    s->SetPitch(2);
    s->SetLoop(true);
    s->Play();
    // 0.625 * 2 is 1.25 s of sound, one whole pass of the 1 s clip and 0.25 s of the next.
    Frames(5, kFrame);  // 0.625 s at pitch 2: the second pass, 0.25 in
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    // Moves a source that is already playing. No frame runs before the check, so the new place
    // must be readable at once.
    s->SetTime(0.75f);
    EXPECT_FLOAT_EQ(s->time(), 0.75f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
}

TEST_F(Sources, EachSourceHasItsOwnVoiceUntilItIsDestroyed) {
    AudioSource* a = NewSource(1);
    AudioSource* b = NewSource(1);
    EXPECT_EQ(backend->voiceCount(), 0u) << "a voice is taken on first play";
    a->Play();
    b->Play();
    // The copy shares the clip but not the voice. It takes its own on its first Play, which brings
    // the count from 2 to 3.
    GameObject* copy = Object::Instantiate(a->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip(), a->clip());
    EXPECT_FALSE(c->isPlaying()) << "the copy plays nothing of its own accord (playOnAwake off)";
    c->Play();
    EXPECT_EQ(backend->voiceCount(), 3u);
    // Destroying only the component is enough to give its voice back; the object it sat on stays.
    Object::Destroy(a);
    EXPECT_EQ(backend->voiceCount(), 3u) << "until the end of the frame";
    Frames(1, kFrame);
    EXPECT_EQ(backend->voiceCount(), 2u);
    Object::DestroyImmediate(b->gameObject());
    EXPECT_EQ(backend->voiceCount(), 1u);
    EXPECT_TRUE(c->isPlaying()) << "the copy's voice is its own";
}

TEST_F(EngineTest, AnEngineWithoutSoundGetsSilentOutputOnFirstUse) {
    // Find only looks and creates nothing, so it can show that there is no sound system before the
    // source is used.
    ASSERT_EQ(AudioSystem::Find(), nullptr);
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(TestClip(0.25));
    s->Play();
    ASSERT_NE(AudioSystem::Find(), nullptr);
    EXPECT_TRUE(AudioSystem::Find()->silent());
    EXPECT_TRUE(s->isPlaying());
    // Two frames of 0.125 s cover the clip's 0.25 s. The system made on first use must therefore
    // follow this engine's time, or the source would never end.
    Frames(2, 0.125f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Log::Lines().empty()) << "only the game's start-up reports that sound is off";
}

// ---------------------------------------------------------------- clips named in scene files

class ClipFiles : public SoundFolderTest {
protected:
    void SetUp() override {
        SoundFolderTest::SetUp();
        // 2205 samples at 22050 a second last 0.1 s, the length the tests expect.
        WriteFile("sounds/tone.wav", synth::WavWriter::Encode(std::vector<float>(2205, 0.25f), 22050));
        // Starts like a wave file but has no usable contents, so finding the file isn't enough for
        // it to load.
        WriteFile("sounds/broken.wav", "RIFF not really");
    }

    // A scene with one object "Radio" whose source names `clip` (JSON text).
    void LoadRadio(const std::string& clip) {
        // The clip is pasted in as raw JSON. Callers add the quotes of a name themselves, which
        // also lets them pass null or a number.
        WriteFile("Radio.json", R"({"objects": [{"name": "Radio", "components": [
            {"type": "AudioSource", "clip": )" + clip + R"(, "volume": 0.5, "loop": true}]}]})");
        engine->LoadSceneNow(scratch / "Radio.json", "Radio", -1);
    }
};

TEST_F(ClipFiles, SceneFieldsNameClipsInTheSoundFolderOrTheResources) {
    WriteFile("resources/Audio/jingle.wav", synth::WavWriter::Encode(std::vector<float>(800, 0.f), 8000));
    // Makes scratch the asset root, so "Audio/jingle" is found under its resources folder. The
    // fixture's TearDown sets the usual root again.
    Resources::SetAssetRoot(scratch);
    // The first two names lead to the same file in the sound folder, with and without the prefix.
    // The third comes from the resources and also lasts 0.1 s, 800 samples at 8000 a second.
    for (const std::string name : {"sounds:tone", "tone", "Audio/jingle"}) {
        LoadRadio("\"" + name + "\"");
        auto* s = GameObject::Find("Radio")->GetComponent<AudioSource>();
        ASSERT_NE(s->clip(), nullptr) << name;
        EXPECT_NEAR(s->clip()->length(), 0.1, 1e-9) << name;
        EXPECT_EQ(s->clip()->channels(), 1);
        EXPECT_TRUE(s->isPlaying()) << name << ": play on awake";
        EXPECT_FLOAT_EQ(s->volume(), 0.5f);
        EXPECT_EQ(s->Dump()["clip"], name) << "a clip is saved under the name it was loaded by";
    }
    std::string error;
    // This compares the pointers, not the samples: the second call has to return the very clip the
    // first one made.
    EXPECT_EQ(AudioClipLoader::Load("sounds:tone", error), AudioClipLoader::Load("sounds:tone", error))
        << "one clip, shared by every field that names it";
    // A null clip is valid and leaves the source empty, unlike a name that can't be found.
    LoadRadio("null");
    EXPECT_EQ(GameObject::Find("Radio")->GetComponent<AudioSource>()->clip(), nullptr);
}

TEST_F(ClipFiles, AFileClipReadsItsSamplesWhenFirstAskedForAndIsSilentIfTheFileWentBad) {
    const std::vector<float> ramp = {0.5f, -0.25f, 1.f, -1.f, 0.f, 0.125f};
    WriteFile("sounds/ramp.wav", synth::WavWriter::Encode(ramp, 8000));
    WriteFile("sounds/gone.wav", synth::WavWriter::Encode(ramp, 8000));
    std::string error;
    auto clip = AudioClipLoader::Load("sounds:ramp", error);
    ASSERT_TRUE(clip) << error;
    // Length and rate are known without the samples, so the two checks below must not cause them
    // to be read. The first call of pcm() does that.
    EXPECT_FALSE(clip->loaded()) << "a loaded scene holds no samples of its sounds yet";
    EXPECT_EQ(clip->samples(), 6);
    EXPECT_EQ(clip->frequency(), 8000);
    auto whole = WavFile::Load(scratch / "sounds/ramp.wav", error);
    ASSERT_TRUE(whole) << error;
    // The expected value goes through AudioClip as well, so both sides have the same conversion
    // from float to 16-bit samples.
    EXPECT_EQ(clip->pcm(), AudioClip("ramp", whole->samples, 1, 8000).pcm()) << "the same samples as a clip read at once";
    EXPECT_TRUE(clip->loaded());

    auto gone = AudioClipLoader::Load("sounds:gone", error);
    ASSERT_TRUE(gone) << error;
    // The file is replaced after Load has accepted it and before the samples are first asked for.
    // The clip already knows its length of 6 samples, so it can give 6 zeros and keep its timing.
    WriteFile("sounds/gone.wav", "RIFF not really");
    Log::Clear();
    EXPECT_EQ(gone->pcm(), std::vector<std::int16_t>(6, 0)) << "silence as long as the clip";
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_THAT(Log::Lines()[0], ::testing::HasSubstr("sound 'sounds:gone' cannot be played"));
    EXPECT_THAT(Log::Lines()[0], ::testing::HasSubstr("gone.wav"));
}

TEST_F(ClipFiles, BadClipNamesAreSceneErrorsNamingTheFileObjectFieldAndSound) {
    // Each pair is the raw JSON for the field and a piece of text that the error must contain. The
    // broken file is refused while the scene loads, unlike one that goes bad later, which plays as
    // silence.
    const std::pair<std::string, std::string> cases[] = {
        {"\"sounds:missing\"", "no sound 'sounds:missing'"},
        {"\"Audio/missing\"", "under "},
        {"\"sounds:broken\"", "broken.wav"},
        {"42", "expected a sound name"},
    };
    for (const auto& [value, message] : cases) {
        try {
            LoadRadio(value);
            // Reached only when no exception was thrown. The failure is recorded and the loop goes
            // on to the next value.
            ADD_FAILURE() << value << " loaded";
        } catch (const SceneError& e) {
            // The four checks together let a reader of the message find the scene file, the
            // object, the field and the sound.
            EXPECT_THAT(e.what(), ::testing::HasSubstr("Radio.json")) << value;
            EXPECT_THAT(e.what(), ::testing::HasSubstr("Radio")) << value;
            EXPECT_THAT(e.what(), ::testing::HasSubstr("clip")) << value;
            EXPECT_THAT(e.what(), ::testing::HasSubstr(message)) << value;
        }
    }
}

}  // namespace

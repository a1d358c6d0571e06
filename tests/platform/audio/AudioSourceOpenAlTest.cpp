// Audio sources on real OpenAL Soft output. The tests run on its null driver
// (ctest sets ALSOFT_DRIVERS=null), which opens a device that renders nowhere
// but plays, loops and finishes exactly like a speaker does.
#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioSourceFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlBackend.h"

namespace {

// Runs audio sources on a real OpenAL device, so clips advance in wall time and not only by engine
// frames. SetUp opens the backend and hands it to an AudioSystem in the engine, and tests start
// sources on clips made in code. They then wait on the steady clock, or count the backend's voices
// and buffers to see what is shared and what is released. The last test needs no device from the
// fixture and looks at how the output is chosen at start-up.
class OpenAlSources : public EngineTest {
protected:
    // The driver is set without overwriting, so a value already in the environment wins. It has to
    // be in place before the device is opened.
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        EngineTest::SetUp();
        std::string error;
        auto real = OpenAlBackend::Open(error);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null backend.
        ASSERT_NE(real, nullptr) << "OpenAL's null device did not open: " << error;
        // The pointer is taken before ownership moves to the AudioSystem. It is for looking only,
        // and the fixture must not delete it.
        backend = real.get();
        engine->AddSystem(std::make_unique<AudioSystem>(std::move(real)));
    }

    AudioSource* NewSource(const std::shared_ptr<AudioClip>& clip) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->SetClip(clip);
        return s;
    }

    // Frames of wall time until `done` holds or `limit` seconds have passed.
    template <class F>
    bool WaitFor(F done, double limit = 5) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        // The condition is checked before the time limit, so one that already holds returns true
        // without a frame. Sleeping lets the device advance, and the frame after it lets the
        // engine notice.
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frames(1, 0.005f);
        }
        return true;
    }

    OpenAlBackend* backend = nullptr;
};

TEST_F(OpenAlSources, AShortClipPlaysToItsEndAndStops) {
    AudioSource* s = NewSource(TestClip(0.05));
    EXPECT_FALSE(AudioSystem::Get().silent());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(WaitFor([&] { return !s->isPlaying(); })) << "the clip never ended";
    s->Play();
    EXPECT_TRUE(s->isPlaying()) << "a finished source plays again from the start";
}

TEST_F(OpenAlSources, ALoopOutlastsItsClipUntilStoppedAndPauseHoldsIt) {
    AudioSource* s = NewSource(TestClip(0.02));
    s->SetLoop(true);
    s->Play();
    // 150 ms is more than seven passes of the 20 ms clip, so a source that didn't loop would have
    // ended long before.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(s->isPlaying());
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
}

TEST_F(OpenAlSources, OneBufferPerClipAndSourcesReleasedOnDestroy) {
    auto tone = TestClip(0.5, "tone");
    auto other = TestClip(0.5, "other");
    AudioSource* a = NewSource(tone);
    AudioSource* b = NewSource(tone);
    AudioSource* c = NewSource(other);
    for (AudioSource* s : {a, b, c}) s->Play();
    // Buffers go by clip and voices by source: a and b share the tone, which gives 2 buffers for 3
    // voices.
    EXPECT_EQ(backend->bufferCount(), 2u);
    EXPECT_EQ(backend->voiceCount(), 3u);
    // Immediate destruction gives the voice back at once, while Destroy below acts at the end of a
    // frame and needs one to run before the count drops.
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(backend->voiceCount(), 2u);
    EXPECT_TRUE(b->isPlaying()) << "the shared buffer stays for the other source";
    Object::Destroy(c);
    Frames(1, 0.005f);
    EXPECT_EQ(backend->voiceCount(), 1u);
}

TEST_F(OpenAlSources, SourcesBeyondTheDeviceLimitPlaySilentlyWithOneWarning) {
    // OpenAL Soft hands out 256 sources by default.
    auto clip = TestClip(0.5);
    std::vector<AudioSource*> sources;
    // 300 sources are 44 more than the default limit. They loop so that the early ones are still
    // playing, and holding their voices, when the last ones start.
    for (int i = 0; i < 300; ++i) {
        sources.push_back(NewSource(clip));
        sources.back()->SetLoop(true);
        sources.back()->Play();
    }
    EXPECT_TRUE(std::all_of(sources.begin(), sources.end(), [](AudioSource* s) { return s->isPlaying(); }));
    // Sources without a voice still report that they play, so the log is the only sign; it must
    // hold one line however many sources went without.
    const auto lines = Log::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no voice left") != std::string::npos; }),
              1);
}

TEST_F(EngineTest, StartUpChoosesRealOrSilentOutputAndSaysOnceWhenSoundIsOff) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    {
        auto real = AudioSystem::Create(false);
        EXPECT_FALSE(real->silent());
        EXPECT_THAT(Log::Lines(), ::testing::ElementsAre(::testing::StartsWith("sound: ")));
    }
    // The matchers compare the whole log, so the line from the first start-up has to go before the
    // second.
    Log::Clear();
    auto headless = AudioSystem::Create(true);
    EXPECT_TRUE(headless->silent());
    EXPECT_THAT(Log::Lines(), ::testing::ElementsAre("sound is off: running headless"));
}

}  // namespace

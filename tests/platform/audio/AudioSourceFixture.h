#pragma once
// Shared set-up for the sound tests: a fresh engine on silent output whose
// clock is the engine's unscaled time, an empty in-memory progress store, and
// clips made in code. Frames of 1/8 s keep every time sum exact.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/scene/Resources.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentBackend.h"

// A mono clip of `seconds` at 1000 samples a second (a quiet tone, so a real device has something to play).
inline std::shared_ptr<AudioClip> TestClip(double seconds, const std::string& name = "clip") {
    std::vector<float> samples(static_cast<size_t>(std::lround(seconds * 1000)));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f * std::sin(static_cast<float>(i) * 0.5f);
    return std::make_shared<AudioClip>(name, std::move(samples), 1, 1000);
}

class AudioTest : public EngineTest {
protected:
    static constexpr float kFrame = 0.125f;

    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::Reset();
        auto silent = std::make_unique<SilentBackend>();
        backend = silent.get();
        engine->AddSystem(std::make_unique<AudioSystem>(std::move(silent)));
    }
    void TearDown() override {
        PlayerPrefs::Reset();
        EngineTest::TearDown();
    }

    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame)), kFrame); }

    SilentBackend* backend = nullptr;
};

// Clips named in files: the sound folder is scratch/sounds for the test.
class SoundFolderTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        saved = AudioClipLoader::SoundDirectory();
        AudioClipLoader::SetSoundDirectory(scratch / "sounds");
        AudioClipLoader::ForgetCache();
    }
    void TearDown() override {
        AudioClipLoader::SetSoundDirectory(saved);
        AudioClipLoader::ForgetCache();
        Resources::SetAssetRoot(HAYRIDE_ASSET_DIR);
        AudioTest::TearDown();
    }

private:
    std::filesystem::path saved;
};

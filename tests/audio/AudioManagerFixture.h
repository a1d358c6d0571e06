#pragma once
// An audio manager on its own object over silent output, with clips of known
// lengths: a short effect, and music tracks long enough never to end by themselves.
#include <string>

#include "platform/audio/AudioSourceFixture.h"
#include "audio/AudioManager.h"
#include "platform/core/Time.h"

class ManagerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        manager = GameObject::Create("Audio")->AddComponent<AudioManager>();
    }

    AudioSource* music() const { return manager->musicSource(); }
    size_t SourcesOn(const AudioManager* m) const { return m->gameObject()->GetComponents<AudioSource>().size(); }
    std::string MusicClip() const { return music()->clip() ? music()->clip()->name() : "none"; }

    AudioManager* manager = nullptr;
    std::shared_ptr<AudioClip> blip = TestClip(0.5, "blip");
    std::shared_ptr<AudioClip> trackA = TestClip(60, "A");
    std::shared_ptr<AudioClip> trackB = TestClip(60, "B");
    std::shared_ptr<AudioClip> trackC = TestClip(60, "C");
};

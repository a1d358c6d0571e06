#pragma once
// A sound player on an object: one clip at a volume (0..1) and pitch, once or
// looping. Each source has a voice of its own on the engine's audio output,
// taken on first use and given back when the source is destroyed. Disabling
// the source (or its object) stops it; with playOnAwake it starts whenever it
// becomes enabled with a clip.
#include <memory>

#include "platform/object/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // From the start of the clip; nothing without a clip or while disabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // False once a clip that does not loop has played to its end, and while paused.
    bool isPlaying() const;
    // Seconds into the clip (0 when stopped).
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(Schema<AudioSource>& s);

private:
    // Takes a voice when there is none yet and gives it this source's settings.
    AudioSystem::Voice& TakeVoice();
    void ReleaseVoice();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    AudioSystem::Voice voice_;
};

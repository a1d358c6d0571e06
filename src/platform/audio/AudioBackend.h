#pragma once
// What an audio source needs from the sound output: voices (one per source)
// that play a clip with a volume, pitch and loop flag, and report whether they
// still play and where they are in their clip. Voice 0 is never handed out.
#include <memory>

class AudioClip;

class AudioBackend {
public:
    using VoiceId = unsigned;

    virtual ~AudioBackend() = default;

    // True when nothing reaches a speaker.
    virtual bool silent() const = 0;

    // 0 when the backend has no voice left.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Changing the clip stops the voice.
    virtual void SetClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Playback rate: 1 is the clip's own speed; 0 holds the voice where it is.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;

    // From the start of the clip.
    virtual void Play(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    // Carries on from where Pause left it; nothing unless paused.
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;

    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip.
    virtual double Time(VoiceId voice) const = 0;
    virtual void SetTime(VoiceId voice, double seconds) = 0;

    // The pitch range both backends honour, so silent runs keep real runs' timing.
    static constexpr float kMaxPitch = 10.f;
    static float ClampPitch(float pitch) { return pitch < 0 ? 0 : (pitch > kMaxPitch ? kMaxPitch : pitch); }
};

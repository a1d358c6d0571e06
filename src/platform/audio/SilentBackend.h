#pragma once
// Sound output that reaches no speaker: used headless, when no device opens,
// and in tests. A voice plays for as long as its clip would (divided by its
// pitch), and a looping voice never ends, so the game sees exactly what it
// would with real sound.
//
// The clock is the engine's unscaled time: sound keeps playing while the game
// clock stands still (time scale 0), as real sound does; the pause screen
// silences it through volumes, not by stopping time. Headless runs advance that
// clock by their fixed frame time, so they stay deterministic.
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

class SilentBackend final : public AudioBackend {
public:
    using Clock = std::function<double()>;
    // An empty clock means Time::unscaledTime().
    explicit SilentBackend(Clock clock = {});

    bool silent() const override { return true; }
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Play(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    double Time(VoiceId voice) const override;
    void SetTime(VoiceId voice, double seconds) override;

    size_t voiceCount() const { return voices_.size(); }

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float pitch = 1;
        bool loop = false;
        State state = State::Stopped;
        double offset = 0;  // seconds into the clip at `anchor`
        double anchor = 0;  // clock reading when `offset` was taken
    };

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    // Seconds into the clip, not yet wrapped for a loop.
    double Position(const Voice& v) const;
    void Rebase(Voice& v) const;
    double Now() const;

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    Clock clock_;
};

#pragma once
// Sound through OpenAL Soft: one AL source per voice, one AL buffer per clip
// (made on first use and kept while the backend lives; the backend holds the
// clip so the buffer never outlives its samples). One backend at a time: it
// makes its context the current one.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/AudioBackend.h"

class OpenAlBackend final : public AudioBackend {
public:
    // Opens the default device; nothing, and `error` set, when there is none.
    static std::unique_ptr<OpenAlBackend> Open(std::string& error);
    ~OpenAlBackend() override;

    bool silent() const override { return false; }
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

    // The device's name, for the log.
    std::string deviceName() const;
    size_t bufferCount() const { return buffers_.size(); }
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Buffer {
        std::shared_ptr<AudioClip> clip;
        ALuint name = 0;
    };

    OpenAlBackend(ALCdevice* device, ALCcontext* context);
    // 0 for a clip the device cannot take (empty, or more than two channels).
    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip);
    ALint State(VoiceId voice) const;
    bool Owns(VoiceId voice) const;

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::unordered_set<VoiceId> voices_;  // live AL source names
};

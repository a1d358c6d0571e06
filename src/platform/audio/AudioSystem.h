#pragma once
// The engine's sound service: owns the output backend and hands voices to audio
// sources. The game's start-up installs it with real output when a device opens
// and silent output otherwise (headless, or no device), saying once in the log
// that sound is off. An engine that never installed one (tests, tools) gets a
// silent one on first use, without a log line.
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/audio/AudioBackend.h"

class Engine;
class SilentBackend;
class Window;
struct AppOptions;

class AudioSystem final : public EngineSystem {
public:
    // A voice and the backend it lives on.
    struct Voice {
        AudioBackend* backend = nullptr;
        AudioBackend::VoiceId id = 0;
        explicit operator bool() const { return backend && id; }
    };

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // Real output, or silent output when `silent` is set or no device opens;
    // logs "sound is off: <reason>" in the silent case.
    static std::unique_ptr<AudioSystem> Create(bool silent, const std::string& silentReason = "running headless");
    // Start-up: adds the audio system, silent when the run is headless.
    static void Install(Engine& engine, const AppOptions& options, Window* window);

    // The running engine's system, made silent on first use if there is none.
    static AudioSystem& Get();
    // The running engine's system, or null (no engine, or none installed yet).
    static AudioSystem* Find();

    AudioBackend& backend() { return *backend_; }
    bool silent() const { return backend_->silent(); }

    // When the device has no voice left, the source plays silently instead, so
    // its timing stays true; this is logged once.
    Voice CreateVoice();
    void ReleaseVoice(Voice voice);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<SilentBackend> overflow_;
    bool overflowReported_ = false;
};

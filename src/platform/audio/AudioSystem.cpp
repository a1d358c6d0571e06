/*
 * Chooses between real and silent output and deals out voices, each paired with the backend that
 * made it. Start-up goes through Install and Create; a call to Get on an engine without an audio
 * system adds a silent one. The constructor replaces a null backend with a silent one, so the
 * other methods use backend_ unchecked.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/host/AppOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/SilentBackend.h"

void AudioSystem::Install(Engine& engine, const AppOptions& options, Window*) {
    engine.AddSystem(Create(options.headless));
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentBackend>();
}

// Defined here because the header only declares SilentBackend, and unique_ptr needs the full type
// to delete it.
AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::Create(bool silent, const std::string& silentReason) {
    std::string reason = silentReason;
    if (!silent) {
        // `reason` is handed to Open so that, when no device opens, the log line below gives its
        // error instead of the headless reason.
        if (auto real = OpenAlBackend::Open(reason)) {
            Log::Write("sound: " + real->deviceName());
            return std::make_unique<AudioSystem>(std::move(real));
        }
    }
    Log::Write("sound is off: " + reason);
    return std::make_unique<AudioSystem>(std::make_unique<SilentBackend>());
}

AudioSystem* AudioSystem::Find() {
    if (!Engine::Exists()) return nullptr;
    return Engine::Get().GetSystem<AudioSystem>();
}

AudioSystem& AudioSystem::Get() {
    if (AudioSystem* system = Find()) return *system;
    Engine::Get().AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentBackend>()));
    return *Find();
}

AudioSystem::Voice AudioSystem::CreateVoice() {
    if (AudioBackend::VoiceId id = backend_->CreateVoice()) return {backend_.get(), id};
    if (!overflow_) overflow_ = std::make_unique<SilentBackend>();
    if (!overflowReported_) {
        overflowReported_ = true;
        Log::Warning("sound: the device has no voice left; further sources play silently");
    }
    // The two backends number their voices independently, so an id means something only together
    // with its backend.
    return {overflow_.get(), overflow_->CreateVoice()};
}

void AudioSystem::ReleaseVoice(Voice voice) {
    // Only pointers are compared before the call, so a voice from some other system is ignored and
    // its backend, which may be gone, is not touched.
    const bool ours = voice.backend == backend_.get() || (overflow_ && voice.backend == overflow_.get());
    if (voice && ours) voice.backend->DestroyVoice(voice.id);
}

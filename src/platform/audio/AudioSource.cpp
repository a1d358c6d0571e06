/*
 * Keeps a source's settings in its own fields and mirrors them to a backend voice once there is
 * one. Play is what takes the voice; before that, the setters only change the fields, and Stop,
 * Pause, UnPause and SetTime do nothing. Disabling stops the voice but keeps it, and OnDestroy or
 * the destructor hands it back.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/schema/Schema.h"

void AudioSource::Describe(Schema<AudioSource>& s) {
    s.Field("clip", &AudioSource::clip_);
    s.Field("volume", &AudioSource::volume_);
    s.Field("pitch", &AudioSource::pitch_);
    s.Field("loop", &AudioSource::loop_);
    s.Field("playOnAwake", &AudioSource::playOnAwake_);
    s.Operation("Play", &AudioSource::Play);
    s.Operation("Stop", &AudioSource::Stop);
    s.Operation("Pause", &AudioSource::Pause);
    s.Operation("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() { ReleaseVoice(); }

AudioSystem::Voice& AudioSource::TakeVoice() {
    if (!voice_) {
        voice_ = AudioSystem::Get().CreateVoice();
        AudioBackend& b = *voice_.backend;
        b.SetClip(voice_.id, clip_);
        // Clamped again because Describe exposes volume_ itself, so a value set through the schema
        // has not passed through SetVolume.
        b.SetVolume(voice_.id, std::clamp(volume_, 0.f, 1.f));
        b.SetPitch(voice_.id, pitch_);
        b.SetLoop(voice_.id, loop_);
    }
    return voice_;
}

void AudioSource::ReleaseVoice() {
    if (!voice_) return;
    // Find, not Get: a source that outlives the audio system must not create a new one just to
    // return a voice.
    if (AudioSystem* system = AudioSystem::Find()) system->ReleaseVoice(voice_);
    // Clearing the handle makes a second call, from the destructor after OnDestroy, do nothing.
    voice_ = {};
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    clip_ = std::move(clip);
    if (voice_) voice_.backend->SetClip(voice_.id, clip_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (voice_) voice_.backend->SetVolume(voice_.id, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (voice_) voice_.backend->SetPitch(voice_.id, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) voice_.backend->SetLoop(voice_.id, loop_);
}

void AudioSource::Play() {
    // OnEnable relies on this test: with playOnAwake set but no clip, nothing starts and no voice
    // is taken.
    if (!clip_ || !isActiveAndEnabled()) return;
    AudioSystem::Voice& v = TakeVoice();
    v.backend->Play(v.id);
}

void AudioSource::Stop() {
    if (voice_) voice_.backend->Stop(voice_.id);
}

void AudioSource::Pause() {
    if (voice_) voice_.backend->Pause(voice_.id);
}

void AudioSource::UnPause() {
    if (voice_ && isActiveAndEnabled()) voice_.backend->Resume(voice_.id);
}

bool AudioSource::isPlaying() const { return voice_ && voice_.backend->IsPlaying(voice_.id); }

float AudioSource::time() const { return voice_ ? static_cast<float>(voice_.backend->Time(voice_.id)) : 0.f; }

void AudioSource::SetTime(float seconds) {
    if (voice_) voice_.backend->SetTime(voice_.id, seconds);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

/*
 * Plays the game's sounds through sources it adds to its own object: one looping source for music,
 * a new source for each effect, and manual sources that a caller keeps and reuses. Update follows
 * the window focus, removes effects that have ended and moves a music fade along. The sound
 * setting, the mute and the window focus are separate flags that act on the same sources, and only
 * the setting is saved.
 */
#include "audio/AudioManager.h"

#include <algorithm>

#include "platform/save/PlayerPrefs.h"
#include "platform/schema/Schema.h"
#include "platform/core/Time.h"
#include "platform/core/WindowFocus.h"
#include "progression/ProgressKeys.h"

namespace {
bool Contains(const std::vector<Ref<AudioSource>>& list, const AudioSource* source) {
    // A null or unknown pointer gives false. StopSound and IsManualSoundPlaying call through a
    // caller's pointer only after this check has passed.
    return source && std::find(list.begin(), list.end(), source) != list.end();
}

void SetVolumes(const std::vector<Ref<AudioSource>>& list, float v) {
    for (const auto& s : list) {
        if (s) s->SetVolume(v);
    }
}
}  // namespace

void AudioManager::Describe(Schema<AudioManager>& s) {
    s.Field("fadeTimeInSeconds_", &AudioManager::fadeTimeInSeconds_);
    s.Operation("MuteAll", &AudioManager::MuteAll);
    s.Operation("UnMuteAll", &AudioManager::UnMuteAll);
    s.Operation("ToggleVolume", &AudioManager::ToggleVolume);
    s.Operation("StopMusic", &AudioManager::StopMusic);
    s.Operation("SetVolume", &AudioManager::SetVolume);
}

void AudioManager::Awake() {
    // A second manager stops here without a music source, so its PlayMusic returns at once while
    // the first one stays in use.
    if (Instance && Instance.get() != this) return;
    Instance = this;
    musicSource_ = AddSource();
    musicSource_->SetLoop(true);
}

void AudioManager::OnDestroy() {
    // The sources are this manager's, whatever becomes of its object.
    for (const auto& s : fxSources_) Destroy(s.get());
    for (const auto& s : fxSourcesManual_) Destroy(s.get());
    Destroy(musicSource_.get());
    fxSources_.clear();
    fxSourcesManual_.clear();
}

AudioSource* AudioManager::AddSource() {
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);  // reactivating the object must not replay old sounds
    return source;
}

void AudioManager::Update() {
    FollowFocus();
    SweepFinished();
    if (changingMusic_) StepFade();
}

void AudioManager::SweepFinished() {
    // Goes from the back so that erasing an entry moves only those already looked at; with three
    // entries i runs 2, 1, 0, and an empty list ends at once. Looping effects stay until StopSound
    // stops them, and manual sources are not in this list.
    for (size_t i = fxSources_.size(); i-- > 0;) {
        AudioSource* s = fxSources_[i].get();
        if (s && s->isPlaying()) continue;
        Destroy(s);
        fxSources_.erase(fxSources_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AudioManager::StepFade() {
    // A fade time of 2 started at 10 gives t = 0.25 at time 10.5, so volume 0.75, and the switch
    // comes at 12. A fade time of zero or less finishes at the first step and avoids the division.
    const float t = fadeTimeInSeconds_ > 0 ? (Time::time() - startTime_) / fadeTimeInSeconds_ : 1.f;
    AudioSource* music = musicSource_.get();
    // Always from 1 down to 0, whatever the track's own volume was.
    if (audible() && music) music->SetVolume(1 - std::clamp(t, 0.f, 1.f));
    if (t < 1) return;
    if (music) music->Stop();
    // Without a next clip this was a fade from StopMusic, and the music just ends.
    if (nextMusicClip_) {
        currentMusicVolume_ = nextMusicVolume_;
        if (music) {
            music->SetVolume(Effective(nextMusicVolume_));
            music->SetClip(nextMusicClip_);
            music->Play();
        }
    }
    changingMusic_ = false;
}

AudioSource* AudioManager::StartEffect(const std::shared_ptr<AudioClip>& clip, float playVolume, bool loop) {
    AudioSource* source = AddSource();
    source->SetClip(clip);
    source->SetLoop(loop);
    source->SetVolume(Effective(playVolume));
    source->Play();
    // SweepFinished destroys the source once it is no longer playing, so the returned pointer is
    // good only that long.
    fxSources_.emplace_back(source);
    return source;
}

AudioSource* AudioManager::PlaySound(const std::shared_ptr<AudioClip>& clip, float playVolume) {
    return StartEffect(clip, playVolume, false);
}

AudioSource* AudioManager::PlayLoopingSound(const std::shared_ptr<AudioClip>& clip, float playVolume) {
    return StartEffect(clip, playVolume, true);
}

bool AudioManager::StopSound(AudioSource* AS) {
    if (!Contains(fxSources_, AS)) return false;
    // Only stops it; the next SweepFinished finds it silent and removes it.
    AS->Stop();
    return true;
}

AudioSource* AudioManager::PlayManualSound(const std::shared_ptr<AudioClip>& clip, AudioSource* AS, float playVolume) {
    AudioSource* source = nullptr;
    // A null AS asks for a new source, which the caller passes back next time to reuse. A pointer
    // that is not in the manual list plays nothing and returns null.
    if (!AS) {
        source = AddSource();
        fxSourcesManual_.emplace_back(source);
    } else if (Contains(fxSourcesManual_, AS)) {
        source = AS;
    }
    if (!source) return nullptr;
    source->SetClip(clip);
    source->SetVolume(Effective(playVolume));
    source->Play();
    return source;
}

bool AudioManager::IsManualSoundPlaying(AudioSource* AS) const {
    return Contains(fxSourcesManual_, AS) && AS->isPlaying();
}

bool AudioManager::DeleteManualAudioSource(AudioSource* AS) {
    if (!AS) return false;
    auto it = std::find(fxSourcesManual_.begin(), fxSourcesManual_.end(), AS);
    if (it == fxSourcesManual_.end()) return false;
    Destroy(AS);
    fxSourcesManual_.erase(it);
    return true;
}

bool AudioManager::IsMusicPlaying() const { return musicSource_ && musicSource_->isPlaying(); }

void AudioManager::PlayMusic(const std::shared_ptr<AudioClip>& clip, float playVolume) {
    AudioSource* music = musicSource_.get();
    if (!music) return;
    if (!IsMusicPlaying()) {
        if (volume_) currentMusicVolume_ = playVolume;
        music->SetVolume(Effective(playVolume));
        music->SetClip(clip);
        music->Play();
        return;
    }
    if (clip == music->clip()) return;  // the same track carries on, at its own volume
    // A second change during a fade restarts it and replaces the waiting track.
    nextMusicClip_ = clip;
    changingMusic_ = true;
    nextMusicVolume_ = playVolume;
    startTime_ = Time::time();
}

void AudioManager::StopMusic(bool withFade) {
    if (!withFade) {
        if (musicSource_) musicSource_->Stop();
        return;
    }
    nextMusicClip_ = nullptr;
    changingMusic_ = true;
    startTime_ = Time::time();
}

void AudioManager::MuteAll() {
    muted_ = true;
    SetEffectVolumes(0, true);
    if (musicSource_) musicSource_->SetVolume(0);
}

void AudioManager::UnMuteAll() {
    muted_ = false;
    if (!focused_) return;  // the focus's return brings the sound back
    SetEffectVolumes(1, true);
    if (musicSource_) musicSource_->SetVolume(currentMusicVolume_);
}

void AudioManager::FollowFocus() {
    // Acts only on a change of focus, so volumes set in between are not overwritten every frame.
    if (WindowFocus::has() == focused_) return;
    focused_ = WindowFocus::has();
    if (!focused_) {
        SetEffectVolumes(0, true);
        if (musicSource_) musicSource_->SetVolume(0);
        return;
    }
    if (muted_) return;
    // Effects come back at 1 or 0 by the setting, since the lists keep the sources but not the
    // volume each was started with.
    SetEffectVolumes(volume_ ? 1.f : 0.f, true);
    if (musicSource_) musicSource_->SetVolume(Effective(currentMusicVolume_));
}

void AudioManager::ToggleVolume() {
    volume_ = !volume_;
    const float v = volume_ ? 1.f : 0.f;
    SetEffectVolumes(v, false);  // the manual sources keep theirs
    if (musicSource_) musicSource_->SetVolume(v);
    StoreSetting(volume_);
}

void AudioManager::SetVolume(bool opt) {
    volume_ = opt;
    SetEffectVolumes(opt ? 1.f : 0.f, true);
    if (musicSource_) musicSource_->SetVolume(opt ? currentMusicVolume_ : 0.f);
    StoreSetting(opt);
}

void AudioManager::SetEffectVolumes(float v, bool manualToo) {
    SetVolumes(fxSources_, v);
    if (manualToo) SetVolumes(fxSourcesManual_, v);
}

void AudioManager::StoreSetting(bool on) const {
    PlayerPrefs::SetInt(kSoundKey, on ? 1 : 0);
    // Saved at once, so the choice does not depend on a later save.
    PlayerPrefs::Save();
}

#pragma once
// All of the game's sound goes through here. Effects play on sources of their
// own, added to this object on demand and destroyed by the per-frame sweep once
// they have finished; one music track plays at a time and a change of track
// fades the old one out first. The sound setting (on/off) applies to every
// sound started and is written to the progress store when the player toggles
// it. The first live manager registers as Instance; a later one stays
// unregistered and inert, and is not destroyed.
//
// While the game is out of the player's sight (WindowFocus: unfocused,
// minimised, a hidden page) every sound is silent, one started meanwhile too;
// when the focus comes back the sound returns, unless the pause screen has
// muted it (MuteAll), which only its own UnMuteAll lifts.
#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

class AudioManager : public Component {
public:
    static inline Ref<AudioManager> Instance;

    // A new source on this object at the effective volume, started; the caller may
    // keep it to stop it later.
    AudioSource* PlaySound(const std::shared_ptr<AudioClip>& clip, float playVolume);
    // The same, looping: it stays until StopSound.
    AudioSource* PlayLoopingSound(const std::shared_ptr<AudioClip>& clip, float playVolume);
    // Stops one of the effect sources (the next sweep destroys it); false for any other.
    bool StopSound(AudioSource* AS);

    // Reusable sources, kept until DeleteManualAudioSource. A null AS makes a new one;
    // a source that is not one of them plays nothing (null comes back).
    AudioSource* PlayManualSound(const std::shared_ptr<AudioClip>& clip, AudioSource* AS, float playVolume);
    bool IsManualSoundPlaying(AudioSource* AS) const;
    bool DeleteManualAudioSource(AudioSource* AS);

    void PlayMusic(const std::shared_ptr<AudioClip>& clip, float playVolume);
    void StopMusic(bool withFade);

    // The pause screen: every source silent, then back (effects at 1, music at its own volume).
    void MuteAll();
    void UnMuteAll();
    // The sound setting, flipped and stored.
    void ToggleVolume();
    bool GetVolume() const { return volume_; }
    // Whether a sound started now would be heard: sound on, not muted by the pause
    // screen, the game in the player's sight. A sound that sets its own volume every
    // frame (the engine loop) asks this.
    bool audible() const { return volume_ && !muted_ && focused_; }
    void SetVolume(bool opt);

    // The music source (null on an unregistered manager), for the game's own checks.
    AudioSource* musicSource() const { return musicSource_.get(); }
    const std::vector<Ref<AudioSource>>& fxSources() const { return fxSources_; }
    const std::vector<Ref<AudioSource>>& fxSourcesManual() const { return fxSourcesManual_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(Schema<AudioManager>& s);

private:
    bool IsMusicPlaying() const;
    float Effective(float v) const { return volume_ && focused_ ? v : 0.f; }
    void FollowFocus();
    AudioSource* AddSource();
    AudioSource* StartEffect(const std::shared_ptr<AudioClip>& clip, float playVolume, bool loop);
    void SweepFinished();
    void StepFade();
    void SetEffectVolumes(float v, bool manualToo);
    void StoreSetting(bool on) const;

    std::vector<Ref<AudioSource>> fxSources_;
    std::vector<Ref<AudioSource>> fxSourcesManual_;
    Ref<AudioSource> musicSource_;
    std::shared_ptr<AudioClip> nextMusicClip_;
    bool changingMusic_ = false;
    float fadeTimeInSeconds_ = 0.3f;
    float startTime_ = 0;
    bool volume_ = true;
    bool muted_ = false;    // MuteAll until UnMuteAll
    bool focused_ = true;   // the game was in the player's sight at the last frame
    float currentMusicVolume_ = 1;
    float nextMusicVolume_ = 1;
};

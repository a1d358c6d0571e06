/*
 * Keeps sound positions by arithmetic alone: nothing ticks, and a position is worked out when
 * asked for, from a stored offset, the clock reading it belongs to and the pitch. Calls that
 * change the rate or leave the playing state must first fold the elapsed time into the offset. No
 * event marks a clip's end, so a voice that has run out keeps its Playing state and queries
 * compare its position with the clip's length. Ids without a voice are ignored or answered with
 * false or 0.
 */
#include "platform/audio/SilentBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/audio/AudioClip.h"

namespace {
double Length(const std::shared_ptr<AudioClip>& clip) { return clip ? clip->length() : 0.0; }
}  // namespace

SilentBackend::SilentBackend(Clock clock) : clock_(std::move(clock)) {}

double SilentBackend::Now() const { return clock_ ? clock_() : Time::unscaledTime(); }

SilentBackend::Voice* SilentBackend::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const SilentBackend::Voice* SilentBackend::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioBackend::VoiceId SilentBackend::CreateVoice() {
    const VoiceId id = next_++;
    voices_.emplace(id, Voice{});
    return id;
}

void SilentBackend::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

void SilentBackend::SetClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) {
    if (Voice* v = Find(voice)) {
        v->clip = clip;
        v->state = State::Stopped;
        v->offset = 0;
    }
}

void SilentBackend::SetVolume(VoiceId, float) {}

void SilentBackend::SetPitch(VoiceId voice, float pitch) {
    if (Voice* v = Find(voice)) {
        // Time already played must count at the old pitch. After 2 s at pitch 1, a change to 2
        // stores offset 2, so 3 s later the position is 2 + 3 * 2 = 8, not 5 * 2 = 10.
        Rebase(*v);
        v->pitch = ClampPitch(pitch);
    }
}

void SilentBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) {
        // A loop switched off mid-play finishes the pass it is in.
        if (v->loop && !loop && v->state != State::Stopped) {
            // A looping position grows without wrapping: 10 s into a 4 s clip folds to 2. Left at
            // 10, the voice would count as finished at once.
            Rebase(*v);
            const double len = Length(v->clip);
            if (len > 0) v->offset = std::fmod(v->offset, len);
        }
        v->loop = loop;
    }
}

void SilentBackend::Play(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    v->offset = 0;
    v->anchor = Now();
    v->state = Length(v->clip) > 0 ? State::Playing : State::Stopped;
}

void SilentBackend::Pause(VoiceId voice) {
    Voice* v = Find(voice);
    // The state alone is not enough here: a voice past its end still has state Playing and must
    // not become Paused.
    if (!v || !IsPlaying(voice)) return;
    Rebase(*v);
    v->state = State::Paused;
}

void SilentBackend::Resume(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || v->state != State::Paused) return;
    // The offset stood still during the pause; a fresh anchor keeps the paused time out of the
    // position.
    v->anchor = Now();
    v->state = State::Playing;
}

void SilentBackend::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) {
        v->state = State::Stopped;
        v->offset = 0;
    }
}

bool SilentBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || v->state != State::Playing) return false;
    return v->loop || Position(*v) < Length(v->clip);
}

double SilentBackend::Time(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || v->state == State::Stopped) return 0;
    const double len = Length(v->clip);
    const double pos = Position(*v);
    if (v->loop) return len > 0 ? std::fmod(pos, len) : 0;
    return pos < len ? pos : 0;  // a finished voice is back at the start
}

void SilentBackend::SetTime(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (!v || v->state == State::Stopped) return;
    v->offset = std::clamp(seconds, 0.0, Length(v->clip));
    v->anchor = Now();
}

double SilentBackend::Position(const Voice& v) const {
    if (v.state != State::Playing) return v.offset;
    return v.offset + (Now() - v.anchor) * v.pitch;
}

void SilentBackend::Rebase(Voice& v) const {
    // The position depends on the old anchor, so it is taken before the anchor moves.
    v.offset = Position(v);
    v.anchor = Now();
}

/*
 * Plays voices as OpenAL sources on the default device. Open sets up the device and context,
 * CreateVoice makes a source and records it in voices_, and SetClip attaches the buffer that
 * BufferFor makes or finds for the clip. Calls that take a voice id check it against voices_
 * first, and do nothing or return zero or false for an unknown one. Playback state is not stored
 * here but asked of OpenAL each time through State.
 */
#include "platform/audio/OpenAlBackend.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLibraryLogs.h"

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& error) {
    // Has to run before alcOpenDevice, since opening the device is what sets off the probing and
    // its messages.
    AudioLibraryLogs::Quiet();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no audio device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context can exist and still fail to become current, so it is destroyed here if it was
    // made, and before its device is closed.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the audio device refused a context";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

// The order matters: OpenAL refuses to delete a buffer still attached to a source, so the sources
// go first. Both need the current context, which is then released, destroyed and followed by the
// device.
OpenAlBackend::~OpenAlBackend() {
    for (VoiceId v : voices_) {
        ALuint s = v;
        alSourceStop(s);
        alDeleteSources(1, &s);
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::string OpenAlBackend::deviceName() const {
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    // alcGetString can return null, which must not reach std::string.
    return name ? name : "";
}

bool OpenAlBackend::Owns(VoiceId voice) const { return voices_.count(voice) != 0; }

AudioBackend::VoiceId OpenAlBackend::CreateVoice() {
    // OpenAL keeps an error until it is read. Clearing an old one here stops it from being taken
    // for a failure of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return 0;
    voices_.insert(source);
    return source;
}

void OpenAlBackend::DestroyVoice(VoiceId voice) {
    if (!Owns(voice)) return;
    ALuint s = voice;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    alDeleteSources(1, &s);
    voices_.erase(voice);
}

ALuint OpenAlBackend::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    // Rejected before pcm() is called, so a clip that cannot be played does not cause its file to
    // be read.
    if (!clip || clip->samples() == 0 || clip->channels() > 2 || clip->frequency() <= 0) return 0;
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.name;
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    const auto& pcm = clip->pcm();
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(name, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
    // One check covers both calls, as the first error is kept until read. A failed clip is not
    // recorded, so the next SetClip tries it again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return 0;
    }
    // The map is keyed by address. The shared_ptr in the entry keeps the clip alive, so no other
    // clip can turn up at that address and be given this buffer.
    buffers_.emplace(clip.get(), Buffer{clip, name});
    return name;
}

void OpenAlBackend::SetClip(VoiceId voice, const std::shared_ptr<AudioClip>& clip) {
    if (!Owns(voice)) return;
    // OpenAL rejects a new buffer on a source that is playing or paused, so the stop must come
    // first. A buffer of 0 detaches the old one, and Play then does nothing.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
}

void OpenAlBackend::SetVolume(VoiceId voice, float volume) {
    if (Owns(voice)) alSourcef(voice, AL_GAIN, std::clamp(volume, 0.f, 1.f));
}

void OpenAlBackend::SetPitch(VoiceId voice, float pitch) {
    // A pitch of 12 is sent as 10, and -1 as 0.
    if (Owns(voice)) alSourcef(voice, AL_PITCH, ClampPitch(pitch));
}

void OpenAlBackend::SetLoop(VoiceId voice, bool loop) {
    if (Owns(voice)) alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::Play(VoiceId voice) {
    if (!Owns(voice)) return;
    ALint buffer = 0;
    alGetSourcei(voice, AL_BUFFER, &buffer);
    if (buffer == 0) return;  // no clip, or one the device could not take: nothing to play
    // alSourcePlay carries on from where a paused source was; rewinding first makes Play start at
    // the beginning.
    alSourceRewind(voice);
    alSourcePlay(voice);
}

void OpenAlBackend::Pause(VoiceId voice) {
    if (Owns(voice) && State(voice) == AL_PLAYING) alSourcePause(voice);
}

void OpenAlBackend::Resume(VoiceId voice) {
    // On a source that is not paused, alSourcePlay would start the clip from the top, so the state
    // is checked.
    if (Owns(voice) && State(voice) == AL_PAUSED) alSourcePlay(voice);
}

void OpenAlBackend::Stop(VoiceId voice) {
    // Rewinding also stops the source and puts its position back to 0. It is then no longer
    // paused, so a later Resume has no effect.
    if (Owns(voice)) alSourceRewind(voice);
}

ALint OpenAlBackend::State(VoiceId voice) const {
    // Stays AL_STOPPED if the query fails and writes nothing.
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state;
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const { return Owns(voice) && State(voice) == AL_PLAYING; }

double OpenAlBackend::Time(VoiceId voice) const {
    if (!Owns(voice)) return 0;
    ALfloat seconds = 0;
    alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::SetTime(VoiceId voice, double seconds) {
    if (!Owns(voice)) return;
    const ALint state = State(voice);
    // OpenAL would hold an offset set on a stopped source for its next start, so only a playing or
    // paused one is moved. Negative times become 0.
    if (state == AL_PLAYING || state == AL_PAUSED) alSourcef(voice, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(seconds, 0.0)));
}

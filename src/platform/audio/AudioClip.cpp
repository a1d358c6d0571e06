/*
 * Turns float samples into the 16-bit PCM a clip hands out, and ties clips to scene fields. A clip
 * made in memory converts its samples in the constructor. One made from a file keeps only its
 * format and length until pcm() reads the file, checks it against those values and caches the
 * result. The field functions at the end go through AudioClipLoader by name, so loading a scene
 * needs no samples.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace {
// Clamping comes before the cast, because a float beyond the 16-bit range has no defined
// conversion. The cast drops the fraction: 0.5 gives 16383.5 and is stored as 16383, while -1
// gives -32767.
void ToPcm(const std::vector<float>& samples, std::vector<std::int16_t>& pcm) {
    pcm.resize(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::clamp(s, -1.f, 1.f) * 32767.f);
    });
}
}  // namespace

// frames_ divides by channels_, the corrected member and not the parameter, so a channel count of
// 0 is treated as mono. This relies on channels_ being declared before frames_. Seven stereo
// samples count as 3 frames.
AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int channels, int frequency)
    : name_(std::move(name)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 0),
      frames_(static_cast<int>(samples.size() / static_cast<size_t>(channels_))) {
    ToPcm(samples, pcm_);
}

AudioClip::AudioClip(std::string name, std::filesystem::path file, int channels, int frequency, int frames)
    : name_(std::move(name)),
      file_(std::move(file)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 0),
      frames_(frames > 0 ? frames : 0) {}

// pcm_ is mutable so this const getter can fill it on first call. Later calls return the same
// vector, without touching the file.
const std::vector<std::int16_t>& AudioClip::pcm() const {
    if (loaded()) return pcm_;
    std::string error;
    auto wav = WavFile::Load(file_, error);
    const size_t count = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
    // The format and length were already given out from the header, so a file that now differs is
    // refused. 100 stereo frames must yield exactly 200 samples.
    if (wav && wav->channels == channels_ && wav->sampleRate == frequency_ && wav->samples.size() == count) {
        ToPcm(wav->samples, pcm_);
    } else {
        Log::Error("sound '" + name_ + "' cannot be played: " +
                   (wav ? file_.string() + " changed since it was first read" : error));
        // The silence also makes loaded() true, so the file is not tried again and the error is
        // logged once per clip.
        pcm_.assign(count, 0);
    }
    return pcm_;
}

void FieldTraits<std::shared_ptr<AudioClip>>::Load(std::shared_ptr<AudioClip>& v, const json& j, LoadContext&) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) fieldjson::Fail("a sound name (\"sounds:NAME\" or a resource path) or null", j);
    std::string error;
    v = AudioClipLoader::Load(j.get<std::string>(), error);
    // v is already null when this throws; the previous clip is not kept.
    if (!v) throw FieldError(error);
}

void FieldTraits<std::shared_ptr<AudioClip>>::Save(const std::shared_ptr<AudioClip>& v, json& out) {
    out = v ? json(v->name()) : json(nullptr);
}

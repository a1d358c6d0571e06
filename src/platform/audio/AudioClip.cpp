#include "platform/audio/AudioClip.h"

#include <algorithm>

#include "platform/audio/AudioClipLoader.h"

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int channels, int frequency)
    : name_(std::move(name)),
      pcm_(samples.size()),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 0),
      frames_(static_cast<int>(samples.size() / static_cast<size_t>(channels_))) {
    std::transform(samples.begin(), samples.end(), pcm_.begin(), [](float s) {
        return static_cast<std::int16_t>(std::clamp(s, -1.f, 1.f) * 32767.f);
    });
}

void FieldTraits<std::shared_ptr<AudioClip>>::Load(std::shared_ptr<AudioClip>& v, const json& j, LoadContext&) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) fieldjson::Fail("a sound name (\"sounds:NAME\" or a resource path) or null", j);
    std::string error;
    v = AudioClipLoader::Load(j.get<std::string>(), error);
    if (!v) throw FieldError(error);
}

json FieldTraits<std::shared_ptr<AudioClip>>::Save(const std::shared_ptr<AudioClip>& v) {
    if (!v) return nullptr;
    return v->name();
}

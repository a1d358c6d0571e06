#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioClipLoader.h"

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(samples)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 0),
      frames_(static_cast<int>(data_.size() / static_cast<size_t>(channels_))) {}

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

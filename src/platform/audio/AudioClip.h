#pragma once
// A sound held in memory as 16-bit PCM, interleaved when stereo: the form
// the device takes it in, at half the memory of float samples.
// Clips are shared (std::shared_ptr) between the scene fields that name them;
// a field names a clip the way AudioClipLoader resolves it ("sounds:tractor_clip").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/schema/FieldTraits.h"

class AudioClip {
public:
    // `samples` are in [-1, 1] (beyond is clipped).
    AudioClip(std::string name, const std::vector<float>& samples, int channels, int frequency);

    // How scene files name this clip.
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int samples() const { return frames_; }
    // Seconds at pitch 1.
    double length() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }
    const std::vector<std::int16_t>& pcm() const { return pcm_; }

private:
    std::string name_;
    std::vector<std::int16_t> pcm_;
    int channels_;
    int frequency_;
    int frames_;
};

// A clip field: the clip's name as a string, or null for none.
template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
    static void Load(std::shared_ptr<AudioClip>& v, const json& j, LoadContext& ctx);
    static json Save(const std::shared_ptr<AudioClip>& v);
    static void Copy(std::shared_ptr<AudioClip>& d, const std::shared_ptr<AudioClip>& s, const CopyContext&) { d = s; }
};

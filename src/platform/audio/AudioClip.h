#pragma once
// A sound as 16-bit PCM, interleaved when stereo: the form the device takes
// it in. A clip of a sound file knows its format and length from the file's
// header and reads its samples when they are first asked for (most clips a
// scene names are never played in a given run).
// Clips are shared (std::shared_ptr) between the scene fields that name them;
// a field names a clip the way AudioClipLoader resolves it ("sounds:tractor_clip").
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/schema/FieldTraits.h"

class AudioClip {
public:
    // `samples` are in [-1, 1] (beyond is clipped).
    AudioClip(std::string name, const std::vector<float>& samples, int channels, int frequency);
    // A WAV file whose header gave these; read at the first pcm().
    AudioClip(std::string name, std::filesystem::path file, int channels, int frequency, int frames);

    // How scene files name this clip.
    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one sample per channel each).
    int samples() const { return frames_; }
    // Seconds at pitch 1.
    double length() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }
    // Reads a file clip's samples if not yet read; silence of the clip's length,
    // with the fault logged, when the file cannot be read any more.
    const std::vector<std::int16_t>& pcm() const;
    // Whether the samples are in memory.
    bool loaded() const { return file_.empty() || !pcm_.empty() || frames_ == 0; }

private:
    std::string name_;
    std::filesystem::path file_;  // empty for clips made in memory
    mutable std::vector<std::int16_t> pcm_;
    int channels_;
    int frequency_;
    int frames_;
};

// A clip field: the clip's name as a string, or null for none.
template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
    static void Load(std::shared_ptr<AudioClip>& v, const json& j, LoadContext& ctx);
    static void Save(const std::shared_ptr<AudioClip>& v, json& out);
    static void Copy(std::shared_ptr<AudioClip>& d, const std::shared_ptr<AudioClip>& s, const CopyContext&) { d = s; }
};

#pragma once
// Reads WAV sound files: 8- or 16-bit PCM, mono or stereo, into float
// samples in [-1, 1]. Faults come back as a message naming the file.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WavFile {
public:
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved when stereo

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }

    static std::optional<WavFile> Load(const std::filesystem::path& file, std::string& error);
    // The bytes of a whole file; `name` stands for it in messages.
    static std::optional<WavFile> Parse(std::string_view bytes, std::string_view name, std::string& error);
};

#pragma once
// Reads WAV sound files: 8- or 16-bit PCM, mono or stereo, into float
// samples in [-1, 1]. Faults come back as a message naming the file. A file
// read for its header only is checked whole (every fault a full read finds)
// but its samples are left undecoded.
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
    std::vector<float> samples;  // interleaved when stereo; empty when only the header was read
    std::size_t frames = 0;      // sample frames in the file

    std::size_t Frames() const { return frames; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }

    enum class Read { Samples, HeaderOnly };

    static std::optional<WavFile> Load(const std::filesystem::path& file, std::string& error, Read read = Read::Samples);
    // The bytes of a whole file; `name` stands for it in messages.
    static std::optional<WavFile> Parse(std::string_view bytes, std::string_view name, std::string& error,
                                        Read read = Read::Samples);

private:
    // `bytes` are the first of the file's `total`; `needMore` is set (and nothing
    // returned) when the answer lies past them.
    static std::optional<WavFile> Scan(std::string_view bytes, std::size_t total, std::string_view name,
                                       std::string& error, Read read, bool& needMore);
};

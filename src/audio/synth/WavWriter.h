#pragma once
// Writes mono 16-bit PCM WAV files, the format the game's clip loader reads.
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

class WavWriter {
public:
    // The whole file: RIFF header, fmt chunk, data chunk. Samples are clamped to [-1, 1].
    static std::string Encode(const std::vector<float>& samples, int sampleRate);
    // Writes through a temporary file so a failed build never leaves half a clip.
    // On failure returns false and sets `error` to a message naming the file.
    static bool Write(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
                      std::string& error);
};

}  // namespace synth

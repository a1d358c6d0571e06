/*
 * Packs samples into a WAV byte string in memory, then stores it by writing a temporary file and
 * renaming it over the target. Encode builds header and data through PutU16 and PutU32, and Write
 * calls it before touching the disk.
 */
#include "audio/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {

namespace {
// Low byte first, as RIFF requires, whatever the byte order of the machine.
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

std::string WavWriter::Encode(const std::vector<float>& samples, int sampleRate) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts everything after this field: the 44-byte header less its first 8 bytes, plus the
    // data.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, kChannels);
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * kChannels * kBits / 8);
    PutU16(out, kChannels * kBits / 8);
    PutU16(out, kBits);
    out += "data";
    PutU32(out, dataBytes);
    for (float s : samples) {
        // Full scale is 32768 steps each way, as readers divide by; +1.0 itself
        // has no code and takes the top one.
        double clamped = std::clamp(static_cast<double>(s), -1.0, 1.0);
        // 0.5 becomes 16384, -1.0 becomes -32768, and 1.0 rounds to 32768 and is cut to 32767.
        auto value = static_cast<std::int16_t>(std::clamp<long>(std::lround(clamped * 32768.0), -32768, 32767));
        PutU16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

bool WavWriter::Write(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
                      std::string& error) {
    std::string bytes = Encode(samples, sampleRate);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // This catches a failed open or write too, since the stream keeps its error state.
        if (!out.flush()) {
            error = file.string() + ": cannot write the sound file";
            return false;
        }
    }
    std::error_code ec;
    // The block above has closed the stream by now, which some platforms need before a rename.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        error = file.string() + ": cannot write the sound file";
        return false;
    }
    return true;
}

}  // namespace synth

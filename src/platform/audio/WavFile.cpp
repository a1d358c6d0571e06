/*
 * Reads WAV files by walking their chunks: fmt gives the sample layout, data gives the length and,
 * on request, the samples as floats; other chunks are skipped. Load and Parse both end in Scan,
 * which works on the start of a file plus its full length and sets needMore when that start is too
 * short. For header-only reads Load tries a small piece first and falls back to the whole file.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "platform/scene/Resources.h"

namespace {
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian: the bytes 44 AC (hex) give 0xAC44 = 44100. The casts to unsigned
// stop a byte of 0x80 or more from being sign-extended into the upper bits. Bounds are not checked
// here; callers test the size first.
std::uint32_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8;
}

std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

struct WavFormat {
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t bits = 0;
    std::uint32_t blockAlign = 0;
};

// Checks a fmt chunk's body; returns a complaint, or empty when it is usable.
std::string ReadFormat(std::string_view body, WavFormat& format) {
    if (body.size() < 16) {
        return "fmt chunk too short";
    }
    std::uint32_t tag = U16(body, 0);
    // The extensible header carries the real format in its sub-format GUID,
    // whose first two bytes are the plain format tag.
    if (tag == kFormatExtensible && body.size() >= 26) {
        tag = U16(body, 24);
    }
    if (tag != kFormatPcm) {
        return "unsupported encoding " + std::to_string(tag) + " (only PCM is read)";
    }
    format.channels = U16(body, 2);
    format.rate = U32(body, 4);
    format.blockAlign = U16(body, 12);
    format.bits = U16(body, 14);
    if (format.channels != 1 && format.channels != 2) {
        return std::to_string(format.channels) + " channels (only mono and stereo are read)";
    }
    if (format.bits != 8 && format.bits != 16) {
        return std::to_string(format.bits) + "-bit samples (only 8 and 16 are read)";
    }
    if (format.rate == 0 || format.rate > 384000) {
        return "implausible sample rate " + std::to_string(format.rate);
    }
    // Stereo 16-bit must give 2 * 16 / 8 = 4. As channels and bits are already limited, passing
    // this also proves that blockAlign is not zero, which the divisions in DecodeSamples and Scan
    // rely on.
    if (format.blockAlign != format.channels * format.bits / 8) {
        return "block size does not match channels and sample size";
    }
    return {};
}

std::vector<float> DecodeSamples(std::string_view data, const WavFormat& format) {
    std::size_t bytesPerSample = format.bits / 8;
    // Dividing first drops a trailing partial frame: 10 bytes at blockAlign 4 are 2 frames, or 4
    // stereo samples.
    std::size_t count = data.size() / format.blockAlign * format.channels;
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (bytesPerSample == 1) {
            // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about
            // 0.99.
            samples[i] = (static_cast<float>(static_cast<std::uint8_t>(data[i])) - 128.0f) / 128.0f;
        } else {
            auto value = static_cast<std::int16_t>(U16(data, 2 * i));
            samples[i] = static_cast<float>(value) / 32768.0f;
        }
    }
    return samples;
}
}  // namespace

std::optional<WavFile> WavFile::Load(const std::filesystem::path& file, std::string& error, Read read) {
    if (read == Read::HeaderOnly) {
        // The chunks before the samples lie in the first few kilobytes; the file's size bounds the rest.
        constexpr std::size_t kHead = 4096;
        std::error_code ec;
        const std::uintmax_t total = std::filesystem::file_size(file, ec);
        std::ifstream in(file, std::ios::binary);
        if (!ec && in) {
            std::string head(static_cast<std::size_t>(std::min<std::uintmax_t>(total, kHead)), '\0');
            in.read(head.data(), static_cast<std::streamsize>(head.size()));
            bool needMore = false;
            // A short read, like a failed size query, is not an error yet: control falls through
            // to the full read below.
            if (static_cast<std::size_t>(in.gcount()) == head.size()) {
                auto wav = Scan(head, static_cast<std::size_t>(total), file.string(), error, read, needMore);
                // A result and a format error are both final here; only a head that ended too
                // early goes on to the full read.
                if (!needMore) return wav;
            }
        }
    }
    auto bytes = Resources::ReadFile(file);
    if (!bytes) {
        error = file.string() + ": cannot read the sound file";
        return std::nullopt;
    }
    return Parse(*bytes, file.string(), error, read);
}

std::optional<WavFile> WavFile::Parse(std::string_view bytes, std::string_view name, std::string& error, Read read) {
    bool needMore = false;
    // The whole file is present, so `total` equals the size and Scan has no cause to set needMore.
    return Scan(bytes, bytes.size(), name, error, read, needMore);
}

std::optional<WavFile> WavFile::Scan(std::string_view bytes, std::size_t total, std::string_view name,
                                     std::string& error, Read read, bool& needMore) {
    auto fail = [&](const std::string& why) {
        error = std::string(name) + ": " + why;
        return std::nullopt;
    };
    // `bytes` may be only the start of the file (`total` bytes long); what lies past it is asked for.
    auto more = [&] {
        needMore = true;
        return std::nullopt;
    };
    if (total >= 12 && bytes.size() < 12) return more();
    if (total < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return fail("not a WAV file (no RIFF/WAVE header)");
    }
    std::optional<WavFormat> format;
    std::size_t at = 12;
    while (at + 8 <= total) {
        if (at + 8 > bytes.size()) return more();
        std::string_view id = bytes.substr(at, 4);
        std::size_t size = U32(bytes, at + 4);
        std::size_t body = at + 8;
        // Comparing by subtraction cannot overflow on a huge size field, and the loop condition
        // keeps body <= total. The limit is the file's length, not that of `bytes`, so a data
        // chunk that reaches past the head still passes.
        if (size > total - body) {
            return fail("chunk '" + std::string(id) + "' at byte " + std::to_string(at) + " runs past the end of the file");
        }
        if (id == "fmt ") {
            if (size > bytes.size() - body) return more();
            // A later fmt chunk replaces an earlier one, and the data chunk uses whichever came
            // last before it.
            format.emplace();
            std::string why = ReadFormat(bytes.substr(body, size), *format);
            if (!why.empty()) {
                return fail(why);
            }
        } else if (id == "data") {
            if (!format) {
                return fail("data chunk before the fmt chunk");
            }
            WavFile wav;
            wav.sampleRate = static_cast<int>(format->rate);
            wav.channels = static_cast<int>(format->channels);
            // Worked out from the size field alone, so a header-only read needs no sample bytes:
            // 1000 bytes at blockAlign 4 are 250 frames.
            wav.frames = size / format->blockAlign;
            if (read == Read::Samples) {
                if (size > bytes.size() - body) return more();
                wav.samples = DecodeSamples(bytes.substr(body, size), *format);
            }
            return wav;
        }
        // A body at 44 with size 5 ends at 49, so the next chunk starts at 50. Without the extra
        // byte every later chunk id would be read one byte early.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return fail(format ? "no data chunk" : "no fmt chunk");
}

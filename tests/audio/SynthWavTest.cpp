// The WAV files the synthesiser writes and the reader the clip loader uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "SynthTestFiles.h"
#include "audio/synth/WavWriter.h"
#include "platform/audio/WavFile.h"

using namespace synth;

namespace {
// Tests the WAV writer and reader through files on disk and through byte strings laid out by hand.
// U16 and U32 pick little-endian fields out of encoded output, while Put16 and Put32 feed Fmt,
// Chunk and Riff, which build inputs field by field, malformed ones included. Tests that go
// through the disk write under a per-process path and remove the file afterwards. Failures are
// checked by the text the reader leaves in its error string.
std::uint32_t U16(const std::string& b, std::size_t at) {
    // The casts to uint8_t matter where char is signed: 44100 is stored as 44 AC, and AC would
    // otherwise widen to a negative number and set all the upper bits.
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8;
}
std::uint32_t U32(const std::string& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

void Put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    // The low half goes out first, so U32 reads back what Put32 wrote.
    Put16(out, v >> 16);
}

// A hand-made file: RIFF header, then the chunks given.
std::string Riff(const std::string& chunks) {
    std::string out = "RIFF";
    // The RIFF size leaves out the tag and the size field itself: 4 for "WAVE" plus the chunks,
    // which is the file length minus 8.
    Put32(out, static_cast<std::uint32_t>(4 + chunks.size()));
    return out + "WAVE" + chunks;
}
std::string Chunk(const std::string& id, const std::string& body) {
    std::string out = id;
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    // Chunks start on even offsets. The pad byte is not counted in the size field: "abc" declares
    // 3 bytes but takes up 4.
    if (body.size() % 2) out.push_back('\0');
    return out;
}
std::string Fmt(std::uint32_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits) {
    std::string body;
    Put16(body, tag);
    Put16(body, channels);
    Put32(body, rate);
    // Bytes per second, then bytes per frame: 8-bit stereo at 8000 Hz gives 16000 and 2.
    Put32(body, rate * channels * bits / 8);
    Put16(body, channels * bits / 8);
    Put16(body, bits);
    return Chunk("fmt ", body);
}
}  // namespace

TEST(SynthWav, HeaderDescribesMono16BitPcm) {
    std::vector<float> samples(1001, 0.25f);
    std::string bytes = WavWriter::Encode(samples, 22050);
    // 12 bytes of RIFF header, 24 of fmt chunk and 8 of data chunk header make 44. With 1001
    // samples of 2 bytes the file is 2046 bytes long, and the data needs no pad byte.
    ASSERT_EQ(bytes.size(), 44u + 2 * samples.size());
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(bytes, 16), 16u);     // fmt body size
    EXPECT_EQ(U16(bytes, 20), 1u);      // PCM
    EXPECT_EQ(U16(bytes, 22), 1u);      // mono
    EXPECT_EQ(U32(bytes, 24), 22050u);  // sample rate
    EXPECT_EQ(U32(bytes, 28), 44100u);  // bytes per second
    EXPECT_EQ(U16(bytes, 32), 2u);      // block align
    EXPECT_EQ(U16(bytes, 34), 16u);     // bits
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(U32(bytes, 40), 2 * samples.size());
}

TEST(SynthWav, RoundTripThroughTheReader) {
    std::vector<float> samples;
    // 200 samples from -1.00 to 0.99, so the three pushed after them sit at indices 200 to 202.
    for (int i = -100; i < 100; ++i) samples.push_back(static_cast<float>(i) / 100.0f);
    samples.push_back(1.0f);   // one step short of 2^15: the top code
    samples.push_back(1.7f);   // clamped to full scale
    samples.push_back(-3.0f);
    auto file = synth_files::TempPath("roundtrip.wav");
    std::string error;
    ASSERT_TRUE(WavWriter::Write(file, samples, 44100, error)) << error;
    auto wav = WavFile::Load(file, error);
    // Removed before the result is asserted, so a failed load leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->sampleRate, 44100);
    EXPECT_EQ(wav->channels, 1);
    ASSERT_EQ(wav->Frames(), samples.size());
    // The last three samples are left out because clipping moves them further than half a step:
    // 1.0 comes back as 32767/32768, a whole step low.
    for (std::size_t i = 0; i + 3 < samples.size(); ++i) {
        EXPECT_NEAR(wav->samples[i], samples[i], 0.5 / 32768 + 1e-7) << "sample " << i;  // half a step
    }
    EXPECT_FLOAT_EQ(wav->samples[200], 32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ(wav->samples[201], 32767.0f / 32768.0f);
    EXPECT_FLOAT_EQ(wav->samples[202], -1.0f);
}

TEST(SynthWav, ReadsEightBitStereoAndSkipsOtherChunks) {
    // An odd-sized LIST chunk before the data must be skipped with its pad byte.
    std::string data = {static_cast<char>(128), static_cast<char>(255), static_cast<char>(0), static_cast<char>(192)};
    std::string bytes = Riff(Fmt(1, 2, 8000, 8) + Chunk("LIST", "abc") + Chunk("data", data));
    std::string error;
    auto wav = WavFile::Parse(bytes, "stereo.wav", error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->sampleRate, 8000);
    EXPECT_EQ(wav->Frames(), 2u);
    EXPECT_DOUBLE_EQ(wav->Seconds(), 2.0 / 8000);
    ASSERT_EQ(wav->samples.size(), 4u);
    // Eight-bit WAV samples are unsigned with silence at 128, so a byte b decodes to (b - 128) /
    // 128: 255 gives 127/128, 0 gives -1 and 192 gives 0.5.
    EXPECT_FLOAT_EQ(wav->samples[0], 0.0f);
    EXPECT_FLOAT_EQ(wav->samples[1], 127.0f / 128.0f);
    EXPECT_FLOAT_EQ(wav->samples[2], -1.0f);
    EXPECT_FLOAT_EQ(wav->samples[3], 0.5f);

    // The header alone gives the same format and length, also when the chunks
    // before the samples reach past the first few kilobytes the header read starts with.
    const auto file = synth_files::TempPath("stereo.wav");
    for (const std::string& before : {std::string("abc"), std::string(9000, 'x')}) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // Load opens the file.
        std::ofstream(file, std::ios::binary) << Riff(Chunk("LIST", before) + Fmt(1, 2, 8000, 8) + Chunk("data", data));
        auto header = WavFile::Load(file, error, WavFile::Read::HeaderOnly);
        ASSERT_TRUE(header) << error;
        EXPECT_EQ(header->channels, 2);
        EXPECT_EQ(header->sampleRate, 8000);
        // The length has to come from the data chunk's declared size: 4 bytes at 2 per frame are 2
        // frames, though no sample is decoded.
        EXPECT_EQ(header->Frames(), 2u);
        EXPECT_TRUE(header->samples.empty()) << "no samples decoded";
    }
    std::filesystem::remove(file);
}

TEST(SynthWav, FaultsNameTheFileAndTheReason) {
    std::string pcm16 = Fmt(1, 1, 44100, 16);
    std::string fourSamples(8, '\0');
    struct Case {
        std::string bytes;
        std::string reason;
    };
    std::string truncated = Riff(pcm16 + Chunk("data", fourSamples));
    // The data chunk still declares 8 bytes but 5 are left.
    truncated.resize(truncated.size() - 3);
    // Each reason is a fragment looked for anywhere in the message. A file with neither fmt nor
    // data must report the missing fmt chunk.
    const Case cases[] = {
        {"not a wav at all", "no RIFF/WAVE header"},
        {Riff(Chunk("data", fourSamples)), "data chunk before the fmt chunk"},
        {Riff(pcm16), "no data chunk"},
        {Riff(Chunk("LIST", "x")), "no fmt chunk"},
        {truncated, "runs past the end of the file"},
        {Riff(Fmt(1, 1, 44100, 24) + Chunk("data", fourSamples)), "24-bit samples"},
        {Riff(Fmt(1, 6, 44100, 16) + Chunk("data", fourSamples)), "6 channels"},
        {Riff(Fmt(3, 1, 44100, 32) + Chunk("data", fourSamples)), "unsupported encoding 3"},
        {Riff(Chunk("fmt ", "short") + Chunk("data", fourSamples)), "fmt chunk too short"},
    };
    const auto file = synth_files::TempPath("clip.wav");
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WavFile::Parse(c.bytes, "clip.wav", error)) << c.reason;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind("clip.wav: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Reading the header only finds the same fault.
        std::ofstream(file, std::ios::binary) << c.bytes;
        std::string headerError;
        EXPECT_FALSE(WavFile::Load(file, headerError, WavFile::Read::HeaderOnly)) << c.reason;
        // The two messages may differ only in the name in front: "clip.wav" is cut off and the
        // full path put in its place.
        EXPECT_EQ(headerError, file.string() + error.substr(std::string("clip.wav").size()));
    }
    std::filesystem::remove(file);
    std::string error;
    EXPECT_FALSE(WavFile::Load("/nonexistent/engine.wav", error));
    EXPECT_EQ(error, "/nonexistent/engine.wav: cannot read the sound file");
}

// Rendering: each generator sounds at the asked pitch and time, filters
// shape the frequency content, output is reproducible, never clips, and loops are
// seamless.
#include <gtest/gtest.h>

#include <cmath>

#include "SynthSignal.h"
#include "audio/synth/Envelope.h"
#include "audio/synth/MasterBus.h"
#include "audio/synth/RecipeReader.h"
#include "audio/synth/Synthesizer.h"
#include "audio/synth/WavWriter.h"

using namespace synth;

namespace {
using synth_signal::Analyse;
using synth_signal::Rms;

ClipRecipe Recipe(const std::string& clipBody, int rate = 44100) {
    std::string text = R"({"sampleRate": )" + std::to_string(rate) + R"(, "clips": {"test": )" + clipBody + "}}";
    return RecipeReader::Parse(text, "test.json").at(0);
}

std::vector<float> Render(const std::string& clipBody, int rate = 44100) {
    return Synthesizer::Render(Recipe(clipBody, rate));
}

std::vector<float> SliceSeconds(const std::vector<float>& s, double from, double to, int rate = 44100) {
    auto a = static_cast<std::size_t>(from * rate), b = std::min(s.size(), static_cast<std::size_t>(to * rate));
    return {s.begin() + static_cast<std::ptrdiff_t>(a), s.begin() + static_cast<std::ptrdiff_t>(b)};
}

int ZeroCrossings(const std::vector<float>& s) {
    int count = 0;
    for (std::size_t i = 1; i < s.size(); ++i) count += (s[i - 1] < 0) != (s[i] < 0);
    return count;
}

// Power near `hz` relative to the strongest bin.
double RelativePower(const std::vector<float>& s, double hz, int rate = 44100, std::size_t n = 8192) {
    std::vector<double> power = synth_signal::PowerByBin(s, n);
    double best = *std::max_element(power.begin(), power.end());
    auto bin = static_cast<std::size_t>(std::lround(hz * n / rate));
    return std::max({power[bin - 1], power[bin], power[bin + 1]}) / best;
}
}  // namespace

TEST(SynthRender, ToneEnergyIsAtTheAskedFrequency) {
    struct Case {
        const char* wave;
        double freq;
        int rate;
    };
    const Case cases[] = {{"sine", 440, 44100}, {"sine", 1000, 22050}, {"triangle", 300, 44100},
                          {"square", 200, 44100}, {"saw", 150, 22050}, {"sine", 5000, 44100}};
    for (const Case& c : cases) {
        std::string recipe = R"({"layers": [{"type": "tone", "wave": ")" + std::string(c.wave) +
                             R"(", "freq": )" + std::to_string(c.freq) + R"(, "duration": 1}]})";
        std::vector<float> s = Render(recipe, c.rate);
        SCOPED_TRACE(std::string(c.wave) + " " + std::to_string(c.freq));
        EXPECT_NEAR(s.size(), 1.01 * c.rate, 1);  // duration plus the default release
        EXPECT_NEAR(Analyse(s, c.rate, 8192).peak, c.freq, 1.5 * c.rate / 8192.0);
        EXPECT_NEAR(ZeroCrossings(SliceSeconds(s, 0.1, 0.9, c.rate)), 2 * c.freq * 0.8, 3);
    }
}

TEST(SynthRender, SweepsPassTheirMidpointHalfwayThrough) {
    // Zero crossings over 0.1 s around the middle of a 2 s sweep count its frequency there.
    const std::pair<const char*, double> cases[] = {{"linear", 500}, {"exp", 400}};
    for (auto [curve, middle] : cases) {
        std::vector<float> s = Render(R"({"layers": [{"type": "tone", "duration": 2,
            "freq": {"from": 200, "to": 800, "curve": ")" + std::string(curve) + R"("}}]})");
        EXPECT_NEAR(ZeroCrossings(SliceSeconds(s, 0.95, 1.05)), 2 * middle * 0.1, 4) << curve;
        EXPECT_LT(ZeroCrossings(SliceSeconds(s, 0.0, 0.1)), ZeroCrossings(SliceSeconds(s, 1.85, 1.95)) / 3) << curve;
    }
}

TEST(SynthRender, ChordSoundsEveryNoteAndNothingBetween) {
    std::vector<float> s = Render(R"({"layers": [{"type": "chord", "freqs": [300, 500, "A5"], "duration": 1}]})");
    for (double hz : {300.0, 500.0, 880.0}) EXPECT_GT(RelativePower(s, hz), 0.5) << hz;
    for (double hz : {400.0, 700.0}) EXPECT_LT(RelativePower(s, hz), 1e-3) << hz;
}

TEST(SynthRender, FiltersShapeNoise) {
    struct Case {
        const char* filter;
        double minCentroid, maxCentroid;
    };
    const Case cases[] = {{R"({"type": "lowpass", "freq": 300})", 0, 700},
                          {R"({"type": "highpass", "freq": 8000})", 9000, 22050},
                          {R"({"type": "bandpass", "freq": 2000, "q": 8})", 1700, 3500}};
    std::vector<float> white = Render(R"({"layers": [{"type": "noise", "duration": 1}]})");
    EXPECT_NEAR(Analyse(white, 44100).centroid, 11025, 800);
    for (const Case& c : cases) {
        std::vector<float> s =
            Render(R"({"layers": [{"type": "noise", "duration": 1, "filter": )" + std::string(c.filter) + "}]}");
        double centroid = Analyse(s, 44100).centroid;
        EXPECT_GT(centroid, c.minCentroid) << c.filter;
        EXPECT_LT(centroid, c.maxCentroid) << c.filter;
    }
    // A swept filter moves the energy: bright at the start, dark at the end.
    std::vector<float> swept = Render(R"({"layers": [{"type": "noise", "duration": 2,
        "filter": {"type": "lowpass", "freq": {"from": 8000, "to": 200, "curve": "exp"}}}]})");
    EXPECT_GT(Analyse(SliceSeconds(swept, 0, 0.3), 44100).centroid, 4 * Analyse(SliceSeconds(swept, 1.7, 2), 44100).centroid);
}

TEST(SynthRender, EnvelopeFollowsAttackDecaySustainRelease) {
    EnvelopeSettings settings{0.1, 0.2, 0.5, 0.3};
    Envelope envelope(settings, 1.0);
    const std::pair<double, double> points[] = {{-0.01, 0}, {0, 0}, {0.05, 0.5}, {0.1, 1}, {0.3, 0.5},
                                                {0.9, 0.5}, {1.0, 0.5}, {1.3, 0}, {2.0, 0}};
    for (auto [t, level] : points) EXPECT_NEAR(envelope.At(t), level, 1e-9) << "t = " << t;
    EXPECT_DOUBLE_EQ(envelope.Length(), 1.3);
    // Decay and release fall faster than a straight line at first, and stay between their ends.
    EXPECT_LT(envelope.At(0.15), 0.875);
    EXPECT_GT(envelope.At(0.15), 0.5);
    EXPECT_LT(envelope.At(1.1), 0.5 * 2 / 3);
    EXPECT_GT(envelope.At(1.1), 0.0);
    // A note let go during its attack releases from where it got to.
    Envelope shortNote(settings, 0.05);
    EXPECT_NEAR(shortNote.At(0.05), 0.5, 1e-9);
    EXPECT_LT(shortNote.At(0.2), 0.5);

    std::vector<float> s = Render(R"({"layers": [{"type": "tone", "freq": 1000, "duration": 1,
        "envelope": {"attack": 0.2, "release": 0.5}}]})");
    EXPECT_LT(Rms(SliceSeconds(s, 0, 0.02)), 0.2 * Rms(SliceSeconds(s, 0.4, 0.6)));
    EXPECT_LT(Rms(SliceSeconds(s, 1.3, 1.5)), 0.2 * Rms(SliceSeconds(s, 0.4, 0.6)));
}

TEST(SynthRender, MelodyPlaysNotesOnTheBeat) {
    // 120 bpm: A4 for half of beat 1, beat 2 silent, E5 on beat 3.
    std::vector<float> s = Render(R"({"layers": [{"type": "melody", "tempo": 120, "gate": 0.5,
        "instrument": {"envelope": {"attack": 0.005, "release": 0.01}},
        "notes": [["A4", 1], ["rest", 1], ["E5", 1]]}]})");
    EXPECT_NEAR(s.size(), 1.5 * 44100, 2);  // the last beat is part of the melody
    EXPECT_NEAR(Analyse(SliceSeconds(s, 0.0, 0.25), 44100, 8192).peak, 440, 8);
    EXPECT_LT(Rms(SliceSeconds(s, 0.3, 0.95)), 1e-4);
    EXPECT_NEAR(Analyse(SliceSeconds(s, 1.0, 1.25), 44100, 8192).peak, 659.3, 8);
}

TEST(SynthRender, TremoloModulatesTheLevel) {
    // At 4 Hz with full depth the level is 0 at 0.125 s, 0.375 s, ... and full at 0.25 s.
    std::vector<float> s = Render(R"({"layers": [{"type": "tone", "freq": 2000, "duration": 1,
        "tremolo": {"rate": 4, "depth": 1}}]})");
    EXPECT_LT(Rms(SliceSeconds(s, 0.37, 0.38)), 0.1 * Rms(SliceSeconds(s, 0.495, 0.505)));
}

TEST(SynthRender, OutputIsReproducibleAndSeeded) {
    const std::string noise = R"({"layers": [{"type": "noise", "duration": 0.2}, {"type": "noise", "duration": 0.2}]})";
    std::vector<float> a = Render(noise);
    EXPECT_EQ(WavWriter::Encode(a, 44100), WavWriter::Encode(Render(noise), 44100));
    std::vector<float> reseeded = Render(R"({"seed": 7, )" + noise.substr(1));
    EXPECT_NE(a, reseeded);
    // The two layers are independent noise, not one noise twice as loud.
    ClipRecipe clip = Recipe(noise);
    EXPECT_NE(clip.layers[0].seed, clip.layers[1].seed);
}

TEST(SynthRender, NothingClips) {
    std::vector<float> loud = Render(R"({"gain": 50, "layers": [{"type": "chord", "wave": "square",
        "freqs": [100, 150, 225], "duration": 0.5}, {"type": "noise", "duration": 0.5}]})");
    EXPECT_LT(synth_signal::Peak(loud), 1.0);
    EXPECT_GT(synth_signal::Peak(loud), 0.95);

    std::vector<float> normalized = Render(R"({"normalize": 0.5, "layers": [{"type": "tone", "freq": 100,
        "duration": 0.5, "gain": 7}]})");
    EXPECT_NEAR(synth_signal::Peak(normalized), 0.5, 1e-6);

    double previous = 0;
    for (double x = 0; x < 100; x += 0.01) {
        double y = MasterBus::Limit(x);
        EXPECT_GE(y, previous);
        EXPECT_LT(y, 1.0);
        EXPECT_DOUBLE_EQ(MasterBus::Limit(-x), -y);
        if (x <= 0.9) {
            EXPECT_DOUBLE_EQ(y, x);
        }
        previous = y;
    }
}

TEST(SynthRender, OneShotLengthAndEnds) {
    // Without a duration the clip ends where the last release does.
    std::vector<float> s = Render(R"({"layers": [{"type": "tone", "freq": 300, "start": 0.2, "duration": 0.3,
        "envelope": {"release": 0.1}}]})");
    EXPECT_NEAR(s.size(), 0.6 * 44100, 2);
    EXPECT_LT(Rms(SliceSeconds(s, 0, 0.19)), 1e-6);
    // A duration cuts the sound short with a fade rather than a click.
    std::vector<float> cut = Render(R"({"duration": 0.25, "layers": [{"type": "tone", "wave": "square", "freq": 300,
        "duration": 1}]})");
    EXPECT_NEAR(cut.size(), 0.25 * 44100, 1);
    EXPECT_EQ(cut.back(), 0.0f);
    EXPECT_LT(std::abs(cut[cut.size() - 20]), 0.1f);
}

TEST(SynthRender, LoopsJoinSeamlessly) {
    // Nothing here fits the loop by itself: 441.3 Hz is not a whole number of
    // cycles in 0.5 s, the noise is random, the tremolo is off-grid, and the
    // last note rings past the end.
    const std::string mixed = R"({"loop": true, "duration": 0.5, "layers": [
        {"type": "tone", "wave": "triangle", "freq": 441.3, "gain": 0.5, "tremolo": {"rate": 4.7, "depth": 0.5}},
        {"type": "noise", "gain": 0.5, "filter": {"type": "lowpass", "freq": 200}},
        {"type": "melody", "tempo": 240, "start": 0.25, "notes": [["C5", 0.5], ["G5", 0.5]],
         "instrument": {"wave": "triangle", "envelope": {"release": 0.2}}}]})";
    const std::string noise = R"({"loop": true, "duration": 0.5, "layers": [
        {"type": "noise", "filter": {"type": "lowpass", "freq": 200}}]})";
    const std::string sine = R"({"loop": true, "duration": 0.5, "layers": [{"type": "tone", "freq": 441.3}]})";
    for (const std::string& recipe : {mixed, noise, sine}) {
        std::vector<float> s = Render(recipe);
        ASSERT_EQ(s.size(), 22050u);
        EXPECT_LE(synth_signal::SeamStep(s), synth_signal::StepPercentile(s, 0.99)) << recipe;
    }
    // The G5 that starts where the loop ends wraps round into its start.
    EXPECT_GT(RelativePower(SliceSeconds(Render(mixed), 0, 0.1), 784, 44100, 4096), 0.1);
    // A lasting tone is tuned to whole cycles per loop (441.3 Hz to 442 Hz), so
    // the cross-fade into the start blends two copies in phase and the level
    // holds; out of phase it would dip to under half.
    std::vector<float> s = Render(sine);
    EXPECT_GT(synth_signal::Peak(SliceSeconds(s, 0, 0.03)), 0.99 * synth_signal::Peak(SliceSeconds(s, 0.1, 0.4)));
}

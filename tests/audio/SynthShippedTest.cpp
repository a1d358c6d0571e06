// The game's own sound recipes: every clip of the catalogue is made, is a
// well-formed WAV, and sounds like what it is named after, as far as a
// frequency analysis can tell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include <sys/wait.h>

#include "SynthSignal.h"
#include "SynthTestFiles.h"
#include "platform/audio/WavFile.h"

namespace {
using synth_signal::Analyse;
using synth_signal::Rms;
using synth_signal::SoundProfile;
using synth_files::ReadBytes;

const std::filesystem::path kRecipes = std::filesystem::path(HAYRIDE_ASSET_DIR) / "sounds" / "recipes";

// Every clip of the catalogue (the character voices are a list, one file per
// entry), plus the launch splash's own jingle.
const char* const kClips[] = {
    "splash_music", "menu_music", "newCharacter_clip_0", "newQuestNotification_clip", "doYouLike_clip",
    "questMap_clip", "questClick_clip", "ambiente_clip", "fireworks_clip", "chekpoint_clip", "victory_clip",
    "victory_music", "defeat_clip", "defeat_music", "tractor_clip", "aceleron_clip", "freno_clip", "crash_clip",
    "loadDrop_clip", "pocoTiempo_clip", "finTiempo_clip", "tapCarga_clip", "sueltaCarga_clip",
    "checkpointCampanita_clip", "choque_clip", "corazon_clip", "arranqueTranctor_clip", "muestraPista_clip",
    "levelmusic_music", "boton_clip", "splash_jingle"};

// Clips named here must join end to start, while the others must begin and end near silence. A new
// looping clip has to be added here as well as to kClips, or it is tested as a one-shot.
const char* const kLoops[] = {"tractor_clip", "ambiente_clip", "menu_music", "levelmusic_music",
                              "splash_music", "victory_music", "defeat_music"};

// Runs the tool on the game's recipes and returns its exit code, or -1 if it did not exit
// normally, for instance when a signal ended it. Only standard output is thrown away, so recipe
// faults still appear in the test log.
int Synth(const std::filesystem::path& out) {
    std::string command = std::string(HAYRIDE_TOOLS_EXE) + " synth " + kRecipes.string() + " " + out.string() + " >/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Times are in seconds. Both ends are clamped to the clip, so a range that runs past the end comes
// back shorter or empty. The caller must keep from no later than to.
std::vector<float> Slice(const WavFile& wav, double from, double to) {
    auto a = std::min(wav.samples.size(), static_cast<std::size_t>(from * wav.sampleRate));
    auto b = std::min(wav.samples.size(), static_cast<std::size_t>(to * wav.sampleRate));
    return {wav.samples.begin() + static_cast<std::ptrdiff_t>(a), wav.samples.begin() + static_cast<std::ptrdiff_t>(b)};
}

// Loudest and quietest 25 ms stretch: the engine's chug is a deep, regular swell.
double SwellRatio(const WavFile& wav) {
    // The quietest level starts far above any real one, so the first stretch replaces it.
    double loudest = 0, quietest = 1e9;
    // Only whole stretches count. A clip shorter than 25 ms has none, and the ratio then comes out
    // as 0, which fails a check for a swell.
    for (double t = 0; t + 0.025 <= wav.Seconds(); t += 0.025) {
        double rms = Rms(Slice(wav, t, t + 0.025));
        loudest = std::max(loudest, rms);
        quietest = std::min(quietest, rms);
    }
    // The floor avoids a division by zero when a stretch is fully silent.
    return loudest / std::max(quietest, 1e-9);
}

// The recipes are rendered once for the whole suite, and the tests share the result through static
// members. They only read it, so they can run in any order.
class SynthShipped : public testing::Test {
protected:
    static void SetUpTestSuite() {
        out_ = synth_files::TempPath("shipped");
        // Files from an earlier run must go first, or an old WAV could pass for a clip the tool no
        // longer makes.
        std::filesystem::remove_all(out_);
        // The exit code is kept rather than checked here. Each test asserts it first, so a failed
        // run is reported as such and not as a row of missing clips.
        status_ = Synth(out_);
        for (const char* name : kClips) {
            std::string error;
            // A file that cannot be loaded is left out of the map, and its error text is dropped.
            // Tests find out by looking up the name.
            if (auto wav = WavFile::Load(out_ / (std::string(name) + ".wav"), error)) {
                clips_.emplace(name, std::move(*wav));
            }
        }
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(out_); }

    // Throws if the clip was not loaded, so check clips_.contains first where a clear failure
    // message matters.
    static const WavFile& Clip(const std::string& name) { return clips_.at(name); }

    static inline std::filesystem::path out_;
    static inline int status_ = -1;
    static inline std::map<std::string, WavFile> clips_;
};
}  // namespace

TEST_F(SynthShipped, EveryCatalogueClipIsAWellFormedWav) {
    ASSERT_EQ(status_, 0);
    for (const char* name : kClips) {
        SCOPED_TRACE(name);
        // Stops at the first clip that is missing, since Clip would throw on it.
        ASSERT_TRUE(clips_.contains(name));
        const WavFile& wav = Clip(name);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_TRUE(wav.sampleRate == 44100 || wav.sampleRate == 22050);
        EXPECT_GT(wav.Seconds(), 0.01);
        EXPECT_LT(wav.Seconds(), 20.0);
        double peak = synth_signal::Peak(wav.samples);
        EXPECT_LE(peak, 1.0);
        EXPECT_GT(peak, 0.3);  // audible, not a silent stand-in
    }
}

TEST_F(SynthShipped, LoopsJoinAndOneShotsStartAndEndInSilence) {
    ASSERT_EQ(status_, 0);
    // This walks the clips that were loaded, not the catalogue, so a missing clip goes unnoticed
    // here. EveryCatalogueClipIsAWellFormedWav catches that.
    for (const auto& [name, wav] : clips_) {
        SCOPED_TRACE(name);
        // The name is a std::string, so each comparison with a list entry is by text and not by
        // pointer.
        bool loop = std::find(std::begin(kLoops), std::end(kLoops), name) != std::end(kLoops);
        if (loop) {
            // The step at the join is measured against the clip's own steps and not a fixed limit,
            // because a loud or bright sound moves further between samples anyway.
            EXPECT_LE(synth_signal::SeamStep(wav.samples), synth_signal::StepPercentile(wav.samples, 0.99));
            EXPECT_GT(wav.Seconds(), 0.5);
        } else {
            // A one-shot that began or ended away from zero would click. One percent of full scale
            // is allowed.
            EXPECT_LT(std::abs(wav.samples.front()), 0.01);
            EXPECT_LT(std::abs(wav.samples.back()), 0.01);
        }
    }
}

TEST_F(SynthShipped, ClipsSoundLikeTheirNames) {
    ASSERT_EQ(status_, 0);
    // The text in what completes the sentence "clip should be ..." in the failure message. The
    // test function gets the samples as well as the profile, since the profile covers the whole
    // clip and cannot show change over time.
    struct Expectation {
        const char* clip;
        const char* what;
        std::function<bool(const WavFile&, const SoundProfile&)> holds;
    };
    // A clip may have several rows, each checking one trait, so a failure says which trait was
    // lost. The limits are loose on purpose: they describe a kind of sound and leave room to
    // retune a recipe.
    const Expectation expectations[] = {
        {"tractor_clip", "a low rumble, under 300 Hz", [](auto&, auto& s) { return s.below300 > 0.85 && s.centroid < 200; }},
        {"tractor_clip", "that chugs", [](auto& w, auto&) { return SwellRatio(w) > 2.0; }},
        {"arranqueTranctor_clip", "a low engine sound", [](auto&, auto& s) { return s.below300 > 0.7; }},
        {"aceleron_clip", "a low engine sound", [](auto&, auto& s) { return s.below300 > 0.6; }},
        {"aceleron_clip", "whose pitch climbs",
         [](auto& w, auto&) { return Analyse(Slice(w, 0.6, 0.75), w.sampleRate).centroid >
                                     1.5 * Analyse(Slice(w, 0.0, 0.15), w.sampleRate).centroid; }},
        {"freno_clip", "a high squeal", [](auto&, auto& s) { return s.above2000 > 0.8; }},
        {"crash_clip", "a broadband crash", [](auto&, auto& s) { return s.below300 > 0.3 && s.above2000 > 0.05; }},
        {"crash_clip", "loudest at the impact",
         [](auto& w, auto&) { return Rms(Slice(w, 0, 0.1)) > 5 * Rms(Slice(w, w.Seconds() - 0.2, w.Seconds())); }},
        {"loadDrop_clip", "a short, dull thud", [](auto& w, auto& s) { return s.below300 > 0.9 && w.Seconds() < 0.4; }},
        {"choque_clip", "a short knock", [](auto& w, auto& s) { return s.centroid < 1500 && w.Seconds() < 0.3; }},
        {"boton_clip", "a short, bright click", [](auto& w, auto& s) { return s.centroid > 1000 && w.Seconds() < 0.1; }},
        {"tapCarga_clip", "a short blip", [](auto& w, auto& s) { return s.peak > 400 && w.Seconds() < 0.3; }},
        {"sueltaCarga_clip", "a short blip", [](auto& w, auto& s) { return s.peak > 300 && w.Seconds() < 0.3; }},
        {"checkpointCampanita_clip", "a high bell", [](auto&, auto& s) { return s.peak > 1000 && s.below300 < 0.01; }},
        {"checkpointCampanita_clip", "that rings on",
         [](auto& w, auto&) { double late = Rms(Slice(w, 0.8, 1.0));
                              // The tail must still be heard at 0.8 s but have fallen below half
                              // the level of the strike, which rules out both a dead stop and a
                              // steady tone.
                              return late > 0.01 && late < 0.5 * Rms(Slice(w, 0, 0.2)); }},
        {"fireworks_clip", "a whistle, a bang and crackle", [](auto& w, auto& s) {
             // High and low content are both required, so neither the whistle and crackle nor the
             // bang can go missing alone.
             return s.above2000 > 0.2 && s.below300 > 0.1 && w.Seconds() > 1.5; }},
        {"corazon_clip", "a bright pop", [](auto& w, auto& s) { return s.centroid > 700 && w.Seconds() < 1.0; }},
        {"pocoTiempo_clip", "beeps", [](auto&, auto& s) { return s.peak > 600 && s.below300 < 0.05; }},
        {"finTiempo_clip", "a buzzer", [](auto& w, auto& s) { return s.peak < 400 && w.Seconds() > 0.5; }},
        {"ambiente_clip", "a long, soft outdoor loop", [](auto& w, auto&) { return w.Seconds() >= 4.0; }},
    };
    for (const Expectation& e : expectations) {
        ASSERT_TRUE(clips_.contains(e.clip)) << e.clip;
        const WavFile& wav = Clip(e.clip);
        SoundProfile profile = Analyse(wav.samples, wav.sampleRate);
        // The measured values are printed so that a failed row shows how far the sound is from its
        // limit.
        EXPECT_TRUE(e.holds(wav, profile)) << e.clip << " should be " << e.what << " (centroid " << profile.centroid
                                            << " Hz, peak " << profile.peak << " Hz, under 300 Hz "
                                            << profile.below300 << ", over 2 kHz " << profile.above2000 << ")";
    }
    // Background music has to last at least 4 s before it repeats.
    for (const char* music : {"menu_music", "levelmusic_music", "splash_music", "victory_music", "defeat_music"}) {
        EXPECT_GE(Clip(music).Seconds(), 4.0) << music;
    }
}

TEST_F(SynthShipped, BuildsAreReproducible) {
    ASSERT_EQ(status_, 0);
    // The second run gets its own folder, so the first one's files stay in place for the
    // comparison.
    auto again = synth_files::TempPath("shipped_again");
    std::filesystem::remove_all(again);
    ASSERT_EQ(Synth(again), 0);
    for (const auto& entry : std::filesystem::directory_iterator(out_)) {
        // Whole files are compared byte for byte, header included. Any unseeded randomness or a
        // time stamp in the output would show up here.
        EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(again / entry.path().filename())) << entry.path().filename();
    }
    std::filesystem::remove_all(again);
#ifdef HAYRIDE_SOUND_DIR
    // The build's own sound folder holds what the recipes make today.
    for (const char* name : kClips) {
        std::string file = std::string(name) + ".wav";
        // Compares the build's copy with the files rendered for this suite. It fails when a recipe
        // was changed but the build's sounds were not made again.
        EXPECT_EQ(ReadBytes(std::filesystem::path(HAYRIDE_SOUND_DIR) / file), ReadBytes(out_ / file)) << file;
    }
#endif
}

// Reading sound recipes: what the language means, and that every fault names
// the file and the JSON path.
#include <gtest/gtest.h>

#include <cmath>

#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>

#include "SynthTestFiles.h"
#include "audio/synth/Pitch.h"
#include "audio/synth/RecipeReader.h"

using namespace synth;

namespace {
using synth_files::FreshDir;
using synth_files::WriteText;

// Returns the text of the RecipeError that parsing raises. A recipe that parses gives "(no
// error)", which matches none of the expected messages since they start with the file name, so a
// fault that goes unreported shows up as a failed comparison. Other exception types are not caught
// here and fail the calling test.
std::string ErrorOf(const std::string& text, const std::string& file = "recipes.json") {
    try {
        RecipeReader::Parse(text, file);
    } catch (const RecipeError& e) {
        return e.what();
    }
    return "(no error)";
}

// The clip is named "a", so the paths in the messages below start with clips.a.
std::string OneClip(const std::string& clipBody) { return R"({"clips": {"a": )" + clipBody + "}}"; }
// The layer is the only one in its clip, so its faults are reported under clips.a.layers[0].
std::string OneLayer(const std::string& layer) { return OneClip(R"({"layers": [)" + layer + "]}"); }

}  // namespace

// One clip holds a layer of each type, so a single parse covers the fields they share and those
// that differ. The checks then go through the layers in the order they are written.
TEST(SynthRecipe, ReadsEveryLayerType) {
    auto clips = RecipeReader::Parse(R"({
      "sampleRate": 22050,
      "clips": {
        "mix": {
          "loop": false, "gain": 0.5, "normalize": 0.8,
          "layers": [
            {"type": "tone", "wave": "saw", "freq": {"from": 100, "to": 200, "curve": "exp"}, "duration": 0.5,
             "start": 0.25, "gain": 0.3, "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2},
             "tremolo": {"rate": 4, "depth": 0.5}, "vibrato": {"rate": 5, "depth": 0.2},
             "filter": {"type": "lowpass", "freq": 1000, "q": 2}},
            {"type": "chord", "freqs": ["A4", 660], "duration": 1},
            {"type": "noise", "duration": 0.1, "filter": {"type": "bandpass", "freq": {"from": 500, "to": 2000}}},
            {"type": "melody", "tempo": 120, "gate": 0.5, "transpose": 12,
             "instrument": {"wave": "square"},
             "notes": [["A3", 1], ["rest", 0.5], [69, 1], [["C4", "E4"], 2], [null, 1]]}
          ]
        }
      }
    })", "recipes.json");
    ASSERT_EQ(clips.size(), 1u);
    const ClipRecipe& clip = clips[0];
    EXPECT_EQ(clip.name, "mix");
    EXPECT_EQ(clip.file, "recipes.json");
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_DOUBLE_EQ(clip.gain, 0.5);
    EXPECT_DOUBLE_EQ(*clip.normalize, 0.8);
    ASSERT_EQ(clip.layers.size(), 4u);

    const Layer& tone = clip.layers[0];
    // The layer keeps its JSON path after parsing, in the same form the fault messages use.
    EXPECT_EQ(tone.path, "clips.mix.layers[0]");
    EXPECT_EQ(tone.voice.wave, Waveform::Saw);
    EXPECT_FALSE(tone.sustained);
    EXPECT_DOUBLE_EQ(tone.start, 0.25);
    ASSERT_EQ(tone.notes.size(), 1u);
    EXPECT_DOUBLE_EQ(tone.notes[0].length, 0.5);
    EXPECT_EQ(tone.notes[0].pitches[0].curve, SweepCurve::Exponential);
    // At takes the fraction of the sweep that has passed, not seconds: this tone lasts 0.5 s, yet
    // At(0.5) is the middle and not the end. An exponential sweep passes the geometric mean there,
    // about 141.4 Hz, where a linear one would pass 150 Hz.
    EXPECT_DOUBLE_EQ(tone.notes[0].pitches[0].At(0.5), std::sqrt(100.0 * 200.0));
    EXPECT_DOUBLE_EQ(tone.voice.envelope.sustain, 0.5);
    EXPECT_DOUBLE_EQ(tone.voice.filter->q, 2.0);

    // The chord mixes a note name with a plain frequency. The name becomes hertz while reading, so
    // A4 is stored as 440.
    EXPECT_NEAR(clip.layers[1].notes[0].pitches[0].from, 440.0, 1e-9);
    EXPECT_EQ(clip.layers[2].voice.wave, Waveform::Noise);
    // Noise still gets one note to carry its timing, but that note has no pitch.
    EXPECT_TRUE(clip.layers[2].notes[0].pitches.empty());
    // The filter sweep names no curve and so runs linearly: (500 + 2000) / 2 = 1250. An
    // exponential sweep would give 1000 here.
    EXPECT_DOUBLE_EQ(clip.layers[2].voice.filter->cutoff.At(0.5), 1250.0);

    // Melody: rests take time but make no note; a beat is 0.5 s at 120 bpm.
    const Layer& melody = clip.layers[3];
    // Five entries give three notes, since both "rest" and null are silent. In seconds the notes
    // start at 0, 0.75 and 1.25.
    ASSERT_EQ(melody.notes.size(), 3u);
    // A3 is MIDI 57. The transpose of 12 semitones makes it 69, which is 440 Hz.
    EXPECT_NEAR(melody.notes[0].pitches[0].from, 440.0, 1e-9);  // A3 an octave up
    // One beat of A3 and half a beat of rest come first: 1.5 beats * 0.5 s = 0.75 s. The gate
    // shortens how long a note sounds, not the time until the next one.
    EXPECT_DOUBLE_EQ(melody.notes[1].start, 0.75);
    // A bare number in a melody is a MIDI note, not a frequency, and it is transposed too: 69 + 12
    // = 81, or 880 Hz.
    EXPECT_NEAR(melody.notes[1].pitches[0].from, 880.0, 1e-9);
    EXPECT_DOUBLE_EQ(melody.notes[1].length, 0.25);  // gate 0.5
    EXPECT_EQ(melody.notes[2].pitches.size(), 2u);
    // The span counts every entry at its full length, with the closing rest included: 1 + 0.5 + 1
    // + 2 + 1 = 5.5 beats, or 2.75 s.
    EXPECT_DOUBLE_EQ(melody.span, 2.75);
}

TEST(SynthRecipe, NoteNames) {
    // A number is 12 * (octave + 1) plus the semitone within the octave, so G9 is 120 + 7 = 127.
    // The octave belongs to the letter before the accidental is applied: Cb4 is C4 less one, 59,
    // the same key as B3. C-1 and G9 are the two ends of the MIDI range.
    const std::pair<const char*, int> names[] = {{"A4", 69}, {"C4", 60}, {"c4", 60}, {"C#4", 61},
                                                 {"Db4", 61}, {"B3", 59}, {"Cb4", 59}, {"G9", 127}, {"C-1", 0}};
    for (auto [name, midi] : names) {
        EXPECT_EQ(Pitch::MidiFromName(name), midi) << name;
    }
    // The bad names cover an empty string, a letter outside A to G, a missing octave, trailing
    // text and an unknown accidental. The last two are well spelt but out of range: G#9 would be
    // 128 and C10 would be 132.
    for (const char* bad : {"", "H4", "A", "A#", "A4x", "Ax4", "G#9", "C10"}) {
        EXPECT_FALSE(Pitch::MidiFromName(bad)) << bad;
    }
    EXPECT_DOUBLE_EQ(Pitch::Frequency(69), 440.0);
    // Middle C is nine semitones below A4: 440 * 2^(-9/12) is about 261.6256.
    EXPECT_NEAR(Pitch::Frequency(60), 261.6256, 1e-4);
}

TEST(SynthRecipe, FaultsNameTheFileAndPath) {
    // Each pair is a recipe and the start of the message it must give. Some recipes hold two
    // faults and so also fix which is reported first: a duration of -1 wins over the empty layer
    // list beside it, and a missing "clips" wins over the unknown "clip". In the first case the
    // text stops after ten characters, so the parser complains at column 11.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"clips": )", "recipes.json: line 1, column 11: invalid JSON: "},
        {R"([1, 2])", "recipes.json: expected an object"},
        {R"({"clip": {}})", "recipes.json: missing field \"clips\""},
        {R"({"clips": {}, "sampleRate": 48000})", "recipes.json: sampleRate: expected 44100 or 22050"},
        {R"({"clips": {"a/b": {"layers": []}}})", "recipes.json: clips.a/b: a clip name may hold only"},
        {OneClip(R"({"layers": []})"), "recipes.json: clips.a.layers: a clip needs at least one layer"},
        {OneClip(R"({"duration": -1, "layers": []})"), "recipes.json: clips.a.duration: must be greater than 0, got -1"},
        {OneClip(R"({"duration": 1, "layers": [{"type": "tone", "freq": 1}], "loops": true})"),
         "recipes.json: clips.a.loops: unknown field"},
        {OneClip(R"({"duration": 1, "normalize": 1.5, "layers": [{"type": "tone", "freq": 1}]})"),
         "recipes.json: clips.a.normalize: a peak above 1 would clip"},
        {OneLayer(R"({"type": "tone", "freq": 440})"), "recipes.json: clips.a: needs a \"duration\""},
        {OneLayer(R"({"type": "drum"})"), "recipes.json: clips.a.layers[0].type: unknown layer type \"drum\""},
        {OneLayer(R"({"freq": 440})"), "recipes.json: clips.a.layers[0]: missing field \"type\""},
        {OneLayer(R"({"type": "tone", "duration": 1})"), "recipes.json: clips.a.layers[0]: missing field \"freq\""},
        {OneLayer(R"({"type": "tone", "duration": 1, "freq": true})"),
         "recipes.json: clips.a.layers[0].freq: expected a number"},
        {OneLayer(R"({"type": "tone", "duration": 1, "freq": "loud"})"),
         "recipes.json: clips.a.layers[0].freq: expected a number or a note name"},
        {OneLayer(R"({"type": "tone", "duration": -0.5, "freq": 440})"),
         "recipes.json: clips.a.layers[0].duration: must be greater than 0, got -0.5"},
        {OneLayer(R"({"type": "tone", "duration": 1, "freq": 30000})"),
         "recipes.json: clips.a.layers[0].freq: must be below half the sample rate"},
        {OneLayer(R"({"type": "tone", "duration": 1, "frq": 440, "freq": 440})"),
         "recipes.json: clips.a.layers[0].frq: unknown field"},
        {OneLayer(R"({"type": "tone", "duration": 1, "freq": 440, "wave": "noise"})"),
         "recipes.json: clips.a.layers[0].wave: unknown wave \"noise\""},
        {OneLayer(R"({"type": "tone", "duration": 1, "freq": {"from": 1, "to": 2, "curve": "log"}})"),
         "recipes.json: clips.a.layers[0].freq.curve: unknown curve \"log\""},
        {OneLayer(R"({"type": "noise", "duration": 1, "vibrato": {"rate": 1, "depth": 1}})"),
         "recipes.json: clips.a.layers[0].vibrato: unknown field"},
        {OneLayer(R"({"type": "noise", "duration": 1, "envelope": {"sustain": 2}})"),
         "recipes.json: clips.a.layers[0].envelope.sustain: a sustain level runs from 0 to 1"},
        {OneLayer(R"({"type": "noise", "duration": 1, "tremolo": {"rate": 2}})"),
         "recipes.json: clips.a.layers[0].tremolo: missing field \"depth\""},
        {OneLayer(R"({"type": "noise", "duration": 1, "filter": {"type": "notch", "freq": 100}})"),
         "recipes.json: clips.a.layers[0].filter.type: unknown filter \"notch\""},
        {OneLayer(R"({"type": "chord", "duration": 1, "freqs": [440, "X9"]})"),
         "recipes.json: clips.a.layers[0].freqs[1]: expected a number or a note name"},
        {OneLayer(R"({"type": "melody", "notes": [["A4", 1]]})"), "recipes.json: clips.a.layers[0]: missing field \"tempo\""},
        {OneLayer(R"({"type": "melody", "tempo": 100, "notes": [["A4", 1], ["B4"]]})"),
         "recipes.json: clips.a.layers[0].notes[1]: expected [pitch, beats]"},
        {OneLayer(R"({"type": "melody", "tempo": 100, "notes": [["H4", 1]]})"),
         "recipes.json: clips.a.layers[0].notes[0][0]: expected a note name"},
        {OneLayer(R"({"type": "melody", "tempo": 100, "notes": [["A4", 0]]})"),
         "recipes.json: clips.a.layers[0].notes[0][1]: must be greater than 0"},
        {OneLayer(R"({"type": "melody", "tempo": 100, "notes": [[["C4", 200], 1]]})"),
         "recipes.json: clips.a.layers[0].notes[0][0][1]: a MIDI note number runs from 0 to 127"},
        {OneLayer(R"({"type": "melody", "tempo": 100, "notes": [["rest", 1]]})"),
         "recipes.json: clips.a.layers[0].notes: a melody needs at least one note"},
        {OneLayer(R"({"type": "melody", "tempo": 100, "instrument": {"wave": "noise"}, "notes": [["C4", 1]]})"),
         "recipes.json: clips.a.layers[0].notes[0][0]: a noise instrument plays \"x\""},
        {OneLayer(R"({"type": "melody", "tempo": 100, "instrument": {"wave": "sine", "gain": 1}, "notes": [["C4", 1]]})"),
         "recipes.json: clips.a.layers[0].instrument.gain: unknown field"},
        {OneClip(R"({"loop": true, "duration": 1, "layers": [{"type": "noise", "start": 0.5}]})"),
         "recipes.json: clips.a.layers[0].start: a layer without a duration lasts the whole loop"},
        {OneClip(R"({"duration": 1, "layers": [{"type": "noise", "comment": 5}]})"),
         "recipes.json: clips.a.layers[0].comment: expected a string"},
    };
    for (const auto& [text, expected] : cases) {
        std::string error = ErrorOf(text);
        // Searching from position 0 backwards can match only at the very start, so this is a
        // prefix test. The rest of a message, such as the JSON parser's own wording, may change
        // freely.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << "recipe: " << text << "\n  got: " << error;
    }
}

// Clip names must be unique across the whole folder, not just within one file.
TEST(SynthRecipe, FolderOfRecipesRejectsATwiceDefinedClip) {
    auto dir = FreshDir("folder");
    WriteText(dir / "a.json", OneLayer(R"({"type": "noise", "duration": 0.1})"));
    WriteText(dir / "b.json", R"({"clips": {"b": {"layers": [{"type": "noise", "duration": 0.1}]}}})");
    // This text is not JSON, so reading it would raise a fault. The read below succeeds only if
    // files without the .json ending are passed over.
    WriteText(dir / "notes.txt", "not a recipe");
    auto clips = RecipeReader::Read(dir);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].name, "a");
    // A clip remembers the path of the file it came from, folder included, which is what lets the
    // duplicate message below name both files.
    EXPECT_EQ(clips[1].file, (dir / "b.json").string());

    // The name "a" is taken again with a different duration, so the clash is about the name and
    // not about equal contents.
    WriteText(dir / "c.json", OneLayer(R"({"type": "noise", "duration": 0.2})"));
    try {
        RecipeReader::Read(dir);
        // Without this line a read that raises nothing would leave the try block quietly and the
        // test would pass.
        ADD_FAILURE() << "a clip defined twice was accepted";
    } catch (const RecipeError& e) {
        // The whole message is compared. The blame falls on c.json and a.json counts as the first
        // definition, so this also relies on a.json being read before c.json.
        EXPECT_EQ(std::string(e.what()), (dir / "c.json").string() + ": clips.a: already defined in " +
                                             (dir / "a.json").string());
    }
    std::filesystem::remove_all(dir);
}

// Runs the real command line tool, to check what a user sees: the exit code, the error text and
// the files left behind.
TEST(SynthRecipe, ToolReportsABadRecipeAndWritesNothing) {
    auto dir = FreshDir("badtool");
    // The sound clip comes before the broken one on purpose. A tool that wrote each clip as soon
    // as it was read would leave good.wav behind. The fault sits in the third layer, hence
    // layers[2] in the message.
    WriteText(dir / "crash.json", R"({"clips": {
        "good": {"layers": [{"type": "noise", "duration": 0.1}]},
        "crash_clip": {"layers": [{"type": "noise", "duration": 0.1}, {"type": "noise", "duration": 0.1},
                                  {"type": "tone", "duration": 0.1, "freq": [1, 2]}]}}})");
    // Error output goes to a file beside the recipe so that it can be compared afterwards.
    std::string command = std::string(HAYRIDE_TOOLS_EXE) + " synth " + (dir / "crash.json").string() + " " +
                          (dir / "out").string() + " 2>" + (dir / "stderr.txt").string();
    int status = std::system(command.c_str());
    // The result of std::system is a wait status, not an exit code. WEXITSTATUS means something
    // only after a normal exit, so the test stops here otherwise.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // An exact match, so the tool may print nothing to the error stream but this one line.
    EXPECT_EQ(synth_files::ReadBytes(dir / "stderr.txt"), (dir / "crash.json").string() + ": clips.crash_clip.layers[2].freq: expected a number\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "good.wav"));
    std::filesystem::remove_all(dir);
}

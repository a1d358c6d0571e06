/*
 * Reads recipe files into ClipRecipe values and checks them on the way. Read takes one file or a
 * folder, ReadFile loads the text, Parse turns it into JSON, and ReadDocument walks the clips,
 * handing each to ReadClip and its layers to ReadLayer. An object's fields are read before
 * RejectUnknownFields is called on it, so a new field must be read ahead of that call. The first
 * problem found in a recipe throws a RecipeError, and no partial list is returned.
 */
#include "audio/synth/RecipeReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "audio/synth/Pitch.h"
#include "platform/schema/JsonReader.h"

#include <nlohmann/json.hpp>

namespace synth {

namespace {
constexpr double kMaxDuration = 60.0;  // seconds; guards against typos that would fill the disk

// Derives a repeatable seed from the clip's name alone, so reordering the clips or moving one to
// another file does not change it.
std::uint64_t NameSeed(std::string_view name) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

bool ValidClipName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// Takes the later of the last note's end and the layer's span, both counted from the layer's
// start. A start of 1 with a span of 2 ends at 3. Release tails are not included.
double LayerEnd(const Layer& layer) {
    double end = 0.0;
    for (const Note& note : layer.notes) {
        end = std::max(end, note.start + note.length);
    }
    return layer.start + std::max(end, layer.span);
}
}  // namespace

std::vector<ClipRecipe> RecipeReader::Read(const std::filesystem::path& fileOrFolder) {
    std::error_code error;
    // The error_code form returns false instead of throwing, so a missing path goes on to ReadFile
    // and fails there with a RecipeError.
    if (!std::filesystem::is_directory(fileOrFolder, error)) {
        return ReadFile(fileOrFolder);
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(fileOrFolder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (files.empty()) {
        throw RecipeError(fileOrFolder.string() + ": no recipe files (*.json) in this folder");
    }
    // Directory order is unspecified; sorting fixes the order of the clips and which of two files
    // is named as the earlier definition of a duplicate.
    std::sort(files.begin(), files.end());
    std::vector<ClipRecipe> clips;
    std::map<std::string, std::string> definedIn;
    for (const auto& file : files) {
        for (ClipRecipe& clip : ReadFile(file)) {
            auto [it, added] = definedIn.emplace(clip.name, clip.file);
            if (!added) {
                throw RecipeError(clip.file + ": clips." + clip.name + ": already defined in " + it->second);
            }
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

std::vector<ClipRecipe> RecipeReader::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw RecipeError(file.string() + ": cannot open the recipe file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::vector<ClipRecipe> RecipeReader::Parse(std::string_view text, const std::string& file) {
    try {
        return JsonReader::Guard(file, [&] { return ReadDocument(JsonReader::Parse(text, file), file); });
    } catch (const JsonError& e) {
        // JsonReader has an error type of its own; rethrowing it as RecipeError lets callers catch
        // one type for bad syntax and bad content alike.
        throw RecipeError(e.what());
    }
}

std::vector<ClipRecipe> RecipeReader::ReadDocument(const nlohmann::json& document, const std::string& file) {
    RecipeNode root(document, file, "");
    int rate = 44100;
    if (auto node = root.OptionalField("sampleRate")) {
        rate = static_cast<int>(node->AsNumber());
        if (rate != 44100 && rate != 22050) {
            node->Fail("expected 44100 or 22050");
        }
    }
    std::vector<ClipRecipe> clips;
    for (auto& [name, node] : root.Field("clips").Members()) {
        if (!ValidClipName(name)) {
            node.Fail("a clip name may hold only letters, digits, '_' and '-'");
        }
        clips.push_back(ReadClip(node, name, rate));
    }
    root.RejectUnknownFields();
    return clips;
}

ClipRecipe RecipeReader::ReadClip(RecipeNode node, const std::string& name, int fileRate) {
    ClipRecipe clip;
    clip.name = name;
    clip.file = node.File();
    clip.sampleRate = fileRate;
    if (auto rate = node.OptionalField("sampleRate")) {
        clip.sampleRate = static_cast<int>(rate->AsNumber());
        if (clip.sampleRate != 44100 && clip.sampleRate != 22050) {
            rate->Fail("expected 44100 or 22050");
        }
    }
    if (auto duration = node.OptionalField("duration")) {
        clip.duration = duration->AsNumberAtLeast(0.0, true);
        if (*clip.duration > kMaxDuration) {
            duration->Fail("longer than 60 seconds");
        }
    }
    if (auto loop = node.OptionalField("loop")) {
        clip.loop = loop->AsBool();
    }
    clip.gain = node.Number("gain", 1.0, 0.0);
    if (auto normalize = node.OptionalField("normalize")) {
        clip.normalize = normalize->AsNumberAtLeast(0.0, true);
        if (*clip.normalize > 1.0) {
            normalize->Fail("a peak above 1 would clip");
        }
    }
    // The optional seed shifts the name's hash, and unsigned overflow simply wraps. Number refuses
    // a negative value, which the cast to unsigned could not carry over.
    std::uint64_t seed = NameSeed(name) + static_cast<std::uint64_t>(node.Number("seed", 0.0, 0.0));
    RecipeNode layers = node.Field("layers");
    std::vector<RecipeNode> items = layers.Items();
    if (items.empty()) {
        layers.Fail("a clip needs at least one layer");
    }
    // ReadLayer looks at the clip's sampleRate and loop, so both must be set before this loop
    // runs.
    for (std::size_t i = 0; i < items.size(); ++i) {
        clip.layers.push_back(ReadLayer(items[i], clip));
        // Counting from 1 keeps the first layer's seed apart from the clip's own, and the odd
        // multiplier gives each layer a different one.
        clip.layers.back().seed = seed + 0x9E3779B97F4A7C15ull * (i + 1);
    }
    node.RejectUnknownFields();
    CheckClipLength(node, clip);
    return clip;
}

// A sustained layer has no length of its own, so the clip's duration or at least one timed layer
// must supply it. With a duration of 2 and a timed layer ending at 3.5, the length checked is 3.5.
void RecipeReader::CheckClipLength(const RecipeNode& node, const ClipRecipe& clip) {
    bool timed = std::any_of(clip.layers.begin(), clip.layers.end(),
                             [](const Layer& layer) { return !layer.sustained; });
    if (!clip.duration && !timed) {
        node.Fail("needs a \"duration\": every layer lasts the whole clip");
    }
    double length = clip.duration.value_or(0.0);
    for (const Layer& layer : clip.layers) {
        if (!layer.sustained) {
            length = std::max(length, LayerEnd(layer));
        }
    }
    if (length > kMaxDuration) {
        node.Fail("longer than 60 seconds");
    }
}

// Tone, chord and noise each become a single note with one, several or no pitches; a melody
// becomes a row of notes. Start and gain are common to all types and are read first.
Layer RecipeReader::ReadLayer(RecipeNode node, const ClipRecipe& clip) {
    Layer layer;
    layer.path = node.Path();
    RecipeNode typeNode = node.Field("type");
    std::string type = typeNode.AsString();
    int rate = clip.sampleRate;
    layer.start = node.Number("start", 0.0, 0.0);
    layer.voice.gain = node.Number("gain", 1.0, 0.0);
    if (type == "tone") {
        ReadVoice(node, layer.voice, true, false, rate);
        ReadTimedNote(node, layer, {ReadSweep(node.Field("freq"), rate)});
    } else if (type == "chord") {
        ReadVoice(node, layer.voice, true, false, rate);
        std::vector<Sweep> pitches;
        RecipeNode freqs = node.Field("freqs");
        for (const RecipeNode& item : freqs.Items()) {
            pitches.push_back(ReadSweep(item, rate));
        }
        if (pitches.empty()) {
            freqs.Fail("a chord needs at least one frequency");
        }
        ReadTimedNote(node, layer, std::move(pitches));
    } else if (type == "noise") {
        // Set here because ReadVoice skips the wave field when pitched is false; a noise layer
        // that has a wave or a vibrato is then rejected for an unknown field.
        layer.voice.wave = Waveform::Noise;
        ReadVoice(node, layer.voice, false, true, rate);
        ReadTimedNote(node, layer, {});
    } else if (type == "melody") {
        ReadMelody(node, layer, rate);
    } else {
        typeNode.Fail("unknown layer type \"" + type + "\" (expected tone, chord, noise or melody)");
    }
    node.RejectUnknownFields();
    if (clip.loop && layer.sustained && layer.start > 0.0) {
        node.Field("start").Fail("a layer without a duration lasts the whole loop and cannot start late");
    }
    return layer;
}

void RecipeReader::ReadTimedNote(RecipeNode& node, Layer& layer, std::vector<Sweep> pitches) {
    Note note;
    note.pitches = std::move(pitches);
    if (auto duration = node.OptionalNumber("duration", 0.0, true)) {
        note.length = *duration;
        layer.span = *duration;
    } else {
        // The note keeps its default length here; CheckClipLength skips sustained layers, so that
        // length does not count towards the clip.
        layer.sustained = true;
    }
    layer.notes.push_back(std::move(note));
}

void RecipeReader::ReadMelody(RecipeNode& node, Layer& layer, int rate) {
    // Seconds per beat: a tempo of 120 gives 0.5. The exclusive minimum keeps a tempo of 0 out of
    // the division.
    double beat = 60.0 / node.Field("tempo").AsNumberAtLeast(0.0, true);
    double gate = node.Number("gate", 0.9, 0.0, true);
    if (gate > 1.0) {
        node.Field("gate").Fail("must be at most 1");
    }
    // Number always applies a minimum, and a transpose may be negative, so this field is read
    // without it.
    auto transposeNode = node.OptionalField("transpose");
    double transpose = transposeNode ? transposeNode->AsNumber() : 0.0;
    if (auto instrument = node.OptionalField("instrument")) {
        ReadVoice(*instrument, layer.voice, true, true, rate);
        instrument->RejectUnknownFields();
    }
    // The instrument has to be read before the notes, because its wave decides what a note may be:
    // a pitch, or a hit on noise.
    bool pitched = layer.voice.wave != Waveform::Noise;
    double time = 0.0;
    for (const RecipeNode& item : node.Field("notes").Items()) {
        std::vector<RecipeNode> parts = item.Items();
        if (parts.size() != 2) {
            item.Fail("expected [pitch, beats]");
        }
        double beats = parts[1].AsNumberAtLeast(0.0, true);
        std::vector<Sweep> pitches = ReadMelodyPitches(parts[0], transpose, pitched);
        for (const Sweep& sweep : pitches) {
            // Transposing can lift a valid note past the limit, so the check comes after
            // ReadMelodyPitches. A pitched note has equal from and to, so testing one is enough.
            if (sweep.from >= rate / 2.0) {
                parts[0].Fail("note above half the sample rate");
            }
        }
        if (!pitches.empty()) {
            Note note;
            // A hit comes back as one placeholder Sweep to set it apart from a rest; the stored
            // note gets no pitches.
            note.pitches = pitched ? std::move(pitches) : std::vector<Sweep>{};
            note.start = time;
            // At tempo 120 with a gate of 0.9, a one-beat note lasts 0.45 s, yet time moves on by
            // the full 0.5 s below, which leaves a gap before the next note.
            note.length = beats * beat * gate;
            layer.notes.push_back(std::move(note));
        }
        time += beats * beat;
    }
    // Rests at the end count too: one beat of "C4" and three of "rest" at tempo 120 span 2 s.
    layer.span = time;
    if (layer.notes.empty()) {
        node.Field("notes").Fail("a melody needs at least one note");
    }
}

// Returns an empty list for a rest, a placeholder for a drum hit, and otherwise one steady Sweep
// per pitch. A chord is a list that may mix names and numbers, but a rest inside it fails.
std::vector<Sweep> RecipeReader::ReadMelodyPitches(const RecipeNode& node, double transpose, bool pitched) {
    const nlohmann::json& value = node.Value();
    if (value.is_null() || value == "rest" || value == "-") {
        return {};
    }
    if (!pitched) {
        // A noise instrument is a drum: each note is just a hit.
        if (value != "x") {
            node.Fail("a noise instrument plays \"x\" (a hit) or \"rest\"");
        }
        return {Sweep{}};
    }
    auto single = [transpose](const RecipeNode& n) {
        double midi = 0.0;
        if (n.Value().is_number()) {
            midi = n.AsNumber();
            // The range applies before transposing, and fractions are allowed: 60.5 lies halfway
            // between C4 and C#4.
            if (midi < 0.0 || midi > 127.0) {
                n.Fail("a MIDI note number runs from 0 to 127");
            }
        } else if (n.Value().is_string()) {
            auto parsed = Pitch::MidiFromName(n.AsString());
            if (!parsed) {
                n.Fail("expected a note name such as \"C4\" or \"F#3\", got \"" + n.AsString() + "\"");
            }
            midi = *parsed;
        } else {
            n.Fail("expected a note name, a MIDI note number, \"rest\" or a list of notes");
        }
        double freq = Pitch::Frequency(midi + transpose);
        return Sweep{freq, freq, SweepCurve::Linear};
    };
    if (!value.is_array()) {
        return {single(node)};
    }
    std::vector<Sweep> pitches;
    for (const RecipeNode& item : node.Items()) {
        pitches.push_back(single(item));
    }
    if (pitches.empty()) {
        node.Fail("a chord needs at least one note");
    }
    return pitches;
}

// Fields that do not suit the kind of voice are left unread, so the caller's RejectUnknownFields
// reports them. That call is not made here because the node may be a whole layer with more fields
// still to read.
void RecipeReader::ReadVoice(RecipeNode& node, Voice& voice, bool pitched, bool allowNoise, int rate) {
    if (pitched) {
        if (auto wave = node.OptionalField("wave")) {
            voice.wave = ReadWaveform(*wave, allowNoise);
        }
    }
    if (auto envelope = node.OptionalField("envelope")) {
        voice.envelope = ReadEnvelope(*envelope);
    }
    if (auto tremolo = node.OptionalField("tremolo")) {
        voice.tremolo = ReadLfo(*tremolo);
        // ReadLfo also serves vibrato, whose depth has no upper limit, so the tremolo's own bound
        // is checked here.
        if (voice.tremolo.depth > 1.0) {
            tremolo->Field("depth").Fail("a tremolo depth runs from 0 to 1");
        }
    }
    if (pitched) {
        if (auto vibrato = node.OptionalField("vibrato")) {
            voice.vibrato = ReadLfo(*vibrato);
        }
    }
    if (auto filter = node.OptionalField("filter")) {
        voice.filter = ReadFilter(*filter, rate);
    }
}

Waveform RecipeReader::ReadWaveform(const RecipeNode& node, bool allowNoise) {
    static const std::map<std::string, Waveform, std::less<>> kWaves = {
        {"sine", Waveform::Sine}, {"square", Waveform::Square}, {"saw", Waveform::Saw},
        {"triangle", Waveform::Triangle}, {"noise", Waveform::Noise}};
    std::string name = node.AsString();
    auto it = kWaves.find(name);
    // Noise counts as unknown where allowNoise is false, and the message then leaves it out of the
    // choices.
    if (it == kWaves.end() || (it->second == Waveform::Noise && !allowNoise)) {
        node.Fail("unknown wave \"" + name + "\" (expected sine, square, saw, triangle" +
                  (allowNoise ? " or noise)" : ")"));
    }
    return it->second;
}

EnvelopeSettings RecipeReader::ReadEnvelope(RecipeNode node) {
    EnvelopeSettings envelope;
    envelope.attack = node.Number("attack", envelope.attack, 0.0);
    envelope.decay = node.Number("decay", envelope.decay, 0.0);
    envelope.sustain = node.Number("sustain", envelope.sustain, 0.0);
    envelope.release = node.Number("release", envelope.release, 0.0);
    if (envelope.sustain > 1.0) {
        node.Field("sustain").Fail("a sustain level runs from 0 to 1");
    }
    node.RejectUnknownFields();
    return envelope;
}

LfoSettings RecipeReader::ReadLfo(RecipeNode node) {
    LfoSettings lfo;
    lfo.rate = node.Field("rate").AsNumberAtLeast(0.0, true);
    lfo.depth = node.Field("depth").AsNumberAtLeast(0.0, false);
    node.RejectUnknownFields();
    return lfo;
}

FilterSettings RecipeReader::ReadFilter(RecipeNode node, int rate) {
    static const std::map<std::string, FilterType, std::less<>> kTypes = {
        {"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass}, {"bandpass", FilterType::Bandpass}};
    FilterSettings filter;
    RecipeNode typeNode = node.Field("type");
    auto it = kTypes.find(typeNode.AsString());
    if (it == kTypes.end()) {
        typeNode.Fail("unknown filter \"" + typeNode.AsString() + "\" (expected lowpass, highpass or bandpass)");
    }
    filter.type = it->second;
    filter.cutoff = ReadSweep(node.Field("freq"), rate);
    filter.q = node.Number("q", filter.q, 0.0, true);
    node.RejectUnknownFields();
    return filter;
}

// A plain number or note name becomes a sweep that stays put, so tones, chords and filter cutoffs
// can all be read through here.
Sweep RecipeReader::ReadSweep(RecipeNode node, int rate) {
    if (!node.Value().is_object()) {
        double freq = ReadFrequency(node, rate);
        return Sweep{freq, freq, SweepCurve::Linear};
    }
    Sweep sweep;
    sweep.from = ReadFrequency(node.Field("from"), rate);
    sweep.to = ReadFrequency(node.Field("to"), rate);
    if (auto curve = node.OptionalField("curve")) {
        std::string name = curve->AsString();
        if (name == "exp") {
            sweep.curve = SweepCurve::Exponential;
        } else if (name != "linear") {
            curve->Fail("unknown curve \"" + name + "\" (expected linear or exp)");
        }
    }
    node.RejectUnknownFields();
    return sweep;
}

double RecipeReader::ReadFrequency(const RecipeNode& node, int rate) {
    double freq = 0.0;
    if (node.Value().is_string()) {
        auto midi = Pitch::MidiFromName(node.AsString());
        if (!midi) {
            node.Fail("expected a number or a note name such as \"A4\", got \"" + node.AsString() + "\"");
        }
        freq = Pitch::Frequency(*midi);
    } else {
        freq = node.AsNumberAtLeast(0.0, true);
    }
    // At a rate of 22050 anything from 11025 Hz up is refused. Note names need the check as well:
    // "G9" is about 12544 Hz, which fits at 44100 but not at 22050.
    if (freq >= rate / 2.0) {
        node.Fail("must be below half the sample rate (" + std::to_string(rate / 2) + " Hz)");
    }
    return freq;
}

}  // namespace synth

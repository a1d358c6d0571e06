#pragma once
// What a sound recipe says, once read and checked: plain data that the
// synthesiser renders. Times are in seconds, frequencies in Hz.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace synth {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

enum class SweepCurve { Linear, Exponential };

// A frequency that moves from `from` to `to` over the note; constant when equal.
struct Sweep {
    double from = 440.0;
    double to = 440.0;
    SweepCurve curve = SweepCurve::Linear;

    bool Constant() const { return from == to; }
    // u runs from 0 at the start of the note to 1 at its end.
    double At(double u) const;
};

struct EnvelopeSettings {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;  // level held after the decay, 0..1
    double release = 0.01;
};

// A sine LFO; a depth of 0 leaves it out. Tremolo depth is a fraction of the
// amplitude, vibrato depth is in semitones.
struct LfoSettings {
    double rate = 0.0;
    double depth = 0.0;
};

enum class FilterType { Lowpass, Highpass, Bandpass };

struct FilterSettings {
    FilterType type = FilterType::Lowpass;
    Sweep cutoff;  // swept over the whole layer
    double q = 0.7071;
};

// How a layer's notes sound.
struct Voice {
    Waveform wave = Waveform::Sine;
    EnvelopeSettings envelope;
    LfoSettings tremolo;
    LfoSettings vibrato;
    std::optional<FilterSettings> filter;
    double gain = 1.0;
};

// One note of a layer, relative to the layer's start. No pitches means
// unpitched (noise); several pitches sound together as a chord.
struct Note {
    std::vector<Sweep> pitches;
    double start = 0.0;
    double length = 0.0;  // time held before the release
};

struct Layer {
    std::string path;  // where it came from in the recipe, for messages
    Voice voice;
    std::vector<Note> notes;
    double start = 0.0;
    double span = 0.0;  // its duration, or a melody's beats; 0 when sustained
    // A layer without a duration of its own lasts the whole clip; in a loop it
    // is rendered as a continuous, envelope-free signal.
    bool sustained = false;
    std::uint64_t seed = 0;
};

struct ClipRecipe {
    std::string name;
    std::string file;  // recipe file it came from
    int sampleRate = 44100;
    std::optional<double> duration;
    bool loop = false;
    double gain = 1.0;
    std::optional<double> normalize;  // peak to scale the mix to
    std::vector<Layer> layers;
};

}  // namespace synth

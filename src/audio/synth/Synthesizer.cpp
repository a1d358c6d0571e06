/*
 * Turns a checked ClipRecipe into finished samples. Render fixes the clip length and allocates one
 * mix buffer, then has RenderLayer produce each layer in a buffer of its own: RenderNote sums the
 * notes there, and gain, tremolo and filter run once over the sum. How that buffer joins the mix
 * depends on the clip: one-shot layers are cut at the end, timed layers of a loop wrap round, and
 * sustained ones are cross-faded. MasterBus gets the mix last, once every layer is in it.
 */
#include "audio/synth/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/synth/Biquad.h"
#include "audio/synth/Envelope.h"
#include "audio/synth/MasterBus.h"
#include "audio/synth/Oscillator.h"

namespace synth {

namespace {
constexpr double kLoopCrossfade = 0.03;  // seconds
constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::size_t ToSamples(double seconds, double rate) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * rate));
}

// The span counts even when no note reaches its end, so a melody that closes on a rest keeps that
// rest.
double NoteEnd(const Layer& layer, bool withRelease) {
    double end = layer.span;
    for (const Note& note : layer.notes) {
        end = std::max(end, note.start + note.length + (withRelease ? layer.voice.envelope.release : 0.0));
    }
    return layer.start + end;
}

double SnapRate(double rate, double loopLength) {
    return std::max(1.0, std::round(rate * loopLength)) / loopLength;
}
}  // namespace

double Synthesizer::Length(const ClipRecipe& clip) {
    if (clip.duration) {
        return *clip.duration;
    }
    double length = 0.0;
    for (const Layer& layer : clip.layers) {
        if (!layer.sustained) {
            length = std::max(length, NoteEnd(layer, !clip.loop));
        }
    }
    return length;
}

std::vector<float> Synthesizer::Render(const ClipRecipe& clip) {
    const double rate = clip.sampleRate;
    const double length = Length(clip);
    // At least one sample, so that MixWrapped never takes a remainder by zero.
    std::vector<double> mix(std::max<std::size_t>(1, ToSamples(length, rate)), 0.0);
    // At 44100 Hz the fade is 1323 samples; the quarter limit shortens it for loops under 0.12 s.
    const std::size_t fade = std::min(ToSamples(kLoopCrossfade, rate), mix.size() / 4);
    for (const Layer& layer : clip.layers) {
        double loopLength = clip.loop ? length : 0.0;
        // In a loop a sustained layer is held past the end by the length of the fade, which gives
        // MixCrossfaded its overshoot; in a one-shot it lets go early enough for the release to
        // finish with the clip.
        double sustain = clip.loop ? length + static_cast<double>(fade) / rate
                                   : length - layer.start - layer.voice.envelope.release;
        std::vector<double> samples = RenderLayer({layer, rate, loopLength, std::max(0.0, sustain)});
        if (!clip.loop) {
            MixOneShot(samples, ToSamples(layer.start, rate), mix);
        } else if (layer.sustained) {
            MixCrossfaded(samples, fade, mix);
        } else {
            MixWrapped(samples, ToSamples(layer.start, rate), mix);
        }
    }
    return MasterBus::Finish(mix, clip);
}

std::vector<double> Synthesizer::RenderLayer(const LayerRender& job) {
    const Layer& layer = job.layer;
    const bool continuous = layer.sustained && job.loopLength > 0.0;
    Voice voice = continuous ? SnapToLoop(layer.voice, job.loopLength) : layer.voice;
    double end = 0.0;
    for (const Note& note : layer.notes) {
        double held = layer.sustained ? job.sustainLength : note.length;
        end = std::max(end, note.start + held + (continuous ? 0.0 : voice.envelope.release));
    }
    // The extra sample covers start and length being rounded separately in RenderNote.
    std::vector<double> out(ToSamples(end, job.rate) + 1, 0.0);
    std::uint64_t seed = layer.seed;
    for (Note note : layer.notes) {
        if (layer.sustained) {
            note.length = job.sustainLength;
        }
        if (continuous) {
            for (Sweep& pitch : note.pitches) {
                // Only steady pitches are snapped; a sweep ends on another frequency, so its join
                // rests on the cross-fade alone. The note is a copy, so the recipe keeps its own
                // values.
                if (pitch.Constant()) {
                    pitch.from = pitch.to = SnapRate(pitch.from, job.loopLength);
                }
            }
        }
        RenderNote(job, voice, note, seed, continuous, out);
        // RenderNote counts the seed up for each pitch of a chord; the wide step keeps one note's
        // seeds clear of the next note's.
        seed += 0xD1B54A32D192ED03ull;
    }
    ApplyTremoloAndFilter(job, voice, out);
    return out;
}

void Synthesizer::RenderNote(const LayerRender& job, const Voice& voice, const Note& note,
                             std::uint64_t seed, bool continuous, std::vector<double>& out) {
    Envelope envelope(voice.envelope, note.length);
    std::size_t first = ToSamples(note.start, job.rate);
    std::size_t count = std::min(out.size() - first, ToSamples(envelope.Length(), job.rate));
    std::vector<Sweep> pitches = note.pitches;
    if (pitches.empty()) {
        pitches.push_back(Sweep{});  // noise ignores it
    }
    double scale = 1.0 / static_cast<double>(pitches.size());
    for (const Sweep& pitch : pitches) {
        Oscillator oscillator(voice.wave, job.rate, seed++);
        for (std::size_t i = 0; i < count; ++i) {
            double t = static_cast<double>(i) / job.rate;
            // Past the held length At clamps u to 1, so the release stays on the sweep's final
            // pitch.
            double freq = pitch.At(note.length > 0.0 ? t / note.length : 1.0);
            if (voice.vibrato.depth > 0.0) {
                // Counted from the layer's start, not the note's, so the vibrato's phase does not
                // restart with each note.
                double lfo = std::sin(kTwoPi * voice.vibrato.rate * (note.start + t));
                freq *= std::exp2(voice.vibrato.depth * lfo / 12.0);
            }
            double level = continuous ? 1.0 : envelope.At(t);
            out[first + i] += oscillator.Next(freq) * level * scale;
        }
    }
}

void Synthesizer::ApplyTremoloAndFilter(const LayerRender& job, const Voice& voice, std::vector<double>& out) {
    std::optional<Biquad> filter;
    if (voice.filter) {
        filter.emplace(voice.filter->type, job.rate);
        filter->Tune(voice.filter->cutoff.from, voice.filter->q);
    }
    const double last = static_cast<double>(std::max<std::size_t>(1, out.size() - 1));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double x = out[i] * voice.gain;
        if (voice.tremolo.depth > 0.0) {
            double t = static_cast<double>(i) / job.rate + job.layer.start;
            // The factor swings between 1 and 1 - depth: a depth of 0.4 dips to 0.6 and never
            // boosts.
            x *= 1.0 - voice.tremolo.depth * 0.5 * (1.0 - std::cos(kTwoPi * voice.tremolo.rate * t));
        }
        if (filter) {
            // Retuning every 16 samples is smooth to the ear and keeps sweeps cheap.
            if (!voice.filter->cutoff.Constant() && i % 16 == 0) {
                filter->Tune(voice.filter->cutoff.At(static_cast<double>(i) / last), voice.filter->q);
            }
            x = filter->Process(x);
        }
        out[i] = x;
    }
}

Voice Synthesizer::SnapToLoop(Voice voice, double loopLength) {
    if (voice.tremolo.depth > 0.0) {
        voice.tremolo.rate = SnapRate(voice.tremolo.rate, loopLength);
    }
    if (voice.vibrato.depth > 0.0) {
        voice.vibrato.rate = SnapRate(voice.vibrato.rate, loopLength);
    }
    return voice;
}

void Synthesizer::MixOneShot(const std::vector<double>& layer, std::size_t offset, std::vector<double>& mix) {
    for (std::size_t i = 0; i < layer.size() && offset + i < mix.size(); ++i) {
        mix[offset + i] += layer[i];
    }
}

void Synthesizer::MixWrapped(const std::vector<double>& layer, std::size_t offset, std::vector<double>& mix) {
    for (std::size_t i = 0; i < layer.size(); ++i) {
        mix[(offset + i) % mix.size()] += layer[i];
    }
}

void Synthesizer::MixCrossfaded(const std::vector<double>& layer, std::size_t fade, std::vector<double>& mix) {
    const std::size_t n = mix.size();
    for (std::size_t i = 0; i < n && i < layer.size(); ++i) {
        double x = layer[i];
        // layer[n + i] is what would have followed the loop's end; at i = 0 it is used alone. With
        // a fade of 0 this branch, and its division, is never reached.
        if (i < fade && n + i < layer.size()) {
            // The start fades in under the overshoot past the end, so the
            // last sample runs straight on into the first.
            double w = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fade));
            x = layer[i] * w + layer[n + i] * (1.0 - w);
        }
        mix[i] += x;
    }
}

}  // namespace synth

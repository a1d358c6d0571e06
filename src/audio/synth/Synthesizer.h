#pragma once
// Renders a clip recipe to mono samples in [-1, 1]: every layer is rendered
// on its own, mixed at its start time, then the master bus sets the level.
//
// Looping clips are made seamless: a layer that lasts the whole loop has its
// frequencies and LFO rates snapped to whole cycles per loop and its
// overshoot cross-faded into the start; timed layers (notes, bursts) wrap
// around, so a note ringing past the end rings on into the start, exactly as
// it does when the clip repeats.
#include <vector>

#include "audio/synth/SynthRecipe.h"

namespace synth {

class Synthesizer {
public:
    static std::vector<float> Render(const ClipRecipe& clip);
    // Length in seconds: the duration asked for, or where the last layer ends
    // (a loop ends where its last timed layer's span ends, without release).
    static double Length(const ClipRecipe& clip);

private:
    struct LayerRender {
        const Layer& layer;
        double rate;
        double loopLength;     // seconds; 0 for a one-shot clip
        double sustainLength;  // seconds a sustained layer holds its note
    };

    static std::vector<double> RenderLayer(const LayerRender& job);
    static void RenderNote(const LayerRender& job, const Voice& voice, const Note& note,
                           std::uint64_t seed, bool continuous, std::vector<double>& out);
    static void ApplyTremoloAndFilter(const LayerRender& job, const Voice& voice, std::vector<double>& out);
    static Voice SnapToLoop(Voice voice, double loopLength);
    static void MixOneShot(const std::vector<double>& layer, std::size_t offset, std::vector<double>& mix);
    static void MixWrapped(const std::vector<double>& layer, std::size_t offset, std::vector<double>& mix);
    static void MixCrossfaded(const std::vector<double>& layer, std::size_t fade, std::vector<double>& mix);
};

}  // namespace synth

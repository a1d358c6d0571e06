#pragma once
// ADSR amplitude envelope of one note. Decay and release follow a curve that
// falls fast and then eases out, like a struck or plucked sound, and still
// lands exactly on its target.
#include "audio/synth/SynthRecipe.h"

namespace synth {

class Envelope {
public:
    Envelope(const EnvelopeSettings& settings, double noteLength);
    // Level at t seconds after the note began; 0 once the release is over.
    double At(double t) const;
    // Length including the release.
    double Length() const { return noteLength_ + settings_.release; }

private:
    double Held(double t) const;

    EnvelopeSettings settings_;
    double noteLength_;
    double releaseFrom_;
};

}  // namespace synth

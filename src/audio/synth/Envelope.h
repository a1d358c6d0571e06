#pragma once
// ADSR amplitude envelope of one note. Decay and release follow a curve that
// falls fast and then eases out, like a struck or plucked sound, and still
// lands exactly on its target.
#include "audio/synth/SynthRecipe.h"

class Envelope {
public:
    Envelope(const EnvelopeSpec& spec, double noteLength);
    // Level at t seconds after the note began; 0 once the release is over.
    double At(double t) const;
    // Length including the release.
    double Length() const { return noteLength_ + spec_.release; }

private:
    double Held(double t) const;

    EnvelopeSpec spec_;
    double noteLength_;
    double releaseFrom_;
};

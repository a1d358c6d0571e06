#pragma once
// The last stage of a clip: master gain, a short fade at the end of one-shots
// (a truncated tail would click), the normaliser, and a soft limiter so no
// sample ever reaches full scale. All of it is memoryless or linear, so it
// keeps a loop's seam as smooth as the mix made it.
#include <vector>

#include "audio/synth/SynthRecipe.h"

namespace synth {

class MasterBus {
public:
    static std::vector<float> Finish(std::vector<double>& mix, const ClipRecipe& clip);
    // Leaves |x| <= threshold alone and bends anything above smoothly towards 1.
    static double Limit(double x);
};

}  // namespace synth

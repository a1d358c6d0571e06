#pragma once
// Note names and MIDI numbers to frequencies, equal temperament, A4 = 440 Hz.
#include <optional>
#include <string_view>

namespace synth {

class Pitch {
public:
    // "C4" = 60, "F#3", "Bb5", "c#2"; nothing when the text is no note name.
    static std::optional<int> MidiFromName(std::string_view name);
    static double Frequency(double midi);
};

}  // namespace synth

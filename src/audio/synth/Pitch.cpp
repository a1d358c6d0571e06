/*
 * Parses a note name as a letter, an optional single accidental and an octave number, and converts
 * MIDI numbers to Hz; fractional numbers fall between semitones.
 */
#include "audio/synth/Pitch.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace synth {

std::optional<int> Pitch::MidiFromName(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) {
        return std::nullopt;
    }
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') {
        return std::nullopt;
    }
    int semitone = kSemitones[letter - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        // The value may leave 0..11: "Cb4" gives 5 * 12 - 1 = 59, the same note as "B3".
        --semitone;
        ++pos;
    }
    int octave = 0;
    const char* begin = name.data() + pos;
    const char* end = name.data() + name.size();
    auto [last, error] = std::from_chars(begin, end, octave);
    if (error != std::errc() || last != end || begin == end || octave < -1 || octave > 9) {
        return std::nullopt;
    }
    int midi = (octave + 1) * 12 + semitone;
    // Octave 9 runs past the range: "G9" is 127, but "G#9" would be 128 and is refused.
    if (midi < 0 || midi > 127) {
        return std::nullopt;
    }
    return midi;
}

double Pitch::Frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace synth

// WAV files.
#include "FuzzSupport.h"
#include "platform/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto wav = WavFile::Parse(fuzz::Text(data, size), "fuzz.wav", error);
    // Samples are interleaved, so two channels with 7 samples would leave half a frame. Testing
    // channels first avoids a modulo by zero.
    if (wav && wav->channels > 0 && wav->samples.size() % static_cast<std::size_t>(wav->channels) != 0) {
        fuzz::Broken("a WAV file read with a partial frame");
    }
    return 0;
}

// Sound recipes.
#include "FuzzSupport.h"
#include "audio/synth/RecipeReader.h"

// RecipeError is the accepted refusal; the parsed recipe is dropped, since only parsing is tested.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        synth::RecipeReader::Parse(fuzz::Text(data, size), "fuzz.json");
    } catch (const synth::RecipeError&) {
    }
    return 0;
}

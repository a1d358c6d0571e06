// Animation clips and animator controllers, read the way their Load reads them.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationJson.h"
#include "platform/animation/AnimatorController.h"

// Both readers get the same bytes, each in its own try block, so an input refused as a clip still
// reaches the controller reader. Only AnimationError counts as a refusal; an exception of another
// type escapes and stops the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SharedEngine();
    const std::string file = fuzz::InputFile(fuzz::Text(data, size), "Fuzz.json").string();
    try {
        AnimationJson::Guard(file, [&] { return AnimationClip::FromJson(AnimationJson::ReadFile(file), "Fuzz", file); });
    } catch (const AnimationError&) {
    }
    try {
        AnimationJson::Guard(file, [&] { return AnimatorController::FromJson(AnimationJson::ReadFile(file), file); });
    } catch (const AnimationError&) {
    }
    return 0;
}

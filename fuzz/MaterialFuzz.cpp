// Material files.
#include "FuzzSupport.h"
#include "platform/render/Material.h"

// FieldError is the reader's accepted refusal; an exception of another type escapes and stops the
// run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SharedEngine();
    try {
        Material::Parse(std::string(fuzz::Text(data, size)), "Fuzz.mat", "Fuzz");
    } catch (const FieldError&) {
    }
    return 0;
}

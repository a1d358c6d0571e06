// OBJ meshes.
#include "FuzzSupport.h"
#include "platform/mesh/ObjReader.h"

// Result and error text are both ignored; only a crash or sanitizer report counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    ObjReader::Parse(std::string(fuzz::Text(data, size)), "fuzz.obj", error);
    return 0;
}

// Outline files of `extrude --in`, then extruded as the tool does.
#include "FuzzSupport.h"
#include "meshtools/Extruder.h"
#include "meshtools/OutlineReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto points = OutlineReader::FromJson(std::string(fuzz::Text(data, size)), "fuzz.json", error);
    if (points) Extruder::GetExtrudedMeshFromPoints(*points, -0.249f, 0.249f);
    return 0;
}

// Combine files, then merged the way `hayride-tools combine` merges them.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "meshtools/CombineFileReader.h"
#include "meshtools/MeshCombiner.h"
#include "platform/object/GameObject.h"

// A null parent is the reader refusing the input, which ends the run normally. A parsed parent is
// destroyed after the merge, so its objects do not pile up in the shared engine.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SharedEngine();
    std::string error;
    const std::string file = (fuzz::Scratch() / "fuzz.json").string();
    GameObject* parent = CombineFileReader::Parse(std::string(fuzz::Text(data, size)), file, error);
    if (!parent) return 0;
    parent->GetComponent<MeshCombiner>()->AdvancedMerge();
    Object::DestroyImmediate(parent);
    return 0;
}

// The progress store's file, opened, changed and saved: what was saved must
// read back, and a damaged file must be set aside, never lost. An input whose
// first byte is odd is the body of a file and gets a valid header, so the
// fuzzer reaches the parser behind the checksum; otherwise it is the file.
#include "FuzzSupport.h"
#include "platform/save/ProgressStore.h"

namespace {
std::string WithHeader(std::string_view body) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, as the store checks it
    for (unsigned char c : body) hash = (hash ^ c) * 1099511628211ull;
    char header[64];
    std::snprintf(header, sizeof header, "hayride-progress 1 %zu %016llx\n", body.size(),
                  static_cast<unsigned long long>(hash));
    return header + std::string(body);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SharedEngine();
    const auto dir = fuzz::Scratch() / "progress";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string_view input = fuzz::Text(data, size);
    const bool body = !input.empty() && (input[0] & 1);
    const std::string file = body ? WithHeader(input.substr(1)) : std::string(input);
    fuzz::InputFile(file, "progress/progress.dat");

    ProgressStore store;
    if (!store.Open(dir)) return 0;
    const auto keys = store.Keys();
    store.SetInt("fuzz", 7);
    if (!store.Save()) return 0;
    ProgressStore again;
    if (!again.Open(dir)) fuzz::Broken("a saved store cannot be opened");
    if (again.GetInt("fuzz", 0) != 7) fuzz::Broken("a saved value did not read back");
    for (const std::string& key : keys) {
        if (again.GetInt(key, 1) != store.GetInt(key, 2)) fuzz::Broken("a value read from the file was not saved");
    }
    return 0;
}

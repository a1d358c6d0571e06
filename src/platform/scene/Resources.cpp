/*
 * Turns content names into files under one asset root and reads them. The root is shared state,
 * chosen at first use and replaced by SetAssetRoot. LoadText passes its name through Find, which
 * refuses names that leave the folder, and gives the file found to ReadFile.
 */
#include "platform/scene/Resources.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {
std::filesystem::path DefaultRoot() {
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv("HAYRIDE_ASSETS"); env && *env) {
        return env;
    }
    return HAYRIDE_ASSET_DIR;
}

std::filesystem::path& Root() {
    // Initialized on the first call, so later changes to the environment variable have no effect.
    static std::filesystem::path root = DefaultRoot();
    return root;
}
}  // namespace

void Resources::SetAssetRoot(const std::filesystem::path& root) { Root() = root; }
const std::filesystem::path& Resources::AssetRoot() { return Root(); }
std::filesystem::path Resources::ResourceRoot() { return Root() / "resources"; }

bool Resources::StaysInside(std::string_view name) {
    const std::filesystem::path relative(name);
    if (relative.is_absolute()) return false;
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
    if (!StaysInside(path)) {
        return std::nullopt;
    }
    const std::filesystem::path relative(path);
    for (auto ext : extensions) {
        std::filesystem::path candidate = ResourceRoot() / relative;
        // Appends to the name as it stands; replace_extension would turn "v1.2" into "v1.csv"
        // instead of "v1.2.csv".
        candidate += std::string(ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
    // The order decides between files of one name: a .csv hides a .txt.
    auto file = Find(path, {".csv", ".txt", ".json"});
    if (!file) {
        return std::nullopt;
    }
    auto text = ReadFile(*file);
    if (!text) {
        return std::nullopt;
    }
    return TextAsset{std::move(*text), *file};
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // A plain file is read in one go at its size; anything else (a pipe, a folder) as a stream.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (!ec) {
            std::string bytes(static_cast<size_t>(size), '\0');
            in.read(bytes.data(), static_cast<std::streamsize>(size));
            if (in.bad()) {
                return std::nullopt;
            }
            // The file may have shrunk since its size was taken. A short read does not set bad, so
            // the text is cut to the bytes that arrived.
            bytes.resize(static_cast<size_t>(in.gcount()));
            return bytes;
        }
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return out.str();
}

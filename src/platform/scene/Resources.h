#pragma once
// The resource loader: game content under <assets>/resources, addressed by
// paths without extension ("Level/Levels", "Texts", "Cargamentos/3").
// A missing resource loads as empty; callers decide what that means.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct TextAsset {
    std::string text;
    std::filesystem::path file;  // where it came from, for error messages
};

class Resources {
public:
    // The assets folder (holds resources/, scenes/, project.json).
    static void SetAssetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& AssetRoot();
    static std::filesystem::path ResourceRoot();

    // First existing file among path + each extension, or nothing.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);

    // Text resources: .csv, .txt or .json.
    static std::optional<TextAsset> LoadText(std::string_view path);

    // Reads a whole file; nothing when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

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

    // Whether a name read from content stays inside the folder it is looked up
    // in: relative, and no ".." part. Every name of a file read from content
    // (resources, scenes, sounds) must, or a scene could open any file.
    static bool StaysInside(std::string_view name);

    // First existing file among path + each extension, or nothing (also for a
    // path that does not stay inside).
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);

    // Text resources: .csv, .txt or .json.
    static std::optional<TextAsset> LoadText(std::string_view path);

    // Reads a whole file; nothing when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};

#pragma once
// Tags, layers and the scene build list, from <assets>/project.json.
#include <optional>
#include <string>
#include <vector>

class ProjectSettings {
public:
    static const ProjectSettings& Get();
    // Re-reads the file (after the asset root changed).
    static void Reload();

    std::vector<std::string> tags;
    std::vector<std::string> layers;  // 32 names, "" for unused
    std::vector<std::string> scenes;  // the build list, by index

    bool HasTag(const std::string& tag) const;
    int LayerIndex(const std::string& name) const;  // -1 when unknown
    int BuildIndexOf(const std::string& scene) const;  // -1 when not in the build list
};

// Layer masks for ray casts and queries.
class LayerMask {
public:
    static int NameToLayer(const std::string& name) { return ProjectSettings::Get().LayerIndex(name); }
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string> names);
};

#pragma once
// The text tools' common first step: read the file named on the command line,
// or say on stderr which file could not be read.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/scene/Resources.h"

inline std::optional<std::string> ReadTextFile(const char* command, const std::string& path) {
    auto text = Resources::ReadFile(path);
    std::error_code error;
    if (!text || std::filesystem::is_directory(path, error)) {
        std::fprintf(stderr, "hayride-tools %s: cannot read '%s'\n", command, path.c_str());
        return std::nullopt;
    }
    return text;
}

#pragma once
// How loaded resources are cached: by resource path under the current asset
// root, so pointing the game at another assets folder never serves a
// resource of the old one.
#include <string>
#include <string_view>

#include "platform/scene/Resources.h"

inline std::string ResourceKey(std::string_view resourcePath) {
    return (Resources::ResourceRoot() / std::string(resourcePath)).string();
}

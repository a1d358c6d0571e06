#pragma once
// A button's way to another scene by name: the map's free-play button opens
// the sandbox, and the sandbox's map button comes back to the menu.
#include <string>

#include "platform/object/Component.h"

class SceneLink : public Component {
public:
    std::string sceneName;

    void Open();
    // A scene name that leaves the scenes folder is refused as the scene loads.
    void Validate() const override;
    static void Describe(Schema<SceneLink>& s);
};

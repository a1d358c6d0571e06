#pragma once
// A button's way to another scene by name: the map's free-play button opens
// the sandbox, and the sandbox's map button comes back to the menu. A link
// that takes the Escape key follows it on Escape too (not while an ad is in
// front: its keys are the ad's).
#include <string>

#include "platform/object/Component.h"

class SceneLink : public Component {
public:
    std::string sceneName;
    bool escapeKey = false;  // Escape follows the link as a press does

    void Open();
    // A scene name that leaves the scenes folder is refused as the scene loads.
    void Validate() const override;
    void Update() override;
    static void Describe(Schema<SceneLink>& s);
};

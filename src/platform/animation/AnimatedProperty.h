#pragma once
// A property that an animation clip's curves may move, under the name clip
// files give it: how its keys are written and how a sampled value is set on an
// object. The animation folder adds the ones every object has ("scale",
// "rotation", "active"); the engine's list adds the UI's ("alpha",
// "anchoredPosition", UiAnimatedProperties), so clips need not know the UI's
// components. Properties are added before the first clip is read; a name is
// added once.
#include <string>

#include "platform/math/Vector2.h"

class GameObject;

struct AnimatedProperty {
    enum class Keys {
        Number,        // one number (x)
        Pair,          // [x, y]
        NumberOrPair,  // one number for x and y alike, or [x, y]
        Flag,          // true/false as 1/0, stepped
    };

    std::string name;
    Keys keys = Keys::Number;
    void (*write)(GameObject& target, Vector2 value) = nullptr;

    // Adds a property; a second one of the same name stops the program (a build mistake).
    static void Add(AnimatedProperty property);
    // The property of that name, or null. The pointer stays valid.
    static const AnimatedProperty* Find(const std::string& name);
    // The names in the order they were added, comma-separated, for messages.
    static std::string Names();
};

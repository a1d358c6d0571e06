#pragma once
// A small animation as data: curves that move UI properties of the animated
// object or of objects below it, and events that call an operation by name on
// the animated object at a point of the clip's time.
//
//   {"length": 0.4, "loop": false,
//    "curves": [{"path": "", "property": "alpha", "keys": [[0, 1], [0.4, 0]]},
//               {"path": "Box", "property": "anchoredPosition", "keys": [[0, [0, 0]], [0.4, [0, -80]]]}],
//    "events": [{"time": 0.4, "operation": "Disable"}]}
//
// Properties are AnimatedProperty's: "scale" (a number for x and y alike, or
// [x, y]), "rotation" (degrees about the screen axis), "active" (true/false,
// stepped), and the UI's "alpha" and "anchoredPosition" (UiAnimatedProperties).
// "length" defaults to the last key or event.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/schema/ComponentType.h"
#include "platform/animation/AnimationCurve.h"

class GameObject;
struct AnimatedProperty;

class AnimationClip {
public:
    struct Binding {
        std::string path;  // below the animated object; empty for the object itself
        const AnimatedProperty* property = nullptr;  // never null in a read clip
        AnimationCurve curve;
    };
    struct Event {
        float time = 0;
        std::string operation;
        OperationArg argument;
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Binding> curves;
    std::vector<Event> events;  // in ascending time

    // `where` names the file and place in messages; throws AnimationError.
    static AnimationClip FromJson(const nlohmann::json& j, const std::string& name, const std::string& where);
    // A clip resource ("Animations/Clips/FadeOut"), read once; throws AnimationError.
    static std::shared_ptr<const AnimationClip> Load(const std::string& path);

    // Sets every animated property of `root` and its objects to its value at `time`.
    void Sample(GameObject& root, float time) const;
};

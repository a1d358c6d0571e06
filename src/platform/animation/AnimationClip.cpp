/*
 * Turns clip JSON into curves bound to properties plus events sorted by time, and applies the
 * curves to an object tree. Load resolves a resource path, answers from a cache when it can, and
 * otherwise runs FromJson under a guard that reports JSON library errors as AnimationError.
 * FromJson checks the data as it reads, so Sample can trust the property pointers and write values
 * without checks. Sample does not fire events; the caller does that from the sorted list.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimatedProperty.h"
#include "platform/animation/AnimationError.h"
#include "platform/animation/AnimationJson.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/schema/FieldContext.h"

namespace {

using J = AnimationJson;

const AnimatedProperty* ParseProperty(const std::string& name, const std::string& where) {
    const AnimatedProperty* property = AnimatedProperty::Find(name);
    // Fail does not return, so the pointer handed back is not null and ParseKeys may dereference
    // it at once.
    if (!property) J::Fail(where, "unknown property '" + name + "' (" + AnimatedProperty::Names() + ")");
    return property;
}

Vector2 KeyValue(const nlohmann::json& v, AnimatedProperty::Keys keys, const std::string& where) {
    using Keys = AnimatedProperty::Keys;
    switch (keys) {
        case Keys::Flag: return {J::Bool(v, where) ? 1.f : 0.f, 0};
        case Keys::Number: return {J::Number(v, where), 0};
        case Keys::NumberOrPair:
            // A single number fills both axes: 2 becomes {2, 2}. Anything else falls through and
            // must be a two-element array, so a string or a list of three fails there.
            if (v.is_number()) {
                const float s = J::Number(v, where);
                return {s, s};
            }
            [[fallthrough]];
        case Keys::Pair:
            if (!v.is_array() || v.size() != 2) J::Fail(where, "expected [x, y], got " + JsonReader::Excerpt(v));
            return {J::Number(v[0], where), J::Number(v[1], where)};
    }
    return {};
}

AnimationCurve ParseKeys(const nlohmann::json& keys, const AnimatedProperty& p, const std::string& where) {
    AnimationCurve curve;
    curve.stepped = p.keys == AnimatedProperty::Keys::Flag;
    J::Array(keys, where);
    if (keys.empty()) J::Fail(where, "a curve needs at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!keys[i].is_array() || keys[i].size() != 2) J::Fail(at, "a key is [time, value]");
        const float t = J::Number(keys[i][0], at);
        // Equal times pass, so [0.4, 1] followed by [0.4, 0] is accepted; only a step backwards is
        // refused, which keeps the keys in ascending order.
        if (!curve.keys.empty() && t < curve.keys.back().time) J::Fail(at, "key times must not go back");
        curve.keys.push_back({t, KeyValue(keys[i][1], p.keys, at)});
    }
    return curve;
}

}  // namespace

AnimationClip AnimationClip::FromJson(const nlohmann::json& j, const std::string& name, const std::string& where) {
    J::ExpectObject(j, where);
    AnimationClip clip;
    clip.name = name;
    float end = 0;
    if (j.contains("curves")) {
        const auto& curves = J::Array(j["curves"], where + ": curves");
        for (size_t i = 0; i < curves.size(); ++i) {
            const std::string at = where + ": curves[" + std::to_string(i) + "]";
            J::ExpectObject(curves[i], at);
            Binding b;
            b.path = curves[i].contains("path") ? J::String(curves[i]["path"], at + ".path") : "";
            b.property = ParseProperty(J::String(J::Member(curves[i], "property", at), at + ".property"), at + ".property");
            b.curve = ParseKeys(J::Member(curves[i], "keys", at), *b.property, at + ".keys");
            end = std::max(end, b.curve.endTime());
            clip.curves.push_back(std::move(b));
        }
    }
    if (j.contains("events")) {
        const auto& events = J::Array(j["events"], where + ": events");
        for (size_t i = 0; i < events.size(); ++i) {
            const std::string at = where + ": events[" + std::to_string(i) + "]";
            J::ExpectObject(events[i], at);
            Event e;
            e.time = J::Number(J::Member(events[i], "time", at), at + ".time");
            e.operation = J::String(J::Member(events[i], "operation", at), at + ".operation");
            try {
                e.argument = events[i].contains("argument") ? OperationInfo::ArgumentFromJson(events[i]["argument"]) : OperationArg{};
            } catch (const FieldError& err) {
                // The argument reader reports a FieldError without knowing the place in the clip,
                // so it is turned into an AnimationError that names the event.
                J::Fail(at + ".argument", err.what());
            }
            end = std::max(end, e.time);
            clip.events.push_back(std::move(e));
        }
        // Files may list events in any order. The stable sort keeps file order for equal times, so
        // two events at 0.4 run as written.
        std::stable_sort(clip.events.begin(), clip.events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    // With a last key at 0.4 and an event at 0.5, the default length is 0.5. An explicit length of
    // 0.4 is refused below, because the event would lie past the end.
    clip.length = j.contains("length") ? J::Number(j["length"], where + ": length") : end;
    if (clip.length < 0) J::Fail(where + ": length", "must not be negative");
    if (end > clip.length) J::Fail(where + ": length", "keys or events lie beyond the clip's length");
    clip.loop = j.contains("loop") && J::Bool(j["loop"], where + ": loop");
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const AnimationClip>> cache;
    // The cache is keyed by the resolved file, so two paths that resolve to the same file share
    // one clip, named after the path that loaded it first. A failed read throws before anything is
    // stored, and the next call tries again.
    const std::string key = J::ResourceFile(path, "animation clip");
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto clip = std::make_shared<const AnimationClip>(J::Guard(key, [&] { return FromJson(J::ReadFile(key), path, key); }));
    cache[key] = clip;
    return clip;
}

void AnimationClip::Sample(GameObject& root, float time) const {
    for (const Binding& b : curves) {
        GameObject* target = &root;
        if (!b.path.empty()) {
            Transform* t = root.transform()->Find(b.path);
            // A binding whose object is not found is skipped without a message. The lookup runs on
            // each sample, so an object that appears later is picked up then.
            if (!t) continue;
            target = t->gameObject();
        }
        // An "active" curve can switch the root itself off here, and the remaining curves are
        // still written. The caller has to check afterwards whether it may go on.
        b.property->write(*target, b.curve.Evaluate(time));
    }
}

#pragma once
// Reading the animation files with messages that say where a value is wrong:
// every helper takes the place being read ("clips/Close.json: curves[0].keys")
// and throws AnimationError naming it.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/animation/AnimationError.h"
#include "platform/schema/JsonReader.h"

class AnimationJson {
public:
    using json = nlohmann::json;

    [[noreturn]] static void Fail(const std::string& where, const std::string& what);
    static const json& Member(const json& object, const char* key, const std::string& where);
    static float Number(const json& j, const std::string& where);
    static std::string String(const json& j, const std::string& where);
    static bool Bool(const json& j, const std::string& where);
    static const json& Array(const json& j, const std::string& where);
    static void ExpectObject(const json& j, const std::string& where);
    // The file of a JSON resource ("Animations/Panel"); `kind` says what was looked for.
    static std::string ResourceFile(const std::string& path, const char* kind);
    // Reads and parses a whole JSON file.
    static json ReadFile(const std::string& file);
    // Reads `file` with `read`; whatever the JSON library refuses is an AnimationError too.
    template <class Read>
    static auto Guard(const std::string& file, Read&& read) {
        try {
            return JsonReader::Guard(file, read);
        } catch (const JsonError& e) {
            throw AnimationError(e.what());
        }
    }
};

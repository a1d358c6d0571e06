/*
 * Checks JSON values as they are read and turns a mismatch into an AnimationError that starts with
 * the place. ResourceFile and ReadFile get from a resource path to a parsed document, and the
 * other helpers take it apart.
 */
#include "platform/animation/AnimationJson.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Resources.h"
#include "platform/schema/JsonReader.h"
#include "platform/animation/AnimationError.h"

void AnimationJson::Fail(const std::string& where, const std::string& what) { throw AnimationError(where + ": " + what); }

// The result refers into the object passed in, so that document must outlive it.
const AnimationJson::json& AnimationJson::Member(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) Fail(where, std::string("\"") + key + "\" is missing");
    return object[key];
}

float AnimationJson::Number(const json& j, const std::string& where) {
    const auto f = JsonReader::Float(j);
    if (!f) Fail(where, "expected a number, got " + JsonReader::Excerpt(j));
    return *f;
}

std::string AnimationJson::String(const json& j, const std::string& where) {
    if (!j.is_string()) Fail(where, "expected a string, got " + JsonReader::Excerpt(j));
    return j.get<std::string>();
}

bool AnimationJson::Bool(const json& j, const std::string& where) {
    if (!j.is_boolean()) Fail(where, "expected true or false, got " + JsonReader::Excerpt(j));
    return j.get<bool>();
}

// Hands back its own argument, so a caller can check a value and bind it in one expression;
// nothing is copied.
const AnimationJson::json& AnimationJson::Array(const json& j, const std::string& where) {
    if (!j.is_array()) Fail(where, "expected an array");
    return j;
}

void AnimationJson::ExpectObject(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
}

std::string AnimationJson::ResourceFile(const std::string& path, const char* kind) {
    auto file = Resources::Find(path, {".json"});
    if (!file) throw AnimationError(std::string("no ") + kind + " resource '" + path + "'");
    return file->string();
}

AnimationJson::json AnimationJson::ReadFile(const std::string& file) {
    auto text = Resources::ReadFile(file);
    if (!text) Fail(file, "cannot be read");
    try {
        return JsonReader::Parse(*text, file);
    } catch (const JsonError& e) {
        // Parse was already given the file name, so its message is passed on as it is instead of
        // getting a place from Fail.
        throw AnimationError(e.what());
    }
}

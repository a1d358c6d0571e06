/*
 * Turns a JSON material file into a Material, key by key, and keeps each loaded one in a cache
 * shared by its users. LoadOrThrow does the finding, reading and caching, and Parse the
 * conversion. Load wraps it for callers that want a log line instead of an exception, while the
 * field traits use it when a material is named inside other data.
 */
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/render/ResourceField.h"
#include "platform/render/ResourceKey.h"
#include "platform/render/Texture.h"
#include "platform/schema/JsonReader.h"

namespace {
// Material files hold no references to scene objects.
class NoReferences : public LoadContext {
public:
    GameObject* ResolveObject(const std::string& path) override {
        throw FieldError("a material cannot refer to the object '" + path + "'");
    }
};

void ReadKey(Material& m, const std::string& key, const json& value) {
    NoReferences ctx;
    // Any key with a leading underscore is a colour stored under that full name. The empty test
    // comes first because front() on an empty string is undefined.
    if (!key.empty() && key.front() == '_') {
        Color c;
        FieldTraits<Color>::Load(c, value, ctx);
        m.SetColor(key, c);
    } else if (key == "transparent") {
        FieldTraits<bool>::Load(m.transparent, value, ctx);
    } else if (key == "lit") {
        FieldTraits<bool>::Load(m.lit, value, ctx);
    } else if (key == "texture") {
        // A null texture is accepted and leaves the material without one.
        if (value.is_null()) return;
        if (!value.is_string()) fieldjson::Fail("a picture path string or null", value);
        auto texture = Texture::Load(value.get<std::string>());
        if (!texture) throw FieldError("no picture '" + value.get<std::string>() + "' under resources");
        m.SetTexture(std::move(texture));
    } else {
        // Keys are compared exactly, so "Lit" is refused rather than silently ignored.
        throw FieldError("unknown key (expected \"_Name\" colours, \"texture\", \"transparent\" or \"lit\")");
    }
}
}  // namespace

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    // White, as multiplying by it changes nothing.
    return it == colors_.end() ? Color::white() : it->second;
}

std::shared_ptr<Material> Material::Parse(const std::string& text, const std::string& file, std::string name) {
    json j;
    try {
        j = JsonReader::Parse(text, file);
    } catch (const JsonError& e) {
        // Turned into FieldError so callers have one exception type to handle.
        throw FieldError(e.what());
    }
    if (!j.is_object()) throw FieldError(file + ": not a JSON object");
    auto m = std::make_shared<Material>(std::move(name));
    for (const auto& [key, value] : j.items()) {
        try {
            ReadKey(*m, key, value);
        } catch (const FieldError& e) {
            // Adds the file and key to the message, which the readers below do not know.
            throw FieldError(file + ": \"" + key + "\": " + e.what());
        }
    }
    return m;
}

std::shared_ptr<Material> Material::LoadOrThrow(std::string_view resourcePath) {
    // Never deleted, so loaded materials last until the process ends and no destructor runs at
    // exit.
    static auto* cache = new std::map<std::string, std::shared_ptr<Material>>();
    const std::string key = ResourceKey(resourcePath);
    if (auto it = cache->find(key); it != cache->end()) return it->second;
    auto file = Resources::Find(resourcePath, {".mat"});
    // Null means no such file, while a file that is unreadable or wrong throws. Neither outcome is
    // cached, so a later call tries again.
    if (!file) return nullptr;
    auto text = Resources::ReadFile(*file);
    if (!text) throw FieldError(file->string() + ": cannot be read");
    auto m = Parse(*text, file->string(), std::string(resourcePath));
    // Later callers get this same object, so a change made through one is seen by the others.
    cache->emplace(key, m);
    return m;
}

// Errors in a file are logged, but a missing file gives null without a message.
std::shared_ptr<Material> Material::Load(std::string_view resourcePath) {
    try {
        return LoadOrThrow(resourcePath);
    } catch (const FieldError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

void FieldTraits<std::shared_ptr<Material>>::Load(std::shared_ptr<Material>& v, const json& j, LoadContext&) {
    LoadResourceField(v, j, "a material", [](const std::string& path, std::string& error) {
        auto m = Material::LoadOrThrow(path);
        if (!m) error = "no material '" + path + "' under resources (" + path + ".mat)";
        return m;
    });
}

void FieldTraits<std::shared_ptr<Material>>::Save(const std::shared_ptr<Material>& v, json& out) {
    // The name is the path given when the material was first loaded, so saving it lets Load find
    // the file again.
    out = v ? json(v->name()) : json(nullptr);
}

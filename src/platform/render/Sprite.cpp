/*
 * Makes sprites that cover a whole texture and shares them through a cache keyed by asset root and
 * path. The field traits load a sprite from its path and save its name, which for a loaded sprite
 * is that same path.
 */
#include "platform/render/Sprite.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/render/ResourceField.h"
#include "platform/render/ResourceKey.h"
#include "platform/render/Texture.h"

Sprite::Sprite(std::string name, std::shared_ptr<const Texture> texture, float pixelsPerUnit)
    : name_(std::move(name)), texture_(std::move(texture)), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {
    if (texture_) size_ = {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath) {
    // Never deleted, so cached sprites are not destroyed during static destruction at exit.
    static auto* cache = new std::map<std::string, std::shared_ptr<Sprite>>();
    const std::string key = ResourceKey(resourcePath);
    if (auto it = cache->find(key); it != cache->end()) return it->second;
    auto texture = Texture::Load(resourcePath);
    // A failure is not cached, so a later call for the same path tries again.
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>(std::string(resourcePath), std::move(texture));
    cache->emplace(key, sprite);
    return sprite;
}

void FieldTraits<std::shared_ptr<Sprite>>::Load(std::shared_ptr<Sprite>& v, const json& j, LoadContext&) {
    LoadResourceField(v, j, "a picture", [](const std::string& path, std::string& error) {
        auto sprite = Sprite::Load(path);
        if (!sprite) error = "no picture '" + path + "' under resources (.png or .svg)";
        return sprite;
    });
}

void FieldTraits<std::shared_ptr<Sprite>>::Save(const std::shared_ptr<Sprite>& v, json& out) {
    out = v ? json(v->name()) : json(nullptr);
}

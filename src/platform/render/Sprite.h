#pragma once
// A picture to draw: a rectangle of a texture with a pivot, and how many of
// its pixels make one world unit. Scene fields name sprites by resource path
// ("RenderCheck/Sun"); loading a path twice gives the same sprite.
#include <memory>
#include <string>
#include <string_view>

#include "platform/schema/FieldTraits.h"
#include "platform/math/Vector2.h"

class Texture;

class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<const Texture> texture, float pixelsPerUnit = 100);

    // Null when there is no such picture (callers such as the hint button rely on that).
    static std::shared_ptr<Sprite> Load(std::string_view resourcePath);

    const std::string& name() const { return name_; }
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    // Size in texture pixels.
    Vector2 size() const { return size_; }
    // 0..1 inside the picture; (0.5, 0.5) is its centre.
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Texture coordinates of the picture's lower-left and upper-right corners.
    Vector2 uvMin() const { return uvMin_; }
    Vector2 uvMax() const { return uvMax_; }

private:
    std::string name_;
    std::shared_ptr<const Texture> texture_;
    Vector2 size_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_;
    Vector2 uvMin_{0, 0};
    Vector2 uvMax_{1, 1};
};

// A sprite field: the picture's resource path, or null for none.
template <>
struct FieldTraits<std::shared_ptr<Sprite>> {
    static void Load(std::shared_ptr<Sprite>& v, const json& j, LoadContext& ctx);
    static void Save(const std::shared_ptr<Sprite>& v, json& out);
    static void Copy(std::shared_ptr<Sprite>& d, const std::shared_ptr<Sprite>& s, const CopyContext&) { d = s; }
};

#pragma once
// How a surface is drawn: colour properties (the main one is "_Color"), an
// optional texture, whether it blends (transparent materials are drawn after
// the opaque ones, far to near) and whether it is lit.
//
// Material resources are small JSON files, assets/resources/PATH.mat:
//   {"_Color": "#ffd21f", "texture": "Pictures/Planks", "transparent": false, "lit": true}
// Any key starting with "_" is a colour property ("#rrggbb", "#rrggbbaa" or
// [r, g, b(, a)]). Loading a path twice gives the same material, so renderers
// that name one resource share it; MeshRenderer::material() gives an object
// its own copy to change.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/schema/FieldTraits.h"

class Texture;

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    // Null when there is no such resource, or (with the reason logged) when it is malformed.
    static std::shared_ptr<Material> Load(std::string_view resourcePath);
    // As Load, but a malformed file throws FieldError naming the file and the key.
    static std::shared_ptr<Material> LoadOrThrow(std::string_view resourcePath);
    // Reads a material file; throws FieldError naming the file and the key.
    static std::shared_ptr<Material> Parse(const std::string& text, const std::string& file, std::string name);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The main colour, the "_Color" property (white unless set).
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    void SetColor(const std::string& property, const Color& c) { colors_[property] = c; }
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const { return colors_.count(property) != 0; }

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Texture> t) { texture_ = std::move(t); }
    bool transparent = false;
    bool lit = true;

private:
    std::string name_;
    std::map<std::string, Color> colors_;
    std::shared_ptr<const Texture> texture_;
};

// A material field: the resource path, or null.
template <>
struct FieldTraits<std::shared_ptr<Material>> {
    static void Load(std::shared_ptr<Material>& v, const json& j, LoadContext& ctx);
    static void Save(const std::shared_ptr<Material>& v, json& out);
    static void Copy(std::shared_ptr<Material>& d, const std::shared_ptr<Material>& s, const CopyContext&) { d = s; }
};

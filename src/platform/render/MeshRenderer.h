#pragma once
// Draws the mesh of the MeshFilter beside it: sub-mesh i with material i,
// depth-tested and lit by the scene's one directional light. sharedMaterials
// are the resources the scene named, shared with every renderer that names
// them; material() and materials() give this renderer copies of its own, so
// tinting one piece ("_Color") leaves the others alone.
#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

class MeshRenderer : public Drawable {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first slot (adds one when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // The first slot as this renderer's own copy, made when the slot holds
    // anything else (a shared material, or nothing).
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
    std::vector<std::shared_ptr<Material>> materials();

    // The mesh's box in world space (empty at the object's position without a mesh).
    Bounds bounds() const;

    // How many slots Submit draws: the mesh's sub-meshes that have a slot (at
    // least one: a renderer with no materials still shows its mesh, plain
    // white), 0 without a mesh.
    int drawnSlots() const;
    // Sub-mesh `slot` with its material at the object's pose.
    MeshDraw SlotDraw(int slot) const;

    void Submit(RenderQueue& queue) override;
    static void Describe(Schema<MeshRenderer>& s);

private:
    std::shared_ptr<Material> OwnCopy(size_t slot);
    // Copies this renderer made; a copied object's renderer starts with none.
    std::vector<std::weak_ptr<Material>> own_;
};

/*
 * Turns the mesh of the MeshFilter on the same object into draws, one for each drawn slot. Submit
 * takes the count from drawnSlots and each draw from SlotDraw. Calling material() or materials()
 * changes the renderer: OwnCopy puts a private copy into the slot, and own_ remembers it so that
 * later calls return the same one.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderQueue.h"

void MeshRenderer::Describe(Schema<MeshRenderer>& s) { s.Field("sharedMaterials", &MeshRenderer::sharedMaterials); }

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials.front() = std::move(m);
}

std::shared_ptr<Material> MeshRenderer::OwnCopy(size_t slot) {
    // This has to come before the reference below is taken, since a resize can move the elements.
    if (sharedMaterials.size() <= slot) sharedMaterials.resize(slot + 1);
    std::shared_ptr<Material>& m = sharedMaterials[slot];
    const auto mine = [&](const std::weak_ptr<Material>& w) { return w.lock() == m; };
    if (m && std::any_of(own_.begin(), own_.end(), mine)) return m;
    m = m ? std::make_shared<Material>(*m) : std::make_shared<Material>("Default");
    m->SetName(m->name() + " (Instance)");
    std::erase_if(own_, [](const std::weak_ptr<Material>& w) { return w.expired(); });
    own_.push_back(m);
    return m;
}

std::shared_ptr<Material> MeshRenderer::material() { return OwnCopy(0); }

std::vector<std::shared_ptr<Material>> MeshRenderer::materials() {
    for (size_t i = 0; i < sharedMaterials.size(); ++i) OwnCopy(i);
    return sharedMaterials;
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    if (!filter || !filter->sharedMesh) return Bounds(transform()->position(), {});
    const Bounds local = filter->sharedMesh->bounds();
    Bounds world(m.MultiplyPoint3x4(local.center), {});
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 e = local.extents;
        // Bits 0, 1 and 2 of the corner pick the signs of x, y and z: corner 5 (binary 101) is +x,
        // -y, +z. A turned box needs its eight corners tested to be enclosed.
        const Vector3 p{corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y, corner & 4 ? e.z : -e.z};
        world.Encapsulate(m.MultiplyPoint3x4(local.center + p));
    }
    return world;
}

int MeshRenderer::drawnSlots() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) return 0;
    // A mesh of three sub-meshes draws two with two materials, and one with no materials.
    const int slots = std::max<int>(1, static_cast<int>(sharedMaterials.size()));
    return std::min(filter->sharedMesh->subMeshCount(), slots);
}

MeshDraw MeshRenderer::SlotDraw(int slot) const {
    std::shared_ptr<const Material> m = slot < static_cast<int>(sharedMaterials.size()) ? sharedMaterials[slot] : nullptr;
    // The filter is used without a check, so the slot must be below drawnSlots(), which is 0
    // without a filter or mesh.
    return {GetComponent<MeshFilter>()->sharedMesh, slot, transform()->localToWorldMatrix(), std::move(m), nullptr};
}

void MeshRenderer::Submit(RenderQueue& queue) {
    for (int i = 0, count = drawnSlots(); i < count; ++i) queue.AddMesh(SlotDraw(i));
}

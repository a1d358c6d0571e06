/*
 * Merges child meshes in two passes. AdvancedMerge gathers the distinct materials, then
 * MergeMaterial fuses everything drawn with one material into a single mesh, with AddEntries
 * picking the matching sub-meshes. The second pass joins those meshes without fusing them, one
 * sub-mesh per material. The order of the material list ties it together: entry K must stay the
 * material of sub-mesh K from collection to the final assignment.
 */
#include "meshtools/MeshCombiner.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

// The holder's sub-meshes drawn with `material`, one entry per matching slot.
void AddEntries(const MeshFilter& holder, const std::vector<std::shared_ptr<Material>>& slots,
                const std::shared_ptr<Material>& material, std::vector<CombineInstance>& entries) {
    const std::string& name = holder.gameObject()->name;
    const Matrix4x4 toWorld = holder.transform()->localToWorldMatrix();
    // Slot i draws sub-mesh i, so the slot index doubles as the sub-mesh index. With slots Wood,
    // Paint, Wood, a call for Wood adds sub-meshes 0 and 2.
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] != material) continue;
        // The merge would skip these too; saying which object it was helps whoever fixes it.
        const int subMesh = static_cast<int>(i);
        if (!holder.sharedMesh) {
            Log::Error(name + " has no mesh to merge");
        } else if (subMesh >= holder.sharedMesh->subMeshCount()) {
            Log::Error(name + " has no sub-mesh " + std::to_string(subMesh) +
                       " for its material slot " + std::to_string(subMesh));
        } else {
            entries.push_back({holder.sharedMesh, subMesh, toWorld});
        }
    }
}

}  // namespace

void MeshCombiner::Describe(Schema<MeshCombiner>& s) {
    s.Operation("AdvancedMerge", &MeshCombiner::AdvancedMerge);
}

void MeshCombiner::AdvancedMerge() {
    auto* ownHolder = GetComponent<MeshFilter>();
    auto* ownRenderer = GetComponent<MeshRenderer>();
    if (!ownHolder || !ownRenderer) {
        Log::Error("MeshCombiner on " + gameObject()->name +
                   " needs a MeshFilter and a MeshRenderer beside it to take the merged mesh");
        return;
    }
    std::vector<MeshFilter*> holders = gameObject()->GetComponentsInChildren<MeshFilter>();
    // This object's own filter receives the result; left in the list, a second merge would take in
    // the mesh made by the first.
    std::erase_if(holders, [&](const MeshFilter* h) { return h->gameObject() == gameObject(); });

    const MaterialList materials = CollectMaterials();
    std::vector<CombineInstance> perMaterial;
    for (const auto& material : materials) {
        // Identity, because MergeMaterial has already moved the vertices into world space; another
        // transform here would move them twice.
        perMaterial.push_back({MergeMaterial(material, holders), 0, Matrix4x4::identity()});
    }
    auto finalMesh = std::make_shared<Mesh>();
    // False keeps each material's mesh as its own sub-mesh; fusing them would leave one sub-mesh
    // for the whole material list.
    finalMesh->CombineMeshes(perMaterial, false);

    // Mesh and materials are replaced together, after all merging is done, since the slots only
    // make sense for this mesh.
    ownHolder->sharedMesh = std::move(finalMesh);
    ownRenderer->sharedMaterials = materials;
    Log::Write("Final mesh has " + std::to_string(perMaterial.size()) + " materials.");
}

MeshCombiner::MaterialList MeshCombiner::CollectMaterials() const {
    MaterialList materials;
    for (const MeshRenderer* renderer : gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        // Skips the list an earlier merge left on this object, which could otherwise bring back
        // materials no child uses any more.
        if (renderer->gameObject() == gameObject()) continue;
        for (const auto& m : renderer->sharedMaterials) {
            // Compares pointers, not contents: two separate materials that look alike get a
            // sub-mesh each. The linear search keeps first-seen order, so Wood, Paint, Wood yields
            // Wood, Paint.
            if (std::find(materials.begin(), materials.end(), m) == materials.end()) {
                materials.push_back(m);
            }
        }
    }
    return materials;
}

std::shared_ptr<Mesh> MeshCombiner::MergeMaterial(const std::shared_ptr<Material>& material,
                                                  const std::vector<MeshFilter*>& holders) const {
    std::vector<CombineInstance> entries;
    for (const MeshFilter* holder : holders) {
        const auto* renderer = holder->GetComponent<MeshRenderer>();
        // This runs once per collected material, so with three materials the same holder is
        // reported three times.
        if (!renderer) {
            Log::Error(holder->gameObject()->name + " has no MeshRenderer");
            continue;
        }
        AddEntries(*holder, renderer->sharedMaterials, material, entries);
    }
    auto merged = std::make_shared<Mesh>();
    merged->CombineMeshes(entries, true);
    return merged;
}

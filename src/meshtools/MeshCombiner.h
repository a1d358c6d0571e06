#pragma once
// Content preparation: merges the meshes shown below this object into one
// mesh on this object's MeshFilter, one sub-mesh per distinct material, with
// the materials in the same order on this object's MeshRenderer. The children
// are left as they were. Their vertices are taken into world space, so the
// result lines up with them when this object sits at the origin unrotated and
// unscaled.
#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/mesh/Mesh.h"

class Material;
class MeshFilter;

class MeshCombiner : public Component {
public:
    void AdvancedMerge();

    static void Describe(Schema<MeshCombiner>& s);

private:
    using MaterialList = std::vector<std::shared_ptr<Material>>;

    // Distinct materials of the renderers below, in first-seen order.
    MaterialList CollectMaterials() const;
    // Everything the holders draw with `material`, in world space, as one sub-mesh.
    std::shared_ptr<Mesh> MergeMaterial(const std::shared_ptr<Material>& material,
                                        const std::vector<MeshFilter*>& holders) const;
};

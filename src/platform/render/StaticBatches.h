#pragma once
// Static scenery drawn in few calls. Mesh renderers that nothing in the scene
// moves -- neither their object nor an ancestor holds a body other than a
// static 2D one, a 3D body, a joint or an animator, and none is on the UI
// layer -- and whose materials are all opaque are merged per material into one
// mesh (Mesh::CombineMeshes, each member a part placed by its own matrix, see
// MeshParts; up to MeshParts::kMaxParts a mesh) when the scenes change. That
// mesh is drawn with one call in the place of the first of its members, in
// hierarchy order, with the members' shared material, so tinting that
// material still tints them all. The backend places every part as it would
// place the member alone, and opaque meshes are sorted by the depth buffer, so
// the picture is the one the members' own draws give, pixel for pixel.
//
// What can change is never kept merged: a member that moves all the same, gets
// another mesh or material, whose mesh changes, whose material turns
// transparent, or that is hidden, disabled or destroyed leaves its batch (the
// batch is merged again without it on the next Update), and that renderer is
// drawn alone from then on. A material that only one renderer uses is drawn
// as before.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/mesh/Mesh.h"
#include "platform/object/Ref.h"
#include "platform/render/MeshRenderer.h"

class Drawable;
class Material;
class RenderQueue;

class StaticBatches {
public:
    // Regroups `drawables` (the frame's list, in hierarchy order) when the
    // scenes changed since the last call, and first checks every member.
    void Update(const std::vector<Drawable*>& drawables);
    // Hands in drawables[index] as the last Update grouped it: a batch where
    // it leads one, nothing for what another member leads, its own draw for
    // slots in no batch. False when it is in no batch (the caller submits it).
    bool Submit(size_t index, RenderQueue& queue) const;
    // Forgets every batch: all drawables submit themselves again.
    void Clear();

    // Merged meshes drawn in place of their members, and those members (renderer slots).
    int batchCount() const { return static_cast<int>(batches_.size()); }
    int memberCount() const;

private:
    struct Member {
        Ref<MeshRenderer> renderer;
        unsigned long long id = 0;  // the renderer's instance id
        int slot = 0;
        unsigned long long pose = 0;  // the transform's pose version when merged
        const Mesh* mesh = nullptr;
        unsigned long long meshVersion = 0;
        const Material* material = nullptr;
        bool SameAs(const Member& other) const;
    };
    struct Batch {
        std::shared_ptr<const Material> material;
        std::vector<Member> members;
        std::shared_ptr<Mesh> merged;
        std::shared_ptr<const MeshParts> parts;
    };
    // What a member renderer's slots draw: kOwn, kLedElsewhere or a batch index.
    static constexpr int kOwn = -1, kLedElsewhere = -2;
    struct Plan {
        const MeshRenderer* renderer = nullptr;  // valid while the scenes stay as grouped
        std::vector<int> slots;
    };

    void Regroup(const std::vector<Drawable*>& drawables);
    // False when a member changed since it was merged; that renderer is then drawn alone.
    bool MembersUnchanged();
    void DrawAlone(const Member& m);
    // Merges `b`'s members, or takes an old batch's mesh when it merged the same ones.
    void Merge(Batch& b) const;

    std::uint64_t grouped_ = 0;  // the scenes' version when grouped
    bool valid_ = false;
    std::vector<Batch> batches_;
    std::vector<Plan> plan_;  // by drawable index; no slots: not a member
    std::unordered_map<unsigned long long, std::weak_ptr<ObjectAlive>> alone_;  // renderers that changed
};

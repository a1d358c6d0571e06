/*
 * Sorts the frame's drawables into batches of opaque mesh slots that share a material, plus a plan
 * saying what each drawable still submits itself. Update comes first: it keeps the grouping while
 * the component index version and the members are unchanged, and otherwise has Regroup replace
 * batches_ and plan_ together. Submit then looks up the plan by position, so its index must refer
 * to the list last grouped. Renderers found changed are noted in alone_, which Regroup reads to
 * keep them out.
 */
#include "platform/render/StaticBatches.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/object/ComponentIndex.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRuns.h"
#include "platform/render/RenderQueue.h"
#include "platform/scene/ProjectSettings.h"

namespace {

// Whether the scene lets anything move the object: a body that moves, a joint, an animator, or
// being UI, on the object or above it. Game code may still move it; Update catches that.
bool StaysPut(const GameObject& object) {
    // Looked up on the first call and kept from then on; a negative index switches the layer test
    // below off.
    static const int ui = LayerMask::NameToLayer("UI");
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        const auto* body = o->GetComponent<Rigidbody2D>();
        // A static 2D body does not end the walk: an ancestor can still rule the object out.
        if (body && body->bodyType() != RigidbodyType2D::Static) return false;
        if (o->GetComponent<Rigidbody>() || o->GetComponent<Joint2D>() || o->GetComponent<Animator>()) return false;
        if (ui >= 0 && o->layer == ui) return false;
    }
    return true;
}

// A null material counts as opaque, so slots without one can form a group of their own.
bool Opaque(const Material* m) { return !m || !m->transparent; }

}  // namespace

// Decides whether Merge may reuse an old mesh. Pose and mesh version count because the merged
// result holds the matrices and vertices as they were at merge time.
bool StaticBatches::Member::SameAs(const Member& other) const {
    return id == other.id && slot == other.slot && pose == other.pose && mesh == other.mesh &&
           meshVersion == other.meshVersion && material == other.material;
}

int StaticBatches::memberCount() const {
    int count = 0;
    for (const Batch& b : batches_) count += static_cast<int>(b.members.size());
    return count;
}

// With an empty plan Submit returns false for every index, and the cleared flag forces the next
// Update to regroup. alone_ is kept, so renderers that changed before stay out of later batches.
void StaticBatches::Clear() {
    batches_.clear();
    plan_.clear();
    valid_ = false;
}

void StaticBatches::Update(const std::vector<Drawable*>& drawables) {
    if (valid_ && grouped_ == ComponentIndex::version() && MembersUnchanged()) return;
    Regroup(drawables);
}

// Goes through every member instead of stopping at the first change, so that the one Regroup that
// follows leaves out all the changed renderers at once.
bool StaticBatches::MembersUnchanged() {
    bool unchanged = true;
    for (const Batch& b : batches_) {
        for (const Member& m : b.members) {
            const MeshRenderer* r = m.renderer.get();
            const MeshFilter* filter = r ? r->GetComponent<MeshFilter>() : nullptr;
            // The order of these tests matters: m.mesh and m.material are raw pointers, followed
            // only once the filter or the slot is seen to hold the same object, and the slot count
            // is checked before SlotDraw is asked for that slot.
            const bool same = filter && filter->sharedMesh.get() == m.mesh && m.mesh->version() == m.meshVersion &&
                              r->transform()->poseVersion() == m.pose && r->drawnSlots() > m.slot &&
                              r->SlotDraw(m.slot).material.get() == m.material && Opaque(m.material);
            if (same) continue;
            DrawAlone(m);
            unchanged = false;
        }
    }
    return unchanged;
}

// A renderer that is already gone needs no entry. One reported for several slots gets a single
// entry, since emplace keeps the first.
void StaticBatches::DrawAlone(const Member& m) {
    if (const MeshRenderer* r = m.renderer.get()) alone_.emplace(m.id, r->AliveToken());
}

void StaticBatches::Regroup(const std::vector<Drawable*>& drawables) {
    std::erase_if(alone_, [](const auto& entry) { return entry.second.expired(); });
    // Candidates by material, materials in the order first met.
    std::vector<std::pair<const Material*, std::vector<std::pair<size_t, Member>>>> groups;
    std::vector<unsigned long long> candidates;
    for (size_t i = 0; i < drawables.size(); ++i) {
        auto* r = dynamic_cast<MeshRenderer*>(drawables[i]);
        if (!r || alone_.count(r->GetInstanceID()) || !StaysPut(*r->gameObject())) continue;
        const int slots = r->drawnSlots();
        std::vector<MeshDraw> draws;
        for (int k = 0; k < slots; ++k) draws.push_back(r->SlotDraw(k));
        // One transparent slot keeps the whole renderer out, its opaque slots included. The empty
        // case needs its own test because all_of is true for no draws.
        if (draws.empty() || !std::all_of(draws.begin(), draws.end(), [](const MeshDraw& d) { return Opaque(d.material.get()); })) {
            continue;
        }
        candidates.push_back(r->GetInstanceID());
        for (const MeshDraw& d : draws) {
            // The draw's subMesh is stored as the member's slot and later used both for SlotDraw
            // and as an index into Plan::slots, so the two numberings must agree.
            Member m{r, r->GetInstanceID(), d.subMesh, r->transform()->poseVersion(), d.mesh.get(), d.mesh->version(), d.material.get()};
            auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == m.material; });
            if (group == groups.end()) group = groups.insert(groups.end(), {m.material, {}});
            group->second.emplace_back(i, std::move(m));
        }
    }
    // Whoever was merged and is no candidate now was hidden, disabled or given a body: it can change.
    for (const Batch& b : batches_) {
        for (const Member& m : b.members) {
            // A renderer that is still a candidate but has lost its batch partners is not marked,
            // so it can be merged again later.
            if (std::find(candidates.begin(), candidates.end(), m.id) == candidates.end()) DrawAlone(m);
        }
    }

    // Built beside the old batches, because Merge searches batches_ for a mesh to reuse.
    std::vector<Batch> batches;
    std::vector<Plan> plan(drawables.size());
    for (auto& [material, entries] : groups) {
        if (entries.size() < 2) continue;
        // Splits large groups: if kMaxParts were 4, ten entries would give batches of 4, 4 and 2.
        for (size_t first = 0; first < entries.size(); first += MeshParts::kMaxParts) {
            const size_t end = std::min(entries.size(), first + MeshParts::kMaxParts);
            Batch b;
            // Members hold only a raw material pointer; the batch takes a shared one.
            b.material = entries[first].second.renderer->SlotDraw(entries[first].second.slot).material;
            for (size_t e = first; e < end; ++e) b.members.push_back(entries[e].second);
            Merge(b);
            const int batch = static_cast<int>(batches.size());
            for (size_t e = first; e < end; ++e) {
                const auto& [index, m] = entries[e];
                Plan& p = plan[index];
                p.renderer = m.renderer.get();
                // Every slot starts as kOwn, so a slot whose material group was too small still
                // draws itself.
                if (p.slots.empty()) p.slots.assign(static_cast<size_t>(p.renderer->drawnSlots()), kOwn);
                // For three entries merged as batch 2, the first one's slot gets 2 and the other
                // two get kLedElsewhere, so the mesh is queued once.
                p.slots[static_cast<size_t>(m.slot)] = e == first ? batch : kLedElsewhere;
            }
            batches.push_back(std::move(b));
        }
    }
    batches_ = std::move(batches);
    plan_ = std::move(plan);
    grouped_ = ComponentIndex::version();
    valid_ = true;
}

void StaticBatches::Merge(Batch& b) const {
    for (const Batch& old : batches_) {
        // The order must match too, since the part matrices and vertex ranges go by position in
        // the member list.
        const bool same = std::equal(old.members.begin(), old.members.end(), b.members.begin(), b.members.end(),
                                     [](const Member& x, const Member& y) { return x.SameAs(y); });
        if (!same) continue;
        b.merged = old.merged;
        b.parts = old.parts;
        return;
    }
    std::vector<CombineInstance> entries;
    auto parts = std::make_shared<MeshParts>();
    for (const Member& m : b.members) {
        const MeshRenderer& r = *m.renderer;
        // The identity matrix leaves the vertices in their mesh's own space; the member's world
        // matrix goes into parts->models at the same position.
        entries.push_back({r.GetComponent<MeshFilter>()->sharedMesh, m.slot, Matrix4x4::identity()});
        parts->models.push_back(r.transform()->localToWorldMatrix());
    }
    b.merged = MeshRuns::MergeParts(entries, parts->firstVertex);
    b.parts = std::move(parts);
}

bool StaticBatches::Submit(size_t index, RenderQueue& queue) const {
    if (index >= plan_.size() || plan_[index].slots.empty()) return false;
    const Plan& p = plan_[index];
    for (size_t k = 0; k < p.slots.size(); ++k) {
        if (p.slots[k] == kLedElsewhere) continue;
        if (p.slots[k] == kOwn) {
            queue.AddMesh(p.renderer->SlotDraw(static_cast<int>(k)));
            continue;
        }
        const Batch& b = batches_[static_cast<size_t>(p.slots[k])];
        queue.AddMesh({b.merged, 0, Matrix4x4::identity(), b.material, b.parts});
    }
    // True even when nothing was queued, because all the slots may be led by other members; the
    // caller must not submit the drawable then.
    return true;
}

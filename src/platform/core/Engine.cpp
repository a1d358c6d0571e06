#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/object/Component.h"
#include "platform/object/ComponentIndex.h"
#include "platform/object/ListedKinds.h"
#include "platform/object/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/object/ObjectCopier.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/WindowFocus.h"
#include "platform/object/Transform.h"

namespace {
Engine* gEngine = nullptr;
// Longest game time one frame may cover, so a stall does not explode physics.
constexpr float kMaxDeltaTime = 1.f / 3.f;
}  // namespace

Engine::Engine() {
    if (gEngine) {
        std::fprintf(stderr, "only one Engine may exist at a time\n");
        std::abort();
    }
    gEngine = this;
    Time::Reset();
    Input::Reset();
    WindowFocus::Reset();
    templates_ = std::make_unique<Scene>("(templates)", -1, false);
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1, true));
    persistent_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1, true));
    active_ = scenes_.back().get();
    ComponentIndex::Touch();
}

Engine::~Engine() {
    pendingLoad_.reset();  // a scene half read, while everything it may point at is still there
    UnloadAllScenes();
    while (!scenes_.empty()) {
        Scene& s = *scenes_.back();
        for (auto& sys : systems_) sys->SceneUnloading(s);
        while (!s.GetRootGameObjects().empty()) DestroyNow(s.GetRootGameObjects().back());
        scenes_.pop_back();
    }
    while (!templates_->GetRootGameObjects().empty()) DestroyNow(templates_->GetRootGameObjects().back());
    routines_.clear();
    graveyard_.clear();
    templates_.reset();
    systems_.clear();
    SceneManager::ForgetCaches();
    gEngine = nullptr;
}

Engine& Engine::Get() {
    if (!gEngine) {
        std::fprintf(stderr, "no Engine exists\n");
        std::abort();
    }
    return *gEngine;
}

bool Engine::Exists() { return gEngine != nullptr; }

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

// ---------------------------------------------------------------- the frame

void Engine::Frame(float realDeltaTime) {
    Input::NewFrame();
    WindowFocus::NewFrame();
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = realDeltaTime;
    Time::unscaledTime_ += realDeltaTime;
    Time::deltaTime_ = Time::clockHeld() ? 0.f : std::min(realDeltaTime, kMaxDeltaTime) * Time::timeScale_;
    Time::time_ += Time::deltaTime_;

    FixedPhase();
    RunStarts();
    Dispatch(kUpdate, [](Component* c) { c->Update(); });
    RunRoutines(WaitKind::NextFrame);
    RunDelayedCalls();
    Dispatch(kLate, [](Component* c) { c->LateUpdate(); });
    for (auto& sys : systems_) sys->Render();
    EndOfFramePhase();
}

void Engine::RunFrames(int count, float frameTime) {
    for (int i = 0; i < count; ++i) Frame(frameTime);
}

void Engine::FixedPhase() {
    // No steps while the clock stands still (time scale 0).
    fixedAccumulator_ += Time::deltaTime_;
    const double step = Time::fixedDeltaTime_;
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        Time::fixedTime_ += step;
        Time::inFixedStep_ = true;
        RunStarts();
        Dispatch(kFixed, [](Component* c) { c->FixedUpdate(); });
        for (auto& sys : systems_) sys->FixedStep(static_cast<float>(step));
        RunRoutines(WaitKind::FixedStep);
        Time::inFixedStep_ = false;
    }
}

void Engine::RunStarts() {
    // Start may create components that need their own Start: loop by index.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].get();
        if (!c || c->started_) continue;
        c->startQueued_ = false;
        if (!c->live_) continue;  // disabled again before it ran; re-queued on enable
        c->started_ = true;
        c->Start();
        if (!c->IsDestroyed() && c->live_) AddToLists(c);
    }
    pendingStart_.clear();
}

template <class F>
void Engine::Dispatch(List list, F&& call) {
    ++dispatchDepth_;
    auto& v = lists_[list];
    // Components added during the pass wait for the next one.
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        if (Component* c = v[i]) call(c);
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0 && listHoles_[list]) Compact(list);
}

void Engine::AddToLists(Component* c) {
    const ComponentType& t = *c->type_;
    const bool wants[kListCount] = {t.hasUpdate, t.hasFixedUpdate, t.hasLateUpdate};
    for (int l = 0; l < kListCount; ++l) {
        if (wants[l] && c->slot_[l] < 0) {
            c->slot_[l] = static_cast<int>(lists_[l].size());
            lists_[l].push_back(c);
        }
    }
}

void Engine::RemoveFromLists(Component* c) {
    for (int l = 0; l < kListCount; ++l) {
        if (c->slot_[l] >= 0) {
            lists_[l][c->slot_[l]] = nullptr;
            c->slot_[l] = -1;
            listHoles_[l] = true;
        }
    }
}

void Engine::Compact(List list) {
    auto& v = lists_[list];
    size_t out = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i]) continue;
        v[i]->slot_[list] = static_cast<int>(out);
        v[out++] = v[i];
    }
    v.resize(out);
    listHoles_[list] = false;
}

// ---------------------------------------------------------------- activation

void Engine::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        if (c->IsDestroyPending() || !go->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->live_) {
        c->live_ = true;
        c->OnEnable();
        if (c->IsDestroyed() || !c->live_) return;
        if (c->started_) {
            AddToLists(c);
        } else if (!c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.emplace_back(c);
        }
    }
}

void Engine::DeactivateComponent(Component* c, bool objectGoingInactive) {
    if (objectGoingInactive) StopRoutines(c);
    if (!c->live_) return;
    c->live_ = false;
    RemoveFromLists(c);
    c->OnDisable();
}

void Engine::SetComponentEnabled(Component* c, bool enabled) {
    if (c->enabled_ == enabled) return;
    c->enabled_ = enabled;
    GameObject* go = c->gameObject_;
    if (go->activeInHierarchy_ && ListedKinds::Holds(*c)) ComponentIndex::Touch();
    if (!go->scene_ || !go->scene_->live() || !go->activeInHierarchy_) return;
    if (enabled) {
        ActivateComponent(c);
    } else {
        DeactivateComponent(c, false);
    }
}

void Engine::RefreshActive(GameObject* obj) {
    GameObject* parent = obj->parentObject();
    SetHierarchyActive(obj, parent ? parent->activeInHierarchy_ : true);
}

void Engine::SetHierarchyActive(GameObject* obj, bool parentActive) {
    if (!obj->scene_ || !obj->scene_->live()) return;
    const bool now = parentActive && obj->activeSelf_;
    if (now == obj->activeInHierarchy_) return;
    obj->activeInHierarchy_ = now;
    // Going inactive hides the whole subtree at once; coming active, each child shows
    // when its own flag turns below.
    if (ListedKinds::Holds(*obj, !now)) ComponentIndex::Touch();
    Ref<GameObject> self(obj);
    // Callbacks may destroy or re-parent anything: walk snapshots and re-check.
    std::vector<Ref<Component>> comps;
    comps.reserve(obj->components_.size());
    for (const auto& c : obj->components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || !self || obj->activeInHierarchy_ != now) break;
        if (now) {
            ActivateComponent(c);
        } else {
            DeactivateComponent(c, true);
        }
    }
    if (!self || obj->activeInHierarchy_ != now) return;
    std::vector<Ref<GameObject>> children;
    for (Transform* t : obj->transform_->children()) children.emplace_back(t->gameObject());
    for (auto& child : children) {
        if (child && self && child->parentObject() == obj) SetHierarchyActive(child.get(), obj->activeInHierarchy_);
    }
}

// ---------------------------------------------------------------- destruction

void Engine::DestroyLater(Object* obj, float delay) {
    if (!obj || obj->IsDestroyPending()) return;
    if (delay > 0) {
        timedDestroys_.push_back({obj, obj->AliveToken(), Time::timeAsDouble() + delay});
        return;
    }
    obj->destroyPending_ = true;
    // Only a component's own flag hides it from the lists; an object's waits for its destruction.
    if (auto* c = dynamic_cast<Component*>(obj); c && c->gameObject_->activeInHierarchy_ && ListedKinds::Holds(*c)) {
        ComponentIndex::Touch();
    }
    destroyQueue_.emplace_back(obj);
}

void Engine::DestroyNow(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyHierarchyNow(go);
    } else if (auto* t = dynamic_cast<Transform*>(obj)) {
        DestroyHierarchyNow(t->gameObject());  // a transform goes with its object
    } else {
        DestroyComponentNow(static_cast<Component*>(obj));
    }
}

void Engine::DestroyHierarchyNow(GameObject* root) {
    std::vector<GameObject*> all;
    root->CollectHierarchy(true, all);
    const bool live = root->scene_ && root->scene_->live();
    if (live) {
        for (GameObject* o : all) {
            for (auto& c : o->components_) DeactivateComponent(c.get(), true);
        }
        for (GameObject* o : all) {
            for (auto& c : o->components_) {
                if (c->awoken_) c->OnDestroy();
            }
        }
    }
    if (root->IsDestroyed()) return;  // an OnDestroy destroyed it already
    if (root->activeInHierarchy_ && ListedKinds::Holds(*root, true)) ComponentIndex::Touch();
    root->transform_->DetachFromParent();
    for (GameObject* o : all) {
        for (auto& c : o->components_) {
            RemoveFromLists(c.get());
            StopRoutines(c.get());
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    // Children first, so each Release finds its object still in the scene. The root
    // left the scene's roots as it was detached above: looking for it again would
    // search them all, for each root of a scene being unloaded.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* o = *it;
        Bury(o->scene_->Release(o));
    }
}

void Engine::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    const bool live = go->scene_ && go->scene_->live();
    if (live) {
        DeactivateComponent(c, true);
        if (c->awoken_) c->OnDestroy();
    }
    if (c->IsDestroyed()) return;
    RemoveFromLists(c);
    StopRoutines(c);
    if (go->activeInHierarchy_ && ListedKinds::Holds(*c)) ComponentIndex::Touch();
    c->MarkDestroyed();
    auto& v = go->components_;
    auto it = std::find_if(v.begin(), v.end(), [c](const auto& p) { return p.get() == c; });
    if (it != v.end()) {
        Bury(std::move(*it));
        v.erase(it);
    }
}

void Engine::Bury(std::unique_ptr<Object> obj) {
    // Freed at the end of the frame: callers up the stack may still hold raw pointers.
    if (obj) graveyard_.push_back(std::move(obj));
}

void Engine::FlushDestroyQueue() {
    // Destroys may queue more destroys (OnDestroy handlers): loop by index.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (Object* o = destroyQueue_[i].get()) DestroyNow(o);
    }
    destroyQueue_.clear();
}

GameObject* Engine::Copy(const GameObject* original, Transform* parent, bool keepWorldPose) {
    Scene* target = parent ? parent->gameObject()->scene_ : active_;
    GameObject* copy = ObjectCopier::Copy(*original, *target);
    if (parent) {
        copy->transform_->SetParent(parent, false);
    } else if (keepWorldPose) {
        copy->transform_->SetLocalPosition(original->transform_->position());
        copy->transform_->SetLocalRotation(original->transform_->rotation());
        copy->transform_->SetLocalScale(original->transform_->lossyScale());
    }
    RefreshActive(copy);
    return copy;
}

void Engine::MakePersistent(GameObject* obj) {
    GameObject* root = obj->transform_->root()->gameObject();
    if (root->scene_ == persistent_) return;
    root->scene_->RemoveRoot(root);
    std::vector<GameObject*> all;
    root->CollectHierarchy(true, all);
    for (GameObject* o : all) {
        std::unique_ptr<GameObject> owned = o->scene_->Release(o);
        persistent_->Adopt(std::move(owned));
    }
    persistent_->AddRoot(root);
}

// ---------------------------------------------------------------- routines

void Engine::StartRoutine(Component* owner, Routine routine) {
    if (routine.done()) return;
    if (!owner->gameObject_->activeInHierarchy_) return;  // routines need an active object
    routines_.push_back({owner, owner->AliveToken(), std::move(routine), false});
    // A routine runs at once up to its first wait.
    AdvanceRoutine(routines_.size() - 1, WaitKind::None);
}

void Engine::StopRoutines(const Component* owner) {
    for (auto& r : routines_) {
        if (r.owner != owner) continue;
        r.owner = nullptr;
        // A routine that stops itself is freed once it has suspended.
        if (!r.running) r.routine = Routine();
    }
}

namespace {
bool Ready(const WaitState& w, WaitKind phase) {
    switch (w.kind) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return phase == WaitKind::NextFrame && Time::frameCount() > w.frame;
        case WaitKind::Seconds: return phase == WaitKind::NextFrame && Time::timeAsDouble() >= w.until;
        case WaitKind::SecondsRealtime: return phase == WaitKind::NextFrame && Time::unscaledTime() >= w.until;
        case WaitKind::Until: return phase == WaitKind::NextFrame && w.predicate();
        case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
        case WaitKind::FixedStep: return phase == WaitKind::FixedStep;
    }
    return false;
}

// The routine actually waiting: the deepest awaited child. A finished child is
// dropped and its parent becomes ready.
Routine::Handle Innermost(Routine::Handle h) {
    for (;;) {
        auto child = h.promise().child;
        if (!child) return h;
        if (child.done()) {
            child.destroy();
            h.promise().child = {};
            h.promise().wait = {};
            return h;
        }
        h = child;
    }
}
}  // namespace

void Engine::AdvanceRoutine(size_t index, WaitKind phase) {
    // Resume as long as the routine lands on a wait that is ready at once
    // (entering or leaving an awaited child), never twice on the same wait.
    for (int guard = 0; guard < 1000; ++guard) {
        RoutineRecord& r = routines_[index];  // re-read: resuming may grow the list
        if (!r.owner || r.alive.expired() || r.routine.done()) return;
        Routine::Handle h = Innermost(r.routine.handle());
        if (h.done() || !Ready(h.promise().wait, phase)) return;
        if (guard > 0 && h.promise().wait.kind != WaitKind::None) return;
        h.promise().wait = {WaitKind::NextFrame, 0, Time::frameCount(), {}};
        r.running = true;
        h.resume();
        routines_[index].running = false;
        phase = WaitKind::None;  // only a fresh child or a finished one continues now
    }
}

void Engine::RunRoutines(WaitKind phase) {
    // Index loop: routines started meanwhile are appended and already ran to their first wait.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) AdvanceRoutine(i, phase);
    std::erase_if(routines_, [](const RoutineRecord& r) {
        return !r.owner || r.alive.expired() || r.routine.done();
    });
}

// ---------------------------------------------------------------- delayed calls

void Engine::Schedule(Component* target, const std::string& operation, float delay) {
    delayed_.push_back({target, target->AliveToken(), operation, Time::timeAsDouble() + std::max(delay, 0.f)});
}

void Engine::CancelScheduled(const Component* target, const std::string* operation) {
    for (auto& d : delayed_) {
        if (d.target == target && (!operation || d.operation == *operation)) d.target = nullptr;
    }
}

bool Engine::IsScheduled(const Component* target, const std::string& operation) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
        return d.target == target && d.operation == operation && !d.alive.expired();
    });
}

void Engine::RunDelayedCalls() {
    const double now = Time::timeAsDouble();
    std::vector<DelayedCall> due;
    std::erase_if(delayed_, [&](DelayedCall& d) {
        if (!d.target || d.alive.expired()) return true;
        if (d.due > now) return false;
        due.push_back(std::move(d));
        return true;
    });
    // Calls due in the same frame run in the order they were scheduled... by due time first.
    std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) { return a.due < b.due; });
    for (auto& d : due) {
        if (d.alive.expired()) continue;
        if (!d.target->CallOperation(d.operation)) {
            Log::Error("delayed call: " + d.target->Type().name + " has no operation '" + d.operation + "'");
        }
    }
    std::erase_if(timedDestroys_, [&](TimedDestroy& t) {
        if (t.alive.expired()) return true;
        if (t.due > now) return false;
        DestroyLater(t.target, 0);
        return true;
    });
}

// ---------------------------------------------------------------- end of frame and scenes

void Engine::EndOfFramePhase() {
    RunRoutines(WaitKind::EndOfFrame);
    FlushDestroyQueue();
    if (pendingLoad_) AdvancePendingLoad();
    for (auto& sys : systems_) sys->EndOfFrame();
    graveyard_.clear();
}

void Engine::AdvancePendingLoad() {
    try {
        pendingLoad_->ReadMore();
    } catch (...) {
        pendingLoad_.reset();
        throw;
    }
    if (!pendingLoad_->ready()) return;
    std::unique_ptr<PendingSceneLoad> done = std::move(pendingLoad_);
    PerformSceneSwitch(done->TakeScene());
    done->Finished();
}

void Engine::RequestSceneLoad(const std::string& name, int buildIndex) {
    pendingLoad_ = std::make_unique<PendingSceneLoad>(name, buildIndex, nullptr);
}

std::shared_ptr<AsyncOperation> Engine::RequestSceneLoadAsync(const std::string& name, int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    pendingLoad_ = std::make_unique<PendingSceneLoad>(name, buildIndex, op);
    return op;
}

void Engine::UnloadAllScenes() {
    // Everything but the persistent scene goes.
    while (scenes_.size() > 1) {
        Scene& s = *scenes_.back();
        for (auto& sys : systems_) sys->SceneUnloading(s);
        while (!s.GetRootGameObjects().empty()) DestroyNow(s.GetRootGameObjects().back());
        FlushDestroyQueue();
        // Keep the Scene object until the frame ends: it still owns buried objects' scene pointers.
        std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return t.alive.expired(); });
        scenes_.pop_back();
        ComponentIndex::Touch();
    }
    active_ = nullptr;
}

void Engine::PerformSceneSwitch(std::unique_ptr<Scene> scene) {
    UnloadAllScenes();
    Input::ForgetHeldKeys();
    ActivateScene(std::move(scene));
    // The new scene's fixed steps always start in one phase against the frames: the one
    // a scene asked for in a run's second frame starts in (two frames of this length from
    // an empty accumulator). So a level plays step for step the same however long the
    // scenes before it ran: a replay recorded from a level opened on the command line
    // also wins it when the level is opened from the map.
    const double frame = std::min(Time::unscaledDeltaTime_, kMaxDeltaTime);
    const double step = Time::fixedDeltaTime_;
    fixedAccumulator_ = 0;
    for (int i = 0; i < 2; ++i) {
        fixedAccumulator_ += frame;
        while (fixedAccumulator_ + 1e-9 >= step) fixedAccumulator_ -= step;
    }
    // The fixed-step clock moves with the phase: it is always the frame clock less what the
    // accumulator holds. Left where it was, it would lag the frame clock by whatever the
    // scenes before left over, and what the new scene reads of it in its first fixed step
    // (a Start, an Invoke's due time, a routine's wait) would fall a frame earlier or later.
    Time::fixedTime_ = Time::time_ - fixedAccumulator_;
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene) {
    scene->live_ = true;
    scenes_.push_back(std::move(scene));
    active_ = scenes_.back().get();
    ComponentIndex::Touch();
    // Every object exists before any Awake, so references resolve first.
    std::vector<Ref<GameObject>> roots(active_->GetRootGameObjects().begin(), active_->GetRootGameObjects().end());
    for (auto& r : roots) {
        if (r) SetHierarchyActive(r.get(), true);
    }
}

Scene& Engine::LoadSceneNow(const std::filesystem::path& file, const std::string& name, int buildIndex) {
    auto scene = std::make_unique<Scene>(name, buildIndex, false);
    SceneLoader::LoadInto(file, *scene);
    UnloadAllScenes();
    ActivateScene(std::move(scene));
    return *active_;
}

void Engine::ComponentAdded(Component* c) {
    GameObject* go = c->gameObject_;
    if (go->scene_ && go->scene_->live() && go->activeInHierarchy_) ActivateComponent(c);
}

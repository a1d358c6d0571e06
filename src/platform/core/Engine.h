#pragma once
// The engine loop. One Engine exists at a time (the game's, or a test's).
// Frame order: input -> fixed steps (FixedUpdate, systems' FixedStep) ->
// Start of new components -> Update -> timed routines and delayed calls ->
// LateUpdate -> render -> end of frame (end-of-frame waits, deferred destroys,
// pending scene load).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/AsyncOperation.h"
#include "platform/object/ComponentIndex.h"
#include "platform/core/EngineSystem.h"
#include "platform/object/Ref.h"
#include "platform/core/Routine.h"
#include "platform/scene/PendingSceneLoad.h"
#include "platform/scene/Scene.h"

class Component;
class GameObject;
class Object;
class Transform;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // One frame of `realDeltaTime` seconds of wall time.
    void Frame(float realDeltaTime);
    void RunFrames(int count, float frameTime);

    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // Scenes.
    Scene* activeScene() const { return active_; }
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    Scene& persistentScene() { return *persistent_; }
    Scene& templateScene() { return *templates_; }
    // Loads and activates a scene file now (tests and start-up); throws SceneError.
    Scene& LoadSceneNow(const std::filesystem::path& file, const std::string& name, int buildIndex);
    // Replaces the loaded scenes at the end of the frame.
    void RequestSceneLoad(const std::string& name, int buildIndex);
    std::shared_ptr<AsyncOperation> RequestSceneLoadAsync(const std::string& name, int buildIndex);
    void UnloadAllScenes();

    // Object lifecycle (used by GameObject, Component and Object).
    void RefreshActive(GameObject* obj);
    void SetComponentEnabled(Component* c, bool enabled);
    void ComponentAdded(Component* c);
    void DestroyLater(Object* obj, float delay);
    void DestroyNow(Object* obj);
    GameObject* Copy(const GameObject* original, Transform* parent, bool keepWorldPose);
    void MakePersistent(GameObject* obj);

    // Timed routines and delayed calls.
    void StartRoutine(Component* owner, Routine routine);
    void StopRoutines(const Component* owner);
    void Schedule(Component* target, const std::string& operation, float delay);
    void CancelScheduled(const Component* target, const std::string* operation);
    bool IsScheduled(const Component* target, const std::string& operation) const;

    size_t componentCount(int list) const { return lists_[list].size(); }
    // The enabled components of each kind asked for, kept between frames.
    ComponentIndex& componentIndex() { return index_; }

private:
    struct RoutineRecord {
        Component* owner;
        std::weak_ptr<ObjectAlive> alive;
        Routine routine;
        bool running;
    };
    struct DelayedCall {
        Component* target;
        std::weak_ptr<ObjectAlive> alive;
        std::string operation;
        double due;
    };
    struct TimedDestroy {
        Object* target;
        std::weak_ptr<ObjectAlive> alive;
        double due;
    };
    enum List { kUpdate, kFixed, kLate, kListCount };

    void FixedPhase();
    void RunStarts();
    template <class F>
    void Dispatch(List list, F&& call);
    void AddToLists(Component* c);
    void RemoveFromLists(Component* c);
    void Compact(List list);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c, bool objectGoingInactive);
    void SetHierarchyActive(GameObject* obj, bool parentActive);
    void RunRoutines(WaitKind phase);
    void AdvanceRoutine(size_t index, WaitKind phase);
    void RunDelayedCalls();
    void EndOfFramePhase();
    void FlushDestroyQueue();
    void DestroyHierarchyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    void Bury(std::unique_ptr<Object> obj);
    void AdvancePendingLoad();
    void PerformSceneSwitch(std::unique_ptr<Scene> scene);
    void ActivateScene(std::unique_ptr<Scene> scene);

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded, live scenes (the persistent one first)
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    std::unique_ptr<Scene> templates_;

    std::vector<Component*> lists_[kListCount];
    bool listHoles_[kListCount] = {};
    int dispatchDepth_ = 0;
    std::vector<Ref<Component>> pendingStart_;

    std::vector<RoutineRecord> routines_;
    std::vector<DelayedCall> delayed_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::unique_ptr<PendingSceneLoad> pendingLoad_;
    double fixedAccumulator_ = 0;
    ComponentIndex index_;
};

#pragma once
// A service that plugs into the engine's frame: physics, rendering, audio.
class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After every component's FixedUpdate, once per fixed step.
    virtual void FixedStep(float /*dt*/) {}
    // After LateUpdate: draw the frame.
    virtual void Render() {}
    // Last thing in a frame, after deferred destroys and scene loads.
    virtual void EndOfFrame() {}
    // A scene is about to be unloaded (its objects still exist).
    virtual void SceneUnloading(Scene& /*scene*/) {}
};

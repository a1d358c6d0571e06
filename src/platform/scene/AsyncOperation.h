#pragma once
// Progress of an asynchronous scene load. Progress stops at 0.9 once the scene
// is read, until allowSceneActivation lets it switch in (at the end of a frame).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    float progress_ = 0;
    bool done_ = false;
};

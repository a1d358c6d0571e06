#pragma once
// Progress of an asynchronous scene load. Progress climbs as the scene is read, a
// part each frame, and stops at 0.9 once it is whole, until allowSceneActivation
// lets it switch in (at the end of a frame).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class PendingSceneLoad;
    float progress_ = 0;
    bool done_ = false;
};

#pragma once
// A scene asked for and not yet in: found and read at the ends of frames until it
// is whole, then waiting until it may come in. A plain load reads its scene whole at
// the end of the frame it was asked in and comes in at once. An async one reads the
// fields of kComponentsPerFrame components a frame, so its progress (0 to 0.9 while
// reading, 0.9 once whole) follows the work done, and a counted run takes the same
// frames to load on every machine; it comes in once its operation allows it.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/scene/SceneLoader.h"

class AsyncOperation;
class Scene;

class PendingSceneLoad {
public:
    static constexpr std::size_t kComponentsPerFrame = 40;

    // `op` is null for a plain load.
    PendingSceneLoad(std::string name, int buildIndex, std::shared_ptr<AsyncOperation> op);
    ~PendingSceneLoad();

    // Reads the next part (all of it for a plain load); true once the scene is whole.
    // Throws SceneError naming the file and the place, or the scene that has no file.
    bool ReadMore();
    // Whole and allowed in.
    bool ready() const;
    // The whole scene, for the switch; the operation then reports it done.
    std::unique_ptr<Scene> TakeScene();
    void Finished();

private:
    std::string name_;
    int buildIndex_;
    std::shared_ptr<AsyncOperation> op_;
    std::unique_ptr<Scene> scene_;     // from the first read on
    std::unique_ptr<SceneRead> read_;  // while the scene is being read
    bool whole_ = false;
};

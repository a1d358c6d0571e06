/*
 * Builds one scene over one or more ReadMore calls and reports to the shared operation if there is
 * one. The first call creates the scene and its reader, and the call that completes the scene
 * drops the reader. Once ready allows it, TakeScene gives the scene away and Finished marks the
 * operation done.
 */
#include "platform/scene/PendingSceneLoad.h"

#include <limits>
#include <utility>

#include "platform/scene/AsyncOperation.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

PendingSceneLoad::PendingSceneLoad(std::string name, int buildIndex, std::shared_ptr<AsyncOperation> op)
    : name_(std::move(name)), buildIndex_(buildIndex), op_(std::move(op)) {}

// Defined here because the header only declares Scene, and unique_ptr needs the full type to
// delete it.
PendingSceneLoad::~PendingSceneLoad() = default;

bool PendingSceneLoad::ReadMore() {
    if (whole_) return true;
    if (!read_) {
        scene_ = std::make_unique<Scene>(name_, buildIndex_, false);
        read_ = std::make_unique<SceneRead>(SceneManager::SceneFile(name_), *scene_);
    }
    const std::size_t part = op_ ? kComponentsPerFrame : std::numeric_limits<std::size_t>::max();
    bool whole = read_->Step(part);
    while (!op_ && !whole) whole = read_->Step(part);
    // A half-read scene shows 0.45; Finished sets the full 1.
    if (op_) op_->progress_ = 0.9f * read_->progress();
    if (whole) read_.reset();
    whole_ = whole;
    return whole;
}

bool PendingSceneLoad::ready() const { return whole_ && (!op_ || op_->allowSceneActivation); }

std::unique_ptr<Scene> PendingSceneLoad::TakeScene() { return std::move(scene_); }

void PendingSceneLoad::Finished() {
    if (!op_) return;
    op_->progress_ = 1.f;
    op_->done_ = true;
}

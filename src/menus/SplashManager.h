#pragma once
// The splash scene's loader: plays the splash jingle (PlayMusicota) and loads
// the next scene in the background (LoadScene), both from the splash's
// animation events. The load is held back until it reports 0.9 and lets the
// new scene in one frame later. progressBar, when set, fills with the load's
// progress: the share of the new scene read so far, full once it is whole (0.9).
#include <memory>
#include <string>

#include "platform/core/Routine.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class AsyncOperation;
class AudioClip;
class Image;

class SplashManager : public Component {
public:
    std::string scename;
    std::shared_ptr<AudioClip> sonido;
    Ref<Image> progressBar;

    void PlayMusicota();
    void LoadScene();
    // The running load, null before LoadScene.
    const std::shared_ptr<AsyncOperation>& loading() const { return loading_; }

    void Update() override;
    static void Describe(Schema<SplashManager>& s);

private:
    Routine Loading();
    std::shared_ptr<AsyncOperation> loading_;
};

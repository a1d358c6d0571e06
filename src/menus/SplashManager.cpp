/*
 * Plays the splash sound and loads the next scene in the background behind a progress bar.
 * LoadScene starts the Loading coroutine, which stores the operation in loading_; Update reads the
 * same field to fill the bar.
 */
#include "menus/SplashManager.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/scene/SceneManager.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Image.h"

void SplashManager::Describe(Schema<SplashManager>& s) {
    s.Field("scename", &SplashManager::scename);
    s.Field("sonido", &SplashManager::sonido);
    s.Field("progressBar", &SplashManager::progressBar);
    s.Operation("PlayMusicota", &SplashManager::PlayMusicota);
    s.Operation("LoadScene", &SplashManager::LoadScene);
}

void SplashManager::PlayMusicota() {
    Log::Write("AA");
    if (AudioManager* audio = AudioManager::Instance.get(); audio && sonido) audio->PlaySound(sonido, 1);
}

void SplashManager::LoadScene() {
    // A load already under way makes further calls do nothing, so the scene is not loaded twice.
    if (loading_) return;
    if (!SceneManager::SceneExists(scename)) {
        Log::Error("the splash cannot load '" + scename + "': no such scene");
        return;
    }
    StartCoroutine(Loading());
}

Routine SplashManager::Loading() {
    loading_ = SceneManager::LoadSceneAsync(scename);
    // Holds the loaded scene back, so the switch waits for the last line of this routine.
    loading_->allowSceneActivation = false;
    while (loading_->progress() < 0.9f) co_await NextFrame{};
    // One more frame gives Update the chance to draw the full bar before the scene changes.
    co_await NextFrame{};
    loading_->allowSceneActivation = true;
}

// Progress is scaled by 0.9, so 0.45 fills half the bar; the cap holds it at 1 when progress
// passes 0.9 after activation.
void SplashManager::Update() {
    Image* bar = progressBar.get();
    if (!bar) return;
    // The load reads the menu a part each frame and reaches 0.9 once it is whole: full there.
    bar->fillAmount = loading_ ? std::min(1.f, loading_->progress() / 0.9f) : 0.f;
}

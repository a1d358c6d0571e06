/*
 * Button looks its clip up on each press and hands it to Play, which stays silent for a null clip
 * too.
 */
#include "menus/MenuSound.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"

void MenuSound::Button() {
    if (AudioList* list = AudioList::instance.get()) Play(list->boton_clip, 1);
}

AudioSource* MenuSound::Play(const std::shared_ptr<AudioClip>& clip, float volume) {
    AudioManager* manager = AudioManager::Instance.get();
    if (!manager || !clip) return nullptr;
    return manager->PlaySound(clip, volume);
}

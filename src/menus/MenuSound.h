#pragma once
// The menus' clicks and cues through the audio manager: the button sound
// (boton_clip at volume 1) and the catalogue clips at their catalogue volume.
// Nothing plays while either the manager or the catalogue is missing.
#include <memory>

class AudioClip;
class AudioSource;

class MenuSound {
public:
    static void Button();
    // A catalogue clip at the volume given; the source, or null when nothing played.
    static AudioSource* Play(const std::shared_ptr<AudioClip>& clip, float volume);
};

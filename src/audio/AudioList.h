#pragma once
// The clip catalogue: every sound of the game with the volume callers play it
// at. Callers pass a clip and its volume to the audio manager, e.g.
// tapCarga_clip with tapCarga_clip_vol. The last catalogue to wake up is the
// one in use.
#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/audio/AudioClip.h"

class AudioList : public Component {
public:
    using Clip = std::shared_ptr<AudioClip>;

    static inline Ref<AudioList> instance;

    Clip splash_music;
    float splash_music_vol = 1;
    Clip menu_music;
    float menu_music_vol = 1;
    std::vector<Clip> newCharacter_clip;  // by the new friend's character number
    float newCharacter_clip_vol = 1;
    Clip newQuestNotification_clip;
    float newQuestNotification_clip_vol = 1;
    Clip doYouLike_clip;
    float doYouLike_clip_vol = 1;
    Clip questMap_clip;
    float questMap_clip_vol = 1;
    Clip questClick_clip;
    float questClick_clip_vol = 1;
    Clip ambiente_clip;
    float ambiente_clip_vol = 1;
    Clip fireworks_clip;
    float fireworks_clip_vol = 1;
    Clip chekpoint_clip;
    float chekpoint_clip_vol = 1;
    Clip victory_clip;
    float victory_clip_vol = 1;
    Clip victory_music;
    float victory_music_vol = 1;
    Clip defeat_clip;
    float defeat_clip_vol = 1;
    Clip defeat_music;
    float defeat_music_vol = 1;
    Clip tractor_clip;
    float tractor_clip_vol = 1;  // also the top of the vehicle's speed-dependent engine volume
    Clip aceleron_clip;
    float aceleron_clip_vol = 1;
    Clip freno_clip;
    float freno_clip_vol = 1;
    Clip crash_clip;
    float crash_clip_vol = 1;
    Clip loadDrop_clip;
    float loadDrop_clip_vol = 1;
    Clip pocoTiempo_clip;
    float pocoTiempo_clip_vol = 1;
    Clip finTiempo_clip;
    float finTiempo_clip_vol = 1;
    Clip tapCarga_clip;
    float tapCarga_clip_vol = 1;
    Clip sueltaCarga_clip;
    float sueltaCarga_clip_vol = 1;
    Clip checkpointCampanita_clip;
    float checkpointCampanita_clip_vol = 1;
    Clip choque_clip;
    float choque_clip_vol = 1;
    Clip corazon_clip;
    float corazon_clip_vol = 1;
    Clip arranqueTranctor_clip;
    float arranqueTranctor_clip_vol = 1;
    Clip muestraPista_clip;
    float muestraPista_clip_vol = 1;
    Clip levelmusic_music;
    float levelmusic_music_vol = 1;
    Clip boton_clip;
    float boton_clip_vol = 1;

    void Awake() override;

    static void Describe(Schema<AudioList>& s);
};

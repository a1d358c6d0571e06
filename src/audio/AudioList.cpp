#include "audio/AudioList.h"

#include <string>

#include "platform/schema/Schema.h"

namespace {
// A catalogue entry: the clip field and its volume field, named like the clip with "_vol".
template <class C>
void Entry(Schema<AudioList>& s, const std::string& name, C AudioList::*clip, float AudioList::*volume) {
    s.Field(name, clip);
    s.Field(name + "_vol", volume);
}
}  // namespace

void AudioList::Describe(Schema<AudioList>& s) {
    using L = AudioList;
    Entry(s, "splash_music", &L::splash_music, &L::splash_music_vol);
    Entry(s, "menu_music", &L::menu_music, &L::menu_music_vol);
    Entry(s, "newCharacter_clip", &L::newCharacter_clip, &L::newCharacter_clip_vol);
    Entry(s, "newQuestNotification_clip", &L::newQuestNotification_clip, &L::newQuestNotification_clip_vol);
    Entry(s, "doYouLike_clip", &L::doYouLike_clip, &L::doYouLike_clip_vol);
    Entry(s, "questMap_clip", &L::questMap_clip, &L::questMap_clip_vol);
    Entry(s, "questClick_clip", &L::questClick_clip, &L::questClick_clip_vol);
    Entry(s, "ambiente_clip", &L::ambiente_clip, &L::ambiente_clip_vol);
    Entry(s, "fireworks_clip", &L::fireworks_clip, &L::fireworks_clip_vol);
    Entry(s, "chekpoint_clip", &L::chekpoint_clip, &L::chekpoint_clip_vol);
    Entry(s, "victory_clip", &L::victory_clip, &L::victory_clip_vol);
    Entry(s, "victory_music", &L::victory_music, &L::victory_music_vol);
    Entry(s, "defeat_clip", &L::defeat_clip, &L::defeat_clip_vol);
    Entry(s, "defeat_music", &L::defeat_music, &L::defeat_music_vol);
    Entry(s, "tractor_clip", &L::tractor_clip, &L::tractor_clip_vol);
    Entry(s, "aceleron_clip", &L::aceleron_clip, &L::aceleron_clip_vol);
    Entry(s, "freno_clip", &L::freno_clip, &L::freno_clip_vol);
    Entry(s, "crash_clip", &L::crash_clip, &L::crash_clip_vol);
    Entry(s, "loadDrop_clip", &L::loadDrop_clip, &L::loadDrop_clip_vol);
    Entry(s, "pocoTiempo_clip", &L::pocoTiempo_clip, &L::pocoTiempo_clip_vol);
    Entry(s, "finTiempo_clip", &L::finTiempo_clip, &L::finTiempo_clip_vol);
    Entry(s, "tapCarga_clip", &L::tapCarga_clip, &L::tapCarga_clip_vol);
    Entry(s, "sueltaCarga_clip", &L::sueltaCarga_clip, &L::sueltaCarga_clip_vol);
    Entry(s, "checkpointCampanita_clip", &L::checkpointCampanita_clip, &L::checkpointCampanita_clip_vol);
    Entry(s, "choque_clip", &L::choque_clip, &L::choque_clip_vol);
    Entry(s, "corazon_clip", &L::corazon_clip, &L::corazon_clip_vol);
    Entry(s, "arranqueTranctor_clip", &L::arranqueTranctor_clip, &L::arranqueTranctor_clip_vol);
    Entry(s, "muestraPista_clip", &L::muestraPista_clip, &L::muestraPista_clip_vol);
    Entry(s, "levelmusic_music", &L::levelmusic_music, &L::levelmusic_music_vol);
    Entry(s, "boton_clip", &L::boton_clip, &L::boton_clip_vol);
}

void AudioList::Awake() { instance = this; }

/*
 * Describes the catalogue's sounds to the schema in pairs, a clip and the volume to play it at,
 * and publishes the catalogue through instance when it wakes up. The pairs all go through one
 * helper, so the volume's name is derived from the clip's and never typed by hand. Playing is left
 * to the callers; the code here only names and exposes the fields.
 */
#include "audio/AudioList.h"

#include <string>

#include "platform/schema/Schema.h"

namespace {
// A catalogue entry: the clip field and its volume field, named like the clip with "_vol".
template <class C>
void ClipEntry(Schema<AudioList>& s, const std::string& name, C AudioList::*clip, float AudioList::*volume) {
    // The clip's type is a template parameter because newCharacter_clip is a list of clips while
    // the others are single ones; both fit the same helper.
    s.Field(name, clip);
    // For "menu_music" this registers "menu_music_vol". The two member pointers are separate
    // arguments, so each call has to name a matching pair itself.
    s.Field(name + "_vol", volume);
}
}  // namespace

void AudioList::Describe(Schema<AudioList>& s) {
    using L = AudioList;
    ClipEntry(s, "splash_music", &L::splash_music, &L::splash_music_vol);
    ClipEntry(s, "menu_music", &L::menu_music, &L::menu_music_vol);
    // The one entry that holds several clips; its single volume stands for them all.
    ClipEntry(s, "newCharacter_clip", &L::newCharacter_clip, &L::newCharacter_clip_vol);
    ClipEntry(s, "newQuestNotification_clip", &L::newQuestNotification_clip, &L::newQuestNotification_clip_vol);
    ClipEntry(s, "doYouLike_clip", &L::doYouLike_clip, &L::doYouLike_clip_vol);
    ClipEntry(s, "questMap_clip", &L::questMap_clip, &L::questMap_clip_vol);
    ClipEntry(s, "questClick_clip", &L::questClick_clip, &L::questClick_clip_vol);
    ClipEntry(s, "ambiente_clip", &L::ambiente_clip, &L::ambiente_clip_vol);
    ClipEntry(s, "fireworks_clip", &L::fireworks_clip, &L::fireworks_clip_vol);
    ClipEntry(s, "chekpoint_clip", &L::chekpoint_clip, &L::chekpoint_clip_vol);
    ClipEntry(s, "victory_clip", &L::victory_clip, &L::victory_clip_vol);
    ClipEntry(s, "victory_music", &L::victory_music, &L::victory_music_vol);
    ClipEntry(s, "defeat_clip", &L::defeat_clip, &L::defeat_clip_vol);
    ClipEntry(s, "defeat_music", &L::defeat_music, &L::defeat_music_vol);
    ClipEntry(s, "tractor_clip", &L::tractor_clip, &L::tractor_clip_vol);
    ClipEntry(s, "aceleron_clip", &L::aceleron_clip, &L::aceleron_clip_vol);
    ClipEntry(s, "freno_clip", &L::freno_clip, &L::freno_clip_vol);
    ClipEntry(s, "crash_clip", &L::crash_clip, &L::crash_clip_vol);
    ClipEntry(s, "loadDrop_clip", &L::loadDrop_clip, &L::loadDrop_clip_vol);
    ClipEntry(s, "pocoTiempo_clip", &L::pocoTiempo_clip, &L::pocoTiempo_clip_vol);
    ClipEntry(s, "finTiempo_clip", &L::finTiempo_clip, &L::finTiempo_clip_vol);
    ClipEntry(s, "tapCarga_clip", &L::tapCarga_clip, &L::tapCarga_clip_vol);
    ClipEntry(s, "sueltaCarga_clip", &L::sueltaCarga_clip, &L::sueltaCarga_clip_vol);
    ClipEntry(s, "checkpointCampanita_clip", &L::checkpointCampanita_clip, &L::checkpointCampanita_clip_vol);
    ClipEntry(s, "choque_clip", &L::choque_clip, &L::choque_clip_vol);
    ClipEntry(s, "corazon_clip", &L::corazon_clip, &L::corazon_clip_vol);
    ClipEntry(s, "arranqueTranctor_clip", &L::arranqueTranctor_clip, &L::arranqueTranctor_clip_vol);
    ClipEntry(s, "muestraPista_clip", &L::muestraPista_clip, &L::muestraPista_clip_vol);
    ClipEntry(s, "levelmusic_music", &L::levelmusic_music, &L::levelmusic_music_vol);
    ClipEntry(s, "boton_clip", &L::boton_clip, &L::boton_clip_vol);
}

void AudioList::Awake() { instance = this; }

/*
 * Fills a task card and starts its quest when pressed. SetUpTaskDetail has to run first, because
 * OpenLevel passes on the idQuest stored there.
 */
#include "menus/QuestCard.h"

#include "audio/AudioList.h"
#include "menus/MenuSound.h"
#include "menus/TaskDetail.h"
#include "platform/render/Sprite.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Image.h"
#include "progression/GeneralManager.h"

void QuestCard::Describe(Schema<QuestCard>& s) {
    s.Field("personajeCardImg", &QuestCard::personajeCardImg);
    s.Field("hasTime", &QuestCard::hasTime);
    s.Field("noTime", &QuestCard::noTime);
    s.Field("idQuest", &QuestCard::idQuest);
    s.Operation("OpenLevel", &QuestCard::OpenLevel);
}

void QuestCard::SetUpTaskDetail(std::shared_ptr<Sprite> personajeCardsprite, std::string item, std::string time,
                                std::shared_ptr<Sprite> itemImg, std::string questID) {
    if (Image* card = personajeCardImg.get()) card->sprite = std::move(personajeCardsprite);
    // The two cargo blocks are alternatives: hasTime is switched off and noTime carries the item,
    // time and picture. Either may be left unset.
    if (hasTime) hasTime->gameObject()->SetActive(false);
    if (noTime) {
        noTime->gameObject()->SetActive(true);
        noTime->SetUpTaskDetail(std::move(item), std::move(time), std::move(itemImg));
    }
    idQuest = std::move(questID);
}

void QuestCard::OpenLevel() {
    // Sound and quest are guarded separately, so a missing audio list silences the click but the
    // quest still opens.
    if (AudioList* list = AudioList::instance.get()) MenuSound::Play(list->questClick_clip, list->questClick_clip_vol);
    if (GeneralManager* manager = GeneralManager::Instance.get()) manager->OpenQuest(idQuest);
}

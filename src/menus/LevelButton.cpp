/*
 * Moves one map pin between three displays: hidden, pin graphic, and detail balloon.
 * SetUpTaskDetail stores the quest id, fills the balloon and leaves the pin graphic showing;
 * ShowDetails and CloseDetails then swap graphic and balloon. LoadQuest hands the stored id to
 * GeneralManager, so the pin has to be set up before its balloon can start the right quest.
 */
#include "menus/LevelButton.h"

#include "audio/AudioList.h"
#include "menus/MenuSound.h"
#include "menus/TaskDetail.h"
#include "platform/animation/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/schema/Schema.h"
#include "progression/GeneralManager.h"

void LevelButton::Describe(Schema<LevelButton>& s) {
    s.Field("pin", &LevelButton::pin);
    s.Field("questDetails", &LevelButton::questDetails);
    s.Field("hasTime", &LevelButton::hasTime);
    s.Field("noTime", &LevelButton::noTime);
    s.Field("questId", &LevelButton::questId);
    s.Operation("NoQuest", &LevelButton::NoQuest);
    s.Operation("ShowDetails", &LevelButton::ShowDetails);
    s.Operation("CloseDetails", &LevelButton::CloseDetails);
    s.Operation("LoadQuest", &LevelButton::LoadQuest);
}

void LevelButton::Awake() { animator_ = GetComponent<Animator>(); }

void LevelButton::SetUpTaskDetail(std::string item, std::string time, std::shared_ptr<Sprite> itemImg,
                                  std::string idQuest) {
    questId = std::move(idQuest);
    gameObject()->SetActive(true);
    // Goes back to the pin graphic, so setting up again while the balloon is open closes it.
    CloseDetails();
    // The details go into noTime whatever the quest, so hasTime is hidden to keep the two from
    // showing together.
    if (hasTime) hasTime->gameObject()->SetActive(false);
    if (noTime) {
        noTime->gameObject()->SetActive(true);
        noTime->SetUpTaskDetail(std::move(item), std::move(time), std::move(itemImg));
    }
}

// questId keeps its old value here; the next SetUpTaskDetail replaces it.
void LevelButton::NoQuest() {
    if (questDetails) questDetails->SetActive(false);
    if (pin) pin->SetActive(false);
    gameObject()->SetActive(false);
}

void LevelButton::ShowDetails() {
    if (Animator* a = animator_.get()) a->SetTrigger("OpenTrigger");
    if (AudioList* list = AudioList::instance.get()) MenuSound::Play(list->questMap_clip, list->questMap_clip_vol);
    if (questDetails) questDetails->SetActive(true);
    if (pin) pin->SetActive(false);
}

void LevelButton::CloseDetails() {
    if (questDetails) questDetails->SetActive(false);
    if (pin) pin->SetActive(true);
}

// Reads the balloon's own flag, so a hidden parent does not change the answer.
bool LevelButton::detailsShown() const { return questDetails && questDetails->activeSelf(); }

void LevelButton::LoadQuest() {
    if (AudioList* list = AudioList::instance.get()) MenuSound::Play(list->questClick_clip, list->questClick_clip_vol);
    if (GeneralManager* manager = GeneralManager::Instance.get()) manager->OpenQuest(questId);
}

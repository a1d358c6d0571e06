/*
 * Fills the log for one friend and routes the way out of it. SetupQuestLog loads hearts, quest
 * buttons and pictures for a character without showing anything itself, so it has to run before
 * Open for the right friend to appear. Close and CloseAll fire the same animation trigger and
 * differ in the closeAll flag, which Disable reads to decide whether the friends list comes back.
 */
#include "menus/FriendQuestLog.h"

#include "menus/HeartProgress.h"
#include "menus/MainMenuController.h"
#include "menus/QuestLogButton.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/object/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/save/PlayerPrefs.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Image.h"
#include "progression/GeneralManager.h"

void FriendQuestLog::Describe(Schema<FriendQuestLog>& s) {
    s.Field("heartProgress", &FriendQuestLog::heartProgress);
    s.Field("personajeImage", &FriendQuestLog::personajeImage);
    s.Field("personajeNameImage", &FriendQuestLog::personajeNameImage);
    s.Field("fondo", &FriendQuestLog::fondo);
    s.Field("fondosFriendQuestLogSprite", &FriendQuestLog::fondosFriendQuestLogSprite);
    s.Field("personajeNameSprites", &FriendQuestLog::personajeNameSprites);
    s.Field("buttonQuestLogSprite", &FriendQuestLog::buttonQuestLogSprite);
    s.Field("questLogButtons", &FriendQuestLog::questLogButtons);
    s.Field("anim", &FriendQuestLog::anim);
    s.Field("closeAll", &FriendQuestLog::closeAll);
    s.Operation("SetupQuestLog", &FriendQuestLog::SetupQuestLog);
    s.Operation("Open", &FriendQuestLog::Open);
    s.Operation("Close", &FriendQuestLog::Close);
    s.Operation("CloseAll", &FriendQuestLog::CloseAll);
    s.Operation("Disable", &FriendQuestLog::Disable);
}

namespace {
// Yields a default T when the index is outside the list: with 5 sprites, index 5 or -1 gives a
// null pointer instead of a read past the end.
template <class T>
T At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : T{};
}
}  // namespace

void FriendQuestLog::SetupQuestLog(int personaje) {
    GeneralManager* manager = GeneralManager::Instance.get();
    // Leaving before personaje_ changes keeps the log on the character it already holds.
    if (!manager || personaje < 0 || personaje >= static_cast<int>(manager->personajePlayerP.size())) return;
    personaje_ = personaje;
    if (HeartProgress* hearts = heartProgress.get()) {
        // A key never stored reads as 0, which shows the row with no heart filled; it takes a
        // stored -1 to hide the row.
        hearts->SetupCorazones(PlayerPrefs::GetInt(manager->personajePlayerP[personaje], 0));
    }
    Transform* buttons = questLogButtons ? questLogButtons->transform() : nullptr;
    // Counts this character's quests, not table rows: quests at rows 3 and 7 take children 0 and 1
    // and are numbered 1 and 2.
    int k = 0;
    for (const auto& quest : manager->allQuests) {
        if (quest->idCharacter != personaje) continue;
        if (!buttons || k >= buttons->childCount()) {
            Log::Error("the quest log has " + std::to_string(buttons ? buttons->childCount() : 0) +
                       " quest buttons; character " + std::to_string(personaje) + " has more quests");
            // Further quests would find no child either, so stopping here logs the shortage once.
            break;
        }
        QuestLogButton* button = buttons->GetChild(k)->gameObject()->GetComponent<QuestLogButton>();
        // unlockAll opens the button without marking the quest done; SetDone looks at the status
        // alone.
        const bool unlocked = quest->_status == QuestStatus::Completed || quest->_status == QuestStatus::Unlocked ||
                              manager->unlockAll;
        if (button) {
            button->SetUpLogButton(At(buttonQuestLogSprite, personaje), std::to_string(quest->cargoToPass),
                                   std::to_string(quest->timeToQuest), At(manager->cargamentosSprite, quest->cargoType),
                                   k + 1, unlocked, quest->idQuest);
            button->SetDone(quest->_status == QuestStatus::Completed);
        }
        ++k;
    }
    if (Image* background = fondo.get()) background->sprite = At(fondosFriendQuestLogSprite, personaje);
    if (Image* name = personajeNameImage.get()) {
        name->sprite = At(personajeNameSprites, personaje);
        if (name->sprite) name->SetNativeSize();
    }
    if (Image* portrait = personajeImage.get()) portrait->sprite = At(manager->personajeSquareSprite, personaje);
}

void FriendQuestLog::Open() { gameObject()->SetActive(true); }

void FriendQuestLog::Close() {
    // An earlier CloseAll leaves the flag true, so it is reset here.
    closeAll = false;
    if (Animator* a = anim.get()) a->SetTrigger("Close");
}

void FriendQuestLog::CloseAll() {
    closeAll = true;
    if (Animator* a = anim.get()) a->SetTrigger("Close");
}

void FriendQuestLog::Disable() {
    if (!closeAll) {
        if (MainMenuController* menu = MainMenuController::Instance.get()) menu->OpenFriends();
    }
    gameObject()->SetActive(false);
}

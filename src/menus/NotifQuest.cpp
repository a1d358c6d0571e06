/*
 * Runs one quest notification from filling to removal. SetUpTaskDetail fills it and keeps the
 * quest id for OpenLevel, OnEnable stamps the start, and Update counts down to Close. Close only
 * triggers the animation; Disable then asks the menu for the next notification and destroys this
 * object.
 */
#include "menus/NotifQuest.h"

#include "audio/AudioList.h"
#include "localization/SetText.h"
#include "menus/MainMenuController.h"
#include "menus/MenuSound.h"
#include "menus/TaskDetail.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "progression/GeneralManager.h"

void NotifQuest::Describe(Schema<NotifQuest>& s) {
    s.Field("phoneNotifFace", &NotifQuest::phoneNotifFace);
    s.Field("hasTime", &NotifQuest::hasTime);
    s.Field("noTime", &NotifQuest::noTime);
    s.Field("questText", &NotifQuest::questText);
    s.Field("anim", &NotifQuest::anim);
    s.Field("lifeTime", &NotifQuest::lifeTime);
    s.Field("startTime", &NotifQuest::startTime);
    s.Field("notified", &NotifQuest::notified);
    s.Field("idQuest", &NotifQuest::idQuest);
    s.Operation("OpenLevel", &NotifQuest::OpenLevel);
    s.Operation("Close", &NotifQuest::Close);
    s.Operation("Disable", &NotifQuest::Disable);
}

// Shows the cargo through noTime and keeps hasTime hidden, whatever the time text is. The strings
// and sprites are taken by value and moved on, so none may be read again after its move.
void NotifQuest::SetUpTaskDetail(std::shared_ptr<Sprite> phoneNotifFacedprite, std::string item, std::string time,
                                 std::shared_ptr<Sprite> itemImg, std::string questID, int cargotype) {
    if (Image* face = phoneNotifFace.get()) face->sprite = std::move(phoneNotifFacedprite);
    if (hasTime) hasTime->gameObject()->SetActive(false);
    if (noTime) {
        noTime->gameObject()->SetActive(true);
        noTime->SetUpTaskDetail(std::move(item), std::move(time), std::move(itemImg));
    }
    if (SetText* label = questText.get()) {
        // The text key follows the cargo type: 3 gives "m_3". It has to be set before
        // CheckAndChangeText.
        label->textCode = "m_" + std::to_string(cargotype);
        label->CheckAndChangeText();
    }
    idQuest = std::move(questID);
}

void NotifQuest::OnEnable() { startTime = Time::time(); }

// Something drawn over the notification's middle: a panel opened on top of it (the
// friends list, the settings, the task list...) hides it from the player.
bool NotifQuest::Covered() const {
    // Hits come front to back. Reaching one of its own graphics first means it is in view;
    // anything met earlier lies over it. When no graphic of its own is hit, the answer is not
    // covered.
    bool other = false;
    for (const Graphic* g : EventSystem::RaycastAll(transform()->position().xy())) {
        if (g->transform()->IsChildOf(transform())) return other;
        other = true;
    }
    return false;
}

void NotifQuest::Update() {
    if (notified) return;
    // The life time counts only while the player can see the notification.
    if (Covered()) startTime += Time::deltaTime();
    // Covered frames push startTime forward, which freezes the age. With lifeTime 10 and a start
    // at 100, three covered seconds move startTime to 103 and the close to 113.
    if (Time::time() - startTime >= lifeTime) Close();
}

void NotifQuest::OpenLevel() {
    if (AudioList* list = AudioList::instance.get()) MenuSound::Play(list->questClick_clip, list->questClick_clip_vol);
    if (GeneralManager* manager = GeneralManager::Instance.get()) manager->OpenQuest(idQuest);
}

void NotifQuest::Close() {
    // Set at once, so Update stops counting and does not fire the trigger again while the
    // animation runs.
    notified = true;
    if (Animator* a = anim.get()) a->SetTrigger("Close");
}

void NotifQuest::Disable() {
    if (MainMenuController* menu = MainMenuController::Instance.get()) menu->ShowNextNofif();
    Destroy(gameObject());
}

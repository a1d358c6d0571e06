/*
 * Dresses one quest log entry according to whether its quest is unlocked. SetUpLogButton sets the
 * picture, cargo, number and button together, and keeps the id that OpenQuest later hands to
 * GeneralManager. The done mark is set apart, through SetDone.
 */
#include "menus/QuestLogButton.h"

#include "menus/TaskDetail.h"
#include "platform/render/Sprite.h"
#include "platform/object/GameObject.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/GeneralManager.h"

void QuestLogButton::Describe(Schema<QuestLogButton>& s) {
    s.Field("questNumText", &QuestLogButton::questNumText);
    s.Field("questLogImage", &QuestLogButton::questLogImage);
    s.Field("hasTime", &QuestLogButton::hasTime);
    s.Field("noTime", &QuestLogButton::noTime);
    s.Field("button", &QuestLogButton::button);
    s.Field("questid", &QuestLogButton::questid);
    s.Field("doneMark", &QuestLogButton::doneMark);
    s.Operation("OpenQuest", &QuestLogButton::OpenQuest);
}

// Leaves doneMark untouched, so a caller reusing an entry must call SetDone as well.
void QuestLogButton::SetUpLogButton(std::shared_ptr<Sprite> questLogButtImage, std::string itemCount,
                                    std::string time, std::shared_ptr<Sprite> itemImg, int questNumer, bool unlocked,
                                    std::string IDquest) {
    questid = std::move(IDquest);
    if (Image* image = questLogImage.get()) image->sprite = std::move(questLogButtImage);
    if (hasTime) hasTime->gameObject()->SetActive(false);
    if (noTime) {
        // A locked quest hides its cargo block and leaves the block's contents unfilled.
        noTime->gameObject()->SetActive(unlocked);
        if (unlocked) noTime->SetUpTaskDetail(std::move(itemCount), std::move(time), std::move(itemImg));
    }
    if (Text* number = questNumText.get()) {
        number->text = std::to_string(questNumer);
        // Black in both cases; only the opacity differs, 1 when unlocked and 0.7 when locked.
        number->color = Color{0, 0, 0, unlocked ? 1.f : 0.7f};
    }
    // This is what keeps a locked quest from starting by a press: OpenQuest itself makes no check.
    if (Button* b = button.get()) b->interactable = unlocked;
}

void QuestLogButton::SetDone(bool done) {
    if (doneMark) doneMark->SetActive(done);
}

void QuestLogButton::OpenQuest() {
    if (GeneralManager* manager = GeneralManager::Instance.get()) manager->OpenQuest(questid);
}

/*
 * Fills one quest's cargo count, time limit and picture into whichever of the three referenced
 * widgets resolve, and exposes those references to the schema.
 */
#include "menus/TaskDetail.h"

#include "platform/render/Sprite.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void TaskDetail::Describe(Schema<TaskDetail>& s) {
    s.Field("timeText", &TaskDetail::timeText);
    s.Field("itemText", &TaskDetail::itemText);
    s.Field("itemImage", &TaskDetail::itemImage);
}

// Both texts are plain strings, so swapped arguments still compile: the count comes first, the
// time second.
void TaskDetail::SetUpTaskDetail(std::string itemCount, std::string time, std::shared_ptr<Sprite> itemImg) {
    if (Text* t = timeText.get()) t->text = std::move(time);
    if (Text* t = itemText.get()) t->text = std::move(itemCount);
    if (Image* i = itemImage.get()) i->sprite = std::move(itemImg);
}

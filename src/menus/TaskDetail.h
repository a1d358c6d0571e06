#pragma once
// The quest detail block of pins, cards, notifications and quest-log
// buttons: how much cargo, how much time, which cargo. A block may lack any
// of its three parts; the missing ones are skipped.
#include <memory>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Image;
class Sprite;
class Text;

class TaskDetail : public Component {
public:
    Ref<Text> timeText;
    Ref<Text> itemText;
    Ref<Image> itemImage;

    void SetUpTaskDetail(std::string itemCount, std::string time, std::shared_ptr<Sprite> itemImg);
    static void Describe(Schema<TaskDetail>& s);
};

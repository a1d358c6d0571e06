#pragma once
// The end of the task list's closing animation: the cards go, and the panel hides.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class TasksAnimFunctions : public Component {
public:
    Ref<GameObject> content;  // the task list's content, parent of the cards

    void Disable();
    static void Describe(Schema<TasksAnimFunctions>& s);
};

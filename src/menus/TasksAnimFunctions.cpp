/*
 * Empties the task list and switches its panel off, through an operation the schema exposes by
 * name.
 */
#include "menus/TasksAnimFunctions.h"

#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"

void TasksAnimFunctions::Describe(Schema<TasksAnimFunctions>& s) {
    s.Field("content", &TasksAnimFunctions::content);
    s.Operation("Disable", &TasksAnimFunctions::Disable);
}

void TasksAnimFunctions::Disable() {
    if (GameObject* parent = content.get()) {
        Transform* t = parent->transform();
        // Counting upwards reaches every card only as long as Destroy leaves the child list
        // unchanged during the loop.
        for (int i = 0; i < t->childCount(); ++i) Destroy(t->GetChild(i)->gameObject());
    }
    // Runs even when content is unset, so the panel hides either way.
    gameObject()->SetActive(false);
}

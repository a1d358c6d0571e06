/*
 * Start looks up the animator and button on its own object, and Update copies the state across
 * only when both were found.
 */
#include "menus/PhoneNotifButton.h"

#include "platform/animation/Animator.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Button.h"

void PhoneNotifButton::Describe(Schema<PhoneNotifButton>&) {}

void PhoneNotifButton::Start() {
    animator_ = GetComponent<Animator>();
    button_ = GetComponent<Button>();
}

void PhoneNotifButton::Update() {
    Animator* a = animator_.get();
    Button* b = button_.get();
    if (a && b) a->SetBool("Interactable", b->interactable);
}

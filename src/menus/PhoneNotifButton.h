#pragma once
// The phone on the map: it rings (its animator's "Interactable" follows the
// button's interactable state each frame) exactly while the main menu lets it
// be pressed.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Animator;
class Button;

class PhoneNotifButton : public Component {
public:
    void Start() override;
    void Update() override;
    static void Describe(Schema<PhoneNotifButton>& s);

private:
    Ref<Animator> animator_;
    Ref<Button> button_;
};

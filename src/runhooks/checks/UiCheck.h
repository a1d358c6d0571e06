#pragma once
// The controller of the UI check scene (assets/scenes/UiCheck.json), a scene
// that shows every part of the UI toolkit at work: its language button
// switches the progression manager between English and Spanish, and the
// closing animation of its panel ends by calling Disable, which hides the panel.
#include "platform/object/Component.h"

class UiCheck : public Component {
public:
    void SwitchLanguage();
    void Disable();
    static void Describe(Schema<UiCheck>& s);
};

#pragma once
// Asks before the game closes: Escape on the bare map opens it, its buttons
// quit or stay (Escape stays too).
#include "platform/object/Component.h"

class QuitPrompt : public Component {
public:
    void Open();
    void Cancel();
    void Quit();
    bool isOpen() const { return gameObject()->activeSelf(); }
    static void Describe(Schema<QuitPrompt>& s);
};

#pragma once
// The end of the rate prompt's closing animation: the prompt hides and the
// main menu's notification chain, held back while the prompt was up, goes on.
#include "platform/object/Component.h"

class AnimFuncions : public Component {
public:
    void Disable();
    void PlayRateMusic() {}  // bound to an event of the prompt's animation; plays nothing
    static void Describe(Schema<AnimFuncions>& s);
};

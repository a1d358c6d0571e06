#pragma once
// The keys the input layer knows, by SDL key code and by SDL's key names
// ("Right", "A", "Left Ctrl", "Escape"), which replays and recordings use.
// Names are matched as SDL matches them, without regard to case.
#include <string>
#include <string_view>

#include "platform/core/Input.h"

class KeyNames {
public:
    // KeyCode::None for a key the input layer does not track.
    static KeyCode FromSdl(int sdlKeycode);
    // KeyCode::None for a name SDL does not know or a key the input layer does not track.
    static KeyCode FromName(std::string_view name);
    // SDL's name of the key; empty for KeyCode::None.
    static std::string Name(KeyCode key);
};

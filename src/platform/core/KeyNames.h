#pragma once
// The keys the input layer knows, by SDL key code and by SDL's key names
// ("Right", "A", "Left Ctrl", "Escape"), which replays and recordings use.
// Names are matched as SDL matches them, without regard to case.
//
// The window reports a key by its place on the keyboard (its scancode), named
// as the key in that place on a US keyboard: the gas key D is the key right of
// S on any layout, and A (the brake) is the key labelled Q on an AZERTY one.
#include <string>
#include <string_view>

#include "platform/core/Input.h"

class KeyNames {
public:
    // KeyCode::None for a key the input layer does not track.
    static KeyCode FromSdl(int sdlKeycode);
    // The key in that place on a US keyboard; KeyCode::None for one the input layer does not track.
    static KeyCode FromScancode(int sdlScancode);
    // KeyCode::None for a name SDL does not know or a key the input layer does not track.
    static KeyCode FromName(std::string_view name);
    // SDL's name of the key; empty for KeyCode::None.
    static std::string Name(KeyCode key);
};

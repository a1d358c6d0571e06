/*
 * Translates between KeyCode, SDL key codes and SDL names. Letters, digits and F keys are computed
 * as an offset from the first of their run; the rest are looked up in a table. A scancode goes
 * through its name to FromName and on to FromSdl, so all three agree on which keys are tracked,
 * and Name runs the same mapping backwards.
 */
#include "platform/core/KeyNames.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace {
using Entry = std::pair<KeyCode, SDL_Keycode>;

// A key outside those runs needs an entry here, or FromSdl answers None for it and Name an empty
// string.
constexpr auto kKeys = std::to_array<Entry>({
    {KeyCode::Escape, SDLK_ESCAPE}, {KeyCode::Space, SDLK_SPACE}, {KeyCode::Return, SDLK_RETURN},
    {KeyCode::Backspace, SDLK_BACKSPACE}, {KeyCode::Tab, SDLK_TAB}, {KeyCode::Delete, SDLK_DELETE},
    {KeyCode::LeftArrow, SDLK_LEFT}, {KeyCode::RightArrow, SDLK_RIGHT}, {KeyCode::UpArrow, SDLK_UP},
    {KeyCode::DownArrow, SDLK_DOWN},
    {KeyCode::LeftShift, SDLK_LSHIFT}, {KeyCode::RightShift, SDLK_RSHIFT}, {KeyCode::LeftControl, SDLK_LCTRL},
    {KeyCode::RightControl, SDLK_RCTRL}, {KeyCode::LeftAlt, SDLK_LALT}, {KeyCode::RightAlt, SDLK_RALT},
});

// Letters, digits and function keys run in order in both enumerations.
KeyCode Offset(KeyCode first, int n) { return static_cast<KeyCode>(static_cast<int>(first) + n); }
}  // namespace

KeyCode KeyNames::FromSdl(int k) {
    // SDLK_d is 3 past SDLK_a, which gives KeyCode::A + 3, that is D.
    if (k >= SDLK_a && k <= SDLK_z) return Offset(KeyCode::A, k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return Offset(KeyCode::Alpha0, k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return Offset(KeyCode::F1, k - SDLK_F1);
    for (const auto& [code, sdl] : kKeys) {
        if (sdl == k) return code;
    }
    return KeyCode::None;
}

KeyCode KeyNames::FromScancode(int scancode) {
    // SDL names a scancode after the US key in its place, and reads a name through its
    // US key map, whatever the player's layout is.
    return FromName(SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)));
}

KeyCode KeyNames::FromName(std::string_view name) {
    // SDL wants a null-terminated string, which a string_view does not promise, hence the copy.
    const SDL_Keycode k = SDL_GetKeyFromName(std::string(name).c_str());
    return k == SDLK_UNKNOWN ? KeyCode::None : FromSdl(k);
}

std::string KeyNames::Name(KeyCode key) {
    const int i = static_cast<int>(key);
    SDL_Keycode k = SDLK_UNKNOWN;
    if (key >= KeyCode::A && key <= KeyCode::Z) k = SDLK_a + (i - static_cast<int>(KeyCode::A));
    else if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) k = SDLK_0 + (i - static_cast<int>(KeyCode::Alpha0));
    else if (key >= KeyCode::F1 && key <= KeyCode::F12) k = SDLK_F1 + (i - static_cast<int>(KeyCode::F1));
    else {
        for (const auto& [code, sdl] : kKeys) {
            if (code == key) k = sdl;
        }
    }
    return k == SDLK_UNKNOWN ? std::string() : std::string(SDL_GetKeyName(k));
}

// The window turns the system's events into the game's: keys by their place on
// the keyboard, and the focus coming and going. Fed as SDL events to an
// offscreen window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "TestSupport.h"
#include "platform/core/Input.h"
#include "platform/core/WindowFocus.h"
#include "platform/host/Window.h"

namespace {

class WindowEvents : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Window::Options o;
        o.width = 64;
        o.height = 36;
        o.offscreen = true;
        window_ = Window::Open(o);
        if (!window_) GTEST_SKIP() << "no window on this machine";
    }
    void TearDown() override {
        window_.reset();
        EngineTest::TearDown();
    }
    // One event through the window, then a frame, as the program's loop runs them.
    void Feed(SDL_Event e) {
        SDL_PushEvent(&e);
        window_->PumpEvents();
        Frames(1);
    }
    void Key(Uint32 type, SDL_Keycode letter, SDL_Scancode place) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = letter;
        e.key.keysym.scancode = place;
        Feed(e);
    }
    void WindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        Feed(e);
    }
    std::unique_ptr<Window> window_;
};

TEST_F(WindowEvents, GameplayKeysFollowTheKeysPlaceNotItsLetter) {
    // On an AZERTY keyboard the key labelled A sits where a US keyboard has Q, and Z where W is.
    struct Case {
        SDL_Keycode letter;
        SDL_Scancode place;
        KeyCode seen;
    };
    for (Case c : {Case{SDLK_a, SDL_SCANCODE_Q, KeyCode::Q}, Case{SDLK_q, SDL_SCANCODE_A, KeyCode::A},
                   Case{SDLK_z, SDL_SCANCODE_W, KeyCode::W}, Case{SDLK_d, SDL_SCANCODE_D, KeyCode::D},
                   Case{SDLK_RIGHT, SDL_SCANCODE_RIGHT, KeyCode::RightArrow}}) {
        SCOPED_TRACE(SDL_GetScancodeName(c.place));
        Key(SDL_KEYDOWN, c.letter, c.place);
        EXPECT_TRUE(Input::GetKey(c.seen)) << "the key at that place is held";
        Key(SDL_KEYUP, c.letter, c.place);
        EXPECT_FALSE(Input::GetKey(c.seen));
    }
}

TEST_F(WindowEvents, AShortcutKeepsTheLetterItsKeyIsPrintedWith) {
    Key(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_W);  // Z on an AZERTY keyboard
    EXPECT_TRUE(Input::GetKey(KeyCode::W)) << "held by its place";
    EXPECT_TRUE(Input::GetKeyDownByLetter(KeyCode::Z)) << "pressed by its letter";
    EXPECT_FALSE(Input::GetKeyDownByLetter(KeyCode::W));
    Key(SDL_KEYUP, SDLK_z, SDL_SCANCODE_W);
    Key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D);
    EXPECT_TRUE(Input::GetKeyDownByLetter(KeyCode::D)) << "a key printed as its place is both";
}

TEST_F(WindowEvents, TheFocusGoesWithFocusMinimisingAndHidingAndComesBackWithFocus) {
    ASSERT_TRUE(WindowFocus::has());
    for (Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        SCOPED_TRACE(static_cast<int>(away));
        WindowEvent(away);
        EXPECT_FALSE(WindowFocus::has());
        EXPECT_TRUE(WindowFocus::lost()) << "for the frame it went";
        Frames(1);
        EXPECT_FALSE(WindowFocus::lost());
        WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        EXPECT_TRUE(WindowFocus::has());
        EXPECT_TRUE(WindowFocus::gained());
    }
    window_->SetFeedsInput(false);  // a replay plays: the player's window is not heard
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(WindowFocus::has());
}

}  // namespace

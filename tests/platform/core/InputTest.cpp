/*
 * Queues pointer, key and scroll events through Input, then steps the engine with Frames and reads
 * the state back. A queued event changes nothing until the next frame; the down, up and scroll
 * readings last for one frame, while held state persists. What a check expects therefore depends
 * on how many frames have passed since the event.
 */
#include "TestSupport.h"
#include "platform/core/Input.h"

class InputState : public EngineTest {};

TEST_F(InputState, PressShowsDownForOneFrameThenHeld) {
    Input::MovePointer({100, 50});
    Input::PressPointer(0);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "queued events apply at the next frame";
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 50, 0}));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::ReleasePointer(0);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputState, ClickWithinOneFrameIsNotLost) {
    Input::PressPointer(0);
    // Both events wait for the same frame, yet the release shows one frame later; applied
    // together, the button would never read as held.
    Input::ReleasePointer(0);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputState, KeyDownIsAnEdge) {
    Input::PressKey(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputState, ScrollNotchesAddUpForOneFrame) {
    Input::Scroll({0, 1});
    Input::Scroll({0, 2});
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0})) << "queued until the next frame";
    Frames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    Frames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
}

// Replay drag steps on the test stretch: each goes through the live camera and
// the level camera's pointer handling, and the piece stops where the rules hold
// it — 5 units ahead of the vehicle's start, or at its stretch's checkpoint bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CameraTest.h"
#include "platform/core/Input.h"
#include "platform/render/Screen.h"
#include "platform/run/Replay.h"
#include "platform/run/ReplayPlayer.h"

namespace {
// The vehicle waits at the start (x = 0); the checkpoint stands at 30, the end marker at 60.
struct DragCase {
    const char* piece;      // the piece's name once the colour order has numbered them
    float toX, toY;         // where the replay drags it
    float stopX, stopY;     // where it is held at the end of the drag
    bool heldBack;          // the keep-out stopped it (moveBack, the limit look)
    float pointerPast = 0;  // the pointer goes past this share of the screen's width (0: anywhere)
};
}  // namespace

class PieceReplay : public CameraTest {
protected:
    // Plays a replay of one drag from the driving view. Returns the piece's position in
    // the last frame it was held and whether the keep-out was holding it back then.
    struct Held {
        Vector3 at;
        bool movedBack = false;
        int frames = 0;
        float furthestPointer = 0;  // the pointer's largest x while held, in screen widths
        float viewTravel = 0;       // how far the building view moved along x while held
    };
    Held PlayDrag(const DragCase& c) {
        const std::string text = R"({"version": 1, "frameTime": 0.02, "events": [{"t": 0.2, "drag": ")" +
                                 std::string(c.piece) + R"(", "to": [)" + std::to_string(c.toX) + ", " +
                                 std::to_string(c.toY) + "]}]}";
        ReplayPlayer player(Replay::Parse(text, "drag.json"));
        DragableItem& piece = Piece(std::string("Zone/") + c.piece);
        Held held;
        float viewFrom = 0;
        for (long long f = 0; f < 400 && !player.done(); ++f) {
            player.BeforeFrame(f);
            const float viewX = Track()._vmFree->transform()->position().x;
            engine->Frame(kStep);
            if (piece.Drag) {
                if (held.frames == 0) viewFrom = viewX;
                held.at = piece.transform()->position();
                held.movedBack = Level().moveBack;
                held.furthestPointer = std::max(held.furthestPointer, Input::mousePosition().x / Screen::width());
                held.viewTravel = Track()._vmFree->transform()->position().x - viewFrom;
                ++held.frames;
            }
        }
        EXPECT_TRUE(player.done()) << "the drag gesture never ended";
        return held;
    }
};

TEST_F(PieceReplay, ADraggedPieceStopsWhereTheRulesHoldIt) {
    const DragCase cases[] = {
        // Free within its stretch: it goes where it is dragged.
        {"0", 9, 5, 9, 5, false},
        // Towards the vehicle: the plank's near edge (half width 1.5) stops at 0 + 5.
        {"0", 2, 5, 6.5f, 5, true},
        // Forward past the checkpoint ahead: held 4 units before it.
        {"1", 45, 3, 26, 3, false},
        // Back past the checkpoint behind the block: held 4 units past it.
        {"2", 20, 3, 34, 3, false},
        // Up to its stretch's end, the pointer in the band at the screen's right edge where
        // the view scrolls on while the piece is held; and to a target off the screen.
        {"1", 25.5f, 4, 25.5f, 4, false, 0.8f},
        {"2", 54, 3, 54, 3, false, 1.0f},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(std::string("piece ") + c.piece + " to " + std::to_string(c.toX) + ", " + std::to_string(c.toY));
        Load("Track");
        ASSERT_TRUE(Track().inGame) << "the replay starts in the driving view";
        const Held held = PlayDrag(c);
        ASSERT_GT(held.frames, 0) << "the replay never picked the piece up";
        // A bound is exact; a free target is reached as closely, though the view is still
        // easing and scrolling while the piece is held.
        EXPECT_NEAR(held.at.x, c.stopX, 0.05f);
        EXPECT_NEAR(held.at.y, c.stopY, 0.05f);
        if (c.pointerPast > 0) {
            EXPECT_GT(held.furthestPointer, c.pointerPast) << "where the case means the pointer to go";
            EXPECT_GT(held.viewTravel, 1.f) << "the view scrolled while the piece was held";
        }
        EXPECT_EQ(held.movedBack, c.heldBack);
        EXPECT_FALSE(Track().inGame) << "the drag switched to the building view";
        // Let go, it drops where it was held: the bound is where it stays.
        Steps(100);
        EXPECT_NEAR(Piece(std::string("Zone/") + c.piece).transform()->position().x, c.stopX, 0.3f);
    }
}

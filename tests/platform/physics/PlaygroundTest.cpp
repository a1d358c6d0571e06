// The playground scene drives; the debug drawing comes out as lines and as a PNG with no display.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "PhysicsTest.h"
#include "ProcessRun.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace {
// Compares red, green and blue, not alpha. The tolerance of 0.01 is wider than the rounding to 8
// bits, at most about 0.002, so a colour read back from a PNG still matches its constant.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

// Finds the pixel by pitch, because a row may be longer in memory than its visible pixels. The
// result has channels from 0 to 1. Both x and y must lie inside the surface, as nothing here
// checks them.
Color PixelAt(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    // Starts at zero because a format of fewer than 4 bytes per pixel fills only part of it.
    Uint32 v = 0;
    std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

int CountPixels(SDL_Surface* s, Color c) {
    int n = 0;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) n += Near(PixelAt(s, x, y), c);
    }
    return n;
}
}  // namespace

class Playground : public PhysicsTest {};

TEST_F(Playground, VehicleDrivesAlongTheBumpyGroundIn600Frames) {
    engine->LoadSceneNow(SceneManager::SceneFile("PhysicsPlayground"), "PhysicsPlayground", -1);
    const float start = Pos("Vehicle/Chassis").x;
    Frames(600);
    EXPECT_GT(Pos("Vehicle/Chassis").x - start, 15.f);
    EXPECT_LT(std::fabs(Get<Rigidbody2D>("Vehicle/Chassis")->rotation()), 30.f) << "still on its wheels";
    // A null native joint would mean that the wheel is no longer held to the chassis.
    for (WheelJoint2D* w : Find("Vehicle/Chassis")->GetComponents<WheelJoint2D>()) EXPECT_NE(w->native(), nullptr);
    EXPECT_NEAR(Pos("Vehicle/CrateA").x, Pos("Vehicle/Trailer").x, 1.2f) << "the cargo rode along in the trailer";
}

TEST_F(Playground, DebugLinesShowShapesByBodyState) {
    LoadObjects(R"(
        {"name": "Floor", "components": [{"type": "BoxCollider2D", "size": [2, 2]}]},
        {"name": "Zone", "position": [5, 0, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true}]},
        {"name": "Lift", "position": [-5, 0, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                                                {"type": "CircleCollider2D"}]})");
    int staticLines = 0, triggerLines = 0, kinematicLines = 0;
    for (const DebugLine& l : PhysicsDebugDraw::Lines()) {
        // Near gives a bool, which adds 0 or 1, so each counter ends as the number of lines in its
        // colour.
        staticLines += Near(l.color, PhysicsDebugDraw::kStatic);
        triggerLines += Near(l.color, PhysicsDebugDraw::kTrigger);
        kinematicLines += Near(l.color, PhysicsDebugDraw::kKinematic);
    }
    // Four lines are the sides of one box. Zone has no body either, but it is drawn in the trigger
    // colour and must not raise this count.
    EXPECT_EQ(staticLines, 4);
    EXPECT_EQ(triggerLines, 4);
    EXPECT_GT(kinematicLines, 8) << "a circle, with a line showing its turn";

    const std::string file = (scratch / "view.png").string();
    // 40 pixels span 4 units, so one unit is 10 pixels: column = (x + 2) * 10 and row = (2 - y) *
    // 10. The floor's left side at x = -1 falls on column 10, its top at y = 1 on row 10.
    ASSERT_TRUE(PhysicsDebugDraw::RenderToPng(file, 40, 40, {-2, -2}, {2, 2}));
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 40);
    EXPECT_TRUE(Near(PixelAt(png, 10, 20), PhysicsDebugDraw::kStatic)) << "the floor's left side at x = -1";
    EXPECT_TRUE(Near(PixelAt(png, 20, 10), PhysicsDebugDraw::kStatic)) << "its top at y = 1, y up";
    // This pixel is the world origin, in the middle of the floor: shapes are drawn as outlines,
    // not filled.
    EXPECT_TRUE(Near(PixelAt(png, 20, 20), PhysicsDebugDraw::kBackground));
    SDL_FreeSurface(png);
}

TEST_F(Playground, GameWritesTheDebugDrawingWithNoDisplay) {
    // With no window at all, and with an offscreen one. In sanitizer builds the windowed run
    // leaves out the leak check: the OpenGL driver keeps a few allocations in a library
    // unloaded by the end, which cannot even be named.
    for (const char* mode : {"--headless", "ASAN_OPTIONS=detect_leaks=0"}) {
        SCOPED_TRACE(mode);
        // The two modes go to different places: the environment setting must stand before the
        // program's name, where env reads it, and --headless after it, among the game's own
        // arguments.
        const bool headless = std::string(mode) == "--headless";
        const std::string file = (scratch / "debug.png").string();
        std::vector<std::string> argv = {"env", "SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null"};
        if (!headless) argv.push_back(mode);
        argv.insert(argv.end(), {HAYRIDE_GAME_EXE, "--data-dir", scratch.string(), "--scene", "PhysicsPlayground",
                                 "--frames", "120", "--debug-draw", "--screenshot", file});
        if (headless) argv.push_back("--headless");
        const ProcessResult run = RunProcess(argv);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        SDL_Surface* png = IMG_Load(file.c_str());
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, 1280);
        EXPECT_EQ(png->h, 720);
        EXPECT_GT(CountPixels(png, PhysicsDebugDraw::kStatic), 500) << "the ground";
        EXPECT_GT(CountPixels(png, PhysicsDebugDraw::kAwake), 20) << "the vehicle, moving";
        SDL_FreeSurface(png);
        // Without this, a second run that wrote no picture would pass on the one left by the
        // first.
        std::filesystem::remove(file);
    }
}

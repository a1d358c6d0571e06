#pragma once
// A drawing of the 2D physics world for debugging, as plain geometry: line
// segments in world units with colours, which any renderer can draw on top of
// the scene. Shapes are coloured by their body's state, joints are drawn as
// Box2D draws them, and contact points are small crosses.
//
// Without a renderer the same lines go into a software picture:
// RenderToPng draws a world rectangle into a PNG, and Screenshot frames what
// moves. The game answers `--debug-draw --screenshot FILE` with it (a
// screenshot provider listed before the renderer's; once the renderer draws
// these lines over the scene, this one can go after it).
#include <box2d/b2_draw.h>

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

struct AppOptions;

struct DebugLine {
    Vector2 a, b;
    Color color;
};

class PhysicsDebugDraw final : public b2Draw {
public:
    static constexpr Color kAwake{0.9f, 0.7f, 0.7f};
    static constexpr Color kAsleep{0.6f, 0.6f, 0.6f};
    static constexpr Color kStatic{0.5f, 0.9f, 0.5f};
    static constexpr Color kKinematic{0.5f, 0.5f, 0.9f};
    static constexpr Color kTrigger{0.95f, 0.85f, 0.3f};
    static constexpr Color kDisabled{0.5f, 0.5f, 0.3f};
    static constexpr Color kContact{1.f, 0.3f, 0.2f};
    static constexpr Color kBackground{0.08f, 0.09f, 0.11f};

    // The world as it stands; empty when there is no physics world.
    static std::vector<DebugLine> Lines();
    // The rectangle around every shape (or only those of moving bodies); false when there is none.
    static bool WorldArea(Vector2& min, Vector2& max, bool movingOnly = false);
    // Draws the world rectangle [viewMin, viewMax] into a width x height PNG (y up).
    static bool RenderToPng(const std::string& file, int width, int height, Vector2 viewMin, Vector2 viewMax);
    // The same, framing the moving bodies and their surroundings (or, with none, the
    // whole world), the picture's proportions kept.
    static bool Screenshot(const std::string& file, int width, int height);
    // The screenshot provider: a 1280x720 Screenshot when the run asked for --debug-draw.
    static bool WriteScreenshot(const AppOptions& options, const std::string& file);

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    explicit PhysicsDebugDraw(std::vector<DebugLine>& out) : out_(out) {}
    void Add(b2Vec2 a, b2Vec2 b, Color c);
    void Cross(b2Vec2 p, float size, Color c);
    void DrawWorld();

    std::vector<DebugLine>& out_;
};

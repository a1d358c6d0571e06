#pragma once
// How near the level camera's building view comes to the track, and how far a
// pan moves it. The scene places the free view at its own height above the
// ground and depth in front of the track; the building view keeps that angle
// but comes nearer, until the shortest piece the level lays out spans a
// finger, 88 px of a 720 px tall screen (in proportion on any other height).
// Levels of long pieces only come as near as kFarthest of the scene's
// distance, never nearer than kNearest. A pan moves the view by the width of
// track it shows per screen width of pointer travel, so the track stays under
// the finger. A thin piece's pick target is widened to a finger on its short
// side (FingerAt the view's distance). Lengths are world units, angles are the camera's.
class Camera;
class GameObject;

class BuildingFrame {
public:
    static constexpr float kFingerPixels = 88;
    static constexpr float kDesignHeight = 720;
    static constexpr float kFarthest = 0.7f;
    static constexpr float kNearest = 0.35f;

    // The longest side of the smallest piece (its 2D collider's bounds) among
    // the pieces under `zone`; 0 when there is none.
    static float ShortestPiece(const GameObject* zone);

    // The share of the scene's own distance `sceneDistance` the view comes to,
    // so that a piece `piece` long spans a finger on this camera's screen.
    static float Nearness(float piece, float sceneDistance, const Camera& camera);

    // The world length a finger spans on this camera's screen at `distance`.
    static float FingerAt(float distance, const Camera& camera);

    // The width of track a camera shows at `distance`.
    static float WidthAt(float distance, const Camera& camera);
};

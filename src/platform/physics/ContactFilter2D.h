#pragma once
// What an overlap query counts. The default counts what the world's settings
// let answer (triggers while PhysicsWorld2D::queriesHitTriggers is on) and
// shapes that merely touch.
//
// ignoreTouching leaves out resting contact: Box2D keeps a thin skin around
// polygons and edges (b2_polygonRadius, 1 cm) and lets bodies at rest sink a
// little into each other's skins, so a piece lying on the ground or on another
// piece touches it. With ignoreTouching only shapes whose solid parts cross
// count: polygon and edge cores meet, or a circle reaches into a core.
struct ContactFilter2D {
    bool useTriggers = true;
    bool ignoreTouching = false;
};

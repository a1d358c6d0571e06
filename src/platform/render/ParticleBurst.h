#pragma once
// A burst of coloured quads (a smoke puff, confetti, the victory sparkle):
// when the object is enabled, `count` particles leave its position in
// directions within `spread` degrees around `direction`, at speeds between
// speedMin and speedMax, fall by `gravity` (negative rises), spin, change
// size from startSize to endSize and, with `fade`, fade out over their
// lifetime. Everything runs on the game clock, so a paused game freezes it.
// When the last particle is gone the object destroys itself, unless
// destroyWhenDone is off (then it simply shows nothing until played again).
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Drawable.h"
#include "platform/render/Quad.h"
#include "platform/render/Sprite.h"

class ParticleBurst : public Drawable {
public:
    int count = 24;
    float lifetime = 1;
    float speedMin = 1;
    float speedMax = 3;
    Vector3 direction{0, 1, 0};
    float spread = 360;  // degrees; 360 is every direction in the view plane
    float gravity = 0;   // world units per second squared, downwards
    float startSize = 0.2f;
    float endSize = 0.2f;
    float spin = 0;      // most degrees per second a particle turns
    bool fade = true;
    std::vector<Color> colors{Color::white()};
    std::shared_ptr<Sprite> sprite;  // none: plain squares
    bool destroyWhenDone = true;

    // Starts the burst again from the object's position.
    void Play();
    bool isPlaying() const { return playing_; }
    int aliveCount() const;

    void OnEnable() override;
    void Update() override;
    void Submit(RenderQueue& queue) override;
    static void Describe(Schema<ParticleBurst>& s);

private:
    struct Particle {
        Vector3 position, velocity;
        Color color;
        float angle, angularSpeed;
        float life;  // seconds lived so far; each one lives `lifetime`
    };
    Particle Emit(Vector3 origin) const;

    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
    bool playing_ = false;
};

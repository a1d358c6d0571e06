#pragma once
// The monkey's hands: random pointer, key and wheel input, chosen from one
// seeded generator so that the same seed gives the same run. Two lanes play
// at once, as two hands would: the pointer (taps and drags aimed at the UI
// elements that take a press, at the pieces, or at random pixels) and the
// keyboard (the pedal keys held for a while, Escape, the construction
// shortcuts, the wheel). Each lane plays one gesture at a time; a gesture is
// chosen when the previous one ends, from what is on the screen then.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/math/Vector2.h"

class MonkeyHand {
public:
    explicit MonkeyHand(uint32_t seed);

    // Feeds the input of the coming frame.
    void BeforeFrame();
    // What each lane is doing, for a report.
    std::string Doing() const;

private:
    // One frame's worth of input of a lane.
    struct Feed {
        enum class Kind { Move, Down, Up, KeyDown, KeyUp, Scroll };
        Kind kind;
        Vector2 at;
        int button = 0;
        KeyCode key = KeyCode::None;
        float notches = 0;
    };
    struct Lane {
        std::vector<std::vector<Feed>> frames;  // what is still to be fed, one entry per frame
        size_t next = 0;
        std::string doing;
        bool busy() const { return next < frames.size(); }
    };

    void PlanPointer();
    void PlanKeys();
    // A press held for `hold` frames at `at`, wandering by up to `wander` pixels, then let go.
    void Press(Vector2 at, int hold, float wander, int button = 0);
    // A press at `from` moved to `to` over `frames` frames, then let go.
    void Stroke(Vector2 from, Vector2 to, int frames, bool turnOnTheWay);
    bool PlanUiPress();
    bool PlanPieceDrag();
    void PlanRandomPointer();

    int Uniform(int lo, int hi);  // lo..hi inclusive
    float Uniform(float lo, float hi);
    bool Chance(float p);
    Vector2 RandomPixel();
    Vector2 Clamped(Vector2 p) const;
    static void Play(const Feed& f);

    std::mt19937 rng_;
    Lane pointer_, keys_;
};

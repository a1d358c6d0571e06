#include "platform/math/PortableTrig.h"

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

// The game's sine and cosine must be good ones (next to the long-double
// library's) and must be the ones every caller in the program gets, Box2D
// included: the desktop and the web page then turn bodies alike.
namespace {

// Two units in the last place of `v` (of the smallest normal double at zero).
double TwoUlps(long double v) {
    const double d = static_cast<double>(v);
    return d == 0 ? 2 * std::numeric_limits<double>::min() : 2 * std::ldexp(1.0, std::ilogb(d) - 52);
}

TEST(PortableTrig, WithinTwoUnitsInTheLastPlaceOfTheLongDoubleResult) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> angle(-2000.0, 2000.0);
    for (int i = 0; i < 200000; ++i) {
        const double x = i < 1000 ? i * 0.001 : angle(random);
        const long double s = std::sin(static_cast<long double>(x));
        const long double c = std::cos(static_cast<long double>(x));
        ASSERT_NEAR(PortableTrig::Sin(x), static_cast<double>(s), TwoUlps(s)) << x;
        ASSERT_NEAR(PortableTrig::Cos(x), static_cast<double>(c), TwoUlps(c)) << x;
    }
}

TEST(PortableTrig, KeepsTheSignOfZeroAndGivesNanForNoNumber) {
    EXPECT_TRUE(std::signbit(PortableTrig::Sin(-0.0)));
    EXPECT_EQ(PortableTrig::Cos(0.0), 1.0);
    EXPECT_TRUE(std::isnan(PortableTrig::Sin(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(PortableTrig::Cos(std::numeric_limits<double>::quiet_NaN())));
    const double huge = 1e300;
    EXPECT_LE(std::fabs(PortableTrig::Sin(huge)), 1.0);
}

TEST(PortableTrig, IsTheSineEveryCallerGetsBox2DIncluded) {
    volatile float angle = 0.7853982f;  // volatile: no compile-time folding
    for (int i = 0; i < 1000; ++i, angle = angle * 1.37f + 0.1f) {
        if (std::fabs(angle) > 1000.f) angle = angle * 0.001f;
        const float a = angle;
        ASSERT_EQ(std::sin(a), static_cast<float>(PortableTrig::Sin(a))) << a;
        ASSERT_EQ(std::cos(static_cast<double>(a)), PortableTrig::Cos(a)) << a;
        const b2Rot turn(a);
        ASSERT_EQ(turn.s, static_cast<float>(PortableTrig::Sin(a))) << a;
        ASSERT_EQ(turn.c, static_cast<float>(PortableTrig::Cos(a))) << a;
    }
}

TEST(PortableTrig, TurnsBox2DsBodiesInsideItsLibrary) {
    b2World world(b2Vec2(0, 0));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.angularVelocity = 3.1f;
    def.angularDamping = 0;
    b2Body* body = world.CreateBody(&def);
    for (int step = 0; step < 120; ++step) {
        world.Step(1.f / 60.f, 8, 3);
        const float angle = body->GetAngle();
        ASSERT_EQ(body->GetTransform().q.s, static_cast<float>(PortableTrig::Sin(angle))) << step;
        ASSERT_EQ(body->GetTransform().q.c, static_cast<float>(PortableTrig::Cos(angle))) << step;
    }
}

}  // namespace

#include "platform/math/PortableTrig.h"

#include <cstdint>

namespace {
// pi/2 in three parts: the first two hold 33 bits each, so k times either is
// exact for |k| < 2^20.
constexpr double kHalfPi1 = 1.5707963267341256;
constexpr double kHalfPi2 = 6.077100506303966e-11;
constexpr double kHalfPi3 = 2.0222662487959506e-21;
constexpr double kTwoOverPi = 0.6366197723675814;

// Taylor series on |r| <= pi/4, where the first term left out is below 10^-27.
double SinNear(double r) {
    const double z = r * r;
    const double p = -0.16666666666666666 + z * (0.008333333333333333 + z * (-0.0001984126984126984 +
                     z * (2.7557319223985893e-06 + z * (-2.505210838544172e-08 + z * (1.6059043836821613e-10 +
                     z * (-7.647163731819816e-13 + z * (2.8114572543455206e-15 + z * (-8.22063524662433e-18 +
                     z * (1.9572941063391263e-20 + z * (-3.868170170630684e-23 + z * 6.446950284384474e-26))))))))));
    return r + r * z * p;
}

double CosNear(double r) {
    const double z = r * r;
    const double p = 0.041666666666666664 + z * (-0.001388888888888889 + z * (2.48015873015873e-05 +
                     z * (-2.755731922398589e-07 + z * (2.08767569878681e-09 + z * (-1.1470745597729725e-11 +
                     z * (4.779477332387385e-14 + z * (-1.5619206968586225e-16 + z * (4.110317623312165e-19 +
                     z * (-8.896791392450574e-22 + z * 1.6117375710961184e-24)))))))));
    return 1.0 - 0.5 * z + z * z * p;
}

// x = k pi/2 + r with |r| <= pi/4 (a little more for huge x); the quadrant k mod 4.
int Reduce(double x, double& r) {
    const double scaled = x * kTwoOverPi;
    const double k = static_cast<double>(static_cast<std::int64_t>(scaled + (scaled >= 0 ? 0.5 : -0.5)));
    r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    return static_cast<int>(static_cast<std::int64_t>(k) & 3);
}

bool Finite(double x) { return x - x == 0.0; }
// Far past any angle of the game, where the quadrant count would not fit.
constexpr double kLargest = 9.0e18;
// Below this, sin x rounds to x (x^3/6 is under half a unit in the last place).
constexpr double kTiny = 1e-8;
}  // namespace

namespace PortableTrig {
double Sin(double x) {
    if (x > -kTiny && x < kTiny) return x;  // x itself to the last bit, and zero keeps its sign
    if (!Finite(x) || x > kLargest || x < -kLargest) return Finite(x) ? 0.0 : x - x;
    double r = 0;
    switch (Reduce(x, r)) {
        case 0: return SinNear(r);
        case 1: return CosNear(r);
        case 2: return -SinNear(r);
        default: return -CosNear(r);
    }
}

double Cos(double x) {
    if (!Finite(x) || x > kLargest || x < -kLargest) return Finite(x) ? 1.0 : x - x;
    double r = 0;
    switch (Reduce(x, r)) {
        case 0: return CosNear(r);
        case 1: return -SinNear(r);
        case 2: return -CosNear(r);
        default: return SinNear(r);
    }
}
}  // namespace PortableTrig

// The C library's names, for every caller in the program (glibc declares them
// not to throw; musl says nothing).
#ifdef __GLIBC__
#define HAYRIDE_LIBM_NOTHROW noexcept
#else
#define HAYRIDE_LIBM_NOTHROW
#endif

extern "C" {
double sin(double x) HAYRIDE_LIBM_NOTHROW { return PortableTrig::Sin(x); }
double cos(double x) HAYRIDE_LIBM_NOTHROW { return PortableTrig::Cos(x); }
void sincos(double x, double* s, double* c) HAYRIDE_LIBM_NOTHROW {
    *s = PortableTrig::Sin(x);
    *c = PortableTrig::Cos(x);
}
// Through the double functions: rounded once, from a result far more precise than a float.
float sinf(float x) HAYRIDE_LIBM_NOTHROW { return static_cast<float>(PortableTrig::Sin(x)); }
float cosf(float x) HAYRIDE_LIBM_NOTHROW { return static_cast<float>(PortableTrig::Cos(x)); }
void sincosf(float x, float* s, float* c) HAYRIDE_LIBM_NOTHROW {
    *s = static_cast<float>(PortableTrig::Sin(x));
    *c = static_cast<float>(PortableTrig::Cos(x));
}
}

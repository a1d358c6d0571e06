#pragma once
// Uniform draws from a std::mt19937 by arithmetic of our own. The generator's
// numbers are fixed by the standard, but each standard library has its own
// distributions: the same seed drew other numbers in the web build (libc++)
// than on the desktop (libstdc++), and a replay played out differently.
#include <random>

namespace UniformDraw {
// In [lo, hi]; lo when hi < lo.
int Int(std::mt19937& generator, int lo, int hi);
// In [lo, hi) (hi itself only when the sum rounds to it); lo when hi <= lo.
float Real(std::mt19937& generator, float lo, float hi);
double Real(std::mt19937& generator, double lo, double hi);
}  // namespace UniformDraw

#pragma once
// Uniform draws from a std::mt19937, done the way the desktop's standard library
// (libstdc++) does them, by arithmetic of our own. The generator's numbers are
// fixed by the standard but each library has its own distributions: the same
// seed drew other numbers in the web build (libc++), and a replay played out
// differently there. The desktop's runs, and the replays recorded on it, stay
// as they were (the tests hold these to std::uniform_*_distribution there).
#include <random>

namespace UniformDraw {
// In [lo, hi]; lo, drawing nothing, when hi < lo.
int Int(std::mt19937& generator, int lo, int hi);
// In [lo, hi) (hi itself only where the sum rounds to it); lo, drawing nothing, when hi < lo.
float Real(std::mt19937& generator, float lo, float hi);
double Real(std::mt19937& generator, double lo, double hi);
}  // namespace UniformDraw

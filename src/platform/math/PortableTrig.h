#pragma once
// Sine and cosine computed by arithmetic of our own, the same to the last bit on
// every build: the C library's (glibc on the desktop, musl in the web page)
// differ in the last bit for about one argument in a hundred, and a level's
// physics, which turns every body by them each step, is chaotic enough to
// carry that difference to another outcome. PortableTrig.cpp also defines the
// C library's sin, cos, sincos, sinf, cosf and sincosf on top of these, so the
// game, Box2D and every other library of the program take them.
//
// Accurate to about one unit in the last place for |x| below 10^6 (the argument
// is reduced by a three-part pi/2), and still within [-1, 1] beyond.
namespace PortableTrig {
double Sin(double x);
double Cos(double x);
}  // namespace PortableTrig

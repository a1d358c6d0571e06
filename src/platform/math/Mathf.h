#pragma once
// The few numbers and helpers every angle and fraction in the engine and the
// game goes through: pi, degree/radian conversion, clamping.
#include <algorithm>
#include <numbers>

namespace Mathf {

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;

constexpr float Clamp(float value, float min, float max) { return std::clamp(value, min, max); }
constexpr float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

}  // namespace Mathf

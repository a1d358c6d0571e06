/*
 * A plain value type holding 16 floats, with row and column access that hides the storage order
 * from callers.
 */
#pragma once
// A column-major 4x4 matrix (m[col*4 + row]), the layout OpenGL expects.
#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

struct Matrix4x4 {
    // The default is the identity, which is why identity() can return an empty initialiser.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Row comes first in the arguments though columns are contiguous: at(0, 3) is m[12], while
    // at(3, 0) is m[3]. Indices are not checked.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;        // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;     // affine only
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
    bool operator==(const Matrix4x4&) const = default;
};

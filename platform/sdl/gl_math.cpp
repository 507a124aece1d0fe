// Small 4x4 matrix maths for the renderer.
#include "platform/sdl/gl_math.h"

#include <cmath>
#include <numbers>

#include "platform/core/view_frustum.h"

namespace {
// Builds and applies the matrices that take a point from an object's own space through the scene
// and the camera's view to clip space. Most builders start from Mat4's default identity and set
// only the elements that differ, so a change to that default would break them. Matrices chain by
// multiplication with the first step rightmost; normals go through a separate 3x3 matrix.
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kPercent = 100.0f;
}  // namespace

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k)
        sum += a.at(row, k) * b.at(k, column);
      result.at(row, column) = sum;
    }
  }
  return result;
}

Mat4 FromModelMatrix(const ModelMatrix& matrix) {
  Mat4 result;
  result.m = matrix.m;
  return result;
}

Mat4 Translation(Vector3 offset) {
  Mat4 result;
  result.at(0, 3) = offset.x;
  result.at(1, 3) = offset.y;
  result.at(2, 3) = offset.z;
  return result;
}

Mat4 Scaling(Vector3 factors) {
  Mat4 result;
  result.at(0, 0) = factors.x;
  result.at(1, 1) = factors.y;
  result.at(2, 2) = factors.z;
  return result;
}

Mat4 RotationX(float degrees) {
  float c = std::cos(degrees * kDegreesToRadians);
  float s = std::sin(degrees * kDegreesToRadians);
  Mat4 result;
  result.at(1, 1) = c;
  result.at(1, 2) = -s;
  result.at(2, 1) = s;
  result.at(2, 2) = c;
  return result;
}

Mat4 RotationY(float degrees) {
  float c = std::cos(degrees * kDegreesToRadians);
  float s = std::sin(degrees * kDegreesToRadians);
  Mat4 result;
  result.at(0, 0) = c;
  result.at(0, 2) = s;
  result.at(2, 0) = -s;
  result.at(2, 2) = c;
  return result;
}

Mat4 RotationZ(float degrees) {
  float c = std::cos(degrees * kDegreesToRadians);
  float s = std::sin(degrees * kDegreesToRadians);
  Mat4 result;
  result.at(0, 0) = c;
  result.at(0, 1) = -s;
  result.at(1, 0) = s;
  result.at(1, 1) = c;
  return result;
}

Mat4 ObjectTransform(Vector3 position, Vector3 anglesDegrees, Vector3 scalePercent) {
  Vector3 factors{scalePercent.x / kPercent, scalePercent.y / kPercent, scalePercent.z / kPercent};
  // Scaling comes before the rotations so that the factors stretch the object along its own axes,
  // and the position comes last so that it is neither turned nor scaled.
  return Translation(position) * RotationZ(anglesDegrees.z) * RotationY(anglesDegrees.y) * RotationX(anglesDegrees.x) *
         Scaling(factors);
}

Mat4 CameraView(const CameraState& camera) {
  ViewBasis basis = CameraBasis(camera);
  Mat4 result;
  const Vector3 rows[3] = {basis.right, basis.up, basis.forward};
  for (int row = 0; row < 3; ++row) {
    Vector3 axis = rows[row];
    result.at(row, 0) = axis.x;
    result.at(row, 1) = axis.y;
    result.at(row, 2) = axis.z;
    // Moves the eye to the origin: with the eye at z = -10 looking along +z, the forward row ends
    // in 10, so a point at z = 0 has depth 10.
    result.at(row, 3) = -(axis.x * basis.eye.x + axis.y * basis.eye.y + axis.z * basis.eye.z);
  }
  return result;
}

Mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
  float focal = 1.0f / std::tan(fieldOfViewDegrees * 0.5f * kDegreesToRadians);
  Mat4 result;
  result.at(0, 0) = focal / aspect;
  result.at(1, 1) = focal;
  // View z (forward, positive) maps to NDC depth -1 at the near plane, +1 at the far plane.
  result.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  // With planes 1 and 3 the two terms are 2 and -3: depth 1 gives (2 - 3) / 1 = -1, depth 3 gives
  // (6 - 3) / 3 = 1. Equal planes would divide by zero.
  result.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  // Puts view z into w, which the perspective division uses; the identity's 1 in the corner has to
  // be cleared, or it would be added to that depth.
  result.at(3, 2) = 1.0f;
  result.at(3, 3) = 0.0f;
  return result;
}

float Determinant3(const Mat4& a) {
  return a.at(0, 0) * (a.at(1, 1) * a.at(2, 2) - a.at(1, 2) * a.at(2, 1)) -
         a.at(0, 1) * (a.at(1, 0) * a.at(2, 2) - a.at(1, 2) * a.at(2, 0)) +
         a.at(0, 2) * (a.at(1, 0) * a.at(2, 1) - a.at(1, 1) * a.at(2, 0));
}

std::array<float, 9> NormalMatrix(const Mat4& a) {
  // cofactor(r, c) of the upper 3x3; the normal matrix is the cofactor matrix itself.
  auto cofactor = [&a](int row, int column) {
    // Wrapping the indices already yields the cofactor's alternating sign, so no further factor is
    // needed.
    int r0 = (row + 1) % 3;
    int r1 = (row + 2) % 3;
    int c0 = (column + 1) % 3;
    int c1 = (column + 2) % 3;
    return a.at(r0, c0) * a.at(r1, c1) - a.at(r0, c1) * a.at(r1, c0);
  };
  // A mirror of (-1, 1, 1) has cofactors (1, -1, -1); the sign turns them into (-1, 1, 1). Lengths
  // are not kept: a uniform scale of 2 makes normals 4 times as long.
  float sign = Determinant3(a) < 0.0f ? -1.0f : 1.0f;
  std::array<float, 9> result{};
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      result[static_cast<std::size_t>(column * 3 + row)] = sign * cofactor(row, column);
    }
  }
  return result;
}

Vector3 TransformPoint(const Mat4& a, Vector3 p) {
  float w = a.at(3, 0) * p.x + a.at(3, 1) * p.y + a.at(3, 2) * p.z + a.at(3, 3);
  Vector3 result{a.at(0, 0) * p.x + a.at(0, 1) * p.y + a.at(0, 2) * p.z + a.at(0, 3),
                 a.at(1, 0) * p.x + a.at(1, 1) * p.y + a.at(1, 2) * p.z + a.at(1, 3),
                 a.at(2, 0) * p.x + a.at(2, 1) * p.y + a.at(2, 2) * p.z + a.at(2, 3)};
  // A w of 1 needs no division, and a w of 0 has none: the point is then returned undivided.
  if (w != 0.0f && w != 1.0f)
    result = {result.x / w, result.y / w, result.z / w};
  return result;
}

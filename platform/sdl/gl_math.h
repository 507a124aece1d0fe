// Small 4x4 matrix maths for the renderer: column-major, column vectors (p' = M * p), as OpenGL takes them.
#pragma once

#include <array>

#include "platform/core/decoders/model_file.h"
#include "platform/core/engine_state.h"

struct Mat4 {
  std::array<float, 16> m{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                          0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
  float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Mat4 FromModelMatrix(const ModelMatrix& matrix);
Mat4 Translation(Vector3 offset);
Mat4 Scaling(Vector3 factors);
// Rotations about one axis by degrees (the scene's left-handed convention: the same numbers as a
// right-handed rotation matrix).
Mat4 RotationX(float degrees);
Mat4 RotationY(float degrees);
Mat4 RotationZ(float degrees);
// Scale, then X, then Y, then Z rotation, then the position.
Mat4 ObjectTransform(Vector3 position, Vector3 anglesDegrees, Vector3 scalePercent);
// Camera 0's view: scene to view space (x right, y up, z forward), the basis the view test uses.
Mat4 CameraView(const CameraState& camera);
// View space (z forward) to clip space; fieldOfView is the full vertical angle in degrees.
Mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
// Upper 3x3 determinant.
float Determinant3(const Mat4& matrix);
// Transform for normals: the cofactor matrix of the upper 3x3 (defined for singular matrices too),
// sign-corrected so that mirrored objects keep outward normals. Column-major 3x3.
std::array<float, 9> NormalMatrix(const Mat4& matrix);
Vector3 TransformPoint(const Mat4& matrix, Vector3 point);

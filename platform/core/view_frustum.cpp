// Camera 0's view: its basis in the left-handed scene and the one in-view test both back ends use.
#include "platform/core/view_frustum.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kTinyLength = 1e-6f;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

Vector3 Subtract(Vector3 a, Vector3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(Vector3 a, Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(Vector3 v) {
  return std::sqrt(Dot(v, v));
}
Vector3 Scaled(Vector3 v, float s) {
  return {v.x * s, v.y * s, v.z * s};
}
}  // namespace

ViewBasis CameraBasis(const CameraState& camera) {
  ViewBasis basis;
  basis.eye = camera.position;
  Vector3 forward = Subtract(camera.target, camera.position);
  float length = Length(forward);
  basis.forward = length < kTinyLength ? Vector3{0.0f, 0.0f, 1.0f} : Scaled(forward, 1.0f / length);
  Vector3 right = Cross(Vector3{0.0f, 1.0f, 0.0f}, basis.forward);
  if (Length(right) < kTinyLength)
    right = Cross(Vector3{0.0f, 0.0f, 1.0f}, basis.forward);
  basis.right = Scaled(right, 1.0f / Length(right));
  basis.up = Cross(basis.forward, basis.right);
  return basis;
}

Vector3 ToViewSpace(const ViewBasis& basis, Vector3 point) {
  Vector3 d = Subtract(point, basis.eye);
  return {Dot(d, basis.right), Dot(d, basis.up), Dot(d, basis.forward)};
}

bool IsPointInView(const CameraState& camera, const ViewState& view, Vector3 point) {
  Vector3 p = ToViewSpace(CameraBasis(camera), point);
  if (p.z < kNearPlane || p.z > kFarPlane)
    return false;
  float halfHeight = p.z * std::tan(view.fieldOfView * 0.5f * kDegreesToRadians);
  float halfWidth = halfHeight * view.aspect;
  return std::fabs(p.y) <= halfHeight && std::fabs(p.x) <= halfWidth;
}

// Camera 0's view: its basis in the left-handed scene and the one in-view test both back ends use.
#include "platform/core/view_frustum.h"

#include <cmath>
#include <numbers>

#include "platform/core/vector_maths.h"

namespace {
// Builds the camera's axes, projects points onto them and tests the result against the view
// pyramid. The in-view test rebuilds the basis on each call, so no state is kept between calls.
constexpr float kTinyLength = 1e-6f;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
}  // namespace

ViewBasis CameraBasis(const CameraState& camera) {
  ViewBasis basis;
  basis.eye = camera.position;
  Vector3 forward = Subtract(camera.target, camera.position);
  float length = Length(forward);
  basis.forward = length < kTinyLength ? Vector3{0.0f, 0.0f, 1.0f} : Scaled(forward, 1.0f / length);
  Vector3 right = Cross(Vector3{0.0f, 1.0f, 0.0f}, basis.forward);
  // Looking straight up or down makes the cross product with +y vanish; +z stands in, which avoids
  // dividing by zero below and makes up come out as +z.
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
  // At a 90 degree field and z = 10 the half height is 10; an aspect of 1.5 makes the half width
  // 15.
  float halfHeight = p.z * std::tan(view.fieldOfView * 0.5f * kDegreesToRadians);
  float halfWidth = halfHeight * view.aspect;
  return std::fabs(p.y) <= halfHeight && std::fabs(p.x) <= halfWidth;
}

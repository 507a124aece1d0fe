// Camera 0's view: its basis in the left-handed scene and the one in-view test both back ends use.
#pragma once

#include "platform/core/engine_state.h"

// The camera's unit axes in the scene: forward toward the target, up as near scene +y as can be,
// right = up x forward (left-handed). A target at the eye looks along +z.
struct ViewBasis {
  Vector3 eye;
  Vector3 right;
  Vector3 up;
  Vector3 forward;
};

ViewBasis CameraBasis(const CameraState& camera);

// The point in view space: x right, y up, z distance along forward.
Vector3 ToViewSpace(const ViewBasis& basis, Vector3 point);

// True when the point lies inside the view pyramid: kNearPlane <= z <= kFarPlane, |y| within the
// half field of view (full vertical angle) and |x| within it times the aspect.
bool IsPointInView(const CameraState& camera, const ViewState& view, Vector3 point);

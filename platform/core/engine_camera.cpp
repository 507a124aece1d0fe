// Camera 0, the 3D view's rectangle and projection, and the lights.
#include "platform/core/engine_errors.h"
#include "platform/engine.h"

namespace {
constexpr float kWidestFieldOfView = 180.0f;
}

void MoveCameraTo(float x, float y, float z) {
  Engine().camera.position = {x, y, z};
}

void AimCameraAt(float x, float y, float z) {
  Engine().camera.target = {x, y, z};
}

void SetFieldOfView(float degrees) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused along
  // with 0 and 180.
  if (!(degrees > 0.0f && degrees < kWidestFieldOfView)) {
    LeaveEngineError(kErrorBadArgument);
    return;
  }
  Engine().view.fieldOfView = degrees;
}

void SetViewRectangle(int left, int top, int right, int bottom) {
  // Equal edges are refused too, so a stored rectangle is at least one unit wide and high. A
  // refused call leaves the former rectangle whole.
  if (right <= left || bottom <= top) {
    LeaveEngineError(kErrorBadArgument);
    return;
  }
  ViewState& view = Engine().view;
  view.left = left;
  view.top = top;
  view.right = right;
  view.bottom = bottom;
}

void SetViewAspect(float aspect) {
  if (!(aspect > 0.0f)) {
    LeaveEngineError(kErrorBadArgument);
    return;
  }
  Engine().view.aspect = aspect;
}

void CreateLight(int light) {
  std::optional<LightRecord>* slot = SlotForNumber(Engine().lights, light);
  if (slot != nullptr)
    *slot = LightRecord{};
}

void PlacePointLight(int light, float x, float y, float z) {
  // The light must already exist through CreateLight, otherwise FindRecord leaves an error. Each
  // placement also sets the colour back to white.
  if (LightRecord* l = FindRecord(Engine().lights, light)) {
    l->point = true;
    l->position = {x, y, z};
    l->colour = kWhiteColour;
  }
}

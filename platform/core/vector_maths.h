// Small 3-vector maths on the engine's Vector3, shared by the view test and the renderer.
#pragma once

#include <cmath>

#include "platform/core/engine_state.h"

inline Vector3 Subtract(Vector3 a, Vector3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 Scaled(Vector3 v, float s) {
  return {v.x * s, v.y * s, v.z * s};
}
inline float Dot(Vector3 a, Vector3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vector3 v) {
  return std::sqrt(Dot(v, v));
}

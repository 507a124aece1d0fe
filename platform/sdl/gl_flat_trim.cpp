// The part of a flat's rectangle a draw can show a pixel of, from its picture's reach at the
// coarsest mip level the draw's pixels can sample, so that the rest is left undrawn.
#include "platform/sdl/gl_flat_trim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "platform/core/vector_maths.h"

namespace {
// Factor over the bound on texels per pixel below that covers the rasteriser's estimate of it:
// differences over 2 by 2 pixel blocks that reach a pixel past the flat's edge, an approximate
// length of the texel step, and an approximate logarithm.
constexpr float kDerivativeSlack = 4.0f;
// Texels per pixel at most where a mipmapped filter is known to magnify: a level of detail of -1
// and below, against the 0 where it starts to minify.
constexpr float kMagnifiedTexelsPerPixel = 0.5f;

// The scene positions of the part's corners at texture coordinates (u0, v0), (u1, v0), (u1, v1)
// and (u0, v1): a flat's front reads its picture's left at +x, its top at +y.
std::array<Vector3, 4> PartCorners(const TexRect& part, Vector3 size, const Mat4& model) {
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  auto at = [&](float u, float v) {
    return TransformPoint(model, {hx * (1.0f - 2.0f * u), hy * (1.0f - 2.0f * v), 0.0f});
  };
  return {at(part.u0, part.v0), at(part.u1, part.v0), at(part.u1, part.v1), at(part.u0, part.v1)};
}

// The flat's whole rectangle, corners in PartCorners' order.
using FlatCorners = std::array<Vector3, 4>;

// A bound on the texels a pixel step spans over the points of the flat's plane within `points`
// (their convex hull), or infinity when it cannot be bounded. A pixel step moves the point seen
// on the plane by at most z / f (1 + |P| / D) scene units, with z the point's view depth, |P| its
// distance from the eye and D the plane's distance from the eye, f the focal length in pixels;
// both z and |P| are largest at a corner of the hull. The picture spans the flat's edges, so that
// a scene unit is at most the root of (width / edge u)^2 + (height / edge v)^2 texels.
float TexelsPerPixel(const GlTexture& texture, const FlatCorners& corners, const FlatView& view,
                     std::span<const Vector3> points) {
  constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  Vector3 edgeU = Subtract(corners[1], corners[0]);
  Vector3 edgeV = Subtract(corners[3], corners[0]);
  Vector3 normal = Cross(edgeU, edgeV);
  float lengthU = Length(edgeU), lengthV = Length(edgeV), area = Length(normal);
  if (!(lengthU > 0.0f && lengthV > 0.0f && area > 0.0f && view.pixelFocal > 0.0f))
    return kUnbounded;
  float planeDistance = std::abs(Dot(normal, Subtract(corners[0], view.basis.eye))) / area;
  float farthestDepth = 0.0f, farthestDistance = 0.0f;
  for (Vector3 point : points) {
    Vector3 fromEye = Subtract(point, view.basis.eye);
    farthestDepth = std::max(farthestDepth, Dot(fromEye, view.basis.forward));
    farthestDistance = std::max(farthestDistance, Length(fromEye));
  }
  float perUnitU = static_cast<float>(texture.width) / lengthU;
  float perUnitV = static_cast<float>(texture.height) / lengthV;
  float texels = std::sqrt(perUnitU * perUnitU + perUnitV * perUnitV) * farthestDepth / view.pixelFocal *
                 (1.0f + farthestDistance / planeDistance);
  return std::isfinite(texels) ? texels : kUnbounded;
}

// The coarsest of `levels` mip levels a pixel of the flat can sample.
int CoarsestLevel(const GlTexture& texture, int levels, Vector3 size, const Mat4& model, const FlatView& view) {
  const int coarsest = levels - 1;
  const FlatCorners corners = PartCorners(TexRect{}, size, model);
  float texelsPerPixel = kDerivativeSlack * TexelsPerPixel(texture, corners, view, corners);
  if (!std::isfinite(texelsPerPixel))
    return coarsest;
  if (texelsPerPixel <= 1.0f)
    return 0;
  // A level of detail l samples levels floor(l) and floor(l) + 1.
  float detail = std::log2(texelsPerPixel);
  return detail >= static_cast<float>(coarsest) ? coarsest : static_cast<int>(std::floor(detail)) + 1;
}

// The flat's rectangle cut to the inside of the view's planes: the corners of what is left.
std::vector<Vector3> InsideView(const FlatCorners& corners, const ViewPlanes& planes) {
  std::vector<Vector3> polygon(corners.begin(), corners.end());
  std::vector<Vector3> cut;
  for (const std::array<float, 4>& plane : planes) {
    auto side = [&](Vector3 p) { return plane[0] * p.x + plane[1] * p.y + plane[2] * p.z + plane[3]; };
    cut.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      Vector3 from = polygon[i];
      Vector3 to = polygon[(i + 1) % polygon.size()];
      float sideFrom = side(from), sideTo = side(to);
      if (sideFrom >= 0.0f)
        cut.push_back(from);
      if ((sideFrom >= 0.0f) != (sideTo >= 0.0f)) {
        float t = sideFrom / (sideFrom - sideTo);
        Vector3 step = Scaled(Subtract(to, from), t);
        cut.push_back({from.x + step.x, from.y + step.y, from.z + step.z});
      }
    }
    polygon.swap(cut);
  }
  return polygon;
}

// One axis of the reach within 0..1: clipped under clamped addressing; the whole axis under
// wrapped addressing once it crosses an edge, where a sample reads the far side's texels too.
void ClipAxis(float& low, float& high, bool wrap) {
  if (wrap && (low < 0.0f || high > 1.0f)) {
    low = 0.0f;
    high = 1.0f;
    return;
  }
  low = std::max(low, 0.0f);
  high = std::min(high, 1.0f);
}
}  // namespace

TexRect FlatDrawnPart(const GlTexture& texture, FlatReach reach, SamplerFilter filter, bool wrap, Vector3 size,
                      const Mat4& model, const FlatView& view) {
  const std::vector<TexRect>& reaches = reach == FlatReach::kOpaque ? texture.opaqueReach : texture.visibleReach;
  if (reaches.empty())
    return TexRect{};
  int levels = filter == SamplerFilter::kLinearMipmapped ? static_cast<int>(reaches.size()) : 1;
  TexRect part = reaches[static_cast<std::size_t>(CoarsestLevel(texture, levels, size, model, view))];
  if (part.empty())
    return part;
  ClipAxis(part.u0, part.u1, wrap);
  ClipAxis(part.v0, part.v1, wrap);
  return part;
}

bool FlatMagnifiedInView(const GlTexture& texture, Vector3 size, const Mat4& model, const FlatView& view) {
  const FlatCorners corners = PartCorners(TexRect{}, size, model);
  const std::vector<Vector3> shown = InsideView(corners, view.planes);
  return !shown.empty() && TexelsPerPixel(texture, corners, view, shown) <= kMagnifiedTexelsPerPixel;
}

bool FlatPartPixels(const TexRect& part, Vector3 size, const Mat4& model, const Mat4& viewProjection,
                    const PixelBox& viewport, PixelBox& pixels) {
  float low[2] = {0.0f, 0.0f}, high[2] = {0.0f, 0.0f};
  bool first = true;
  for (Vector3 corner : PartCorners(part, size, model)) {
    float clip[4];
    for (int row = 0; row < 4; ++row) {
      clip[row] = viewProjection.at(row, 0) * corner.x + viewProjection.at(row, 1) * corner.y +
                  viewProjection.at(row, 2) * corner.z + viewProjection.at(row, 3);
    }
    if (!(clip[3] >= kNearPlane * 0.5f))
      return false;
    float window[2] = {static_cast<float>(viewport.x0) +
                           (clip[0] / clip[3] * 0.5f + 0.5f) * static_cast<float>(viewport.x1 - viewport.x0),
                       static_cast<float>(viewport.y0) +
                           (clip[1] / clip[3] * 0.5f + 0.5f) * static_cast<float>(viewport.y1 - viewport.y0)};
    for (int axis = 0; axis < 2; ++axis) {
      low[axis] = first ? window[axis] : std::min(low[axis], window[axis]);
      high[axis] = first ? window[axis] : std::max(high[axis], window[axis]);
    }
    first = false;
  }
  // Far outside the view the box is the view itself; within it, a pixel to spare either way.
  auto clampTo = [](float value, int lowest, int highest) {
    return static_cast<int>(std::clamp(value, static_cast<float>(lowest), static_cast<float>(highest)));
  };
  pixels.x0 = clampTo(std::floor(low[0]) - 1.0f, viewport.x0, viewport.x1);
  pixels.x1 = clampTo(std::ceil(high[0]) + 1.0f, viewport.x0, viewport.x1);
  pixels.y0 = clampTo(std::floor(low[1]) - 1.0f, viewport.y0, viewport.y1);
  pixels.y1 = clampTo(std::ceil(high[1]) + 1.0f, viewport.y0, viewport.y1);
  return true;
}

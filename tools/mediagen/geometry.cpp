// Vectors, rotations and the convex solids the models are built from.
#include "tools/mediagen/geometry.h"

#include <cmath>
#include <numbers>
#include <utility>

// Builds the model solids by appending flat-shaded triangles to the mesh passed in. Each Add
// function works out corners in the solid's own frame, moves them into model space through a
// Placement, and hands them to AddQuad or AddTriangle with a point inside the solid. That point
// settles winding and normals, so corners may come in either turning direction, but the shape has
// to be convex. Corners are not shared between triangles, and the mesh's three vectors grow
// together. Nothing is kept between calls, so solids can be added in any order.
Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3 operator*(Vec3 a, float s) {
  return {a.x * s, a.y * s, a.z * s};
}
Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Normalised(Vec3 a) {
  const float length = std::sqrt(Dot(a, a));
  // A zero vector gives +y instead of a division by zero, so AddCylinderAlong still has a
  // direction when its ends coincide.
  return length > 0.0f ? a * (1.0f / length) : Vec3{0.0f, 1.0f, 0.0f};
}

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Hamilton product: the result turns by b first and then by a, so swapping the arguments changes
// the rotation.
Quat Multiply(Quat a, Quat b) {
  return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

// The axis must have length 1, otherwise the result is not a unit quaternion and Rotate would
// distort.
Quat AxisAngle(Vec3 axis, float degrees) {
  const float half = 0.5f * degrees * kDegreesToRadians;
  const float s = std::sin(half);
  return {std::cos(half), axis.x * s, axis.y * s, axis.z * s};
}

// A solid in its own frame: placed by angles, then moved to the centre.
struct Placement {
  Vec3 centre;
  Quat rotation;
  // Rotation comes before the shift, so a solid turns about its own centre and not about the model
  // origin.
  Vec3 Apply(Vec3 local) const { return Rotate(rotation, local) + centre; }
};

Vec2 UvAt(const Surface& surface, Vec3 p) {
  if (!surface.projected) {
    return surface.swatch;
  }
  // Uses the corner after placement, so the picture stays fixed in model space. At the default
  // scale 0.05, x from -10 to 10 spans u from 0 to 1.
  return {0.5f + p.x * surface.projectionScale, 0.5f + p.z * surface.projectionScale};
}

// Appends one triangle, turning it so that it winds clockwise seen from outside the convex solid
// whose inner point is `inside`.
void AddTriangle(TriangleMesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 inside, const Surface& surface) {
  constexpr float kDegenerateArea = 1e-10f;
  Vec3 normal = Cross(b - a, c - a);
  // The cross product's length is twice the triangle's area, and it is compared squared. Slivers
  // and triangles with coinciding corners are dropped here, which lets the solids pass collapsed
  // quads without checking first.
  if (Dot(normal, normal) < kDegenerateArea) {
    return;
  }
  // A negative product means the normal points inward. With inside at the origin, a centroid of
  // (0, 2, 0) and a normal of (0, -1, 0) give -2, so b and c change places and the normal is
  // negated to match.
  if (Dot(normal, (a + b + c) * (1.0f / 3.0f) - inside) < 0.0f) {
    std::swap(b, c);
    normal = normal * -1.0f;
  }
  normal = Normalised(normal);
  for (Vec3 p : {a, b, c}) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(UvAt(surface, p));
  }
}

// Corners must follow the outline, since the quad is split along a to c. Each half finds its own
// winding, and if one half has collapsed the other still goes in.
void AddQuad(TriangleMesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, const Surface& surface) {
  AddTriangle(mesh, a, b, c, inside, surface);
  AddTriangle(mesh, a, c, d, inside, surface);
}

}  // namespace

Quat QuatFromEulerDegrees(Vec3 degrees) {
  const Quat qx = AxisAngle({1.0f, 0.0f, 0.0f}, degrees.x);
  const Quat qy = AxisAngle({0.0f, 1.0f, 0.0f}, degrees.y);
  const Quat qz = AxisAngle({0.0f, 0.0f, 1.0f}, degrees.z);
  // The innermost factor acts first, giving x, then y, then z.
  return Multiply(qz, Multiply(qy, qx));
}

// Expands q * v * conjugate(q) into two cross products; this holds for unit quaternions only.
Vec3 Rotate(Quat q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = Cross(u, v) * 2.0f;
  return v + t * q.w + Cross(u, t);
}

void AddBox(TriangleMesh& mesh, Vec3 centre, Vec3 size, Vec3 angles, const Surface& surface) {
  const Placement place{centre, QuatFromEulerDegrees(angles)};
  const Vec3 h = size * 0.5f;
  Vec3 corner[8];
  for (int i = 0; i < 8; ++i) {
    corner[i] = place.Apply({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  }
  // Index bits 1, 2 and 4 pick +x, +y and +z, so corner 5 is (+x, -y, +z). The order {0, 1, 3, 2}
  // walks round the -z face; 0, 1, 2, 3 would cross over itself.
  constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : kFaces) {
    AddQuad(mesh, corner[f[0]], corner[f[1]], corner[f[2]], corner[f[3]], centre, surface);
  }
}

void AddEllipsoid(TriangleMesh& mesh, Vec3 centre, Vec3 radii, Vec3 angles, int segments, const Surface& surface) {
  const Placement place{centre, QuatFromEulerDegrees(angles)};
  const int rings = segments / 2;
  auto at = [&](int ring, int segment) {
    const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
    const float azimuth = kTwoPi * static_cast<float>(segment) / static_cast<float>(segments);
    return place.Apply({radii.x * std::sin(polar) * std::cos(azimuth), radii.y * std::cos(polar),
                        radii.z * std::sin(polar) * std::sin(azimuth)});
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const Vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      // At the top pole a and b coincide, and in the last ring c and d do, so one triangle per
      // segment is enough there. With 12 segments there are 6 rings of 30 degrees.
      if (r == 0) {
        AddTriangle(mesh, a, c, d, centre, surface);
      } else if (r == rings - 1) {
        AddTriangle(mesh, a, b, c, centre, surface);
      } else {
        AddQuad(mesh, a, b, c, d, centre, surface);
      }
    }
  }
}

void AddDome(TriangleMesh& mesh, Vec3 centre, Vec3 radii, Vec3 angles, int segments, const Surface& surface) {
  const Placement place{centre, QuatFromEulerDegrees(angles)};
  // Needs at least 4 segments, because the ring angle is divided by this count. 16 segments give 4
  // rings of 22.5 degrees.
  const int rings = segments / 4;
  // Lifted off the base, because the base centre lies in the plane of the closing disc and could
  // not tell its two sides apart.
  const Vec3 inside = place.Apply({0.0f, radii.y * 0.25f, 0.0f});
  auto at = [&](int ring, int segment) {
    const float polar = 0.5f * std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
    const float azimuth = kTwoPi * static_cast<float>(segment) / static_cast<float>(segments);
    return place.Apply({radii.x * std::sin(polar) * std::cos(azimuth), radii.y * std::cos(polar),
                        radii.z * std::sin(polar) * std::sin(azimuth)});
  };
  const Vec3 base = place.Apply({0.0f, 0.0f, 0.0f});
  for (int s = 0; s < segments; ++s) {
    for (int r = 0; r < rings; ++r) {
      const Vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      if (r == 0) {
        AddTriangle(mesh, a, c, d, inside, surface);
      } else {
        AddQuad(mesh, a, b, c, d, inside, surface);
      }
    }
    AddTriangle(mesh, base, at(rings, s), at(rings, s + 1), inside, surface);
  }
}

void AddCylinder(TriangleMesh& mesh, Vec3 centre, float bottomRadius, float topRadius, float height, Vec3 angles,
                 int segments, const Surface& surface) {
  const Placement place{centre, QuatFromEulerDegrees(angles)};
  const float half = 0.5f * height;
  auto ring = [&](float radius, float y, int segment) {
    const float azimuth = kTwoPi * static_cast<float>(segment) / static_cast<float>(segments);
    return place.Apply({radius * std::cos(azimuth), y, radius * std::sin(azimuth)});
  };
  const Vec3 bottom = place.Apply({0.0f, -half, 0.0f});
  const Vec3 top = place.Apply({0.0f, half, 0.0f});
  for (int s = 0; s < segments; ++s) {
    const Vec3 b0 = ring(bottomRadius, -half, s), b1 = ring(bottomRadius, -half, s + 1);
    // At radius 0 the top ring shrinks to a point, so the side becomes one triangle per segment
    // and no top disc is needed.
    if (topRadius > 0.0f) {
      const Vec3 t0 = ring(topRadius, half, s), t1 = ring(topRadius, half, s + 1);
      AddQuad(mesh, b0, b1, t1, t0, centre, surface);
      AddTriangle(mesh, top, t0, t1, centre, surface);
    } else {
      AddTriangle(mesh, b0, b1, top, centre, surface);
    }
    if (bottomRadius > 0.0f) {
      AddTriangle(mesh, bottom, b0, b1, centre, surface);
    }
  }
}

void AddCylinderAlong(TriangleMesh& mesh, Vec3 start, Vec3 end, float r0, float r1, int segments,
                      const Surface& surface) {
  const Vec3 axis = end - start;
  const float length = std::sqrt(Dot(axis, axis));
  const Vec3 dir = Normalised(axis);
  // The rotation that takes +y onto dir (shortest arc), as Euler angles are not needed here.
  const Vec3 up{0.0f, 1.0f, 0.0f};
  const float cosine = Dot(up, dir);
  Quat q;
  // Near straight down, s below approaches zero and the division would blow up. Directions within
  // about 0.8 degrees of -y are therefore treated as exactly -y.
  if (cosine < -0.9999f) {
    q = {0.0f, 1.0f, 0.0f, 0.0f};  // half turn about x
  } else {
    const Vec3 c = Cross(up, dir);
    // s is twice the cosine of half the angle, so no trigonometry is needed. For dir +x the cosine
    // is 0 and s is 1.414, giving w 0.707 and z -0.707: a quarter turn about -z, which takes +y to
    // +x.
    const float s = std::sqrt((1.0f + cosine) * 2.0f);
    q = {0.5f * s, c.x / s, c.y / s, c.z / s};
  }
  const Placement place{(start + end) * 0.5f, q};
  const float half = 0.5f * length;
  auto ring = [&](float radius, float y, int segment) {
    const float azimuth = kTwoPi * static_cast<float>(segment) / static_cast<float>(segments);
    return place.Apply({radius * std::cos(azimuth), y, radius * std::sin(azimuth)});
  };
  const Vec3 centre = place.Apply({0.0f, 0.0f, 0.0f});
  const Vec3 bottom = place.Apply({0.0f, -half, 0.0f});
  const Vec3 top = place.Apply({0.0f, half, 0.0f});
  for (int s = 0; s < segments; ++s) {
    const Vec3 b0 = ring(r0, -half, s), b1 = ring(r0, -half, s + 1);
    if (r1 > 0.0f) {
      const Vec3 t0 = ring(r1, half, s), t1 = ring(r1, half, s + 1);
      AddQuad(mesh, b0, b1, t1, t0, centre, surface);
      AddTriangle(mesh, top, t0, t1, centre, surface);
    } else {
      AddTriangle(mesh, b0, b1, top, centre, surface);
    }
    // No test for r0 = 0 is needed: those triangles have no area and AddTriangle drops them.
    AddTriangle(mesh, bottom, b0, b1, centre, surface);
  }
}

// Vectors, rotations and the convex solids the models are built from (model units = field units).
#pragma once

#include <cstdint>
#include <vector>

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, float s);
Vec3 Cross(Vec3 a, Vec3 b);
float Dot(Vec3 a, Vec3 b);
Vec3 Normalised(Vec3 a);

// Unit quaternion, standard (right-hand rule about the axis in the file's coordinates).
struct Quat {
  float w = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Rotation by Euler angles in degrees: first about x, then y, then z.
Quat QuatFromEulerDegrees(Vec3 degrees);
Vec3 Rotate(Quat q, Vec3 v);

// Texture coordinate, (0, 0) top-left of the picture.
struct Vec2 {
  float u = 0.0f;
  float v = 0.0f;
};

// Flat-shaded triangles: three corners per triangle, each corner with its own normal and UV.
// Every triangle is wound clockwise seen from outside (left-handed scene).
struct TriangleMesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
};

// How a solid's corners get texture coordinates.
struct Surface {
  Vec2 swatch{0.5f, 0.5f};  // every corner at this point of the texture, unless projected
  bool projected = false;   // u, v from x, z (top view) scaled into the texture
  float projectionScale = 0.05f;
};

// Appends a convex solid to the mesh. Centre, sizes and angles in model units and degrees.
void AddBox(TriangleMesh& mesh, Vec3 centre, Vec3 size, Vec3 angles, const Surface& surface);
// A faceted sphere (ellipsoid) of `radii`; `segments` around, `segments / 2` rings.
void AddEllipsoid(TriangleMesh& mesh, Vec3 centre, Vec3 radii, Vec3 angles, int segments, const Surface& surface);
// Upper half of an ellipsoid, closed by its base disc at centre.y.
void AddDome(TriangleMesh& mesh, Vec3 centre, Vec3 radii, Vec3 angles, int segments, const Surface& surface);
// A frustum along y (bottom radius at centre.y - height / 2); top radius 0 gives a cone.
void AddCylinder(TriangleMesh& mesh, Vec3 centre, float bottomRadius, float topRadius, float height, Vec3 angles,
                 int segments, const Surface& surface);
// A frustum from `start` (radius r0) to `end` (radius r1); r1 = 0 gives a cone pointing at `end`.
void AddCylinderAlong(TriangleMesh& mesh, Vec3 start, Vec3 end, float r0, float r1, int segments,
                      const Surface& surface);

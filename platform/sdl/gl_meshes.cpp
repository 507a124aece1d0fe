// GPU meshes of 3D objects: built flats, boxes and spheres, and the meshes of loaded models.
#include "platform/sdl/gl_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

namespace {
// Turns the shape or model of a 3D object into GPU buffers and keeps them for reuse. ObjectMeshes
// looks the object's mesh serial up in a shared map; on a miss a builder makes vertices and
// indices, Upload sends them to OpenGL, and the set is stored. Objects with the same serial share
// one set, so a changed shape shows only under a new serial. Sets stay until SweepObjectMeshes
// finds no object with their serial or ShutdownMeshes frees them all. Building and freeing both
// need the OpenGL context to be current.
constexpr int kInfluencesPerVertex = 4;
constexpr int kSphereSlices = 24;
constexpr int kSphereStacks = 16;

// One vertex as it lies in the GPU buffer. Upload describes each field to OpenGL by offset and
// type, so a change here needs the matching change there.
struct Vertex {
  float position[3] = {0.0f, 0.0f, 0.0f};
  float normal[3] = {0.0f, 0.0f, 0.0f};
  float texCoord[2] = {0.0f, 0.0f};
  std::uint8_t bones[kInfluencesPerVertex] = {0, 0, 0, 0};
  float weights[kInfluencesPerVertex] = {0.0f, 0.0f, 0.0f, 0.0f};
};

std::unordered_map<std::uint64_t, GpuMeshSet> meshSets;  // by mesh serial
// Handed out for a model object that has no model data; it stays out of the map.
GpuMeshSet emptySet;

Vertex MakeVertex(Vector3 p, Vector3 n, float u, float v) {
  Vertex vertex;
  vertex.position[0] = p.x;
  vertex.position[1] = p.y;
  vertex.position[2] = p.z;
  vertex.normal[0] = n.x;
  vertex.normal[1] = n.y;
  vertex.normal[2] = n.z;
  vertex.texCoord[0] = u;
  vertex.texCoord[1] = v;
  return vertex;
}

// Appends triangle a, b, c wound clockwise as seen from the side its normal points to (the
// front of a left-handed scene).
void AddFrontTriangle(const std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, std::uint32_t a,
                      std::uint32_t b, std::uint32_t c, Vector3 outward) {
  const float* pa = vertices[a].position;
  const float* pb = vertices[b].position;
  const float* pc = vertices[c].position;
  float e1[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
  float e2[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
  float cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  // Positive when the order a, b, c has its cross product on the outward side. A flat's corners 0,
  // 1, 2 give a cross product along +z, so its front keeps the order and its back, with the same
  // positions, gets two corners swapped.
  float facing = cross[0] * outward.x + cross[1] * outward.y + cross[2] * outward.z;
  if (facing >= 0.0f) {
    indices.insert(indices.end(), {a, b, c});
  } else {
    indices.insert(indices.end(), {a, c, b});
  }
}

// The sphere around the box of the vertices the indices name.
void SetBounds(GpuMesh& mesh, const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
  // Without indices there is no first vertex to start from, and the mesh keeps its default bounds.
  if (indices.empty())
    return;
  float low[3] = {vertices[indices[0]].position[0], vertices[indices[0]].position[1], vertices[indices[0]].position[2]};
  float high[3] = {low[0], low[1], low[2]};
  for (std::uint32_t index : indices) {
    for (int axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], vertices[index].position[axis]);
      high[axis] = std::max(high[axis], vertices[index].position[axis]);
    }
  }
  mesh.boundCentre = {(low[0] + high[0]) * 0.5f, (low[1] + high[1]) * 0.5f, (low[2] + high[2]) * 0.5f};
  // The radius is the distance to the farthest vertex, not the box's half diagonal: for points at
  // 1 and -1 on each axis it is 1 rather than 1.73. Comparing squares leaves a single root to
  // take.
  float farthest = 0.0f;
  for (std::uint32_t index : indices) {
    const float* p = vertices[index].position;
    float dx = p[0] - mesh.boundCentre.x, dy = p[1] - mesh.boundCentre.y, dz = p[2] - mesh.boundCentre.z;
    farthest = std::max(farthest, dx * dx + dy * dy + dz * dz);
  }
  mesh.boundRadius = std::sqrt(farthest);
}

bool SameNormal(const Vertex& a, const Vertex& b) {
  return a.normal[0] == b.normal[0] && a.normal[1] == b.normal[1] && a.normal[2] == b.normal[2];
}

// True when the three corners of each triangle carry exactly the same normal, so that
// interpolating it changes nothing. The slightest rounding difference makes a mesh smooth; a mesh
// without triangles counts as faceted.
bool Faceted(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) {
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex& first = vertices[indices[i]];
    if (!SameNormal(first, vertices[indices[i + 1]]) || !SameNormal(first, vertices[indices[i + 2]]))
      return false;
  }
  return true;
}

// Copies both arrays into new OpenGL buffers, so the caller's vectors may go afterwards. The
// returned mesh holds the only record of the three object names, which Free deletes. Built shapes
// pass -1 as modelMesh, since they belong to no mesh of a model.
GpuMesh Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, int modelMesh,
               bool skinned) {
  GpuMesh mesh;
  mesh.modelMesh = modelMesh;
  mesh.skinned = skinned;
  mesh.faceted = Faceted(vertices, indices);
  mesh.indexCount = static_cast<GLsizei>(indices.size());
  SetBounds(mesh, vertices, indices);
  glGenVertexArrays(1, &mesh.vertexArray);
  glBindVertexArray(mesh.vertexArray);
  glGenBuffers(1, &mesh.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.indexBuffer);
  // The vertex array remembers this binding, so it must be made while the vertex array is bound
  // and not be undone before that is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kAttribNormal);
  glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kAttribTexCoord);
  glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
  glEnableVertexAttribArray(kAttribBones);
  // The integer form hands the shader whole bone numbers; glVertexAttribPointer would convert them
  // to floats.
  glVertexAttribIPointer(kAttribBones, kInfluencesPerVertex, GL_UNSIGNED_BYTE, kStride,
                         reinterpret_cast<const void*>(offsetof(Vertex, bones)));
  glEnableVertexAttribArray(kAttribWeights);
  glVertexAttribPointer(kAttribWeights, kInfluencesPerVertex, GL_FLOAT, GL_FALSE, kStride,
                        reinterpret_cast<const void*>(offsetof(Vertex, weights)));
  // Unbound so that a later index buffer binding does not replace the one recorded in this vertex
  // array.
  glBindVertexArray(0);
  return mesh;
}

// A rectangle in the x-y plane, one face toward +z and one toward -z, each reading its picture
// the right way round from its own side (the picture's left at +x seen from +z, at -x from -z).
GpuMeshSet BuildFlat(Vector3 size) {
  float hx = size.x * 0.5f;
  float hy = size.y * 0.5f;
  Vector3 front{0.0f, 0.0f, 1.0f};
  Vector3 back{0.0f, 0.0f, -1.0f};
  // Each corner appears twice because the two sides need opposite normals and mirrored u
  // coordinates.
  std::vector<Vertex> vertices = {
      MakeVertex({hx, hy, 0.0f}, front, 0.0f, 0.0f),   MakeVertex({-hx, hy, 0.0f}, front, 1.0f, 0.0f),
      MakeVertex({-hx, -hy, 0.0f}, front, 1.0f, 1.0f), MakeVertex({hx, -hy, 0.0f}, front, 0.0f, 1.0f),
      MakeVertex({hx, hy, 0.0f}, back, 1.0f, 0.0f),    MakeVertex({-hx, hy, 0.0f}, back, 0.0f, 0.0f),
      MakeVertex({-hx, -hy, 0.0f}, back, 0.0f, 1.0f),  MakeVertex({hx, -hy, 0.0f}, back, 1.0f, 1.0f)};
  std::vector<std::uint32_t> indices;
  AddFrontTriangle(vertices, indices, 0, 1, 2, front);
  AddFrontTriangle(vertices, indices, 0, 2, 3, front);
  AddFrontTriangle(vertices, indices, 4, 5, 6, back);
  AddFrontTriangle(vertices, indices, 4, 6, 7, back);
  GpuMeshSet set;
  set.meshes.push_back(Upload(vertices, indices, -1, false));
  return set;
}

// Gives each of the 6 faces its own 4 vertices, 24 in all, so that edges stay sharp and each face
// shows the whole picture.
GpuMeshSet BuildBox(Vector3 size) {
  Vector3 half{size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
  struct Face {
    Vector3 normal;
    Vector3 across;  // picture's rightward direction
    Vector3 down;    // picture's downward direction
  };
  constexpr Face kFaces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  for (const Face& face : kFaces) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (int corner = 0; corner < 4; ++corner) {
      // Corners 0 to 3 run (0, 0), (1, 0), (1, 1), (0, 1) in u and v, around the picture's edge;
      // the two triangles below rely on that order.
      float u = (corner == 1 || corner == 2) ? 1.0f : 0.0f;
      float v = corner >= 2 ? 1.0f : 0.0f;
      float a = u * 2.0f - 1.0f;
      float d = v * 2.0f - 1.0f;
      // The three directions lie on different axes, so their sum is a corner of a cube from -1 to
      // 1. The first face's corner 0 has a = d = -1 and gives (-1, 1, -1), which the half sizes
      // then scale.
      Vector3 p{(face.normal.x + face.across.x * a + face.down.x * d) * half.x,
                (face.normal.y + face.across.y * a + face.down.y * d) * half.y,
                (face.normal.z + face.across.z * a + face.down.z * d) * half.z};
      vertices.push_back(MakeVertex(p, face.normal, u, v));
    }
    AddFrontTriangle(vertices, indices, base, base + 1, base + 2, face.normal);
    AddFrontTriangle(vertices, indices, base, base + 2, base + 3, face.normal);
  }
  GpuMeshSet set;
  set.meshes.push_back(Upload(vertices, indices, -1, false));
  return set;
}

// Lays rings of vertices from the +y pole down to the -y pole and joins neighbouring rings with
// two triangles per slice.
GpuMeshSet BuildSphere(float diameter) {
  float radius = diameter * 0.5f;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  for (int stack = 0; stack <= kSphereStacks; ++stack) {
    float v = static_cast<float>(stack) / kSphereStacks;
    float polar = v * std::numbers::pi_v<float>;
    // The last slice repeats the first one's place with u = 1 instead of 0; sharing one vertex
    // would squeeze the whole picture backwards into the last slice. Each ring thus has 25
    // vertices, which kRow must match.
    for (int slice = 0; slice <= kSphereSlices; ++slice) {
      float u = static_cast<float>(slice) / kSphereSlices;
      float around = u * 2.0f * std::numbers::pi_v<float>;
      Vector3 n{std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)};
      vertices.push_back(MakeVertex({n.x * radius, n.y * radius, n.z * radius}, n, u, v));
    }
  }
  constexpr int kRow = kSphereSlices + 1;
  for (int stack = 0; stack < kSphereStacks; ++stack) {
    for (int slice = 0; slice < kSphereSlices; ++slice) {
      auto a = static_cast<std::uint32_t>(stack * kRow + slice);
      std::uint32_t b = a + 1;
      std::uint32_t c = a + kRow;
      std::uint32_t d = c + 1;
      const float* centre = vertices[a].normal;
      // The normals of two opposite corners add up to a direction out through the middle of the
      // patch, enough to choose the winding.
      Vector3 outward{centre[0] + vertices[d].normal[0], centre[1] + vertices[d].normal[1],
                      centre[2] + vertices[d].normal[2]};
      // In the top ring a and b both lie on the pole, and in the bottom ring c and d do, so the
      // triangle holding both would have no area.
      if (stack != 0)
        AddFrontTriangle(vertices, indices, a, b, d, outward);
      if (stack != kSphereStacks - 1)
        AddFrontTriangle(vertices, indices, a, d, c, outward);
    }
  }
  GpuMeshSet set;
  set.meshes.push_back(Upload(vertices, indices, -1, false));
  return set;
}

GpuMesh UploadModelMesh(const ModelMesh& source, int index) {
  std::vector<Vertex> vertices(source.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Vertex& vertex = vertices[i];
    vertex.position[0] = source.positions[i].x;
    vertex.position[1] = source.positions[i].y;
    vertex.position[2] = source.positions[i].z;
    // Normals and texture coordinates may be fewer than the positions; vertices beyond their end
    // keep zeros.
    if (i < source.normals.size()) {
      vertex.normal[0] = source.normals[i].x;
      vertex.normal[1] = source.normals[i].y;
      vertex.normal[2] = source.normals[i].z;
    }
    if (i < source.texCoords.size()) {
      vertex.texCoord[0] = source.texCoords[i].x;
      vertex.texCoord[1] = source.texCoords[i].y;
    }
  }
  // A mesh with more bones than kMaxSkinBones is uploaded as unskinned. Bone numbers are stored in
  // one byte, so that limit must not exceed 256.
  bool skinned = !source.bones.empty() && source.bones.size() <= static_cast<std::size_t>(kMaxSkinBones);
  if (skinned) {
    // Keep each vertex's strongest influences, weights normalised to a sum of 1.
    for (std::size_t bone = 0; bone < source.bones.size(); ++bone) {
      for (const ModelVertexWeight& influence : source.bones[bone].weights) {
        // Written as a negated comparison so that a NaN weight is skipped too.
        if (influence.vertex >= vertices.size() || !(influence.weight > 0.0f))
          continue;
        Vertex& vertex = vertices[influence.vertex];
        int weakest = 0;
        for (int slot = 1; slot < kInfluencesPerVertex; ++slot) {
          if (vertex.weights[slot] < vertex.weights[weakest])
            weakest = slot;
        }
        // Free slots hold weight 0 and so fill first. With 0.4, 0.3, 0.2 and 0.1 taken, a new 0.15
        // replaces the 0.1, and the sum of 1.05 is scaled back to 1 below. On a tie the earlier
        // bone stays.
        if (influence.weight > vertex.weights[weakest]) {
          vertex.weights[weakest] = influence.weight;
          vertex.bones[weakest] = static_cast<std::uint8_t>(bone);
        }
      }
    }
    for (Vertex& vertex : vertices) {
      float sum = 0.0f;
      for (float weight : vertex.weights)
        sum += weight;
      // A vertex no bone influences keeps four zero weights, as dividing by its sum would give
      // NaN.
      if (sum > 0.0f) {
        for (float& weight : vertex.weights)
          weight /= sum;
      }
    }
  }
  std::vector<std::uint32_t> indices;
  indices.reserve(source.indices.size());
  // One or two indices left over at the end are dropped: of 8, the first 6 are used.
  std::size_t whole = source.indices.size() - source.indices.size() % 3;
  for (std::size_t i = 0; i < whole; i += 3) {
    // A triangle naming a vertex that does not exist is left out.
    if (source.indices[i] < vertices.size() && source.indices[i + 1] < vertices.size() &&
        source.indices[i + 2] < vertices.size()) {
      // The model's own winding is kept; only the built shapes go through AddFrontTriangle.
      indices.insert(indices.end(), {source.indices[i], source.indices[i + 1], source.indices[i + 2]});
    }
  }
  return Upload(vertices, indices, index, skinned);
}

GpuMeshSet BuildModel(const ModelData& model) {
  GpuMeshSet set;
  // Adds an entry for every model mesh, even one without triangles, so that positions in the set
  // match those in the model.
  for (std::size_t i = 0; i < model.meshes.size(); ++i) {
    set.meshes.push_back(UploadModelMesh(model.meshes[i], static_cast<int>(i)));
  }
  return set;
}

void Free(GpuMeshSet& set) {
  for (GpuMesh& mesh : set.meshes) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  // Forgets the deleted names, so that freeing the set again deletes nothing.
  set.meshes.clear();
}
}  // namespace

// The reference stays good while other sets are added, since an unordered_map does not move its
// elements, but not past the sweep or shutdown that removes this set.
const GpuMeshSet& ObjectMeshes(const ObjectRecord& object) {
  auto found = meshSets.find(object.meshSerial);
  if (found != meshSets.end())
    return found->second;
  GpuMeshSet set;
  switch (object.source) {
    case ObjectSource::kModel:
      // Nothing is stored under the serial here, so a later call builds the set once the model is
      // there.
      if (!object.model)
        return emptySet;
      set = BuildModel(*object.model);
      break;
    case ObjectSource::kFlat:
      set = BuildFlat(object.size);
      break;
    case ObjectSource::kBox:
      set = BuildBox(object.size);
      break;
    case ObjectSource::kSphere:
      // Only the x size counts, as the diameter.
      set = BuildSphere(object.size.x);
      break;
  }
  return meshSets.emplace(object.meshSerial, std::move(set)).first->second;
}

// Collects the serials still in use, then frees the sets of all others; a shared set survives as
// long as one object names it.
void SweepObjectMeshes() {
  std::unordered_set<std::uint64_t> live;
  for (const std::optional<ObjectRecord>& record : Engine().objects) {
    if (record)
      live.insert(record->meshSerial);
  }
  for (auto it = meshSets.begin(); it != meshSets.end();) {
    if (live.count(it->first) == 0) {
      Free(it->second);
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = meshSets.erase(it);
    } else {
      ++it;
    }
  }
}

// Has to run before the OpenGL context is destroyed, as the buffers are deleted through it.
void ShutdownMeshes() {
  for (auto& [serial, set] : meshSets)
    Free(set);
  meshSets.clear();
}

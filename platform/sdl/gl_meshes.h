// GPU meshes of 3D objects: built flats, boxes and spheres, and the meshes of loaded models.
#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/engine_state.h"

// Most bones one skinned mesh is drawn with; a mesh with more is drawn rigidly with its node.
inline constexpr int kMaxSkinBones = 64;

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  int modelMesh = -1;    // index into ModelData::meshes; -1 for a built shape
  bool skinned = false;  // vertices carry bone indices and weights
  bool faceted = false;  // the three vertices of every triangle share one normal
  Vector3 boundCentre;   // a sphere around every vertex the indices name, in the mesh's own space
  float boundRadius = 0.0f;
};

// Every mesh is drawn from its front only (clockwise as seen); a flat has a face on each side.
struct GpuMeshSet {
  std::vector<GpuMesh> meshes;  // models: one per ModelData mesh, in its order
};

// The meshes of an object, uploaded at first use of its load or build (shared by duplicates).
const GpuMeshSet& ObjectMeshes(const ObjectRecord& object);
// Frees the meshes of loads and builds no object number holds any more.
void SweepObjectMeshes();
void ShutdownMeshes();

// Vertex attribute locations shared with the scene program.
inline constexpr GLuint kAttribPosition = 0;
inline constexpr GLuint kAttribNormal = 1;
inline constexpr GLuint kAttribTexCoord = 2;
inline constexpr GLuint kAttribBones = 3;
inline constexpr GLuint kAttribWeights = 4;

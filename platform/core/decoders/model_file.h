// Loads DirectX ".x" model files (text and binary) into what a renderer and the animation need.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/decoders/file_bytes.h"
#include "platform/core/decoders/media_fault_code.h"

// Coordinates are the file's own: a Direct3D-style left-handed scene (x right, y up, z away from
// the viewer), triangles wound clockwise as seen from their front, texture coordinates with
// (0, 0) at the top-left of the picture and v growing downwards (rows of DecodedImage).

struct ModelVector2 {
  float x = 0.0f;
  float y = 0.0f;
};

struct ModelVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Unit rotation quaternion.
struct ModelQuaternion {
  float w = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// A 4x4 transform stored column-major for column vectors: p' = M * p, element (row r, column c)
// at m[c * 4 + r], translation in m[12], m[13], m[14]. These 16 floats are, in the same order, a
// Direct3D row-vector matrix (p' = p * M) and what an ".x" file writes; OpenGL takes them untransposed.
// A parent's matrix is applied after its child's: global = parentGlobal * local.
struct ModelMatrix {
  std::array<float, 16> m{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                          0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
};

struct ModelColour {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;
};

struct ModelVertexWeight {
  std::uint32_t vertex = 0;
  float weight = 0.0f;
};

// A bone of a skinned mesh: the node that moves it and how it weighs on the mesh's vertices.
// At most four bones weigh on a vertex, their weights summing to 1.
struct ModelBone {
  int node = -1;       // index into ModelData::nodes
  ModelMatrix offset;  // mesh space (bind pose) to the bone node's space
  std::vector<ModelVertexWeight> weights;
};

// Triangles of one material. normals and texCoords are empty or as long as positions.
struct ModelMesh {
  std::vector<ModelVector3> positions;
  std::vector<ModelVector3> normals;
  std::vector<ModelVector2> texCoords;
  std::vector<std::uint32_t> indices;  // three per triangle, into positions
  int material = 0;                    // index into ModelData::materials
  std::vector<ModelBone> bones;        // empty unless the mesh is skinned
};

struct ModelMaterial {
  ModelColour diffuse{1.0f, 1.0f, 1.0f, 1.0f};
  ModelColour specular{0.0f, 0.0f, 0.0f, 1.0f};
  ModelColour emissive{0.0f, 0.0f, 0.0f, 1.0f};
  float specularPower = 0.0f;
  std::string textureName;                      // as the file names it, in UTF-8; empty without a texture
  std::filesystem::path texturePath;            // the existing file it resolves to; empty when missing or refused
  MediaFault textureFault = MediaFault::kNone;  // why a named texture did not resolve
  std::string textureMediaPath;                 // how media faults name the texture (ModelTextureMediaPath)
};

// A frame of the hierarchy. Nodes are in depth-first order: a parent comes before its children,
// node 0 is the root.
struct ModelNode {
  std::string name;  // UTF-8 (converted from code page 932 when not valid UTF-8)
  int parent = -1;   // -1 for the root
  std::vector<int> children;
  std::vector<int> meshes;  // indices into ModelData::meshes drawn with this node's transform
  ModelMatrix local;        // relative to the parent, as the file gives it
  ModelVector3 position;    // local, decomposed: local = translate * rotate * scale
  ModelQuaternion rotation;
  ModelVector3 scale{1.0f, 1.0f, 1.0f};
};

// Keys are at frames: a frame number is a key-frame tick of the file. Sorted by frame.
// Rotation keys are the turn itself (applied as ModelMatrix rotations are); an ".x" rotation key
// (w, x, y, z) holds its conjugate, so the file's key (cos 45°, 0, sin 45°, 0) turns +x onto +z.
struct ModelVectorKey {
  float frame = 0.0f;
  ModelVector3 value;
};

struct ModelRotationKey {
  float frame = 0.0f;
  ModelQuaternion value;
};

// The animated parts of one node's local transform; a part without keys keeps the node's own.
struct ModelChannel {
  int node = -1;
  std::vector<ModelVectorKey> positions;
  std::vector<ModelRotationKey> rotations;
  std::vector<ModelVectorKey> scales;
};

struct ModelData {
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;
  std::vector<ModelNode> nodes;
  std::vector<ModelChannel> channels;  // every animation set of the file; one channel per node
  float lastFrame = 0.0f;              // the largest key frame; 0 without keys
  int frameCount = 1;                  // frames 0 .. frameCount - 1: trunc(lastFrame) + 1; 1 without keys
};

// The importer's steps (Assimp post-processing flags) of every load.
extern const unsigned kModelImportSteps;

// Loads a text or binary ".x" file (compressed forms are refused). Text that is not valid UTF-8
// is read as code page 932. Files that fail CheckXFileStructure are refused with its fault; the
// importer reads a binary file only in the text form our own reader writes of it (XFileTextForm).
// Texture names are resolved relative to the model's folder (ResolveModelTexturePath).
// Reads an open file (at most 16 MiB) and loads it, its textures resolved beside its path.
// kBadStructure (or the check's own fault) for a file the check or the importer refuses; the model
// is then untouched.
MediaFault LoadOpenModel(const OpenFile& file, ModelData& model);

// Opens and loads a file as LoadOpenModel does. False on a missing, truncated or corrupt file;
// the model is then untouched.
bool LoadModelFile(const std::filesystem::path& file, ModelData& model);

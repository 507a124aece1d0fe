// A model of rigid parts with key-frame poses, and its writer in the text ".x" file format.
#pragma once

#include <string>
#include <vector>

#include "tools/mediagen/geometry.h"

// The pose of a part at a key frame, relative to its rest pivot. Frame numbers are key-frame ticks.
struct PoseKey {
  int frame = 0;
  Vec3 offset;  // added to the pivot
  Vec3 angles;  // degrees, about x, then y, then z
  Vec3 scale{1.0f, 1.0f, 1.0f};
};

struct ModelPart {
  std::string name;           // frame name: ASCII letters, digits and '_', unique in the model
  int parent = -1;            // index of an earlier part; -1 for a part of the root
  Vec3 pivot;                 // rest position relative to the parent
  TriangleMesh mesh;          // around the pivot
  std::vector<PoseKey> keys;  // empty: the part never moves
};

struct XModel {
  std::string textureFileBytes;  // texture name as written into the file (already encoded)
  std::vector<ModelPart> parts;
  int lastFrame = 0;  // every moving part holds a key at 0 and at this frame
};

// The model as text ".x" (format 0303, 32-bit floats). Rotation keys are written the way the
// format stores them: the conjugate of the rotation they apply.
std::string WriteXText(const XModel& model);

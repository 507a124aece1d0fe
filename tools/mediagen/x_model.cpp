// Writes a model of rigid parts with key-frame poses in the text ".x" file format.
#include "tools/mediagen/x_model.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// Builds the file as one string: first the tree of frames with their meshes, then, if a part has
// keys, one animation set. WriteFrame recurses through the parent indices and nests each child
// inside its parent's braces, while WriteAnimation refers back to a frame by its name, so names
// must be unique. Key frames are written unchanged as ticks, so at 60 ticks per second frame 30
// falls at half a second.
constexpr int kTicksPerSecond = 60;
constexpr int kFloatTextSize = 32;
const char* const kFileHeader = "xof 0303txt 0032\n";

std::string Number(float value) {
  char text[kFloatTextSize];
  // Negative zero compares equal to 0.0, so it is written without a minus sign.
  std::snprintf(text, sizeof text, "%.5f", static_cast<double>(value) == 0.0 ? 0.0 : static_cast<double>(value));
  return text;
}

std::string Vector(Vec3 v) {
  // Each number brings its own ";", and the separator from ListEnd follows it, so a vector inside
  // a list ends in ";," or ";;".
  return Number(v.x) + ";" + Number(v.y) + ";" + Number(v.z) + ";";
}

// Ends element i of n in a list: "," between elements, ";" after the last.
const char* ListEnd(std::size_t i, std::size_t n) {
  return i + 1 < n ? ",\n" : ";\n";
}

void WriteMesh(std::string& out, const ModelPart& part, const std::string& texture) {
  const TriangleMesh& mesh = part.mesh;
  const std::size_t corners = mesh.positions.size();
  // Corners are not shared: three in a row make a triangle, so face 2 uses corners 6, 7 and 8. The
  // normals and texture coordinates must be as many as the positions, since the loops below index
  // them by corner.
  const std::size_t faces = corners / 3;
  out += "Mesh " + part.name + "_mesh {\n" + std::to_string(corners) + ";\n";
  for (std::size_t i = 0; i < corners; ++i) {
    out += Vector(mesh.positions[i]) + ListEnd(i, corners);
  }
  std::string faceList = std::to_string(faces) + ";\n";
  for (std::size_t f = 0; f < faces; ++f) {
    faceList += "3;" + std::to_string(3 * f) + "," + std::to_string(3 * f + 1) + "," + std::to_string(3 * f + 2) + ";" +
                ListEnd(f, faces);
  }
  out += faceList;
  out += "MeshNormals {\n" + std::to_string(corners) + ";\n";
  for (std::size_t i = 0; i < corners; ++i) {
    out += Vector(mesh.normals[i]) + ListEnd(i, corners);
  }
  // Normals are stored in corner order, so the same face list serves for them too.
  out += faceList + "}\n";
  out += "MeshTextureCoords {\n" + std::to_string(corners) + ";\n";
  for (std::size_t i = 0; i < corners; ++i) {
    out += Number(mesh.uvs[i].u) + ";" + Number(mesh.uvs[i].v) + ";" + ListEnd(i, corners);
  }
  out += "}\n";
  out += "MeshMaterialList {\n1;\n" + std::to_string(faces) + ";\n";
  for (std::size_t f = 0; f < faces; ++f) {
    // Every face uses material 0, the single one written below.
    out += std::string("0") + ListEnd(f, faces);
  }
  out +=
      "Material {\n1.00000;1.00000;1.00000;1.00000;;\n8.00000;\n0.10000;0.10000;0.10000;;\n"
      "0.00000;0.00000;0.00000;;\n";
  if (!texture.empty()) {
    out += "TextureFilename {\n\"" + texture + "\";\n}\n";
  }
  // Closes the material, the material list and the mesh, in that order.
  out += "}\n}\n}\n";
}

void WriteFrame(std::string& out, const XModel& model, int index) {
  const ModelPart& part = model.parts[static_cast<std::size_t>(index)];
  out += "Frame " + part.name + " {\nFrameTransformMatrix {\n";
  out +=
      "1.00000,0.00000,0.00000,0.00000,0.00000,1.00000,0.00000,0.00000,"
      "0.00000,0.00000,1.00000,0.00000," +
      Number(part.pivot.x) + "," + Number(part.pivot.y) + "," + Number(part.pivot.z) + ",1.00000;;\n}\n";
  // A part without a mesh still gets its frame, so it can carry and move its children.
  if (!part.mesh.positions.empty()) {
    WriteMesh(out, part, model.textureFileBytes);
  }
  for (std::size_t child = 0; child < model.parts.size(); ++child) {
    if (model.parts[child].parent == index) {
      WriteFrame(out, model, static_cast<int>(child));
    }
  }
  out += "}\n";
}

// The part's keys sorted, with the first pose held from frame 0 and the last up to lastFrame.
std::vector<PoseKey> SpannedKeys(const ModelPart& part, int lastFrame) {
  std::vector<PoseKey> keys = part.keys;
  std::stable_sort(keys.begin(), keys.end(), [](const PoseKey& a, const PoseKey& b) { return a.frame < b.frame; });
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (keys[i].frame == keys[i - 1].frame) {
      throw std::runtime_error("two keys at one frame in part " + part.name);
    }
  }
  // Keys at 10 and 20 with a last frame of 29 become 0, 10, 20 and 29. The list must not be empty,
  // as front() and back() need a key; WriteXText passes only parts that have some.
  if (keys.front().frame > 0) {
    PoseKey first = keys.front();
    first.frame = 0;
    keys.insert(keys.begin(), first);
  }
  if (keys.back().frame < lastFrame) {
    PoseKey last = keys.back();
    last.frame = lastFrame;
    keys.push_back(last);
  }
  if (keys.back().frame > lastFrame) {
    throw std::runtime_error("key past the last frame in part " + part.name);
  }
  return keys;
}

void WriteAnimation(std::string& out, const XModel& model, const ModelPart& part) {
  const std::vector<PoseKey> keys = SpannedKeys(part, model.lastFrame);
  const std::size_t n = keys.size();
  out += "Animation {\n{" + part.name + "}\n";
  out += "AnimationKey {\n0;\n" + std::to_string(n) + ";\n";
  for (std::size_t i = 0; i < n; ++i) {
    // The scalar part goes first, and negating x, y and z forms the conjugate.
    const Quat q = QuatFromEulerDegrees(keys[i].angles);
    out += std::to_string(keys[i].frame) + ";4;" + Number(q.w) + "," + Number(-q.x) + "," + Number(-q.y) + "," +
           Number(-q.z) + ";;" + ListEnd(i, n);
  }
  out += "}\nAnimationKey {\n1;\n" + std::to_string(n) + ";\n";
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 s = keys[i].scale;
    out += std::to_string(keys[i].frame) + ";3;" + Number(s.x) + "," + Number(s.y) + "," + Number(s.z) + ";;" +
           ListEnd(i, n);
  }
  out += "}\nAnimationKey {\n2;\n" + std::to_string(n) + ";\n";
  for (std::size_t i = 0; i < n; ++i) {
    // An animated position replaces the one in the frame's matrix, so the pivot is added again;
    // the offset alone would move the part to its parent's origin.
    const Vec3 p = part.pivot + keys[i].offset;
    out += std::to_string(keys[i].frame) + ";3;" + Number(p.x) + "," + Number(p.y) + "," + Number(p.z) + ";;" +
           ListEnd(i, n);
  }
  out += "}\n}\n";
}

}  // namespace

std::string WriteXText(const XModel& model) {
  std::string out = kFileHeader;
  out +=
      "\nFrame Root {\nFrameTransformMatrix {\n"
      "1.00000,0.00000,0.00000,0.00000,0.00000,1.00000,0.00000,0.00000,"
      "0.00000,0.00000,1.00000,0.00000,0.00000,0.00000,0.00000,1.00000;;\n}\n";
  for (std::size_t i = 0; i < model.parts.size(); ++i) {
    // Starts only from parts without a parent, because WriteFrame reaches the others; starting
    // from each part would write children twice.
    if (model.parts[i].parent < 0) {
      WriteFrame(out, model, static_cast<int>(i));
    }
  }
  out += "}\n";
  bool animated = false;
  for (const ModelPart& part : model.parts) {
    animated = animated || !part.keys.empty();
  }
  // A model without keys ends after its frames, with no tick rate or animation set.
  if (!animated) {
    return out;
  }
  out += "\nAnimTicksPerSecond {\n" + std::to_string(kTicksPerSecond) + ";\n}\n";
  out += "\nAnimationSet Motion {\n";
  for (const ModelPart& part : model.parts) {
    if (!part.keys.empty()) {
      WriteAnimation(out, model, part);
    }
  }
  out += "}\n";
  return out;
}

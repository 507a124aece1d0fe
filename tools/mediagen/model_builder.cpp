// Building models: parts, the shared colour palette of model textures, and sampled key frames.
#include "tools/mediagen/model_builder.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace {

// Assembles an XModel part by part, gives the parts sampled key frames, and scales and writes the
// result. Colours come from one shared palette texture: Painted points a surface at a cell that
// PaletteTexture fills, so both must use the same grid. Parts are added first, because Sample and
// Finish work on the parts present when they are called.
constexpr int kPaletteSize = 256;
constexpr int kPaletteColumns = 8;
constexpr int kCellSize = kPaletteSize / kPaletteColumns;

// Indexed by Paint, so the order must follow the enum.
constexpr Colour kPaletteColours[static_cast<int>(Paint::kCount)] = {
    {245, 245, 245, 255}, {25, 25, 30, 255},    {255, 140, 40, 255},  {255, 238, 215, 255}, {90, 55, 35, 255},
    {170, 225, 255, 255}, {225, 40, 40, 255},   {130, 20, 25, 255},   {70, 200, 80, 255},   {30, 110, 45, 255},
    {250, 220, 40, 255},  {170, 140, 20, 255},  {200, 60, 220, 255},  {90, 30, 120, 255},   {150, 150, 160, 255},
    {70, 72, 80, 255},    {90, 130, 190, 255},  {30, 40, 90, 255},    {205, 205, 215, 255}, {140, 80, 50, 255},
    {240, 190, 60, 255},  {255, 255, 190, 255}, {255, 150, 190, 255}, {40, 170, 170, 255},
};

}  // namespace

Surface Painted(Paint paint) {
  // Aims at the middle of the cell, away from neighbouring colours. Index 8 is column 0, row 1,
  // giving (0.0625, 0.1875).
  const int index = static_cast<int>(paint);
  const float cell = 1.0f / kPaletteColumns;
  return {.swatch = {cell * (static_cast<float>(index % kPaletteColumns) + 0.5f),
                     cell * (static_cast<float>(index / kPaletteColumns) + 0.5f)}};
}

Canvas PaletteTexture() {
  // The 24 colours fill three rows of eight; the cells below y 96 keep this grey.
  Canvas c(kPaletteSize, kPaletteSize, {128, 128, 128, 255});
  for (int i = 0; i < static_cast<int>(Paint::kCount); ++i) {
    const int x = (i % kPaletteColumns) * kCellSize, y = (i / kPaletteColumns) * kCellSize;
    c.FillRect(x, y, kCellSize, kCellSize, kPaletteColours[i]);
  }
  return c;
}

int ModelBuilder::Part(std::string name, int parent, Vec3 pivot) {
  // Parents always come before their children in the list; a negative parent marks a root.
  if (parent >= PartCount()) {
    throw std::runtime_error("part " + name + " before its parent");
  }
  ModelPart part;
  part.name = std::move(name);
  part.parent = parent;
  part.pivot = pivot;
  model_.parts.push_back(std::move(part));
  return PartCount() - 1;
}

void ModelBuilder::Sample(int lastFrame, int step, std::vector<int> frames, const PoseFunction& pose,
                          std::vector<int> parts) {
  // The set sorts the frames and drops duplicates: lastFrame 25, step 10 and frames {12, 20} give
  // 0, 10, 12, 20, 25. The step must be positive for the loop to end.
  std::set<int> at(frames.begin(), frames.end());
  for (int f = 0; f <= lastFrame; f += step) {
    at.insert(f);
  }
  at.insert(lastFrame);
  if (parts.empty()) {
    for (int p = 0; p < PartCount(); ++p) {
      parts.push_back(p);
    }
  }
  for (int p : parts) {
    auto& keys = model_.parts[static_cast<std::size_t>(p)].keys;
    // Sampling a part again replaces its earlier keys.
    keys.clear();
    for (int f : at) {
      if (f < 0 || f > lastFrame) {
        throw std::runtime_error("sampled frame outside the animation");
      }
      PoseKey key = pose(p, f);
      key.frame = f;
      keys.push_back(key);
    }
  }
}

XModel ModelBuilder::Finish(std::string_view textureName, int lastFrame, float scale, float lowered) {
  // Works on a copy, so the builder keeps its unscaled model.
  XModel model = model_;
  for (ModelPart& part : model.parts) {
    part.pivot = part.pivot * scale;
    // Only roots are lowered, after scaling: y 5 with scale 2 and lowered 3 becomes 7.
    if (part.parent < 0) {
      part.pivot.y -= lowered;
    }
    for (Vec3& p : part.mesh.positions) {
      p = p * scale;
    }
    for (PoseKey& key : part.keys) {
      key.offset = key.offset * scale;
    }
  }
  model.textureFileBytes = std::string(textureName);
  model.lastFrame = lastFrame;
  return model;
}

void WriteModel(MediaFolder& media, std::string_view modelPath, XModel model) {
  const std::string encoded = ToCp932(model.textureFileBytes);
  // The check runs on the encoded bytes because the second byte of a CP932 character can equal a
  // backslash, as in 表 (0x95 0x5C).
  for (char c : encoded) {
    if (c == '\\' || c == '/' || c == '"') {
      throw std::runtime_error("texture name would read as a path or end the string: " + model.textureFileBytes);
    }
  }
  model.textureFileBytes = encoded;
  media.Write(modelPath, WriteXText(model));
}

float Ease(int frame, int from, int to) {
  // With from equal to to, one of these two checks always returns, so the division below never
  // sees zero. Halfway, t is 0.5 and the result is 0.5.
  if (frame <= from) {
    return 0.0f;
  }
  if (frame >= to) {
    return 1.0f;
  }
  const float t = static_cast<float>(frame - from) / static_cast<float>(to - from);
  return t * t * (3.0f - 2.0f * t);
}

// Building models: parts, the shared colour palette of model textures, and sampled key frames.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mediagen/canvas.h"
#include "tools/mediagen/geometry.h"
#include "tools/mediagen/media_folder.h"
#include "tools/mediagen/x_model.h"

// Swatches of the palette texture every model but the melon-pans and the shot is painted with.
enum class Paint {
  kWhite,
  kBlack,
  kOrange,
  kCream,
  kBrown,
  kSky,
  kRed,
  kDarkRed,
  kGreen,
  kDarkGreen,
  kYellow,
  kDarkYellow,
  kPurple,
  kDarkPurple,
  kGrey,
  kDarkGrey,
  kSteel,
  kNavy,
  kLightGrey,
  kRust,
  kGold,
  kGlow,
  kPink,
  kTeal,
  kCount
};

Surface Painted(Paint paint);  // the swatch's point of the palette texture
Canvas PaletteTexture();       // 256 x 256, one 32 x 32 cell per swatch

// A pose function gives a part's key at a frame; the sampler keys every part at the frames
// listed plus every `step` frames between 0 and lastFrame.
using PoseFunction = std::function<PoseKey(int part, int frame)>;

class ModelBuilder {
 public:
  int Part(std::string name, int parent, Vec3 pivot);
  TriangleMesh& Mesh(int part) { return model_.parts[static_cast<std::size_t>(part)].mesh; }
  Vec3 Pivot(int part) const { return model_.parts[static_cast<std::size_t>(part)].pivot; }
  int PartCount() const { return static_cast<int>(model_.parts.size()); }

  // Keys the listed parts (all when empty) by the pose function.
  void Sample(int lastFrame, int step, std::vector<int> frames, const PoseFunction& pose, std::vector<int> parts = {});

  // The model, every length multiplied by `scale` (shapes are drawn at a convenient size first),
  // then moved `lowered` units down its y axis (after scaling).
  XModel Finish(std::string_view textureName, int lastFrame, float scale = 1.0f, float lowered = 0.0f);

 private:
  XModel model_;
};

// Writes the model as "<folder>\<file>" and its texture name inside it as code page 932 text.
// Texture names must not carry bytes that a reader could take for a path separator or a quote.
void WriteModel(MediaFolder& media, std::string_view modelPath, XModel model);

// The game turns a model (90, 180, 0) into the scene, so its +y points at the camera. Banners stand
// 10 units nearer the camera than the field's plane: every model on the field keeps its y below
// this in every frame (lowered by Finish where needed, with a unit or so to spare).
inline constexpr float kBannerClearance = 10.0f;

// Smooth 0 .. 1 over [from, to] (0 before, 1 after).
float Ease(int frame, int from, int to);

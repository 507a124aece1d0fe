// Models of the player's shot (a crescent of sword wind) and the boss's missile.
#include <cmath>
#include <numbers>
#include <string_view>

#include "game/state/media_files.h"
#include "tools/mediagen/image_writers.h"
#include "tools/mediagen/model_builder.h"
#include "tools/mediagen/models.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr int kGlowSize = 64;

// The shot's texture: a glow whose alpha falls toward the rim (the shot is drawn blended).
Canvas GlowTexture() {
  Canvas c(kGlowSize, kGlowSize, {120, 220, 255, 0});
  c.RadialGlow(kGlowSize / 2.0f, kGlowSize / 2.0f, kGlowSize / 2.0f, {255, 255, 255, 255}, {120, 220, 255, 90});
  return c;
}

// A crescent lying on the field, its bulge forward (-z). 0..15 it swells out of the sword;
// 10..29 it pulses (a loop: frame 29 matches frame 10).
void WriteShot(MediaFolder& media) {
  constexpr int kLast = 29;
  constexpr int kArcPieces = 9;
  constexpr float kArcRadius = 8.0f;
  constexpr float kArcDegrees = 130.0f;
  ModelBuilder b;
  const int blade = b.Part("Blade", -1, {0.0f, 3.0f, 0.0f});
  Surface glow{.projected = true, .projectionScale = 0.5f / (kArcRadius + 2.0f)};
  for (int i = 0; i < kArcPieces; ++i) {
    const float t = static_cast<float>(i) / (kArcPieces - 1);
    const float a = (-kArcDegrees / 2.0f + kArcDegrees * t) * kDegreesToRadians;
    const float thickness = 0.6f + 1.4f * std::sin(std::numbers::pi_v<float> * t);
    const Vec3 at{kArcRadius * std::sin(a), 0.0f, -kArcRadius * std::cos(a) + kArcRadius * 0.6f};
    AddBox(b.Mesh(blade), at, {2.6f, 0.6f, thickness}, {0.0f, -a / kDegreesToRadians, 0.0f}, glow);
  }
  AddEllipsoid(b.Mesh(blade), {0.0f, 0.0f, -kArcRadius * 0.3f}, {3.0f, 0.5f, 1.2f}, {}, 10, glow);
  b.Sample(kLast, 5, {0, 10, 15, 20, 29}, [&](int, int f) {
    PoseKey k;
    float s = 0.3f + 0.7f * Ease(f, 0, 15);
    if (f >= 10) {
      s = 1.0f + 0.15f * std::sin(kTwoPi * static_cast<float>(f - 10) / 19.0f);
    }
    k.scale = {s, 1.0f, s};
    return k;
  });
  media.Write("剣風x\\剣風テクスチャ.png", EncodePng(GlowTexture()));
  WriteModel(media, kFileShotModel, b.Finish("剣風テクスチャ.png", kLast));
}

// The missile points forward (-z); its fins roll and its exhaust flickers over the loop 1..29.
void WriteMissile(MediaFolder& media) {
  constexpr int kLast = 29;
  ModelBuilder b;
  const int body = b.Part("Body", -1, {0.0f, 3.0f, 0.0f});
  AddCylinderAlong(b.Mesh(body), {0.0f, 0.0f, 3.5f}, {0.0f, 0.0f, -3.5f}, 1.2f, 1.2f, 10, Painted(Paint::kLightGrey));
  AddCylinderAlong(b.Mesh(body), {0.0f, 0.0f, -3.5f}, {0.0f, 0.0f, -6.5f}, 1.2f, 0.0f, 10, Painted(Paint::kRed));
  const int fins = b.Part("Fins", body, {0.0f, 0.0f, 3.0f});
  for (int i = 0; i < 4; ++i) {
    const float a = 45.0f + 90.0f * static_cast<float>(i);
    const float r = a * kDegreesToRadians;
    AddBox(b.Mesh(fins), {1.8f * std::cos(r), 1.8f * std::sin(r), 0.0f}, {2.4f, 0.3f, 2.2f}, {0.0f, 0.0f, a},
           Painted(Paint::kRed));
  }
  const int flame = b.Part("Flame", body, {0.0f, 0.0f, 4.3f});
  AddEllipsoid(b.Mesh(flame), {0.0f, 0.0f, 0.8f}, {0.9f, 0.9f, 1.6f}, {}, 8, Painted(Paint::kGlow));
  b.Sample(kLast, 4, {0, 1, 29},
           [&](int part, int f) {
             PoseKey k;
             const float t = f >= 1 ? static_cast<float>(f - 1) / 28.0f : 0.0f;
             if (part == fins) {
               k.angles.z = 360.0f * t;
             } else if (part == flame) {
               const float s = 1.0f + 0.3f * std::sin(3.0f * kTwoPi * t);
               k.scale = {s, s, s};
             }
             return k;
           },
           {fins, flame});
  // The game also loads the texture as an image; the model names it from beside itself.
  const std::string_view texture = kFileMissileImage;
  media.Write(texture, EncodeTga(PaletteTexture()));
  WriteModel(media, kFileMissileModel, b.Finish(texture.substr(texture.rfind('\\') + 1), kLast));
}

}  // namespace

void WriteWeaponModels(MediaFolder& media) {
  WriteShot(media);
  WriteMissile(media);
}

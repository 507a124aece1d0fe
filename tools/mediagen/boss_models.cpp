// Models of the boss, its core, the melon-pan boss and the melon-pan item.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/state/media_files.h"
#include "tools/mediagen/image_writers.h"
#include "tools/mediagen/model_builder.h"
#include "tools/mediagen/models.h"
#include "tools/mediagen/pictures.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr int kSegmentCount = 8;
constexpr int kArmCount = 4;

// Frame ranges of the boss model (key-frame ticks).
constexpr int kIdleFirst = 1, kIdleLast = 90;
constexpr int kAttackFirst = 101;         // eight pieces of 20 frames: 101..260
constexpr int kChangedAttackFirst = 501;  // 501..660
constexpr int kPieceFrames = 20;
constexpr int kPieces = 8;
constexpr int kChangeFirst = 270, kChangeLast = 390;
constexpr int kChangedIdleFirst = 400, kChangedIdleLast = 490;
constexpr int kDeathFirst = 670, kDeathLast = 790;
constexpr int kChangeBackFirst = 795, kChangeBackLast = 860;
constexpr int kBossLast = kChangeBackLast;
// How far the boss (with its core) and the melon-pan boss are lowered to stay within
// kBannerClearance toward the camera.
constexpr float kBossLowered = 11.5f;
constexpr float kMelonPanBossLowered = 3.5f;

// How far the boss has changed form at a frame: 0 normal, 1 changed.
float Form(int f) {
  if (f < kChangeFirst) {
    return 0.0f;
  }
  if (f <= kChangeLast) {
    return Ease(f, kChangeFirst, kChangeLast);
  }
  if (f < kChangeBackFirst) {
    return 1.0f;
  }
  return 1.0f - Ease(f, kChangeBackFirst, kChangeBackLast);
}

// The recoil (0 .. 1) of arm `arm` during the attack pieces: piece k fires arm k mod 4.
float Recoil(int f, int arm) {
  for (int first : {kAttackFirst, kChangedAttackFirst}) {
    if (f < first || f >= first + kPieces * kPieceFrames) {
      continue;
    }
    const int piece = (f - first) / kPieceFrames;
    if (piece % kArmCount != arm) {
      return 0.0f;
    }
    const float t = static_cast<float>((f - first) % kPieceFrames) / (kPieceFrames - 1);
    return t < 0.3f ? t / 0.3f : std::max(0.0f, 1.0f - (t - 0.3f) / 0.7f);
  }
  return 0.0f;
}

float Bob(int f) {
  if (f >= kIdleFirst && f <= kIdleLast) {
    return 1.5f * std::sin(kTwoPi * static_cast<float>(f - kIdleFirst) / (kIdleLast - kIdleFirst));
  }
  if (f >= kChangedIdleFirst && f <= kChangedIdleLast) {
    return 1.5f * std::sin(kTwoPi * static_cast<float>(f - kChangedIdleFirst) / (kChangedIdleLast - kChangedIdleFirst));
  }
  return 0.0f;
}

Vec3 Around(float degrees, float radius, float y) {
  const float r = degrees * kDegreesToRadians;
  return {radius * std::cos(r), y, radius * std::sin(r)};
}

// The boss: a ring of armour around an open centre (where its core shows), four cannon arms.
// Changing form pushes the armour and arms outward and raises spikes.
void WriteBoss(MediaFolder& media) {
  ModelBuilder b;
  const int hub = b.Part("Hub", -1, {});
  for (int i = 0; i < 16; ++i) {
    const float a = 22.5f * static_cast<float>(i);
    AddBox(b.Mesh(hub), Around(a, 19.0f, 1.5f), {8.0f, 3.0f, 4.0f}, {0.0f, -a + 90.0f, 0.0f},
           Painted(Paint::kDarkGrey));
  }
  std::vector<int> segments, spikes, arms;
  for (int i = 0; i < kSegmentCount; ++i) {
    const float a = 45.0f * static_cast<float>(i);
    const int s = b.Part("Armour" + std::to_string(i), hub, Around(a, 26.0f, 0.0f));
    AddBox(b.Mesh(s), {0.0f, 5.0f, 0.0f}, {7.0f, 10.0f, 14.0f}, {0.0f, -a, 0.0f}, Painted(Paint::kDarkPurple));
    AddBox(b.Mesh(s), {0.0f, 10.2f, 0.0f}, {5.0f, 0.6f, 11.0f}, {0.0f, -a, 0.0f}, Painted(Paint::kRed));
    segments.push_back(s);
    const int spike = b.Part("Spike" + std::to_string(i), s, {0.0f, 10.5f, 0.0f});
    AddCylinder(b.Mesh(spike), {0.0f, 4.0f, 0.0f}, 2.2f, 0.0f, 8.0f, {}, 8, Painted(Paint::kGold));
    spikes.push_back(spike);
  }
  for (int j = 0; j < kArmCount; ++j) {
    const float a = 22.5f + 90.0f * static_cast<float>(j);
    const int arm = b.Part("Arm" + std::to_string(j), hub, Around(a, 33.0f, 5.0f));
    AddBox(b.Mesh(arm), {}, {6.0f, 6.0f, 6.0f}, {0.0f, -a, 0.0f}, Painted(Paint::kSteel));
    const Vec3 out = Around(a, 1.0f, 0.0f);
    AddCylinderAlong(b.Mesh(arm), out * 2.0f, out * 12.0f, 1.8f, 1.4f, 10, Painted(Paint::kGrey));
    AddCylinderAlong(b.Mesh(arm), out * 12.0f, out * 13.0f, 2.2f, 2.2f, 10, Painted(Paint::kRed));
    arms.push_back(arm);
  }
  std::vector<int> frames = {0,           kIdleFirst,        kIdleLast,        kChangeFirst,
                             kChangeLast, kChangedIdleFirst, kChangedIdleLast, kDeathFirst,
                             kDeathLast,  kChangeBackFirst,  kChangeBackLast};
  for (int first : {kAttackFirst, kChangedAttackFirst}) {
    for (int p = 0; p < kPieces; ++p) {
      const int start = first + p * kPieceFrames;
      frames.insert(frames.end(), {start, start + 5, start + kPieceFrames - 1});
    }
  }
  b.Sample(kBossLast, 5, frames, [&](int part, int f) {
    PoseKey k;
    const float form = Form(f);
    const float death = f >= kDeathFirst && f <= kDeathLast + 4 ? Ease(f, kDeathFirst, kDeathLast) : 0.0f;
    if (part == hub) {
      k.offset.y = Bob(f) - 6.0f * death;
      k.angles.y = 180.0f * death;
      const float s = 1.0f - 0.4f * death;
      k.scale = {s, s, s};
      return k;
    }
    for (int i = 0; i < kSegmentCount; ++i) {
      if (part == segments[i]) {
        const Vec3 out = Around(45.0f * static_cast<float>(i), 1.0f, 0.0f);
        k.offset =
            out * (8.0f * form + 30.0f * death) + Vec3{0.0f, 12.0f * std::sin(std::numbers::pi_v<float> * death), 0.0f};
        k.angles = {200.0f * death, 0.0f, 90.0f * death};
        const float s = 1.0f - 0.8f * death;
        k.scale = {s, s, s};
        return k;
      }
      if (part == spikes[i]) {
        k.scale = {1.0f, 0.15f + 0.85f * form, 1.0f};
        return k;
      }
    }
    for (int j = 0; j < kArmCount; ++j) {
      if (part == arms[j]) {
        const Vec3 out = Around(22.5f + 90.0f * static_cast<float>(j), 1.0f, 0.0f);
        const float recoil = Recoil(f, j);
        k.offset = out * (8.0f * form - 3.0f * recoil + 25.0f * death);
        const float s = 1.0f + 0.25f * recoil - 0.7f * death;
        k.scale = {s, s, s};
        k.angles.x = 160.0f * death;
        return k;
      }
    }
    return k;
  });
  media.Write("ボスTypeC\\ボステクスチャ.tga", EncodeTga(PaletteTexture()));
  WriteModel(media, kFileBossModel, b.Finish("ボステクスチャ.tga", kBossLast, 1.0f, kBossLowered));
}

// The boss core: a gem about the model origin, which the game spins and tints red.
void WriteBossCore(MediaFolder& media) {
  ModelBuilder b;
  const int gem = b.Part("Gem", -1, {});
  AddEllipsoid(b.Mesh(gem), {}, {7.0f, 9.0f, 7.0f}, {}, 4, Painted(Paint::kWhite));
  AddEllipsoid(b.Mesh(gem), {}, {4.5f, 4.5f, 4.5f}, {0.0f, 45.0f, 0.0f}, 4, Painted(Paint::kLightGrey));
  media.Write("コア\\コアテクスチャ.png", EncodePng(PaletteTexture()));
  WriteModel(media, kFileBossCoreModel, b.Finish("コアテクスチャ.png", 0, 1.0f, kBossLowered));
}

// The melon-pan texture: the crossed grooves of the crust, with a plain crust band at the bottom
// (v above 7/8) for the undersides.
constexpr int kMelonTextureSize = 256;
constexpr float kMelonCrustV = 0.95f;
constexpr float kMelonSpan = 0.38f;  // the projected top reaches 0.5 +- this in u and v

Canvas MelonTexture() {
  Canvas c(kMelonTextureSize, kMelonTextureSize, {246, 206, 104, 255});
  const Colour groove{190, 130, 50, 255};
  for (int i = -kMelonTextureSize; i < 2 * kMelonTextureSize; i += 32) {
    const float from = static_cast<float>(i);
    c.Line(from, 0.0f, from + kMelonTextureSize, kMelonTextureSize, 4.0f, groove);
    c.Line(from + kMelonTextureSize, 0.0f, from, kMelonTextureSize, 4.0f, groove);
  }
  c.FillRect(0, kMelonTextureSize * 7 / 8, kMelonTextureSize, kMelonTextureSize / 8, {200, 140, 60, 255});
  return c;
}

void AddMelonPan(TriangleMesh& mesh, Vec3 centre, float radius, float height) {
  const Surface top{.projected = true, .projectionScale = kMelonSpan / radius};
  const Surface crust{.swatch = {0.5f, kMelonCrustV}};
  AddCylinder(mesh, centre + Vec3{0.0f, height * 0.15f, 0.0f}, radius * 0.92f, radius, height * 0.3f, {}, 20, crust);
  AddDome(mesh, centre + Vec3{0.0f, height * 0.3f, 0.0f}, {radius, height * 0.7f, radius}, {}, 20, top);
}

// The melon-pan boss: a giant angry melon-pan. Alive it stands at frame 0; its death plays the
// whole animation: still 0..29, slumping 30..39, tipping over as it sinks 40..60.
void WriteMelonPanBoss(MediaFolder& media, const std::string& texture) {
  constexpr int kLast = 60;
  ModelBuilder b;
  const int bun = b.Part("Bun", -1, {});
  AddMelonPan(b.Mesh(bun), {}, 18.0f, 12.0f);
  const Surface crust{.swatch = {0.5f, kMelonCrustV}};
  for (float side : {-1.0f, 1.0f}) {  // angry eyebrows and eyes on the front
    AddBox(b.Mesh(bun), {side * 5.0f, 9.5f, -13.5f}, {5.0f, 1.2f, 1.2f}, {0.0f, 0.0f, side * 20.0f}, crust);
    AddEllipsoid(b.Mesh(bun), {side * 5.0f, 7.0f, -14.2f}, {1.5f, 1.8f, 1.0f}, {}, 8, crust);
  }
  b.Sample(kLast, 5, {0, 29, 30, 39, 40, 60}, [&](int, int f) {
    PoseKey k;
    const float slump = Ease(f, 30, 39);
    const float tip = Ease(f, 40, kLast);
    k.scale = {1.0f + 0.08f * slump, 1.0f - 0.2f * slump, 1.0f + 0.08f * slump};
    k.angles = {18.0f * tip, 0.0f, 10.0f * tip};
    k.offset.y = -3.0f * tip;
    return k;
  });
  WriteModel(media, kFileMelonPanBossModel, b.Finish(texture, kLast, 1.0f, kMelonPanBossLowered));
}

void WriteMelonPanItem(MediaFolder& media, const std::string& texture) {
  ModelBuilder b;
  const int bun = b.Part("Bun", -1, {});
  AddMelonPan(b.Mesh(bun), {}, 3.5f, 2.8f);
  WriteModel(media, kFileMelonPanItemModel, b.Finish(texture, 0));
}

}  // namespace

void WriteBossModels(MediaFolder& media) {
  WriteBoss(media);
  WriteBossCore(media);
  const std::string melonTexture = "メロンパンテクスチャ.png";
  media.Write("メロンパン\\" + melonTexture, EncodePng(MelonTexture()));
  WriteMelonPanBoss(media, melonTexture);
  WriteMelonPanItem(media, melonTexture);
}

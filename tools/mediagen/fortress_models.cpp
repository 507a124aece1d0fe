// Models of the fortress: the core, its six pods, their wrecks and the fortress marker.
// Pods and wrecks are drawn at their core's position, so each model carries its pod's offset.
#include <cmath>
#include <numbers>
#include <string>

#include "game/state/media_files.h"
#include "tools/mediagen/image_writers.h"
#include "tools/mediagen/model_builder.h"
#include "tools/mediagen/models.h"

namespace {

constexpr int kRound = 16;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr const char* kTexture = "要塞テクスチャ.png";
// How far the core and the pods are lowered to stay within kBannerClearance toward the camera.
constexpr float kCoreLowered = 3.5f;
constexpr float kPodLowered = 4.5f;

// Field offsets (x, z) of pods 1..6 from their core. The model is turned (90, 180, 0) into the
// scene, whose y runs against field z: a field offset (dx, dz) is model (-dx, 0, dz).
constexpr float kPodFieldOffsets[kPodCount][2] = {{52, 0}, {37, 37}, {-37, 37}, {-52, 0}, {-37, -37}, {37, -37}};
constexpr Paint kPodLights[kPodCount] = {Paint::kOrange, Paint::kTeal, Paint::kPurple,
                                         Paint::kYellow, Paint::kPink, Paint::kGreen};

Vec3 PodCentre(int pod) {
  return {-kPodFieldOffsets[pod][0], 0.0f, kPodFieldOffsets[pod][1]};
}

// The core: a base with four petals around a gun. 0..59 the petals open and the gun rises,
// 60..90 the gun turns (loop), 90..149 it sinks and the petals close; frame 1 stands closed.
void WriteCore(MediaFolder& media) {
  constexpr int kLast = 149;
  constexpr float kPetalRadius = 6.5f;
  constexpr float kClosedTilt = 38.0f;  // tops lean in over the gun
  constexpr float kOpenTilt = -45.0f;   // laid outward
  ModelBuilder b;
  const int base = b.Part("Base", -1, {0.0f, 0.0f, 0.0f});
  AddCylinder(b.Mesh(base), {0.0f, 2.0f, 0.0f}, 12.0f, 11.0f, 4.0f, {}, 24, Painted(Paint::kGrey));
  AddCylinder(b.Mesh(base), {0.0f, 4.4f, 0.0f}, 9.0f, 8.5f, 0.8f, {}, 24, Painted(Paint::kDarkGrey));
  const int gun = b.Part("Gun", base, {0.0f, 4.0f, 0.0f});
  AddCylinder(b.Mesh(gun), {0.0f, 2.5f, 0.0f}, 3.0f, 2.4f, 5.0f, {}, 12, Painted(Paint::kRed));
  AddEllipsoid(b.Mesh(gun), {0.0f, 5.6f, 0.0f}, {2.2f, 2.2f, 2.2f}, {}, 12, Painted(Paint::kGlow));
  for (int i = 0; i < 4; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / 4.0f;
    AddCylinderAlong(b.Mesh(gun), {0.0f, 4.0f, 0.0f}, {3.8f * std::cos(a), 4.0f, 3.8f * std::sin(a)}, 0.6f, 0.5f, 6,
                     Painted(Paint::kDarkGrey));
  }
  int petals[4];
  float yaws[4];
  for (int i = 0; i < 4; ++i) {
    yaws[i] = 45.0f + 90.0f * static_cast<float>(i);
    const float r = yaws[i] * kDegreesToRadians;
    // A petal faces -z at yaw 0; turned by its yaw about y it faces outward.
    const Vec3 outward{-std::sin(r), 0.0f, -std::cos(r)};
    petals[i] = b.Part("Petal" + std::to_string(i), base, outward * kPetalRadius + Vec3{0.0f, 4.0f, 0.0f});
    AddBox(b.Mesh(petals[i]), {0.0f, 4.0f, 0.0f}, {8.0f, 8.0f, 1.2f}, {}, Painted(Paint::kSteel));
    AddBox(b.Mesh(petals[i]), {0.0f, 4.0f, -0.7f}, {1.6f, 7.0f, 0.3f}, {}, Painted(Paint::kNavy));
  }
  b.Sample(kLast, 5, {0, 1, 59, 60, 70, 80, 90, 149},
           [&](int part, int f) {
             PoseKey k;
             const float open = f <= 90 ? Ease(f, 1, 59) : 1.0f - Ease(f, 90, 149);
             if (part == gun) {
               k.offset.y = -4.0f * (1.0f - open);
               if (f >= 60 && f <= 90) {
                 k.angles.y = 360.0f * static_cast<float>(f - 60) / 30.0f;
               }
             } else {
               for (int i = 0; i < 4; ++i) {
                 if (part == petals[i]) {
                   k.angles = {kClosedTilt + (kOpenTilt - kClosedTilt) * open, yaws[i], 0.0f};
                 }
               }
             }
             return k;
           },
           {gun, petals[0], petals[1], petals[2], petals[3]});
  WriteModel(media, kFileCoreModel, b.Finish(kTexture, kLast, 1.0f, kCoreLowered));
}

// Pod k: a hangar whose light turns while idle (1..59 loop) and whose hatch lifts at a launch
// (60..119).
void WritePod(MediaFolder& media, int pod) {
  constexpr int kLast = 119;
  const Vec3 centre = PodCentre(pod);
  ModelBuilder b;
  const int hangar = b.Part("Hangar", -1, centre);
  AddBox(b.Mesh(hangar), {0.0f, 1.2f, 0.0f}, {13.0f, 2.4f, 13.0f}, {0.0f, 45.0f, 0.0f}, Painted(Paint::kDarkGrey));
  AddDome(b.Mesh(hangar), {0.0f, 2.4f, 0.0f}, {6.0f, 5.0f, 6.0f}, {}, kRound, Painted(Paint::kSteel));
  const int hatch = b.Part("Hatch", hangar, {0.0f, 7.2f, 0.0f});
  AddCylinder(b.Mesh(hatch), {0.0f, 0.3f, 0.0f}, 2.8f, 2.4f, 0.6f, {}, 12, Painted(Paint::kNavy));
  const int light = b.Part("Light", hangar, {0.0f, 7.8f, 0.0f});
  AddCylinder(b.Mesh(light), {0.0f, 0.6f, 0.0f}, 0.5f, 0.5f, 1.2f, {}, 6, Painted(Paint::kGrey));
  AddBox(b.Mesh(light), {1.2f, 1.4f, 0.0f}, {2.4f, 1.0f, 1.0f}, {}, Painted(kPodLights[pod]));
  AddBox(b.Mesh(light), {-1.2f, 1.4f, 0.0f}, {2.4f, 1.0f, 1.0f}, {}, Painted(kPodLights[pod]));
  b.Sample(kLast, 5, {0, 1, 20, 40, 59, 60, 75, 105, 119}, [&](int part, int f) {
    PoseKey k;
    const float lift = f >= 60 ? Ease(f, 60, 75) * (1.0f - Ease(f, 105, 119)) : 0.0f;
    if (part == hatch) {
      k.offset.y = 4.0f * lift;
      k.angles.x = 50.0f * lift;
    } else if (part == light) {
      k.angles.y = f >= 1 && f <= 59 ? 360.0f * static_cast<float>(f - 1) / 58.0f : 0.0f;
      k.offset.y = 4.0f * lift;
    } else if (part == hangar) {
      const float swell = 1.0f + 0.12f * lift;
      k.scale = {swell, 1.0f, swell};
    }
    return k;
  });
  WriteModel(media, kFilePodModels[pod], b.Finish(kTexture, kLast, 1.0f, kPodLowered));
}

// Rubble around `centre`: a cracked base and tilted plates.
void AddRubble(TriangleMesh& mesh, Vec3 centre, float radius, int seed) {
  AddCylinder(mesh, centre + Vec3{0.0f, 0.8f, 0.0f}, radius, radius * 0.85f, 1.6f, {}, 10, Painted(Paint::kDarkGrey));
  for (int i = 0; i < 6; ++i) {
    const float a = kTwoPi * static_cast<float>(i + seed) / 6.0f + 0.3f * static_cast<float>(seed);
    const Vec3 at = centre + Vec3{radius * 0.55f * std::cos(a), 2.0f, radius * 0.55f * std::sin(a)};
    const float tilt = 25.0f + 10.0f * static_cast<float>((i * 7 + seed) % 4);
    AddBox(mesh, at, {radius * 0.5f, 1.0f, radius * 0.35f}, {tilt, 60.0f * static_cast<float>(i), tilt * 0.5f},
           Painted(i % 2 ? Paint::kRust : Paint::kBlack));
  }
}

void WriteWrecks(MediaFolder& media) {
  ModelBuilder core;
  const int coreRubble = core.Part("Rubble", -1, {});
  AddRubble(core.Mesh(coreRubble), {}, 11.0f, 0);
  AddCylinder(core.Mesh(coreRubble), {0.0f, 2.5f, 0.0f}, 2.6f, 1.6f, 3.0f, {20.0f, 0.0f, 10.0f}, 8,
              Painted(Paint::kDarkRed));
  WriteModel(media, kFileCoreWreckModel, core.Finish(kTexture, 0));
  for (int pod = 0; pod < kPodCount; ++pod) {
    ModelBuilder b;
    const int rubble = b.Part("Rubble", -1, {});
    AddRubble(b.Mesh(rubble), PodCentre(pod), 6.5f, pod + 1);
    WriteModel(media, kFilePodWreckModels[pod], b.Finish(kTexture, 0));
  }
}

// The marker: two crossed rings about the model origin, which the game spins about all three
// axes and tints blue.
void WriteMarker(MediaFolder& media) {
  constexpr int kSegments = 20;
  constexpr float kRadius = 17.0f;
  ModelBuilder b;
  const int rings = b.Part("Rings", -1, {});
  for (int ring = 0; ring < 2; ++ring) {
    for (int i = 0; i < kSegments; ++i) {
      const float a0 = kTwoPi * static_cast<float>(i) / kSegments;
      const float a1 = kTwoPi * static_cast<float>(i + 1) / kSegments;
      const Vec3 p0 = ring == 0 ? Vec3{kRadius * std::cos(a0), 0.0f, kRadius * std::sin(a0)}
                                : Vec3{kRadius * std::cos(a0), kRadius * std::sin(a0), 0.0f};
      const Vec3 p1 = ring == 0 ? Vec3{kRadius * std::cos(a1), 0.0f, kRadius * std::sin(a1)}
                                : Vec3{kRadius * std::cos(a1), kRadius * std::sin(a1), 0.0f};
      AddCylinderAlong(b.Mesh(rings), p0, p1, 0.9f, 0.9f, 6, Painted(Paint::kLightGrey));
    }
  }
  AddEllipsoid(b.Mesh(rings), {kRadius, 0.0f, 0.0f}, {1.8f, 1.8f, 1.8f}, {}, 8, Painted(Paint::kWhite));
  AddEllipsoid(b.Mesh(rings), {-kRadius, 0.0f, 0.0f}, {1.8f, 1.8f, 1.8f}, {}, 8, Painted(Paint::kWhite));
  media.Write("要塞コア大\\コア大テクスチャ.png", EncodePng(PaletteTexture()));
  WriteModel(media, kFileMarkerModel, b.Finish("コア大テクスチャ.png", 0));
}

}  // namespace

void WriteFortressModels(MediaFolder& media) {
  media.Write(std::string("要塞テクスチャ統合\\") + kTexture, EncodePng(PaletteTexture()));
  WriteCore(media);
  for (int pod = 0; pod < kPodCount; ++pod) {
    WritePod(media, pod);
  }
  WriteWrecks(media);
  WriteMarker(media);
}

// Models of the player, the grunts, the scout and the leader. Characters face -z and stand on
// y = 0 before they are lowered.
#include <cmath>
#include <numbers>

#include "game/state/media_files.h"
#include "tools/mediagen/image_writers.h"
#include "tools/mediagen/model_builder.h"
#include "tools/mediagen/models.h"

namespace {

// Builds the animated models of the player, three grunts, the scout and the leader out of simple
// solids. Each writer adds parts to its own ModelBuilder, a child naming its parent and its place
// relative to it, and fills their meshes. It then passes Sample a function giving the pose of a
// part at a frame, writes the palette texture, and hands the finished model to WriteModel. Poses
// are offsets, angles in degrees and scales relative to the rest pose, so a part left at the
// default PoseKey just follows its parent.
constexpr int kRound = 16;  // segments of round parts
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Sizes against the hit radii (7 for all of them) and the camera's 170-unit wide view.
constexpr float kPlayerScale = 1.5f;
constexpr float kEnemyScale = 1.3f;
// How far each model is lowered (field units) to stay within kBannerClearance toward the camera.
constexpr float kPlayerLowered = 13.5f;
constexpr float kGruntALowered = 3.0f;
constexpr float kGruntBLowered = 5.5f;
constexpr float kScoutLowered = 13.5f;
constexpr float kLeaderLowered = 9.5f;

// Zero at both ends and halfway, so a loop starts and ends in the rest pose: over 1 .. 15, frame 8
// gives sin(pi) = 0. The range must not be empty, as its length is the divisor.
float Wave(int frame, int from, int to) {  // one sine period over [from, to]
  return std::sin(kTwoPi * static_cast<float>(frame - from) / static_cast<float>(to - from));
}

bool In(int frame, int from, int to) {
  return frame >= from && frame <= to;
}

// The hero: frames 0 stand, 1..14 run loop, 16..29 attack, 35..65 death.
void WritePlayer(MediaFolder& media) {
  constexpr int kLast = 65;
  ModelBuilder b;
  const int body = b.Part("Body", -1, {0.0f, 0.0f, 0.0f});
  AddEllipsoid(b.Mesh(body), {0.0f, 4.6f, 0.0f}, {3.0f, 3.2f, 2.6f}, {}, kRound, Painted(Paint::kOrange));
  AddEllipsoid(b.Mesh(body), {0.0f, 4.4f, -1.6f}, {2.0f, 2.2f, 1.3f}, {}, kRound, Painted(Paint::kCream));
  const int head = b.Part("Head", body, {0.0f, 7.6f, 0.0f});
  AddEllipsoid(b.Mesh(head), {0.0f, 2.0f, 0.0f}, {3.4f, 3.0f, 3.0f}, {}, kRound, Painted(Paint::kOrange));
  AddEllipsoid(b.Mesh(head), {0.0f, 1.6f, -1.5f}, {2.6f, 2.1f, 1.8f}, {}, kRound, Painted(Paint::kCream));
  // Mirrors eyes and ears across x = 0. The ear's tilt about z changes sign with the side, or both
  // would lean the same way.
  for (float side : {-1.0f, 1.0f}) {
    AddEllipsoid(b.Mesh(head), {side * 1.0f, 2.1f, -3.15f}, {0.38f, 0.62f, 0.3f}, {}, 8, Painted(Paint::kBlack));
    AddEllipsoid(b.Mesh(head), {side * 2.1f, 4.7f, 0.0f}, {0.9f, 1.9f, 0.7f}, {0.0f, 0.0f, side * -15.0f}, 10,
                 Painted(Paint::kOrange));
  }
  // The part's origin is the hip and the mesh hangs below it, so a turn about x swings the whole
  // leg. The arms below are built the same way from the shoulder.
  const int legL = b.Part("LegL", body, {-1.3f, 2.2f, 0.0f});
  const int legR = b.Part("LegR", body, {1.3f, 2.2f, 0.0f});
  for (int leg : {legL, legR}) {
    AddBox(b.Mesh(leg), {0.0f, -1.1f, 0.0f}, {1.4f, 2.2f, 1.5f}, {}, Painted(Paint::kBrown));
    AddBox(b.Mesh(leg), {0.0f, -2.0f, -0.5f}, {1.7f, 0.8f, 2.6f}, {}, Painted(Paint::kBrown));
  }
  const int armL = b.Part("ArmL", body, {-3.0f, 6.0f, 0.0f});
  const int armR = b.Part("ArmR", body, {3.0f, 6.0f, 0.0f});
  for (int arm : {armL, armR}) {
    AddBox(b.Mesh(arm), {0.0f, -1.4f, 0.0f}, {1.1f, 2.8f, 1.1f}, {}, Painted(Paint::kOrange));
    AddEllipsoid(b.Mesh(arm), {0.0f, -3.0f, 0.0f}, {0.8f, 0.8f, 0.8f}, {}, 8, Painted(Paint::kCream));
  }
  // Hung on the right arm at the centre of its hand, so the arm's swing carries it and the sampler
  // needs no pose for it.
  const int sword = b.Part("Sword", armR, {0.0f, -3.0f, 0.0f});
  AddBox(b.Mesh(sword), {0.0f, 0.0f, -0.4f}, {0.7f, 0.7f, 1.8f}, {}, Painted(Paint::kBrown));
  AddBox(b.Mesh(sword), {0.0f, 0.0f, -1.5f}, {2.2f, 0.5f, 0.5f}, {}, Painted(Paint::kGold));
  // Grip, guard and blade overlap along -z, leaving no gap: the guard spans -1.75 .. -1.25 and the
  // blade -7.5 .. -1.7.
  AddBox(b.Mesh(sword), {0.0f, 0.0f, -4.6f}, {0.5f, 1.0f, 5.8f}, {}, Painted(Paint::kSky));

  // The extra frames include the ends of the run, attack and death phases, where the motion
  // changes abruptly. The closing list names the parts that move; a part given a pose in the
  // function belongs there too, while head and sword only follow their parents.
  b.Sample(kLast, 5, {0, 1, 4, 7, 11, 14, 15, 16, 19, 23, 26, 29, 30, 35, 38, 40, 42, 45, 47, 50, 55, 60, 65},
           [&](int part, int f) {
             PoseKey k;
             const float run = In(f, 1, 14) ? Wave(f, 1, 14) : 0.0f;
             const float death = Ease(f, 35, 55);
             if (part == body) {
               // The absolute value lifts the body twice per loop, once for each step, while the
               // legs need the full wave to swing both ways.
               k.offset.y = In(f, 1, 14) ? 0.5f * std::fabs(run) : 0.0f;
               if (In(f, 16, 29)) {
                 k.angles.y = f < 20 ? -25.0f * Ease(f, 16, 19) : 25.0f * (1.0f - Ease(f, 23, 29)) * Ease(f, 19, 23);
               }
               if (f >= 35) {  // hop, spin, fall on its back, shrink away
                 k.offset.y = 1.0f * std::sin(std::numbers::pi_v<float> * death);
                 // The full turn is complete at frame 50, before the fall begins, so the body
                 // faces its first direction again and tips onto its back.
                 k.angles.y = 360.0f * Ease(f, 35, 50);
                 k.angles.x = -90.0f * Ease(f, 50, 55);
                 // Shrinks to 0.3 of full size between frames 55 and 65, after the fall has ended.
                 const float shrink = 1.0f - 0.7f * Ease(f, 55, 65);
                 k.scale = {shrink, shrink, shrink};
               }
             } else if (part == legL || part == legR) {
               // The legs swing in opposition, and each arm below swings against the leg on its
               // own side.
               k.angles.x = (part == legL ? 35.0f : -35.0f) * run;
             } else if (part == armL || part == armR) {
               k.angles.x = (part == armL ? -25.0f : 25.0f) * run;
               if (part == armR && In(f, 16, 29)) {
                 // Raises the sword arm to -70 by frame 19, sweeps it to -70 + 170 = 100 by 23,
                 // and returns it to 100 - 100 = 0 by 29. The two later terms add up, so all three
                 // numbers must change together to keep the end at rest.
                 k.angles.x =
                     f < 19 ? -70.0f * Ease(f, 16, 19) : -70.0f + 170.0f * Ease(f, 19, 23) - 100.0f * Ease(f, 23, 29);
               }
               if (f >= 35) {
                 // The sine is zero at frames 35 and 55, so the arms fly out sideways and are back
                 // before the shrinking starts.
                 k.angles.z = (part == armL ? -130.0f : 130.0f) * std::sin(std::numbers::pi_v<float> * death);
               }
             }
             return k;
           },
           {body, legL, legR, armL, armR});
  // The file name must match the one given to Finish, which takes it without the folder. The same
  // holds for each model below.
  media.Write("ぽきるx\\ぽきるテクスチャ.png", EncodePng(PaletteTexture()));
  WriteModel(media, kFilePlayerModel, b.Finish("ぽきるテクスチャ.png", kLast, kPlayerScale, kPlayerLowered));
}

// Grunt A: a red hovering drone with one eye and flapping fins; a 30-frame loop.
void WriteGruntA(MediaFolder& media) {
  constexpr int kLast = 30;
  ModelBuilder b;
  const int body = b.Part("Body", -1, {0.0f, 0.0f, 0.0f});
  AddEllipsoid(b.Mesh(body), {0.0f, 5.0f, 0.0f}, {4.0f, 3.0f, 4.0f}, {}, kRound, Painted(Paint::kRed));
  AddEllipsoid(b.Mesh(body), {0.0f, 5.4f, -3.5f}, {1.6f, 1.6f, 0.9f}, {}, 12, Painted(Paint::kWhite));
  AddEllipsoid(b.Mesh(body), {0.0f, 5.4f, -4.3f}, {0.7f, 0.7f, 0.3f}, {}, 8, Painted(Paint::kBlack));
  // The half-turn about x points the cone downward; it spans y = 0 .. 2.6, so its tip touches the
  // ground plane.
  AddCylinder(b.Mesh(body), {0.0f, 1.3f, 0.0f}, 1.5f, 0.0f, 2.6f, {180.0f, 0.0f, 0.0f}, 8, Painted(Paint::kDarkRed));
  const int finL = b.Part("FinL", body, {-3.8f, 5.2f, 0.0f});
  const int finR = b.Part("FinR", body, {3.8f, 5.2f, 0.0f});
  // Each fin's mesh starts at its own origin and reaches 4 units outward, so it flaps from the
  // edge at the body and not about its middle.
  AddBox(b.Mesh(finL), {-2.0f, 0.0f, 0.0f}, {4.0f, 0.5f, 2.6f}, {}, Painted(Paint::kDarkRed));
  AddBox(b.Mesh(finR), {2.0f, 0.0f, 0.0f}, {4.0f, 0.5f, 2.6f}, {}, Painted(Paint::kDarkRed));
  b.Sample(kLast, 5, {0, 8, 15, 22, 30}, [&](int part, int f) {
    PoseKey k;
    if (part == body) {
      k.offset.y = 1.0f * std::sin(kTwoPi * static_cast<float>(f) / kLast);
    } else {
      // Two flaps for each bob of the body, with opposite signs to mirror the sides. Both are
      // whole periods over the loop, so frame 30 matches frame 0.
      k.angles.z = (part == finL ? 1.0f : -1.0f) * 28.0f * std::sin(2.0f * kTwoPi * static_cast<float>(f) / kLast);
    }
    return k;
  });
  media.Write("ザコTypeA\\ザコテクスチャ.png", EncodePng(PaletteTexture()));
  WriteModel(media, kFileGruntModel, b.Finish("ザコテクスチャ.png", kLast, kEnemyScale, kGruntALowered));
}

// Grunt B: a green spiked ball spinning over a base that carries its cannon; a 30-frame loop.
void WriteGruntB(MediaFolder& media) {
  constexpr int kLast = 30;
  ModelBuilder b;
  const int base = b.Part("Base", -1, {0.0f, 0.0f, 0.0f});
  AddCylinder(b.Mesh(base), {0.0f, 1.0f, 0.0f}, 3.5f, 2.5f, 2.0f, {}, 12, Painted(Paint::kDarkGreen));
  // The cannon belongs to the base and not the shell, so it keeps pointing to -z while the ball
  // spins.
  AddCylinderAlong(b.Mesh(base), {0.0f, 3.0f, -2.0f}, {0.0f, 3.0f, -8.0f}, 0.9f, 0.7f, 8, Painted(Paint::kDarkGrey));
  const int shell = b.Part("Shell", base, {0.0f, 5.0f, 0.0f});
  AddEllipsoid(b.Mesh(shell), {}, {3.4f, 3.4f, 3.4f}, {}, kRound, Painted(Paint::kGreen));
  // No spike points down, where the base is.
  const Vec3 spikes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {0.7f, 0.7f, 0}, {-0.7f, 0.7f, 0}};
  for (Vec3 d : spikes) {
    // The diagonals are about 0.99 long, so normalising makes all spikes equal. They start at 3.0,
    // inside the ball's radius of 3.4, which hides their flat ends and leaves 2.6 showing.
    const Vec3 dir = Normalised(d);
    AddCylinderAlong(b.Mesh(shell), dir * 3.0f, dir * 6.0f, 1.0f, 0.0f, 8, Painted(Paint::kYellow));
  }
  b.Sample(kLast, 5, {},
           [&](int part, int f) {
             PoseKey k;
             if (part == shell) {
               // Linear, so the spin keeps its speed across the loop's seam, where 360 degrees
               // meets 0.
               k.angles.y = 360.0f * static_cast<float>(f) / kLast;
             }
             return k;
           },
           {shell});
  media.Write("ザコ2\\ザコ2テクスチャ.png", EncodePng(PaletteTexture()));
  WriteModel(media, kFileGruntBModel, b.Finish("ザコ2テクスチャ.png", kLast, kEnemyScale, kGruntBLowered));
}

// Grunt C: a purple tank with a swaying turret and a long barrel; a 40-frame loop.
void WriteGruntC(MediaFolder& media) {
  constexpr int kLast = 40;
  ModelBuilder b;
  const int hull = b.Part("Hull", -1, {0.0f, 0.0f, 0.0f});
  AddBox(b.Mesh(hull), {0.0f, 1.8f, 0.0f}, {8.0f, 2.6f, 10.0f}, {}, Painted(Paint::kPurple));
  // The tracks reach down to y = 0 while the hull's underside is at 0.5. Their inner sides, at
  // 3.6, run into the hull's side at 4.0, so no gap shows.
  AddBox(b.Mesh(hull), {-4.3f, 1.2f, 0.0f}, {1.4f, 2.4f, 10.6f}, {}, Painted(Paint::kDarkGrey));
  AddBox(b.Mesh(hull), {4.3f, 1.2f, 0.0f}, {1.4f, 2.4f, 10.6f}, {}, Painted(Paint::kDarkGrey));
  // Sits on the hull's top, 1.8 + 2.6 / 2 = 3.1; change it along with the hull's height.
  const int turret = b.Part("Turret", hull, {0.0f, 3.1f, 0.0f});
  AddDome(b.Mesh(turret), {}, {3.0f, 2.6f, 3.0f}, {}, kRound, Painted(Paint::kDarkPurple));
  AddCylinderAlong(b.Mesh(turret), {0.0f, 1.2f, -2.0f}, {0.0f, 1.2f, -9.0f}, 0.7f, 0.6f, 8, Painted(Paint::kGrey));
  // The function ignores which part it is asked about, so only the closing list keeps the sway to
  // the turret. The barrel is in the turret's mesh and turns with it.
  b.Sample(kLast, 5, {},
           [&](int, int f) {
             PoseKey k;
             k.angles.y = 20.0f * std::sin(kTwoPi * static_cast<float>(f) / kLast);
             return k;
           },
           {turret});
  media.Write("ザコTypeC\\ザコCテクスチャ.png", EncodePng(PaletteTexture()));
  // Unlike the other models here, this one names no lowering and takes the default of Finish.
  WriteModel(media, kFileGruntCModel, b.Finish("ザコCテクスチャ.png", kLast, kEnemyScale));
}

// The scout: a yellow walker. 0 stand, 1..15 walk, 16..45 unfold wings and antenna, 45 spotting
// stand, 50..70 fold back.
void WriteScout(MediaFolder& media) {
  constexpr int kLast = 70;
  ModelBuilder b;
  const int body = b.Part("Body", -1, {0.0f, 0.0f, 0.0f});
  AddEllipsoid(b.Mesh(body), {0.0f, 6.0f, 0.0f}, {3.0f, 2.6f, 3.6f}, {}, kRound, Painted(Paint::kYellow));
  AddEllipsoid(b.Mesh(body), {0.0f, 7.0f, -3.2f}, {1.8f, 1.6f, 1.6f}, {}, 12, Painted(Paint::kYellow));
  AddCylinderAlong(b.Mesh(body), {0.0f, 6.8f, -4.4f}, {0.0f, 6.6f, -6.6f}, 0.7f, 0.0f, 8, Painted(Paint::kOrange));
  for (float side : {-1.0f, 1.0f}) {
    AddEllipsoid(b.Mesh(body), {side * 0.9f, 7.6f, -4.5f}, {0.35f, 0.45f, 0.25f}, {}, 8, Painted(Paint::kBlack));
  }
  const int legL = b.Part("LegL", body, {-1.4f, 4.0f, 0.0f});
  const int legR = b.Part("LegR", body, {1.4f, 4.0f, 0.0f});
  for (int leg : {legL, legR}) {
    AddBox(b.Mesh(leg), {0.0f, -2.0f, 0.0f}, {0.6f, 4.0f, 0.6f}, {}, Painted(Paint::kOrange));
    AddBox(b.Mesh(leg), {0.0f, -3.9f, -0.6f}, {1.4f, 0.4f, 2.2f}, {}, Painted(Paint::kOrange));
  }
  const int wingL = b.Part("WingL", body, {-2.6f, 6.6f, 0.5f});
  const int wingR = b.Part("WingR", body, {2.6f, 6.6f, 0.5f});
  // The wings hang from their upper edge, so turning them about z by 85 degrees swings them up to
  // nearly level.
  AddBox(b.Mesh(wingL), {0.0f, -1.8f, 0.0f}, {0.5f, 3.6f, 4.0f}, {}, Painted(Paint::kDarkYellow));
  AddBox(b.Mesh(wingR), {0.0f, -1.8f, 0.0f}, {0.5f, 3.6f, 4.0f}, {}, Painted(Paint::kDarkYellow));
  const int antenna = b.Part("Antenna", body, {0.0f, 8.2f, 0.5f});
  AddCylinder(b.Mesh(antenna), {0.0f, 0.8f, 0.0f}, 0.3f, 0.3f, 1.6f, {}, 6, Painted(Paint::kGrey));
  // The lower radius is 0.4 and the upper 2.2, which makes a dish open to the sky. It starts at
  // 1.5, just below the mast's top at 1.6, so the two join.
  AddCylinder(b.Mesh(antenna), {0.0f, 1.8f, 0.0f}, 0.4f, 2.2f, 0.6f, {}, 12, Painted(Paint::kWhite));
  b.Sample(kLast, 5, {0, 1, 4, 8, 12, 15, 16, 45, 50, 70}, [&](int part, int f) {
    PoseKey k;
    const float walk = In(f, 1, 15) ? Wave(f, 1, 15) : 0.0f;
    // One value drives body, legs, wings and antenna, which keeps them in step: 0 until frame 16,
    // 1 from 45 to 50, and 0 again at 70. It relies on Ease holding its end values outside the
    // range, as the standing and walking frames use it too.
    const float open = f <= 45 ? Ease(f, 16, 45) : 1.0f - Ease(f, 50, 70);
    if (part == body) {
      k.offset.y = 2.0f * open;
    } else if (part == legL || part == legR) {
      k.angles.x = (part == legL ? 30.0f : -30.0f) * walk;
      // Stretches the 4-unit leg to 6 while the body rises by 2, so the feet stay on the ground.
      // The three numbers depend on each other.
      k.scale.y = 1.0f + 0.5f * open;
    } else if (part == wingL || part == wingR) {
      k.angles.z = (part == wingL ? -85.0f : 85.0f) * open;
    } else if (part == antenna) {
      k.offset.y = 2.5f * open;
      k.scale = {1.0f + 0.8f * open, 1.0f + 1.0f * open, 1.0f + 0.8f * open};
      // A whole turn, so the unfolded antenna faces as it did when folded; folding back turns it
      // the other way.
      k.angles.y = 360.0f * open;
    }
    return k;
  });
  media.Write("スカウト\\スカウトテクスチャ.png", EncodePng(PaletteTexture()));
  WriteModel(media, kFileScoutModel, b.Finish("スカウトテクスチャ.png", kLast, kEnemyScale, kScoutLowered));
}

// The leader: a larger magenta commander with a turning crown and a cape; a 40-frame loop.
void WriteLeader(MediaFolder& media) {
  constexpr int kLast = 40;
  ModelBuilder b;
  const int body = b.Part("Body", -1, {0.0f, 0.0f, 0.0f});
  AddEllipsoid(b.Mesh(body), {0.0f, 6.0f, 0.0f}, {5.0f, 4.0f, 5.0f}, {}, kRound, Painted(Paint::kPurple));
  AddEllipsoid(b.Mesh(body), {0.0f, 6.5f, -4.4f}, {2.6f, 1.2f, 1.0f}, {}, 12, Painted(Paint::kGlow));
  AddBox(b.Mesh(body), {0.0f, 5.0f, 4.6f}, {8.0f, 6.0f, 0.6f}, {-15.0f, 0.0f, 0.0f}, Painted(Paint::kDarkPurple));
  AddCylinder(b.Mesh(body), {0.0f, 1.5f, 0.0f}, 3.0f, 4.5f, 3.0f, {}, 12, Painted(Paint::kDarkPurple));
  // The body's top is at 6 + 4 = 10, so the crown's band, starting at 9.6, sinks slightly into it.
  // As a child of the body it bobs along while turning.
  const int crown = b.Part("Crown", body, {0.0f, 9.6f, 0.0f});
  AddCylinder(b.Mesh(crown), {0.0f, 0.6f, 0.0f}, 3.0f, 3.0f, 1.2f, {}, 12, Painted(Paint::kGold));
  for (int i = 0; i < 5; ++i) {
    const float a = kTwoPi * static_cast<float>(i) / 5.0f;
    // Five prongs, 72 degrees apart, standing on the band's top at 0.6 + 1.2 / 2 = 1.2.
    const Vec3 at{2.6f * std::cos(a), 1.2f, 2.6f * std::sin(a)};
    AddCylinderAlong(b.Mesh(crown), at, at + Vec3{0.0f, 2.4f, 0.0f}, 0.7f, 0.0f, 6, Painted(Paint::kGold));
  }
  b.Sample(kLast, 5, {}, [&](int part, int f) {
    PoseKey k;
    if (part == body) {
      k.offset.y = 0.8f * std::sin(kTwoPi * static_cast<float>(f) / kLast);
    } else {
      // The else branch serves the crown alone, the only other part; a further part would spin too
      // unless given its own case.
      k.angles.y = 360.0f * static_cast<float>(f) / kLast;
    }
    return k;
  });
  media.Write("リーダー\\リーダーテクスチャ.png", EncodePng(PaletteTexture()));
  WriteModel(media, kFileLeaderModel, b.Finish("リーダーテクスチャ.png", kLast, kEnemyScale, kLeaderLowered));
}

}  // namespace

// The writers pass nothing to one another and share only media, so a new model needs just its own
// writer and a call here.
void WriteCharacterModels(MediaFolder& media) {
  WritePlayer(media);
  WriteGruntA(media);
  WriteGruntB(media);
  WriteGruntC(media);
  WriteScout(media);
  WriteLeader(media);
}

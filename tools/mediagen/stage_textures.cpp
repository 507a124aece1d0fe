// Textures of the stage: ground, banners, explosion frames, debris, bullets and beams.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/state/media_files.h"
#include "tools/mediagen/pictures.h"
#include "tools/mediagen/synth.h"

namespace {

// Draws the stage's textures in memory and saves them to the media folder under names from
// media_files.h. WriteStageTextures is the way in: it calls one drawing function per picture and
// hands each returned Canvas straight to SavePicture, so the pictures share no state. The ground
// and debris are opaque and computed pixel by pixel. The other pictures start filled with
// kKeyColour, are marked keyed and then have shapes or text painted over that background. Random
// detail comes from Noise objects with fixed seeds, and within a picture later shapes cover
// earlier ones, so drawing order matters.
constexpr int kGroundSize = 1024;      // mip-mapped: a power of two
constexpr int kWideBannerWidth = 512;  // flats of 148.77 x 18.9 units (about 8 : 1)
constexpr int kWideBannerHeight = 64;
constexpr int kStartBannerWidth = 512;  // flat of 99.9 x 23.49 units (about 4 : 1)
constexpr int kStartBannerHeight = 128;
constexpr int kExplosionSize = 128;
constexpr int kDebrisSize = 128;
constexpr int kBulletWidth = 64;
constexpr int kBulletHeight = 256;
constexpr int kBeamSize = 64;

// Smooth value noise that tiles every kGroundSize pixels: random values on a lattice `cell` pixels
// apart (cell divides kGroundSize), eased between; 0 .. 1.
class TiledNoise {
 public:
  // Holds one random value per lattice point: cell 128 gives 8 x 8 values, cell 8 gives 128 x 128.
  // A cell that doesn't divide kGroundSize would break the wrap in Value().
  TiledNoise(int cell, std::uint32_t seed) : cell_(cell), cells_(kGroundSize / cell) {
    Noise noise(seed);
    values_.resize(static_cast<std::size_t>(cells_ * cells_));
    for (float& v : values_) {
      // Shifts the generator's -1 .. 1 output to 0 .. 1.
      v = 0.5f * (noise.Next() + 1.0f);
    }
  }
  // Blends the four lattice values around the pixel. For x = 200 and cell 128, x0 is 1 and the
  // fraction 0.5625, which Smooth turns into about 0.593. Coordinates must not be negative, or the
  // remainder in Value() would give a negative index.
  float At(int x, int y) const {
    const float fx = static_cast<float>(x) / static_cast<float>(cell_);
    const float fy = static_cast<float>(y) / static_cast<float>(cell_);
    const int x0 = x / cell_, y0 = y / cell_;
    const float tx = Smooth(fx - static_cast<float>(x0)), ty = Smooth(fy - static_cast<float>(y0));
    const float top = Lerp(Value(x0, y0), Value(x0 + 1, y0), tx);
    const float bottom = Lerp(Value(x0, y0 + 1), Value(x0 + 1, y0 + 1), tx);
    return Lerp(top, bottom, ty);
  }

 private:
  // The slope is zero at 0 and at 1, so neighbouring cells meet without a visible crease.
  static float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  float Value(int cx, int cy) const {
    // The remainder makes the noise tile: at x = 1023 with cell 128 the right-hand neighbour is
    // column 8, which wraps to column 0.
    return values_[static_cast<std::size_t>((cy % cells_) * cells_ + (cx % cells_))];
  }
  int cell_;
  int cells_;
  std::vector<float> values_;
};

float Ramp(float value, float from, float to) {  // 0 below from, 1 above to, linear between
  // `from` and `to` must differ, since their difference is the divisor. Ramp(0.5, 0.3, 0.7) gives
  // 0.5.
  return std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

// The ground: a meadow of soft grass tones with patches of darker grass and of bare earth. It is
// magnified about twelve times on the field (the 3000-unit plane shows it once), so it holds no
// detail smaller than a few pixels and nothing bright: nothing in it looks like a bullet.
Canvas Ground() {
  Canvas c(kGroundSize, kGroundSize, {84, 138, 66, 255});
  // The first argument is the cell size, which divides 1024 in all six layers. Each layer has its
  // own seed, so their patterns are unrelated.
  const TiledNoise broad(128, 7), patches(64, 8), earth(128, 9), middle(32, 10), fine(16, 11), tufts(8, 12);
  const Colour lightGrass{112, 162, 78, 255};
  const Colour darkGrass{58, 106, 50, 255};
  const Colour tuft{48, 92, 44, 255};
  const Colour soil{124, 104, 70, 255};
  for (int y = 0; y < kGroundSize; ++y) {
    for (int x = 0; x < kGroundSize; ++x) {
      // The weights add up to 1, so the tone stays within 0 .. 1. A blend of several noises
      // gathers near 0.5, which is why the next step stretches only 0.3 .. 0.7 over the full range
      // of grass colours.
      const float tone =
          0.3f * broad.At(x, y) + 0.25f * patches.At(x, y) + 0.25f * middle.At(x, y) + 0.2f * fine.At(x, y);
      Colour colour = Mix(darkGrass, lightGrass, Ramp(tone, 0.3f, 0.7f));
      colour = Mix(colour, tuft, 0.6f * Ramp(tufts.At(x, y), 0.62f, 0.85f));  // dark clumps a few pixels across
      // Earth goes on last, over grass and tufts. The fine noise roughens the edge of a patch:
      // where earth is 0.65, a fine value of 0 leaves grass, while 1 lifts the sum to 0.8 and
      // gives the full 80 percent of soil.
      colour = Mix(colour, soil, 0.8f * Ramp(earth.At(x, y) + 0.15f * fine.At(x, y), 0.7f, 0.8f));
      c.Set(x, y, colour);
    }
  }
  return c;
}

// The text size and outline follow the height: 128 pixels ask for size 96 and outline 8, 64 pixels
// for 48 and 4. FittedTo then adapts the style to the width left between the margins.
Canvas Banner(TextPainter& text, const std::string& words, int width, int height, Colour fill, Colour outline) {
  Canvas c(width, height, kKeyColour);
  c.SetKeyed(true);
  constexpr int kSideMargin = 3;  // pixels kept clear at either side
  const TextStyle style = text.FittedTo(words,
                                        {.size = height * 3 / 4,
                                         .fill = fill,
                                         .outline = outline,
                                         .outlineWidth = height / 16,
                                         .align = TextAlign::kCentre},
                                        width - 2 * kSideMargin);
  // Read back from the fitted style, because the vertical position must follow the size really
  // drawn.
  const int size = style.size;
  // Centres the text box, then lifts it by a tenth of the size: size 96 in 128 pixels starts at y
  // = 16 - 9 = 7.
  text.Draw(c, words, width / 2, (height - size) / 2 - size / 10, style);
  return c;
}

// Frame i of 17: a white-hot flash that swells into flames, darkens to smoke and thins away.
Canvas ExplosionFrame(int frame) {
  Canvas c(kExplosionSize, kExplosionSize, kKeyColour);
  c.SetKeyed(true);
  // Runs from 0 on the first frame to 1 on the last.
  const float t = static_cast<float>(frame) / static_cast<float>(kExplosionFrameCount - 1);
  const float centre = kExplosionSize / 2.0f;
  // The square root makes the blast grow fast at first and slowly later, from about 15 to 59
  // pixels.
  const float radius = kExplosionSize * (0.12f + 0.34f * std::sqrt(t));
  const Colour hot{255, 255, 220, 255};
  const Colour yellow{255, 210, 60, 255};
  const Colour flame{240, 110, 20, 255};
  const Colour smoke{90, 80, 80, 255};
  Noise noise(static_cast<std::uint32_t>(frame + 1));
  const Colour outer = Mix(flame, smoke, t * 1.3f);
  for (int puff = 0; puff < 14; ++puff) {  // ragged edge of billows
    // Fourteen steps of 0.449 radians make about one full turn; the noise shifts each puff so the
    // ring looks uneven.
    const float angle = static_cast<float>(puff) * 0.449f + 0.3f * noise.Next();
    const float distance = radius * (0.55f + 0.15f * noise.Next());
    const float size = radius * (0.42f + 0.1f * noise.Next());
    c.FillEllipse(centre + distance * std::cos(angle), centre + distance * std::sin(angle), size, size, outer);
  }
  c.FillEllipse(centre, centre, radius * 0.75f, radius * 0.75f, Mix(yellow, smoke, t * 1.2f));
  if (t < 0.75f) {
    // The core shrinks to 0.025 of the radius at t = 0.75, so the condition above ends it before
    // its size could go negative.
    const float core = radius * (0.55f - 0.7f * t);
    c.FillEllipse(centre, centre, core, core, Mix(hot, yellow, t * 1.3f));
  }
  if (t > 0.55f) {  // the smoke thins: holes open in it
    const float hole = radius * (t - 0.55f) * 1.8f;
    // Painting with the key colour cuts through what is already there, so the holes must come
    // after the flames and smoke.
    c.FillEllipse(centre, centre, hole, hole, kKeyColour);
    for (int gap = 0; gap < 5; ++gap) {
      // Five steps of 1.26 radians spread the smaller holes evenly around the centre.
      const float angle = static_cast<float>(gap) * 1.26f;
      c.FillEllipse(centre + radius * 0.6f * std::cos(angle), centre + radius * 0.6f * std::sin(angle), hole * 0.4f,
                    hole * 0.4f, kKeyColour);
    }
  }
  return c;
}

Canvas Debris() {
  Canvas c(kDebrisSize, kDebrisSize, {255, 140, 20, 255});
  Noise noise(11);
  for (int y = 0; y < kDebrisSize; ++y) {
    for (int x = 0; x < kDebrisSize; ++x) {
      const float wave = std::sin(static_cast<float>(x) * 0.2f) * std::sin(static_cast<float>(y) * 0.15f);
      const float n = 0.5f * (noise.Next() + 1.0f);
      // The blend factor stays within 0.15 .. 1, as the wave spans -1 .. 1 and n spans 0 .. 1.
      c.Set(x, y, Mix({200, 40, 10, 255}, {255, 230, 120, 255}, 0.5f + 0.35f * wave + 0.15f * n));
    }
  }
  return c;
}

Canvas Bullet() {
  Canvas c(kBulletWidth, kBulletHeight, kKeyColour);
  c.SetKeyed(true);
  // Three nested ellipses, largest first, since each later one covers the middle of the one
  // before.
  c.FillEllipse(kBulletWidth / 2.0f, kBulletHeight / 2.0f, kBulletWidth * 0.45f, kBulletHeight * 0.47f,
                {255, 60, 160, 255});
  c.FillEllipse(kBulletWidth / 2.0f, kBulletHeight / 2.0f, kBulletWidth * 0.28f, kBulletHeight * 0.38f,
                {255, 170, 220, 255});
  c.FillEllipse(kBulletWidth / 2.0f, kBulletHeight / 2.0f, kBulletWidth * 0.12f, kBulletHeight * 0.3f,
                {255, 255, 255, 255});
  return c;
}

// Beam pieces: 'A' the round head, 'B' the band between, 'C' the fading tail.
Canvas Beam(char piece) {
  Canvas c(kBeamSize, kBeamSize, kKeyColour);
  c.SetKeyed(true);
  const float mid = kBeamSize / 2.0f;
  const Colour outer{80, 160, 255, 255};
  const Colour core{230, 250, 255, 255};
  if (piece == 'A') {
    c.FillEllipse(mid, mid, mid - 1.0f, mid - 1.0f, outer);
    c.FillEllipse(mid, mid, mid * 0.55f, mid * 0.55f, core);
  } else if (piece == 'B') {
    // Both bands run the full height, so the piece can be stretched or joined at top and bottom
    // without a gap.
    c.FillRect(kBeamSize / 6, 0, kBeamSize * 2 / 3, kBeamSize, outer);
    c.FillRect(kBeamSize / 3, 0, kBeamSize / 3, kBeamSize, core);
  } else {
    // The points are x, y pairs. The wide edge lies at y = 0 and spans nearly the same columns as
    // the band, and the core ends earlier, at 70 percent of the height.
    c.FillPolygon({kBeamSize / 6.0f, 0.0f, kBeamSize * 5.0f / 6.0f, 0.0f, mid, static_cast<float>(kBeamSize)}, outer);
    c.FillPolygon({kBeamSize / 3.0f, 0.0f, kBeamSize * 2.0f / 3.0f, 0.0f, mid, kBeamSize * 0.7f}, core);
  }
  return c;
}

}  // namespace

void WriteStageTextures(MediaFolder& folder, TextPainter& text) {
  SavePicture(folder, kFileGroundImage, Ground());
  const Colour outline{40, 20, 60, 255};
  SavePicture(folder, kFileStartBannerImage,
              Banner(text, "START!", kStartBannerWidth, kStartBannerHeight, {255, 230, 80, 255}, outline));
  SavePicture(folder, kFileClearBannerImage,
              Banner(text, "STAGE CLEAR", kWideBannerWidth, kWideBannerHeight, {120, 255, 140, 255}, outline));
  SavePicture(
      folder, kFileLastMessageBannerImage,
      Banner(text, "THANK YOU FOR PLAYING", kWideBannerWidth, kWideBannerHeight, {255, 200, 230, 255}, outline));
  SavePicture(folder, kFileGameOverBannerImage,
              Banner(text, "GAME OVER", kWideBannerWidth, kWideBannerHeight, {255, 90, 90, 255}, outline));
  SavePicture(folder, kFileTimeUpBannerImage,
              Banner(text, "TIME UP", kWideBannerWidth, kWideBannerHeight, {255, 170, 60, 255}, outline));
  for (int i = 0; i < kExplosionFrameCount; ++i) {
    char name[64];
    // File numbers start at 1 while ExplosionFrame counts from 0. A name longer than 63 characters
    // would be cut off.
    std::snprintf(name, sizeof name, kFileExplosionImageFormat, i + 1);
    SavePicture(folder, name, ExplosionFrame(i));
  }
  SavePicture(folder, kFileDebrisImage, Debris());
  SavePicture(folder, kFileBulletImage, Bullet());
  SavePicture(folder, kFileBeamHeadImage, Beam('A'));
  SavePicture(folder, kFileBeamMiddleImage, Beam('B'));
  SavePicture(folder, kFileBeamTailImage, Beam('C'));
}

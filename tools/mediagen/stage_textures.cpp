// Textures of the stage: ground, banners, explosion frames, debris, bullets and beams.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/mediagen/pictures.h"
#include "tools/mediagen/synth.h"

namespace {

constexpr int kGroundSize = 1024;    // mip-mapped: a power of two
constexpr int kGroundTile = 16;
constexpr int kWideBannerWidth = 512;   // flats of 148.77 x 18.9 units (about 8 : 1)
constexpr int kWideBannerHeight = 64;
constexpr int kStartBannerWidth = 512;  // flat of 99.9 x 23.49 units (about 4 : 1)
constexpr int kStartBannerHeight = 128;
constexpr int kExplosionSize = 128;
constexpr int kExplosionFrames = 17;
constexpr int kDebrisSize = 128;
constexpr int kBulletWidth = 64;
constexpr int kBulletHeight = 256;
constexpr int kBeamSize = 64;

// The ground: meadow tiles with darker seams and scattered tufts and flowers. The 3000-unit plane
// shows it once, so a tile of 16 pixels is about 47 field units.
Canvas Ground() {
  Canvas c(kGroundSize, kGroundSize, {90, 150, 70, 255});
  Noise noise(7);
  for (int y = 0; y < kGroundSize; ++y) {
    for (int x = 0; x < kGroundSize; ++x) {
      const bool checker = ((x / kGroundTile) + (y / kGroundTile)) % 2 == 0;
      const Colour base = checker ? Colour{98, 160, 76, 255} : Colour{86, 146, 68, 255};
      c.Set(x, y, Mix(base, {60, 110, 50, 255}, 0.3f * (noise.Next() + 1.0f) * 0.5f));
    }
  }
  for (int at = 0; at < kGroundSize; at += kGroundTile) {
    c.FillRect(at, 0, 1, kGroundSize, {74, 128, 60, 255});
    c.FillRect(0, at, kGroundSize, 1, {74, 128, 60, 255});
  }
  for (int i = 0; i < 900; ++i) {
    const float x = (noise.Next() + 1.0f) * 0.5f * kGroundSize;
    const float y = (noise.Next() + 1.0f) * 0.5f * kGroundSize;
    const int kind = i % 6;
    const Colour colour = kind == 0 ? Colour{255, 240, 120, 255}
                        : kind == 1 ? Colour{255, 190, 210, 255}
                                    : Colour{60, 115, 50, 255};
    c.FillEllipse(x, y, kind < 2 ? 1.2f : 1.6f, kind < 2 ? 1.2f : 1.6f, colour);
  }
  return c;
}

Canvas Banner(TextPainter& text, const std::string& words, int width, int height, Colour fill, Colour outline) {
  Canvas c(width, height, kKeyColour);
  c.SetKeyed(true);
  const int size = height * 3 / 4;
  text.Draw(c, words, width / 2, (height - size) / 2 - size / 10, {.size = size, .fill = fill, .outline = outline,
                                                                   .outlineWidth = height / 16, .align = TextAlign::kCentre});
  return c;
}

// Frame i of 17: a white-hot flash that swells into flames, darkens to smoke and thins away.
Canvas ExplosionFrame(int frame) {
  Canvas c(kExplosionSize, kExplosionSize, kKeyColour);
  c.SetKeyed(true);
  const float t = static_cast<float>(frame) / static_cast<float>(kExplosionFrames - 1);
  const float centre = kExplosionSize / 2.0f;
  const float radius = kExplosionSize * (0.12f + 0.34f * std::sqrt(t));
  const Colour hot{255, 255, 220, 255};
  const Colour yellow{255, 210, 60, 255};
  const Colour flame{240, 110, 20, 255};
  const Colour smoke{90, 80, 80, 255};
  Noise noise(static_cast<std::uint32_t>(frame + 1));
  const Colour outer = Mix(flame, smoke, t * 1.3f);
  for (int puff = 0; puff < 14; ++puff) {  // ragged edge of billows
    const float angle = static_cast<float>(puff) * 0.449f + 0.3f * noise.Next();
    const float distance = radius * (0.55f + 0.15f * noise.Next());
    const float size = radius * (0.42f + 0.1f * noise.Next());
    c.FillEllipse(centre + distance * std::cos(angle), centre + distance * std::sin(angle), size, size, outer);
  }
  c.FillEllipse(centre, centre, radius * 0.75f, radius * 0.75f, Mix(yellow, smoke, t * 1.2f));
  if (t < 0.75f) {
    const float core = radius * (0.55f - 0.7f * t);
    c.FillEllipse(centre, centre, core, core, Mix(hot, yellow, t * 1.3f));
  }
  if (t > 0.55f) {  // the smoke thins: holes open in it
    const float hole = radius * (t - 0.55f) * 1.8f;
    c.FillEllipse(centre, centre, hole, hole, kKeyColour);
    for (int gap = 0; gap < 5; ++gap) {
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
      c.Set(x, y, Mix({200, 40, 10, 255}, {255, 230, 120, 255}, 0.5f + 0.35f * wave + 0.15f * n));
    }
  }
  return c;
}

Canvas Bullet() {
  Canvas c(kBulletWidth, kBulletHeight, kKeyColour);
  c.SetKeyed(true);
  c.FillEllipse(kBulletWidth / 2.0f, kBulletHeight / 2.0f, kBulletWidth * 0.45f, kBulletHeight * 0.47f, {255, 60, 160, 255});
  c.FillEllipse(kBulletWidth / 2.0f, kBulletHeight / 2.0f, kBulletWidth * 0.28f, kBulletHeight * 0.38f, {255, 170, 220, 255});
  c.FillEllipse(kBulletWidth / 2.0f, kBulletHeight / 2.0f, kBulletWidth * 0.12f, kBulletHeight * 0.3f, {255, 255, 255, 255});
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
    c.FillRect(kBeamSize / 6, 0, kBeamSize * 2 / 3, kBeamSize, outer);
    c.FillRect(kBeamSize / 3, 0, kBeamSize / 3, kBeamSize, core);
  } else {
    c.FillPolygon({kBeamSize / 6.0f, 0.0f, kBeamSize * 5.0f / 6.0f, 0.0f, mid, static_cast<float>(kBeamSize)}, outer);
    c.FillPolygon({kBeamSize / 3.0f, 0.0f, kBeamSize * 2.0f / 3.0f, 0.0f, mid, kBeamSize * 0.7f}, core);
  }
  return c;
}

}  // namespace

void WriteStageTextures(MediaFolder& folder, TextPainter& text) {
  SavePicture(folder, "bg.bmp", Ground());
  const Colour outline{40, 20, 60, 255};
  SavePicture(folder, "start.png", Banner(text, "START!", kStartBannerWidth, kStartBannerHeight, {255, 230, 80, 255}, outline));
  SavePicture(folder, "clear.png", Banner(text, "STAGE CLEAR", kWideBannerWidth, kWideBannerHeight, {120, 255, 140, 255}, outline));
  SavePicture(folder, "lastmesse.png", Banner(text, "THANK YOU FOR PLAYING", kWideBannerWidth, kWideBannerHeight,
                                              {255, 200, 230, 255}, outline));
  SavePicture(folder, "gameover.png", Banner(text, "GAME OVER", kWideBannerWidth, kWideBannerHeight, {255, 90, 90, 255}, outline));
  SavePicture(folder, "timeup.png", Banner(text, "TIME UP", kWideBannerWidth, kWideBannerHeight, {255, 170, 60, 255}, outline));
  for (int i = 0; i < kExplosionFrames; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "爆発０１\\爆発０２%02d.png", i + 1);
    SavePicture(folder, name, ExplosionFrame(i));
  }
  SavePicture(folder, "爆発テクスチャー01.tga", Debris());
  SavePicture(folder, "laser\\laser256.tga", Bullet());
  SavePicture(folder, "ビームテクスチャ\\ビームテクスチャー02A.TGA", Beam('A'));
  SavePicture(folder, "ビームテクスチャ\\ビームテクスチャー02B.TGA", Beam('B'));
  SavePicture(folder, "ビームテクスチャ\\ビームテクスチャー02C.TGA", Beam('C'));
}

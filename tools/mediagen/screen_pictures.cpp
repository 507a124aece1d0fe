// Full-screen pictures: splash, covers, loading screen, title, eyecatches and the game-over picture.
#include <cmath>
#include <cstdio>

#include "game/state/media_files.h"
#include "platform/engine.h"
#include "tools/mediagen/pictures.h"
#include "tools/mediagen/synth.h"

namespace {

// Paints the full-screen pictures and the small melon-pan icons, then saves each under its game
// file name. Each scene function builds and returns its own canvas, usually a Sky gradient first,
// then sparkles, hills, figures and text on top, as later drawing covers earlier.
// WriteScreenPictures runs them all and passes the results to SavePicture. Most positions are
// fixed pixels laid out around x 400 and do not follow the screen size constants.
constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kBlack{0, 0, 0, 255};
constexpr Colour kInk{40, 40, 70, 255};

// The title menu: item i's cursor has its top-left at (55, 384 + 53 i); labels stand to its right.
constexpr int kMenuCursorX = 55;
constexpr int kMenuFirstY = 384;
// Each label plate is kCursorSize + 4 = 52 pixels high, so this pitch leaves one pixel between
// plates.
constexpr int kMenuPitch = 53;
constexpr int kMenuLabelX = 120;
constexpr int kCursorSize = 48;

// The loading screen's icons: rows at y 26 and 485, 110 pixels apart from x 23.
constexpr int kIconTopRowY = 26;
constexpr int kIconBottomRowY = 485;
constexpr int kIconSize = 88;

Canvas Sky(Colour top, Colour bottom) {
  Canvas c(kScreenWidth, kScreenHeight, top);
  c.VerticalGradient(0, kScreenHeight, top, bottom);
  return c;
}

// Fills each column from a wavy top edge down to the bottom of the screen, so anything meant to
// stand before the hills must be drawn later. The two sines move the edge by at most 48 pixels
// around baseY; at x 0 with baseY 470 the top is 455.
void Hills(Canvas& c, int baseY, Colour colour) {
  for (int x = 0; x < kScreenWidth; ++x) {
    const float fx = static_cast<float>(x);
    const int top = baseY - static_cast<int>(30.0f * std::sin(fx * 0.011f) + 18.0f * std::sin(fx * 0.027f + 1.0f));
    c.FillRect(x, top, 1, kScreenHeight - top, colour);
  }
}

void Sparkles(Canvas& c, int count, Colour colour) {
  // The count is also the seed, so the same count always gives the same pattern, and changing it
  // moves every dot.
  Noise noise(static_cast<std::uint32_t>(count));
  for (int i = 0; i < count; ++i) {
    // Maps -1 .. 1 to the full width; the 0.25 in the next line keeps the dots in the upper half,
    // above the hills.
    const float x = (noise.Next() + 1.0f) * 0.5f * kScreenWidth;
    const float y = (noise.Next() + 1.0f) * 0.25f * kScreenHeight;
    c.FillEllipse(x, y, 2.0f, 2.0f, colour);
  }
}

Canvas Logo(TextPainter& text) {
  Canvas c(kScreenWidth, kScreenHeight, kWhite);
  DrawMelonPan(c, 400.0f, 230.0f, 90.0f);
  text.Draw(c, "KESTROVAN WORKS", 400, 350, {.size = 52, .fill = {230, 120, 30, 255}, .align = TextAlign::kCentre});
  text.Draw(c, "presents", 400, 420, {.size = 28, .fill = kInk, .align = TextAlign::kCentre});
  return c;
}

Canvas TrialNotice(TextPainter& text) {
  Canvas c = Sky({20, 40, 90, 255}, {10, 10, 30, 255});
  // The frame runs from x 60 to 740, so its middle is 400, where the text is centred.
  c.FrameRect(60, 60, 680, 480, 4, {255, 210, 90, 255});
  const TextStyle heading{.size = 48, .fill = {255, 220, 120, 255}, .align = TextAlign::kCentre};
  const TextStyle body{.size = 28, .fill = kWhite, .align = TextAlign::kCentre};
  text.Draw(c, "体験版", 400, 110, heading);
  text.Draw(c, "この体験版では", 400, 220, body);
  text.Draw(c, "ステージ15を遊ぶことができます。", 400, 265, body);
  text.Draw(c, "矢印キーで移動、スペースキーで攻撃！", 400, 340, body);
  text.Draw(c, "要塞とボスを倒してステージクリアをめざそう！", 400, 385, body);
  DrawMelonPan(c, 400.0f, 470.0f, 30.0f);
  return c;
}

Canvas LoadingScreen(TextPainter& text) {
  Canvas c = Sky({255, 236, 200, 255}, {250, 190, 120, 255});
  const Colour band{255, 250, 235, 255};
  // The bands reach 8 pixels beyond the icons on either side, here from y 18 to 122.
  c.FillRect(0, kIconTopRowY - 8, kScreenWidth, kIconSize + 16, band);
  c.FillRect(0, kIconBottomRowY - 8, kScreenWidth, kIconSize + 16, band);
  for (int i = 0; i < 7; ++i) {  // empty sockets where the icons appear
    // Adds half an icon because rings are placed by centre and icons by their left edge: the
    // centres run from 67 to 727 in steps of 110.
    const float x = 23.0f + 110.0f * static_cast<float>(i) + kIconSize / 2.0f;
    c.FillRing(x, kIconTopRowY + kIconSize / 2.0f, kIconSize / 2.0f, kIconSize / 2.0f - 3.0f, {230, 200, 160, 255});
    c.FillRing(x, kIconBottomRowY + kIconSize / 2.0f, kIconSize / 2.0f, kIconSize / 2.0f - 3.0f, {230, 200, 160, 255});
  }
  DrawPokiru(c, 400.0f, 290.0f, 130.0f, false);
  text.Draw(
      c, "NOW LOADING", 400, 390,
      {.size = 44, .fill = {120, 60, 20, 255}, .outline = kWhite, .outlineWidth = 3, .align = TextAlign::kCentre});
  return c;
}

Canvas Title(TextPainter& text) {
  Canvas c = Sky({120, 200, 255, 255}, {230, 250, 255, 255});
  Sparkles(c, 40, kWhite);
  Hills(c, 470, {120, 200, 100, 255});
  DrawPokiru(c, 600.0f, 330.0f, 220.0f, false);
  DrawMelonPan(c, 470.0f, 420.0f, 40.0f);
  text.Draw(
      c, "Kestrovan", 260, 70,
      {.size = 90, .fill = {255, 140, 40, 255}, .outline = kWhite, .outlineWidth = 5, .align = TextAlign::kCentre});
  text.Draw(
      c, "体験版", 260, 200,
      {.size = 44, .fill = {180, 90, 20, 255}, .outline = kWhite, .outlineWidth = 3, .align = TextAlign::kCentre});
  const char* const items[] = {"ゲームスタート", "オープニング", "ギャラリー", "おわる"};
  // The count must match items. Rows start at y 384, 437, 490 and 543.
  for (int i = 0; i < 4; ++i) {
    const int y = kMenuFirstY + kMenuPitch * i;
    // The plate is filled before its frame and label, and it covers the hills so that the text
    // stays readable.
    c.FillRect(kMenuCursorX - 4, y - 2, 330, kCursorSize + 4, {255, 255, 255, 255});
    c.FrameRect(kMenuCursorX - 4, y - 2, 330, kCursorSize + 4, 2, {255, 170, 60, 255});
    text.Draw(c, items[i], kMenuLabelX, y + 6, {.size = 34, .fill = kInk});
  }
  return c;
}

// Eyecatch pictures after a clear: the hero in five small scenes.
Canvas Eyecatch(TextPainter& text, int index) {
  // The index must be 0 to 4, as it selects from both five-entry tables; kEyecatchCount may not
  // exceed 5 unless the tables grow with it.
  static constexpr Colour kSkies[5][2] = {{{255, 200, 120, 255}, {255, 240, 200, 255}},
                                          {{120, 180, 255, 255}, {220, 240, 255, 255}},
                                          {{60, 40, 120, 255}, {200, 120, 180, 255}},
                                          {{140, 220, 160, 255}, {240, 255, 220, 255}},
                                          {{20, 20, 60, 255}, {80, 60, 140, 255}}};
  static const char* const kCaptions[5] = {"いただきます！", "きょうもいい天気", "夕焼けの帰り道", "メロンパン畑",
                                           "星空のおやつ"};
  Canvas c = Sky(kSkies[index][0], kSkies[index][1]);
  // Counts of 10 to 50 give each scene its own sparkle pattern, since the count seeds the noise.
  Sparkles(c, 10 + 10 * index, {255, 255, 230, 255});
  // The weight goes 0, 0.25, 0.5, 0.75, 1 over the five scenes, so the hill colour shifts a step
  // with each one.
  Hills(c, 480, Mix({90, 160, 80, 255}, {40, 50, 90, 255}, static_cast<float>(index) / 4.0f));
  DrawPokiru(c, 300.0f + 40.0f * static_cast<float>(index), 330.0f, 240.0f, false);
  // Scene index shows index + 1 melon-pans in rows of three, stacked upwards. For index 4, three
  // stand at y 420 from x 560 and two at y 360. They are 50 apart with radius 34, so each overlaps
  // the one before it.
  for (int i = 0; i <= index; ++i) {
    DrawMelonPan(c, 560.0f + 50.0f * static_cast<float>(i % 3), 420.0f - 60.0f * static_cast<float>(i / 3), 34.0f);
  }
  text.Draw(c, kCaptions[index], 400, 520,
            {.size = 40, .fill = kWhite, .outline = kInk, .outlineWidth = 3, .align = TextAlign::kCentre});
  return c;
}

Canvas GameOverPicture(TextPainter& text) {
  Canvas c = Sky({40, 40, 60, 255}, {90, 70, 90, 255});
  Hills(c, 470, {50, 60, 60, 255});
  // The sad flag swaps the open eyes and red mouth for slanted lines and a small dark mouth.
  DrawPokiru(c, 400.0f, 300.0f, 230.0f, true);
  text.Draw(
      c, "もうだめだ…", 400, 500,
      {.size = 48, .fill = {220, 220, 255, 255}, .outline = kBlack, .outlineWidth = 3, .align = TextAlign::kCentre});
  return c;
}

Canvas MelonIcon(int size) {
  // The background is the key colour, and the canvas is marked as keyed to go with it. The radius
  // of 0.46 of the size leaves a narrow margin of that colour: at size 48 the pan has radius 22
  // around the centre (24, 24).
  Canvas c(size, size, kKeyColour);
  c.SetKeyed(true);
  DrawMelonPan(c, static_cast<float>(size) / 2.0f, static_cast<float>(size) / 2.0f, static_cast<float>(size) * 0.46f);
  return c;
}

}  // namespace

void WriteScreenPictures(MediaFolder& folder, TextPainter& text) {
  SavePicture(folder, kFileWhiteCover, Canvas(kScreenWidth, kScreenHeight, kWhite));
  SavePicture(folder, kFileBlackCover, Canvas(kScreenWidth, kScreenHeight, kBlack));
  SavePicture(folder, kFileLogoImage, Logo(text));
  SavePicture(folder, kFileTrialInfoImage, TrialNotice(text));
  SavePicture(folder, kFileLoadingPicture, LoadingScreen(text));
  SavePicture(folder, kFileTitlePicture, Title(text));
  for (int i = 0; i < kEyecatchCount; ++i) {
    char name[32];
    // File names count from 1 while the scenes count from 0. The formatted name must fit in 31
    // characters, as snprintf cuts off the rest.
    std::snprintf(name, sizeof name, kFileEyecatchFormat, i + 1);
    SavePicture(folder, name, Eyecatch(text, i));
  }
  SavePicture(folder, kFileGameOverPicture, GameOverPicture(text));
  // Uses the same size constant as the sockets of the loading screen, so the icon and its ring
  // stay matched.
  SavePicture(folder, kFileLoadingIconImage, MelonIcon(kIconSize));
  SavePicture(folder, kFileTitleCursorImage, MelonIcon(kCursorSize));
  // MelonIcon centres the pan at half the size, so a size of 20 puts it exactly on the turning
  // point.
  constexpr int kSpinningIconSize = 20;  // turned about its centre (10, 10)
  SavePicture(folder, kFileSpinningIconImage, MelonIcon(kSpinningIconSize));
}

// Heads-up panel, digits, condition lamps, power icon and the captions and signs of the results.
#include <cstdio>
#include <string>

#include "game/state/media_files.h"
#include "tools/mediagen/pictures.h"

namespace {

// The panel is pasted at (600, 0); positions below are the panel's own (screen x - 600).
constexpr int kPanelWidth = 200;
constexpr int kPanelHeight = 600;
constexpr int kDigitWidth = 22;  // narrower than the 24-pixel results pitch and the 26-pixel HUD pitch
constexpr int kDigitHeight = 30;
constexpr int kHudDigitPitch = 26;
constexpr int kLampWidth = 178;  // drawn at (611, 201), above the radar at y 258
// The lamp ends at y 251 and its well at 253, while the radar's frame starts at 255, so only 2
// pixels are spare.
constexpr int kLampHeight = 50;
constexpr int kPowerIconSize = 32;
constexpr int kRadarLeft = 10;  // 180 x 180 pixels from (610, 258)
constexpr int kRadarTop = 258;
constexpr int kRadarSize = 180;
constexpr int kCaptionHeight = 32;
constexpr int kCaptionWidth = 224;  // centred on the 600-pixel view from x 188

constexpr Colour kPanelBase{34, 40, 70, 255};
constexpr Colour kPanelEdge{90, 110, 170, 255};
constexpr Colour kWell{10, 12, 26, 255};
constexpr Colour kLabel{255, 214, 120, 255};

// Label and digits are placed separately because the score labels stand above their digits, while
// the two-digit rows have the label to the left.
struct DigitRow {
  const char* label;
  int labelY;
  int x;  // first digit, panel coordinates
  int y;
  int digits;
  int labelX;
};

constexpr DigitRow kPanelRows[] = {
    {"HIGH SCORE", 16, 15, 42, 7, 12}, {"SCORE", 96, 15, 122, 7, 12},   {"POWER", 458, 142, 454, 2, 44},
    {"LIFE", 508, 142, 504, 2, 44},    {"STAGE", 557, 142, 553, 2, 44},
};

// Painted back to front: the gradient, then labels and wells, then the radar, each covering what
// lies beneath. The wells stay empty of digits.
Canvas Panel(TextPainter& text) {
  Canvas c(kPanelWidth, kPanelHeight, kPanelBase);
  c.VerticalGradient(0, kPanelHeight, {44, 52, 92, 255}, {22, 26, 50, 255});
  c.FillRect(0, 0, 4, kPanelHeight, kPanelEdge);
  const TextStyle label{.size = 18, .fill = kLabel};
  for (const DigitRow& row : kPanelRows) {
    text.Draw(c, row.label, row.labelX, row.labelY, label);
    // The last digit adds its own width, not a full pitch. Seven digits take 26 * 6 + 22 = 178
    // pixels, so from x 15 they end at 193 and the well at 196, inside the 200-pixel panel.
    const int width = kHudDigitPitch * (row.digits - 1) + kDigitWidth;
    c.FillRect(row.x - 3, row.y - 2, width + 6, kDigitHeight + 4, kWell);
  }
  text.Draw(c, "CONDITION", 12, 178, label);
  c.FillRect(9, 199, kLampWidth + 4, kLampHeight + 4, kWell);
  // The radar fill goes over this larger rectangle and leaves a 3-pixel frame, so the order
  // matters.
  c.FillRect(kRadarLeft - 3, kRadarTop - 3, kRadarSize + 6, kRadarSize + 6, kPanelEdge);
  c.FillRect(kRadarLeft, kRadarTop, kRadarSize, kRadarSize, {8, 30, 20, 255});
  const Colour grid{30, 80, 50, 255};
  for (int i = 1; i < 4; ++i) {
    // Grid lines fall at 45, 90 and 135, cutting the radar into 4 by 4 squares.
    const int at = kRadarSize * i / 4;
    c.FillRect(kRadarLeft + at, kRadarTop, 1, kRadarSize, grid);
    c.FillRect(kRadarLeft, kRadarTop + at, kRadarSize, 1, grid);
  }
  return c;
}

// Makes one character on a digit-sized canvas, so digits and the result signs share the same size.
Canvas Glyph(TextPainter& text, const std::string& glyph, Colour fill) {
  Canvas c(kDigitWidth, kDigitHeight, kKeyColour);
  c.SetKeyed(true);
  // Drawn twice a pixel apart: a bold face from the regular one.
  for (int shift = 0; shift <= 1; ++shift) {
    text.Draw(c, glyph, kDigitWidth / 2 - 1 + shift, -2,
              {.size = 30, .fill = fill, .outline = {20, 20, 40, 255}, .outlineWidth = 2, .align = TextAlign::kCentre});
  }
  // The fill is repeated without an outline because the second outlined pass lays its outline over
  // part of the first pass's fill.
  for (int shift = 0; shift <= 1; ++shift) {
    text.Draw(c, glyph, kDigitWidth / 2 - 1 + shift, -2, {.size = 30, .fill = fill, .align = TextAlign::kCentre});
  }
  return c;
}

// Draws a pill shape with the word on top; the bright and dark versions share one outline, so
// swapping them does not move anything.
Canvas Lamp(TextPainter& text, const char* word, Colour colour, bool bright) {
  Canvas c(kLampWidth, kLampHeight, kKeyColour);
  c.SetKeyed(true);
  const Colour body = bright ? colour : Mix(colour, {0, 0, 0, 255}, 0.55f);
  // The round ends have radius 24 and centres at x 25 and 153, leaving one pixel clear at the
  // border.
  c.FillEllipse(kLampHeight / 2.0f, kLampHeight / 2.0f, kLampHeight / 2.0f - 1.0f, kLampHeight / 2.0f - 1.0f, body);
  c.FillEllipse(kLampWidth - kLampHeight / 2.0f, kLampHeight / 2.0f, kLampHeight / 2.0f - 1.0f,
                kLampHeight / 2.0f - 1.0f, body);
  // Joins the two centres, from x 25 to 153 and y 1 to 49, matching the height of the round ends
  // so no step shows.
  c.FillRect(kLampHeight / 2, 1, kLampWidth - kLampHeight, kLampHeight - 2, body);
  if (bright) {
    // The light strip near the top belongs to the lit lamp only, and goes in before the word so
    // the lettering covers it.
    c.FillRect(kLampHeight / 2, 6, kLampWidth - kLampHeight, 6, Mix(colour, {255, 255, 255, 255}, 0.6f));
  }
  text.Draw(c, word, kLampWidth / 2, 11,
            {.size = 26,
             .fill = bright ? Colour{255, 255, 255, 255} : Colour{200, 200, 200, 255},
             .outline = {30, 30, 30, 255},
             .outlineWidth = 2,
             .align = TextAlign::kCentre});
  return c;
}

// Lettering keeps this many pixels clear at either side of its picture.
constexpr int kSideMargin = 3;

// Centres one line of words on a keyed canvas, with the style fitted to the width left between the
// side margins.
Canvas Caption(TextPainter& text, const std::string& words, int width, int height, Colour fill) {
  Canvas c(width, height, kKeyColour);
  c.SetKeyed(true);
  // A 224-pixel caption leaves 218 pixels for the words.
  const TextStyle style = text.FittedTo(
      words, {.size = 28, .fill = fill, .outline = {30, 20, 60, 255}, .outlineWidth = 2, .align = TextAlign::kCentre},
      width - 2 * kSideMargin);
  // Uses the size of the fitted style, not 28, so the line stays centred if the size changes.
  // Height 32 with size 28 gives y 0; size 20 would give y 4.
  text.Draw(c, words, width / 2, (height - style.size) / 2 - 2, style);
  return c;
}

}  // namespace

// Draws each picture on its own canvas and saves it at once. The array index decides which file a
// picture goes to, so words and indices must stay paired.
void WriteHudPictures(MediaFolder& folder, TextPainter& text) {
  SavePicture(folder, kFilePanelImage, Panel(text));
  for (int d = 0; d < kDigitCount; ++d) {
    char name[32];
    // The format has to take one int. A name longer than 31 characters would be cut short, as the
    // buffer holds 32 with the terminator.
    std::snprintf(name, sizeof name, kFileDigitImageFormat, d);
    SavePicture(folder, name, Glyph(text, std::to_string(d), {255, 250, 210, 255}));
  }
  // Lamps go in pairs: even indices hold the lit version and the following odd index the dark one
  // of the same word.
  SavePicture(folder, kFileLampImages[0], Lamp(text, "DANGER", {230, 30, 30, 255}, true));
  SavePicture(folder, kFileLampImages[1], Lamp(text, "DANGER", {230, 30, 30, 255}, false));
  SavePicture(folder, kFileLampImages[2], Lamp(text, "CAUTION", {230, 200, 20, 255}, true));
  SavePicture(folder, kFileLampImages[3], Lamp(text, "CAUTION", {230, 200, 20, 255}, false));
  SavePicture(folder, kFileLampImages[4], Lamp(text, "SAFE", {30, 190, 60, 255}, true));
  SavePicture(folder, kFileLampImages[5], Lamp(text, "SAFE", {30, 190, 60, 255}, false));
  constexpr int kUnusedWhiteSize = 32;
  SavePicture(folder, kFileWhiteBmpImage, Canvas(kUnusedWhiteSize, kUnusedWhiteSize, {255, 255, 255, 255}));
  Canvas power(kPowerIconSize, kPowerIconSize, kKeyColour);
  power.SetKeyed(true);
  // Centred at (16, 16) with size 14.4, a little under half the icon.
  DrawMelonPan(power, kPowerIconSize / 2.0f, kPowerIconSize / 2.0f, kPowerIconSize * 0.45f);
  // Drawn last so that the red stroke, rising from bottom left to top right, lies over the
  // picture.
  power.Line(6.0f, 26.0f, 26.0f, 6.0f, 3.0f, {255, 60, 60, 255});
  SavePicture(folder, kFilePowerIconImage, power);

  const Colour gold{255, 220, 110, 255};
  const Colour white{255, 255, 255, 255};
  SavePicture(folder, kFileResultImages[0], Caption(text, "RESULT", kCaptionWidth, 56, gold));
  SavePicture(folder, kFileResultImages[1], Caption(text, "タイムボーナス", kCaptionWidth, kCaptionHeight, white));
  SavePicture(folder, kFileResultImages[2], Caption(text, "メロンパンボーナス", kCaptionWidth, kCaptionHeight, white));
  SavePicture(folder, kFileResultImages[3], Caption(text, "ノーミスボーナス", kCaptionWidth, kCaptionHeight, white));
  SavePicture(folder, kFileResultImages[4], Caption(text, "ステージスコア", kCaptionWidth, kCaptionHeight, white));
  SavePicture(folder, kFileResultImages[5], Caption(text, "トータルスコア", kCaptionWidth, kCaptionHeight, gold));
  // Longer phrases get wider canvases; here 354 pixels remain for the words, against 218 in the
  // standard width.
  SavePicture(folder, kFileResultImages[6], Caption(text, "これまでのメロンパン", 360, kCaptionHeight, white));
  SavePicture(folder, kFileResultImages[7], Caption(text, "ギャラリーに絵が増えました！", 422, 40, gold));
  SavePicture(folder, kFileResultImages[10], Caption(text, "オールクリアボーナス", 320, kCaptionHeight, gold));
  // The two signs use Glyph instead of Caption, so they have the same canvas size and bold face as
  // the digits.
  SavePicture(folder, kFileResultImages[8], Glyph(text, "×", white));
  SavePicture(folder, kFileResultImages[9], Glyph(text, "=", white));
}

// The heads-up display: panel, counters and radar for this frame, and the stage clock's freeze,
// resume and respawn hold.
#include "game/stage/hud.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/scene_state.h"
#include "platform/engine.h"

std::uint8_t StageClockFrozen;
int FrozenStageSeconds;

void ResetHudState() {
  StageClockFrozen = 0;
  FrozenStageSeconds = 0;
}

namespace {

constexpr int kMsPerSecond = 1000;

constexpr int kPanelX = 600;
constexpr int kPanelY = 0;
constexpr int kDigitSpacing = 26;  // pixels from one digit to the next

// One counter: shown from 0 to `max`, in `digits` digits with leading zeros, from (x, y).
struct CounterLayout {
  int max;
  int digits;
  int x;
  int y;
};
constexpr CounterLayout kScoreCounter{.max = 9999999, .digits = 7, .x = 615, .y = 122};
constexpr CounterLayout kHighScoreCounter{.max = 9999999, .digits = 7, .x = 615, .y = 42};
constexpr CounterLayout kStageCounter{.max = 99, .digits = 2, .x = 742, .y = 553};
constexpr CounterLayout kLivesCounter{.max = 99, .digits = 2, .x = 742, .y = 504};
constexpr CounterLayout kTimeCounter{.max = 999, .digits = 3, .x = 261, .y = 0};
constexpr CounterLayout kPowerSecondsCounter{.max = 99, .digits = 2, .x = 742, .y = 454};
constexpr CounterLayout kMelonPanCounter{.max = 5, .digits = 2, .x = 742, .y = 454};

constexpr int kPowerIconX = 605;
constexpr int kPowerIconY = 446;

// The radar shows the whole field in 180 x 180 pixels from (610, 258); a dot's top-left is its
// entity's pixel, a blip's is 8 pixels up and left of it.
constexpr float kRadarScale = 180.0f / 1000.0f;  // pixels per field unit
constexpr float kRadarLeft = 610.0f;
constexpr float kRadarTop = 258.0f;
constexpr int kRadarSize = 180;
constexpr int kDotSize = 8;
constexpr int kBlipSize = 16;
constexpr int kBlipLead = (kBlipSize - kDotSize);  // a blip starts this much up and left

// Pixels a radar mark may cover. A position in [0, 1000) has its pixel in 610..790 (x or z
// just below 1000 rounds up to 790 in float arithmetic) and 258..438; a blip starts 8 up and
// left of it, a dot covers it and 7 more pixels right and down. So every field position's whole
// mark lies inside; an entity briefly off the field has its mark cut at this edge.
constexpr int kRadarAreaLeft = static_cast<int>(kRadarLeft) - kBlipLead;
constexpr int kRadarAreaTop = static_cast<int>(kRadarTop) - kBlipLead;
constexpr int kRadarAreaRight = static_cast<int>(kRadarLeft) + kRadarSize + kDotSize;  // exclusive
constexpr int kRadarAreaBottom = static_cast<int>(kRadarTop) + kRadarSize + kDotSize;  // exclusive

constexpr int kBytesPerPixel = static_cast<int>(sizeof(std::uint32_t));
static_assert(kRadarAreaLeft >= 0 && kRadarAreaTop >= 0 && kRadarAreaRight <= kScreenWidth &&
                  kRadarAreaBottom <= kScreenHeight,
              "the radar lies on the screen");

enum class RadarMark : std::uint8_t { None, Dot, Blip };

struct RadarStyle {
  int code;  // the row's own type code
  RadarMark mark = RadarMark::None;
  int red = 0;
  int green = 0;
  int blue = 0;
};
constexpr RadarStyle EnemyDot(int code) {
  return {.code = code, .mark = RadarMark::Dot, .red = 255};
}
constexpr RadarStyle BossBlip(int code) {
  return {.code = code, .mark = RadarMark::Blip, .red = 255, .green = 100, .blue = 64};
}

// Radar mark per type code; types not listed show none.
constexpr auto kRadarStyles = TableByCode<RadarStyle>({
    // The player; its shot is not shown.
    {.code = EntityType::Player, .mark = RadarMark::Dot, .red = 255, .green = 255, .blue = 255},
    // Fortresses: only the core is shown.
    {.code = EntityType::FortressCore, .mark = RadarMark::Dot, .green = 255},
    // Small enemies.
    EnemyDot(EntityType::Grunt),
    {.code = EntityType::Scout, .mark = RadarMark::Dot, .red = 255, .green = 255},
    {.code = EntityType::Leader, .mark = RadarMark::Dot, .red = 255, .blue = 255},
    EnemyDot(EntityType::GruntB),
    EnemyDot(EntityType::GruntC),
    EnemyDot(EntityType::Wingman),
    // Bosses; their parts are not shown.
    BossBlip(EntityType::BossFirst),
    BossBlip(EntityType::BossFirst + 1),
    BossBlip(EntityType::BossLast),
    // The melon-pan boss and its item.
    {.code = EntityType::MelonPanBoss, .mark = RadarMark::Blip, .red = 255, .green = 255},
    {.code = EntityType::MelonPanItem, .mark = RadarMark::Dot, .red = 255, .green = 140, .blue = 91},
});

constexpr int Clamp(std::int64_t value, int max) {
  return value < 0 ? 0 : value > max ? max : static_cast<int>(value);
}

// Pastes the value, clamped to 0..max, as digit pictures, most significant first.
void DrawCounter(const CounterLayout& layout, std::int64_t value) {
  const int v = Clamp(value, layout.max);
  int place = 1;
  for (int i = 1; i < layout.digits; ++i) {
    place *= kDigitCount;
  }
  for (int i = 0; i < layout.digits; ++i, place /= kDigitCount) {
    DrawImageAtKeyed(kImageDigitFirst + v / place % kDigitCount, layout.x + i * kDigitSpacing, layout.y, kPasteKeyed);
  }
}

// Fills the part of a size x size block from (x, y) that lies in the radar's area, through the
// locked surface's pitch; nothing unless the surface is locked at 32 bits per pixel.
void FillRadarBlock(int x, int y, int size, std::uint32_t colour) {
  if (GetDisplayDepth() != kScreenDepth) {
    return;
  }
  std::uint8_t* pixels = GetLockedPixels();
  const int pitch = GetLockedPitch();
  if (pixels == nullptr || pitch < kScreenWidth * kBytesPerPixel) {
    return;
  }
  const int left = x < kRadarAreaLeft ? kRadarAreaLeft : x;
  const int top = y < kRadarAreaTop ? kRadarAreaTop : y;
  const int right = x > kRadarAreaRight - size ? kRadarAreaRight : x + size;
  const int bottom = y > kRadarAreaBottom - size ? kRadarAreaBottom : y + size;
  for (int row = top; row < bottom; ++row) {
    std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
    for (int column = left; column < right; ++column) {
      std::memcpy(line + column * kBytesPerPixel, &colour, sizeof colour);
    }
  }
}

// The radar pixel of a field coordinate, truncated toward zero; false when it lies nowhere near
// the radar (the mark is then left out).
bool RadarPixel(float coordinate, float origin, int* pixel) {
  constexpr float kFarAway = 1.0e6f;
  const float p = coordinate * kRadarScale + origin;
  if (!(std::fabs(p) < kFarAway)) {
    return false;
  }
  *pixel = static_cast<int>(p);
  return true;
}

void DrawRadar() {
  LockDrawingSurface();
  for (const Entity& e : EntityTable) {
    if (!e.active || !IsValidEntityType(e.type)) {
      continue;
    }
    const RadarStyle& style = kRadarStyles[e.type];
    int x = 0;
    int y = 0;
    if (style.mark == RadarMark::None || !RadarPixel(e.x, kRadarLeft, &x) || !RadarPixel(e.z, kRadarTop, &y)) {
      continue;
    }
    const std::uint32_t colour = MakeOpaqueColour(style.red, style.green, style.blue);
    if (style.mark == RadarMark::Blip) {
      DrawRadarBlip(x - kBlipLead, y - kBlipLead, colour);
    } else {
      DrawRadarDot(x, y, colour);
    }
  }
  UnlockDrawingSurface();
}

}  // namespace

void DrawHud() {
  SelectDrawingBitmap(kScreenBitmap);
  DrawImageAt(kImagePanel, kPanelX, kPanelY);
  DrawScore();
  DrawHighScore();
  DrawStageNumber();
  DrawLives();
  if (SceneCode == SceneStage) {
    DrawTimeLeft();
  }
  DrawPowerCounter();
  DrawRadar();
}

void DrawScore() {
  SelectDrawingBitmap(kScreenBitmap);
  DrawCounter(kScoreCounter, Score);
}

void DrawHighScore() {
  SelectDrawingBitmap(kScreenBitmap);
  if (HighScore < Score) {
    HighScore = Score;
  }
  DrawCounter(kHighScoreCounter, HighScore);
}

void DrawStageNumber() {
  SelectDrawingBitmap(kScreenBitmap);
  DrawCounter(kStageCounter, static_cast<std::int64_t>(StageIndex) + std::int64_t{kStagesPerLoop} * LoopCount + 1);
}

void DrawLives() {
  SelectDrawingBitmap(kScreenBitmap);
  DrawCounter(kLivesCounter, Lives);
}

void DrawTimeLeft() {
  SelectDrawingBitmap(kScreenBitmap);
  const std::uint32_t now = GetGameTime();
  if (RespawnBlink) {
    StageTimeLimit = SignedClockSince(now, StageStartTime) + RespawnTimeLeft;
  }
  std::int64_t seconds = 0;
  if (StageClockFrozen) {
    seconds = StageTimeLimit / kMsPerSecond - std::int64_t{FrozenStageSeconds};
  } else {
    const std::int32_t sinceStart = SignedClockSince(now, StageStartTime);
    const std::int64_t elapsed = sinceStart < 0 ? 0 : sinceStart;
    seconds = (StageTimeLimit - elapsed) / kMsPerSecond;
  }
  DrawCounter(kTimeCounter, seconds);
}

void DrawPowerCounter() {
  SelectDrawingBitmap(kScreenBitmap);
  if (PowerShot.on) {
    DrawImageAtKeyed(kImagePowerIcon, kPowerIconX, kPowerIconY, kPasteKeyed);
    const std::int64_t left = std::int64_t{PowerShot.duration} - SignedClockSince(GetGameTime(), PowerShot.start);
    DrawCounter(kPowerSecondsCounter, left / kMsPerSecond);
  } else {
    DrawCounter(kMelonPanCounter, MelonPanCount);
  }
}

void FreezeStageClock() {
  if (!StageClockFrozen) {
    FrozenStageSeconds = SignedClockSince(GetGameTime(), StageStartTime) / kMsPerSecond;
  }
  StageClockFrozen = 1;
}

void ResumeStageClock() {
  if (StageClockFrozen) {
    StageStartTime = static_cast<int>(GetGameTime() - static_cast<std::uint32_t>(kMsPerSecond * FrozenStageSeconds));
  }
  StageClockFrozen = 0;
}

void DrawRadarDot(int x, int y, std::uint32_t colour) {
  FillRadarBlock(x, y, kDotSize, colour);
}

void DrawRadarBlip(int x, int y, std::uint32_t colour) {
  FillRadarBlock(x, y, kBlipSize, colour);
}

// The condition lamp: green, yellow or red by the danger around the player, with a red hold.
#include "game/stage/condition_lamp.h"

#include <cstdint>

#include "game/entities/entity_table.h"
#include "game/entities/entity_types.h"
#include "game/entities/field_geometry.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "game/state/scene_state.h"
#include "platform/engine.h"

int RedStartTime;
int PreviousCondition;

void ResetConditionLampState() {
  RedStartTime = 0;
  PreviousCondition = 0;
}

namespace {

constexpr int kGreen = 0;
constexpr int kYellow = 1;
constexpr int kRed = 2;

constexpr std::uint32_t kRedHoldMs = 30000;  // game-clock ms red lasts once reached

constexpr int kLampX = 611;
constexpr int kLampY = 201;

// A level's two pictures, alternating: `first` for the first half of each period.
struct LampPictures {
  int first;
  int second;
  std::uint32_t periodMs;
};
constexpr LampPictures kLampPictures[] = {
    {kImageLampFirst + 4, kImageLampFirst + 4, 2000},  // green, steady
    {kImageLampFirst + 2, kImageLampFirst + 3, 2000},  // yellow
    {kImageLampFirst + 0, kImageLampFirst + 1, 1000},  // red
};

// What an entity in view (or a spotted scout away from it) makes the level.
int ScannedLevel() {
  int level = kGreen;
  for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
    const Entity& e = EntityTable[slot];
    if (!e.active || IsShot(e.type) || e.type == EntityType::MelonPanItem) {
      continue;
    }
    const bool onScreen = IsObjectOnScreen(e.object);
    if ((e.type == EntityType::BossFirst && onScreen) || (e.type == EntityType::Scout && e.transformed && !onScreen)) {
      return kRed;
    }
    if (onScreen) {
      level = kYellow;
    }
  }
  return level;
}

}  // namespace

void UpdateCondition() {
  if (!EntityTable[kPlayerSlot].active) {
    return;
  }
  const std::uint32_t now = GetGameTime();
  int level = SceneCode == SceneStage ? ScannedLevel() : kGreen;
  if (ConditionLevel == kRed && ClockSince(now, RedStartTime) <= kRedHoldMs) {
    level = kRed;
  } else if (level == kRed && PreviousCondition != kRed) {
    RedStartTime = static_cast<int>(now);
  }
  ConditionLevel = level;
  const LampPictures& lamp = kLampPictures[level];
  const int image = now % lamp.periodMs < lamp.periodMs / 2 ? lamp.first : lamp.second;
  DrawImageAtKeyed(image, kLampX, kLampY, kPasteKeyed);
  PreviousCondition = level;
}

// The field the behaviour tests start from: a reset game with every object made, the game clock
// stopped 100 s in (tests move it on with AdvanceClock) and the player at (kPlayerX, kPlayerZ).
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/state/game_clock.h"
#include "platform/engine.h"
#include "tests/game/game_test_support.h"

class FieldTest : public ::testing::Test {
 protected:
  static constexpr float kPlayerX = 500.0f;
  static constexpr float kPlayerZ = 500.0f;

  void SetUp() override {
    ResetEngineAndGame();
    CreateAllGameObjects();
    SetClockPaused(1);
    AdvanceClock(100000);
    ASSERT_EQ(SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0), kPlayerSlot);
  }

  // Moves the stopped game clock on by `ms` (at least 1): it runs while the engine's millisecond
  // clock waits `ms`, then stops again.
  static void AdvanceClock(int ms) {
    SetClockPaused(0);
    WaitMilliseconds(ms);
    SetClockPaused(1);
  }
  static int Now() { return static_cast<int>(GetGameTime()); }

  // The slots of the active shared entities of the type, in slot order.
  static std::vector<int> SlotsOfType(int type) {
    std::vector<int> slots;
    for (int slot = kFirstSharedSlot; slot < kEntitySlotCount; ++slot) {
      if (EntityTable[slot].active && EntityTable[slot].type == type)
        slots.push_back(slot);
    }
    return slots;
  }
};

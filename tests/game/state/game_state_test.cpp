// The new-game reset: what it sets, and what a second game keeps from the first.
#include "game/state/game_state.h"

#include <gtest/gtest.h>

#include "tests/game/game_test_support.h"

namespace {

TEST(GameStateTest, ResetGameStartsANewGameAndKeepsTheRunsRecords) {
  ResetEngineAndGame();
  // What a first game leaves behind.
  StageIndex = 7;
  LoopCount = 2;
  Score = 123456;
  Lives = 0;
  MelonPanTotal = 40;
  NextExtendScore = 170000;
  NoMissBonus = 6000;
  HighScore = 123456;
  UnlockedPictures = 3;
  MelonPanCount = 4;
  StageMelonPans = 2;
  NoMissFlag = 0;
  StageStartScore = 99000;

  ResetGame();

  // Every new game: stage index 14 (shown as stage 15) of the first pass, no score, three lives,
  // the first extra life at 20000, a no-miss bonus of 1000, no melon-pans.
  EXPECT_EQ(StageIndex, 14);
  EXPECT_EQ(LoopCount, 0);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(Lives, 3);
  EXPECT_EQ(MelonPanTotal, 0);
  EXPECT_EQ(NextExtendScore, 20000);
  EXPECT_EQ(NoMissBonus, 1000);
  // Kept for the whole run.
  EXPECT_EQ(HighScore, 123456);
  EXPECT_EQ(UnlockedPictures, 3);
  // Left to the stage set-up.
  EXPECT_EQ(MelonPanCount, 4);
  EXPECT_EQ(StageMelonPans, 2);
  EXPECT_EQ(NoMissFlag, 0);
  EXPECT_EQ(StageStartScore, 99000);
}

}  // namespace

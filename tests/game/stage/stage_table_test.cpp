// Tests of the stage table and the stage set-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/behaviours/stage_bosses.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/stage/loading.h"
#include "game/stage/stage_events.h"
#include "game/stage/stage_table.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/media_folder.h"

namespace {

int ActiveOfType(int first, int last) {
  int count = 0;
  for (const Entity& entity : EntityTable) {
    if (entity.active && entity.type >= first && entity.type <= last)
      ++count;
  }
  return count;
}

int ActiveCount() {
  return ActiveOfType(0, 1000);
}

class StageTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HarnessReset();
    media.AddAll(kLoadingScreenFiles);
    LoadAllResources();
    PreloadStageModels(19, false);
    for (Entity& entity : EntityTable)
      entity = Entity{};
    StageIndex = 14;
    LoopCount = 0;
    Score = 0;
    FortressCount = 0;
  }

  MediaFolder media;
};

TEST_F(StageTableTest, StageFifteenStartsWithItsPlayerAndEightFortresses) {
  Score = 1234;
  FireHeld = 1;
  MelonPanCount = 3;
  PowerShot = {.on = 1, .start = 5, .duration = 7000};
  PowerPending = 1;
  StageMelonPans = 2;
  NoMissFlag = 0;
  RespawnBlink = 1;
  GruntCount = ScoutCount = LeaderCount = GruntBCount = 4;
  BossDestroyed[0] = BossDestroyed[2] = 1;
  MelonPanBossDestroyed = 1;
  BossRespawnPending[0] = BossRespawnPending[1] = 1;
  PendingFormations = 2;
  KeyFortressSlots[3] = 9;
  FirstBossSlot = SecondBossSlot = ThirdBossSlot = 5;
  FirstBossArrived = SecondBossArrived = ThirdBossArrived = 1;
  BannerProgress = 300.0f;
  SetObjectShown(882);
  SetObjectShown(883);
  SetObjectHidden(885);
  const std::uint64_t playerSerial = Engine().objects[2]->meshSerial;

  StartStage();

  EXPECT_EQ(ActiveCount(), 57);
  EXPECT_EQ(ActiveOfType(EntityType::Player, EntityType::Player), 1);
  EXPECT_EQ(ActiveOfType(EntityType::FortressCore, EntityType::FortressCore), 8);
  EXPECT_EQ(ActiveOfType(EntityType::FortressPodFirst, EntityType::FortressPodLast), 48);
  EXPECT_EQ(ActiveOfType(EntityType::BossFirst, EntityType::MelonPanItem), 0);
  EXPECT_EQ(FortressCount, 8);
  EXPECT_EQ(InitialFortressCount, 8);
  EXPECT_EQ(EnemyCap, 5);
  EXPECT_EQ(StageTimeLimit, 250000);
  EXPECT_EQ(ShownStageNumber(), 15);

  EXPECT_FLOAT_EQ(EntityTable[0].x, 500);
  EXPECT_FLOAT_EQ(EntityTable[0].z, 833);
  const FieldPosition cores[] = {{250, 83},  {500, 250}, {250, 333}, {416, 333},
                                 {583, 333}, {750, 333}, {500, 416}, {750, 583}};
  for (int i = 0; i < 8; ++i) {
    const Entity& core = EntityTable[1 + 7 * i];  // each core is followed by its six pods
    EXPECT_EQ(core.type, EntityType::FortressCore) << i;
    EXPECT_FLOAT_EQ(core.x, cores[i].x) << i;
    EXPECT_FLOAT_EQ(core.z, cores[i].z) << i;
    EXPECT_EQ(core.object, 21 + i) << i;
  }

  EXPECT_EQ(FireHeld, 0);
  EXPECT_EQ(MelonPanCount, 0);
  EXPECT_EQ(PowerShot.on, 0);
  EXPECT_EQ(PowerShot.duration, 50000);
  EXPECT_EQ(PowerPending, 0);
  EXPECT_EQ(StageMelonPans, 0);
  EXPECT_EQ(StageStartScore, 1234);
  EXPECT_EQ(Score, 1234);
  EXPECT_EQ(NoMissFlag, 1);
  EXPECT_EQ(RespawnBlink, 0);
  EXPECT_EQ(GruntCount + ScoutCount + LeaderCount + GruntBCount, 0);
  EXPECT_EQ(BossDestroyed[0] + BossDestroyed[1] + BossDestroyed[2] + MelonPanBossDestroyed, 0);
  EXPECT_EQ(BossRespawnPending[0] + BossRespawnPending[1], 0);
  EXPECT_EQ(PendingFormations, 0);
  EXPECT_EQ(KeyFortressSlots[3], 0);
  EXPECT_EQ(FirstBossSlot + SecondBossSlot + ThirdBossSlot, 0);
  EXPECT_EQ(FirstBossArrived + SecondBossArrived + ThirdBossArrived, 0);
  EXPECT_FLOAT_EQ(BannerProgress, 0.0f);
  EXPECT_NEAR(static_cast<double>(StageStartTime), static_cast<double>(GetGameTime()), 2.0);

  EXPECT_FALSE(IsObjectShown(882));
  EXPECT_FALSE(IsObjectShown(883));
  EXPECT_TRUE(IsObjectShown(885));
  EXPECT_FLOAT_EQ(Engine().objects[885]->scalePercent.x, 100.0f);
  EXPECT_FLOAT_EQ(Engine().objects[885]->scalePercent.y, 0.0f);
  EXPECT_FLOAT_EQ(Engine().objects[885]->scalePercent.z, 100.0f);
  const ObjectRecord& ground = *Engine().objects[1];
  EXPECT_EQ(ground.source, ObjectSource::kFlat);
  EXPECT_FLOAT_EQ(ground.size.x, 3000.0f);
  EXPECT_FLOAT_EQ(ground.size.y, 3000.0f);
  EXPECT_EQ(ground.textureImage, 1);
  ASSERT_TRUE(Engine().objects[2]);
  EXPECT_NE(Engine().objects[2]->meshSerial, playerSerial);  // the player model was made anew
}

TEST_F(StageTableTest, AStageStartedAgainReplacesTheEntitiesOfTheLastOne) {
  StartStage();
  const std::uint64_t groundSerial = Engine().objects[1]->meshSerial;
  SpawnEntity(EntityType::Grunt, 10, 10, 0, 0);
  StartStage();
  EXPECT_EQ(ActiveCount(), 57);
  EXPECT_EQ(GruntCount, 0);
  EXPECT_FALSE(IsObjectShown(3));  // the grunt's object went back to its pool
  EXPECT_NE(Engine().objects[1]->meshSerial, groundSerial);
}

TEST_F(StageTableTest, LaterLoopsDoubleTheEnemyCapOnTheSameLayout) {
  LoopCount = 1;
  StartStage();
  EXPECT_EQ(EnemyCap, 10);
  EXPECT_EQ(StageTimeLimit, 250000);
  EXPECT_EQ(FortressCount, 8);
  EXPECT_EQ(ShownStageNumber(), 35);
}

TEST_F(StageTableTest, EveryStageIndexHasItsLayoutCapAndTimeLimit) {
  const struct {
    int cores;
    int enemyCap;
    int timeLimit;
    FieldPosition player;
    FieldPosition lastCore;
  } stages[20] = {
      {2, 2, 100000, {500, 830}, {500, 660}},   // 0
      {3, 2, 100000, {500, 830}, {830, 166}},   // 1
      {4, 2, 100000, {500, 830}, {670, 500}},   // 2
      {5, 2, 100000, {500, 830}, {750, 750}},   // 3
      {5, 3, 150000, {500, 830}, {670, 216}},   // 4
      {5, 3, 150000, {500, 830}, {916, 916}},   // 5
      {6, 3, 150000, {500, 830}, {833, 666}},   // 6
      {6, 3, 150000, {500, 830}, {660, 660}},   // 7
      {7, 3, 150000, {500, 830}, {916, 916}},   // 8
      {4, 4, 200000, {500, 500}, {750, 916}},   // 9
      {7, 4, 200000, {500, 833}, {750, 583}},   // 10
      {8, 4, 200000, {500, 830}, {916, 916}},   // 11
      {8, 4, 200000, {500, 500}, {500, 683}},   // 12
      {9, 4, 200000, {500, 166}, {916, 916}},   // 13
      {8, 5, 250000, {500, 833}, {750, 583}},   // 14
      {9, 5, 250000, {500, 166}, {583, 916}},   // 15
      {10, 5, 250000, {500, 830}, {583, 916}},  // 16
      {10, 5, 250000, {500, 500}, {916, 916}},  // 17
      {10, 5, 250000, {166, 166}, {916, 916}},  // 18
      {0, 5, 300000, {500, 850}, {0, 0}},       // 19
  };
  for (int index = 0; index < 20; ++index) {
    StageIndex = index;
    StartStage();
    const auto& stage = stages[index];
    EXPECT_EQ(FortressCount, stage.cores) << "stage index " << index;
    EXPECT_EQ(ActiveOfType(EntityType::FortressPodFirst, EntityType::FortressPodLast), 6 * stage.cores)
        << "stage index " << index;
    EXPECT_EQ(EnemyCap, stage.enemyCap) << "stage index " << index;
    EXPECT_EQ(StageTimeLimit, stage.timeLimit) << "stage index " << index;
    EXPECT_EQ(ShownStageNumber(), index + 1);
    EXPECT_FLOAT_EQ(EntityTable[0].x, stage.player.x) << "stage index " << index;
    EXPECT_FLOAT_EQ(EntityTable[0].z, stage.player.z) << "stage index " << index;
    if (stage.cores > 0) {
      const Entity& lastCore = EntityTable[1 + 7 * (stage.cores - 1)];
      EXPECT_EQ(lastCore.type, EntityType::FortressCore) << "stage index " << index;
      EXPECT_FLOAT_EQ(lastCore.x, stage.lastCore.x) << "stage index " << index;
      EXPECT_FLOAT_EQ(lastCore.z, stage.lastCore.z) << "stage index " << index;
    }
  }
}

TEST_F(StageTableTest, StageNineKeepsTheSlotsOfItsFourCores) {
  StageIndex = 9;
  StartStage();
  EXPECT_EQ(KeyFortressSlots[0], 1);
  EXPECT_EQ(KeyFortressSlots[1], 8);
  EXPECT_EQ(KeyFortressSlots[2], 15);
  EXPECT_EQ(KeyFortressSlots[3], 22);
  StageIndex = 14;
  StartStage();
  for (int slot : KeyFortressSlots)
    EXPECT_EQ(slot, 0);
}

TEST_F(StageTableTest, TheLastStageHasTheMelonPanBossAndTwoBossesWithTheirBounds) {
  StageIndex = 19;
  StartStage();
  EXPECT_EQ(FortressCount, 0);
  EXPECT_EQ(InitialFortressCount, 0);
  EXPECT_EQ(ActiveCount(), 4);
  EXPECT_EQ(EntityTable[0].type, EntityType::Player);

  ASSERT_EQ(FirstBossSlot, 1);
  const Entity& melonPan = EntityTable[FirstBossSlot];
  EXPECT_EQ(melonPan.type, EntityType::MelonPanBoss);
  EXPECT_FLOAT_EQ(melonPan.x, 500);
  EXPECT_FLOAT_EQ(melonPan.z, 166);
  EXPECT_FLOAT_EQ(melonPan.heading, 180);
  EXPECT_FLOAT_EQ(melonPan.boundXMax, 0);

  const struct {
    int slot;
    int type;
    float x, z, xMin, xMax;
  } bosses[] = {{SecondBossSlot, 16, 250, 416, 83, 416}, {ThirdBossSlot, 17, 750, 416, 583, 916}};
  for (const auto& b : bosses) {
    ASSERT_GT(b.slot, 0) << b.type;
    const Entity& boss = EntityTable[b.slot];
    EXPECT_EQ(boss.type, b.type);
    EXPECT_FLOAT_EQ(boss.x, b.x);
    EXPECT_FLOAT_EQ(boss.z, b.z);
    EXPECT_FLOAT_EQ(boss.heading, 0);
    EXPECT_FLOAT_EQ(boss.boundXMin, b.xMin);
    EXPECT_FLOAT_EQ(boss.boundXMax, b.xMax);
    EXPECT_FLOAT_EQ(boss.boundZMin, 0);
    EXPECT_FLOAT_EQ(boss.boundZMax, 1000);
  }
  EXPECT_EQ(FirstBossArrived, 1);
  EXPECT_EQ(SecondBossArrived, 1);
  EXPECT_EQ(ThirdBossArrived, 1);
}

TEST_F(StageTableTest, ABossThatFindsNoObjectIsNotArrivedButTheMelonPanBossAlwaysIs) {
  StageIndex = 19;
  for (int taken : {591, 592, 881})
    SetObjectShown(taken);  // in use by nothing the stage ends
  StartStage();
  EXPECT_EQ(FirstBossSlot, -1);
  EXPECT_EQ(SecondBossSlot, -1);
  EXPECT_EQ(ThirdBossSlot, -1);
  EXPECT_EQ(FirstBossArrived, 1);
  EXPECT_EQ(SecondBossArrived, 0);
  EXPECT_EQ(ThirdBossArrived, 0);
  EXPECT_EQ(ActiveCount(), 1);
}

TEST_F(StageTableTest, AStageIndexOutsideTheTableSpawnsNoLayout) {
  for (int index : {20, -1}) {
    StageIndex = index;
    EnemyCap = 7;
    StartStage();
    EXPECT_EQ(ActiveCount(), 0) << index;
    EXPECT_EQ(FortressCount, 0) << index;
    EXPECT_EQ(EnemyCap, 7) << index;
    EXPECT_TRUE(IsObjectShown(885)) << index;
  }
}

}  // namespace

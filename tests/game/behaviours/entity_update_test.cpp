// The entity update: the walk, the respawn blink, marker spin, the common tail and the player shot.
#include "game/behaviours/entity_update.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"

namespace {

constexpr float kPlayerX = 500.0f;
constexpr float kPlayerZ = 500.0f;

// Runs the real UpdateEntities over spawned entities and reads the results from the entity table
// and the engine objects. The player always stands in its fixed slot, because shots measure their
// range from it.
class EntityUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, as the game objects are created in the state it leaves.
    ResetEngineAndGame();
    CreateAllGameObjects();
    SetClockPaused(1);  // the game clock stands still: flash ages are exact
    // A fatal check: with the player in another slot, every range below would be measured from the
    // wrong record.
    ASSERT_EQ(SpawnEntity(EntityType::Player, kPlayerX, kPlayerZ, 0.0f, 0), kPlayerSlot);
  }

  static int Spawn(int type, float x, float z, float heading = 0.0f) {
    const int slot = SpawnEntity(type, x, z, heading, 0);
    EXPECT_GE(slot, kFirstSharedSlot);
    return slot;
  }

  // A media folder holding the grunt's model, so that a deleted grunt object can be reloaded.
  void UseGruntModelFolder() {
    // The fixture is copied under the model's own name into a temporary folder. Overwriting lets
    // the test run again over the files of an earlier run.
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "entity_update_media";
    const std::filesystem::path model = root / "ザコTypeA" / "ザコTypeA01.x";
    std::filesystem::create_directories(model.parent_path());
    std::filesystem::copy_file(std::filesystem::path(KESTROVAN_FIXTURES) / "game" / "animated.x", model,
                               std::filesystem::copy_options::overwrite_existing);
    HarnessSetMediaRoot(root);
  }

  // The pointer is not checked, so this is for objects that exist. Use HasObject for one that may
  // have been removed.
  static ObjectRecord& Object(int object) { return *Engine().objects[object]; }
  static int Now() { return static_cast<int>(GetGameTime()); }
};

// --- player shot ---------------------------------------------------------------------------

struct RangeCase {
  // The shot is placed above the player, at a smaller z.
  float distance;  // from the player, straight up the field
  bool survives;
};

TEST_F(EntityUpdateTest, ShotRangeTruncatesTheDistanceBeforeItMoves) {
  // 87.9 is cut to 87 and passes, while 88.0 does not. The test comes before the step of 2, so the
  // 87.9 shot survives although it ends this update 89.9 away.
  const RangeCase cases[] = {{87.0f, true}, {87.9f, true}, {88.0f, false}, {120.0f, false}};
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.distance);
    const int slot = Spawn(EntityType::Shot, kPlayerX, kPlayerZ - c.distance);
    UpdateEntities();
    EXPECT_EQ(EntityTable[slot].active != 0, c.survives);
    if (c.survives) {
      EXPECT_FLOAT_EQ(EntityTable[slot].z, kPlayerZ - c.distance - 2.0f);  // heading 0: up
      KillEntity(slot);
    } else {
      // A shot that ran out of range also has its object hidden.
      EXPECT_FALSE(IsObjectShown(EntityTable[slot].object));
    }
  }
}

TEST_F(EntityUpdateTest, ShotWrapsAtTheFieldEdgesOncePerAxis) {
  // The player moves into this corner so that both shots are in range, 9.5 and 19 away. From the
  // usual 500, 500 they would be removed before they could wrap.
  EntityTable[kPlayerSlot].x = 990.0f;
  EntityTable[kPlayerSlot].z = 20.0f;
  const int right = Spawn(EntityType::Shot, 999.5f, 20.0f, 270.0f);
  const int up = Spawn(EntityType::Shot, 990.0f, 1.0f, 0.0f);
  UpdateEntities();
  // Heading 270 adds to x: 999.5 + 2 = 1001.5, which wraps to 1.5. The other shot goes from 1 to
  // -1 and wraps to 999.
  EXPECT_NEAR(EntityTable[right].x, 1.5f, 1e-3f);
  EXPECT_NEAR(EntityTable[right].z, 20.0f, 1e-3f);
  EXPECT_NEAR(EntityTable[up].z, 999.0f, 1e-3f);
  EXPECT_FLOAT_EQ(EntityTable[right].heading, 270.0f);
}

TEST_F(EntityUpdateTest, ShotMeasuresFromTheLastPlayerPositionWhileThePlayerIsGone) {
  RemoveEntity(kPlayerSlot);  // keeps x and z
  // 80 and 90 lie on either side of the limit of 88, so the outcomes differ only if the old
  // position is still in use.
  const int near = Spawn(EntityType::Shot, kPlayerX + 80.0f, kPlayerZ);
  const int far = Spawn(EntityType::Shot, kPlayerX + 90.0f, kPlayerZ);
  UpdateEntities();
  EXPECT_TRUE(EntityTable[near].active);
  EXPECT_FALSE(EntityTable[far].active);
}

TEST_F(EntityUpdateTest, ShotWithoutSpeedStaysPut) {
  const int slot = Spawn(EntityType::Shot, kPlayerX, kPlayerZ - 10.0f);
  // The step comes from the record's speed, so 0 leaves the shot in place, and at a distance of 10
  // the range check does not remove it.
  EntityTable[slot].speed = 0.0f;
  UpdateEntities();
  EXPECT_FLOAT_EQ(EntityTable[slot].z, kPlayerZ - 10.0f);
}

struct LoopCase {
  float frame;  // the shot's animation frame when its update runs
  bool switches;
};

TEST_F(EntityUpdateTest, ShotSwitchesToItsLoopOnceItsFrameReachesTen) {
  // 15: frame calls without updates (a banner) stepped the animation past 10 to its end.
  const LoopCase cases[] = {{9.9f, false}, {10.0f, true}, {10.7f, true}, {15.0f, true}};
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.frame);
    const int slot = Spawn(EntityType::Shot, kPlayerX, kPlayerZ);
    const int object = EntityTable[slot].object;
    JumpObjectToFrame(object, c.frame);
    UpdateEntities();
    EXPECT_EQ(ShotLooping(EntityTable[slot]), c.switches ? 1 : 0);
    const AnimationState& anim = Object(object).animation;
    if (c.switches) {
      EXPECT_EQ(anim.mode, AnimMode::kLoop);
      // The loop covers frames 10 to 29, so the frames before 10 play once.
      EXPECT_EQ(anim.first, 10.0f);
      EXPECT_EQ(anim.last, 29.0f);
    } else {
      EXPECT_NE(anim.mode, AnimMode::kLoop);
    }
    // Each case needs a new shot, as the looping mark stays set once the switch is made.
    KillEntity(slot);
  }
}

TEST_F(EntityUpdateTest, ShotLoopIsSetOnlyOnce) {
  const int slot = Spawn(EntityType::Shot, kPlayerX, kPlayerZ);
  const int object = EntityTable[slot].object;
  JumpObjectToFrame(object, 10.0f);
  UpdateEntities();
  ASSERT_EQ(ShotLooping(EntityTable[slot]), 1);
  StartObjectAnimRange(object, 0.0f, 15.0f);  // were it set again, the range would change
  // Frame 12 would pass the switch test again. The mark in the record is what prevents a second
  // switch, so the last frame stays 15 and is not put back to 29.
  JumpObjectToFrame(object, 12.0f);
  UpdateEntities();
  EXPECT_EQ(Object(object).animation.last, 15.0f);
}

// --- the walk --------------------------------------------------------------------------------

TEST_F(EntityUpdateTest, RespawnBlinkHoldsEnemiesButNotShotsOrMarkers) {
  const int core = Spawn(EntityType::FortressCore, 200.0f, 200.0f);
  const int grunt = Spawn(EntityType::Grunt, 300.0f, 300.0f, 90.0f);
  const int shot = Spawn(EntityType::Shot, kPlayerX, kPlayerZ - 10.0f);
  const int gruntObject = EntityTable[grunt].object;
  const int marker = MarkerObject(EntityTable[core].object);
  // Each axis gains 4 degrees per update. The z angle starts at 358 to show the wrap: 358 + 4 =
  // 362, which becomes 2.
  SetObjectAngles(marker, 10.0f, 20.0f, 358.0f);
  // The folder has to be in place before the update without the blink, which loads the model from
  // it.
  UseGruntModelFolder();
  RemoveObject(gruntObject);  // a deleted model: only the model check brings it back
  RespawnBlink = 1;

  UpdateEntities();
  EXPECT_FALSE(HasObject(gruntObject));
  // The shot started 10 above the player and has moved its 2, so the blink did not hold it.
  EXPECT_FLOAT_EQ(EntityTable[shot].z, kPlayerZ - 12.0f);
  EXPECT_FLOAT_EQ(GetObjectAngleX(marker), 14.0f);
  EXPECT_FLOAT_EQ(GetObjectAngleY(marker), 24.0f);
  EXPECT_NEAR(GetObjectAngleZ(marker), 2.0f, 1e-4f);

  // The same scene without the blink: a single update brings the model back and shows it.
  RespawnBlink = 0;
  UpdateEntities();
  EXPECT_TRUE(HasObject(gruntObject));
  EXPECT_TRUE(IsObjectShown(gruntObject));
}

TEST_F(EntityUpdateTest, TailShowsAHiddenObjectAgain) {
  const int grunt = Spawn(EntityType::Grunt, 300.0f, 300.0f);
  RespawnBlink = 1;  // no model check: the tail alone shows it
  SetObjectHidden(EntityTable[grunt].object);
  UpdateEntities();
  EXPECT_TRUE(IsObjectShown(EntityTable[grunt].object));
}

TEST_F(EntityUpdateTest, BossCoreSpinsAndTheBossModelTurnsWhileItHasHitPoints) {
  const int boss = Spawn(EntityType::BossFirst + 1, 200.0f, 200.0f, 45.0f);
  const int bossObject = EntityTable[boss].object;
  // Core objects count from 1, so BossFirst + 1 owns core 2.
  const int core = BossCoreObject(2);
  SetObjectAngles(core, 0.0f, 0.0f, 0.0f);
  // The boss model turns by 0.2 per update, so 359.9 wraps to 0.1.
  SetObjectAngleZ(bossObject, 359.9f);
  UpdateEntities();
  EXPECT_FLOAT_EQ(GetObjectAngleX(core), 4.0f);
  EXPECT_NEAR(GetObjectAngleZ(bossObject), 0.1f, 1e-3f);  // not its heading 45

  // At 0 hit points the angle is left alone: it is neither turned on to 123.2 nor set to the
  // heading of 45.
  EntityTable[boss].hp = 0;
  SetObjectAngleZ(bossObject, 123.0f);
  UpdateEntities();
  EXPECT_FLOAT_EQ(GetObjectAngleZ(bossObject), 123.0f);
}

TEST_F(EntityUpdateTest, EveryOtherObjectTakesItsHeading) {
  const int grunt = Spawn(EntityType::Grunt, 300.0f, 300.0f);
  const int item = Spawn(EntityType::MelonPanItem, 100.0f, 100.0f);
  EntityTable[grunt].heading = 135.0f;
  // A negative heading reaches the object as it is, -10 and not 350.
  EntityTable[item].heading = -10.0f;
  UpdateEntities();
  // The grunt's behaviour may turn it: the object follows the heading it ends the turn with.
  EXPECT_FLOAT_EQ(GetObjectAngleZ(EntityTable[grunt].object), EntityTable[grunt].heading);
  EXPECT_FLOAT_EQ(GetObjectAngleZ(EntityTable[item].object), -10.0f);
}

TEST_F(EntityUpdateTest, SlotZeroAndFreeSlotsAreNotUpdated) {
  // The heading and the object angle are set apart on purpose: had the update handled slot 0, the
  // object would have turned from 5 to 90.
  EntityTable[kPlayerSlot].heading = 90.0f;
  SetObjectAngleZ(kObjectPlayer, 5.0f);
  const int grunt = Spawn(EntityType::Grunt, 300.0f, 300.0f, 60.0f);
  RemoveEntity(grunt);
  // Set after the removal, so that an update of the freed slot would show as 60 instead of 7. It
  // would also show the object again, which the last check rules out.
  SetObjectAngleZ(EntityTable[grunt].object, 7.0f);
  UpdateEntities();
  EXPECT_FLOAT_EQ(GetObjectAngleZ(kObjectPlayer), 5.0f);
  EXPECT_FLOAT_EQ(GetObjectAngleZ(EntityTable[grunt].object), 7.0f);
  EXPECT_FALSE(IsObjectShown(EntityTable[grunt].object));
}

// --- hit flash -------------------------------------------------------------------------------

struct FlashCase {
  int ageMs;  // now - flashTime
  bool ends;
};

TEST_F(EntityUpdateTest, HitFlashEndsAtTwoHundredMsOrWhenItsTimeLiesAhead) {
  // The flash lasts while the age is 0 to 199. The case -1 puts its start one millisecond ahead of
  // the clock, and that ends it at once instead of holding it until the clock catches up.
  const FlashCase cases[] = {{0, false}, {199, false}, {200, true}, {5000, true}, {-1, true}};
  const int core = Spawn(EntityType::FortressCore, 200.0f, 200.0f);
  // Both entities have a second object, the fortress core a marker and the boss a core, and its
  // ghost has to go off together with the model's.
  const int boss = Spawn(EntityType::BossFirst, 700.0f, 700.0f);
  const int coreMarker = MarkerObject(EntityTable[core].object);
  const int bossCore = BossCoreObject(1);
  for (const FlashCase& c : cases) {
    SCOPED_TRACE(c.ageMs);
    for (int slot : {core, boss}) {
      // The flash and the ghosts are set up again for each case, because a case that ended the
      // flash has switched them off.
      EntityTable[slot].flashOn = 1;
      EntityTable[slot].flashTime = Now() - c.ageMs;
      EnableObjectGhost(EntityTable[slot].object);
    }
    EnableObjectGhost(coreMarker);
    EnableObjectGhost(bossCore);
    UpdateEntities();
    for (int slot : {core, boss}) {
      EXPECT_EQ(EntityTable[slot].flashOn, c.ends ? 0 : 1);
      EXPECT_EQ(Object(EntityTable[slot].object).ghost, !c.ends);
    }
    EXPECT_EQ(Object(coreMarker).ghost, !c.ends);
    EXPECT_EQ(Object(bossCore).ghost, !c.ends);
  }
}

TEST_F(EntityUpdateTest, WithoutAFlashTheGhostIsSwitchedOffEveryFrame) {
  const int grunt = Spawn(EntityType::Grunt, 300.0f, 300.0f);
  // The ghost is switched on without starting a flash, so the update has to clear it with no flash
  // end to trigger that.
  EnableObjectGhost(EntityTable[grunt].object);
  UpdateEntities();
  EXPECT_FALSE(Object(EntityTable[grunt].object).ghost);
}

}  // namespace

// Entity animation states: the frame each request starts, the guards, and the boss debris.
#include "game/entities/entity_animation.h"

#include <gtest/gtest.h>

#include <string>

#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/state/resource_numbers.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"

namespace {

// PlaceEntity overwrites this slot and the requests address it. The table's own player slot is 0,
// so the player cases run outside it: the rules under test follow the record's type, not the slot
// number.
constexpr int kSlot = 1;
// Works as a marker because no row expects a negative frame; the table test swaps it for the row's
// startFrame before comparing.
constexpr int kUnchanged = -1;  // the request is refused: state and frame stay
constexpr int kNoCall = 0;
// Shares its mode check with kNoCall, since PlaceEntity has already stopped the object. Only the
// expected frame separates the two: an idle core goes from frame 30 to 1, while a stored-only
// launch request stays on 30.
constexpr int kStand = 1;
constexpr int kOnce = 2;
constexpr int kLoop = 3;
constexpr int kWholeLast = 900;  // the test model's last key frame
constexpr int kPlain = 0;        // the entity's transformed flag
constexpr int kTransformed = 1;

namespace Type = EntityType;
namespace State = AnimState;
// Boss attack pieces by their state code.
constexpr int kPiece7 = State::BossAttackFirst;
// The offset is the piece number minus 7, as the codes start at piece 7: 8 - 7 = 1, and 12 - 7 = 5
// for kPiece12.
constexpr int kPiece8 = State::BossAttackFirst + 1;
constexpr int kPiece12 = State::BossAttackFirst + 5;
// Each piece spans 20 frames, which ties the two plain rows together: piece 7 starts at 101, so
// piece 14 starts at 101 + 7 * 20 = 241 and ends at 260.
constexpr int kPiece14 = State::BossAttackLast;

// One request made against one prepared record. The fields up to startFrame are the situation
// before the call, the expected ones are what is read back after it. A row shows one of three
// outcomes: refused (old state, old frame), stored only (new state, old frame), or played.
struct AnimCase {
  // Attached to each check as its failure message, because all rows run inside one test and would
  // otherwise look alike.
  const char* what;
  // Also picks the object: PlaceEntity takes the first number of the type's pool, or a separate
  // wreck object.
  int type;
  int transformed;
  int current;     // animState before the request (a State:: code or kNoAnimation)
  // Decides the guarded rows. A player's attack still refuses Idle at frame 28 and gives way at
  // 29; a plain boss's Transform holds at 389 and gives way at 390.
  int startFrame;  // the object's frame before the request
  // May equal the current state; such a row expects nothing to happen, even for a grunt whose loop
  // would otherwise restart at 0.
  int request;
  // For a refused request this repeats the current state, and for a stored-only one it equals the
  // request. That is how a row tells the two apart when the frame stays put in both.
  int expectedState;
  // May lie outside first..last. The player's run requested at attack frame 29 expects a loop of
  // 1..14 with the frame still on 29, so the range is set without a jump and the frame comes back
  // later.
  int expectedFrame;  // the frame right after the request; kUnchanged: startFrame
  int call;           // the engine call: kNoCall, kStand (stopped), kOnce or kLoop
  // Compared for kOnce and kLoop rows alone; the other rows hold 0, 0 as filler.
  int first;          // the range of a kOnce or kLoop call
  int last;
};

// One case a row pair: what it shows, then type, transformed, current, startFrame, request,
// expectedState, expectedFrame, call, first, last.
// clang-format off
const AnimCase kCases[] = {
    // player
    {"player idle stands on 1",
     Type::Player, kPlain, kNoAnimation, 0, State::Idle, State::Idle, 1, kStand, 0, 0},
    {"player run loops 1..14",
     Type::Player, kPlain, State::Idle, 0, State::Move, State::Move, 1, kLoop, 1, 14},
    {"player idle during attack before 29",
     Type::Player, kPlain, State::Attack, 28, State::Idle, State::Attack, kUnchanged, kNoCall, 0, 0},
    {"player idle at attack frame 29",
     Type::Player, kPlain, State::Attack, 29, State::Idle, State::Idle, 1, kStand, 0, 0},
    {"player run during attack before 29",
     Type::Player, kPlain, State::Attack, 28, State::Move, State::Attack, kUnchanged, kNoCall, 0, 0},
    {"player run at attack frame 29",
     Type::Player, kPlain, State::Attack, 29, State::Move, State::Move, 29, kLoop, 1, 14},
    {"player idle while dying",
     Type::Player, kPlain, State::Death, 40, State::Idle, State::Death, kUnchanged, kNoCall, 0, 0},
    {"player run while dying",
     Type::Player, kPlain, State::Death, 40, State::Move, State::Death, kUnchanged, kNoCall, 0, 0},
    {"player attack while dying",
     Type::Player, kPlain, State::Death, 40, State::Attack, State::Death, kUnchanged, kNoCall, 0, 0},
    {"player attack plays 16..29",
     Type::Player, kPlain, State::Move, 5, State::Attack, State::Attack, 16, kOnce, 16, 29},
    {"player death plays 35..65",
     Type::Player, kPlain, State::Move, 5, State::Death, State::Death, 35, kOnce, 35, 65},
    {"player other state neither played nor stored",
     Type::Player, kPlain, State::Move, 5, State::Transform, State::Move, kUnchanged, kNoCall, 0, 0},
    // shot
    {"shot plays 0..15",
     Type::Shot, kPlain, kNoAnimation, 7, State::Idle, State::Idle, 0, kOnce, 0, 15},
    {"shot any state plays 0..15",
     Type::Shot, kPlain, State::Idle, 12, State::Move, State::Move, 0, kOnce, 0, 15},
    // fortress core
    {"core idle stands on 1",
     Type::FortressCore, kPlain, kNoAnimation, 30, State::Idle, State::Idle, 1, kStand, 0, 0},
    {"core open plays 0..59",
     Type::FortressCore, kPlain, State::Idle, 30, State::Open, State::Open, 0, kOnce, 0, 59},
    {"core close plays 90..149",
     Type::FortressCore, kPlain, State::Open, 30, State::Close, State::Close, 90, kOnce, 90, 149},
    {"core other state stored only",
     Type::FortressCore, kPlain, State::Idle, 30, State::Launch, State::Launch, 30, kNoCall, 0, 0},
    // pods
    {"pod launch plays 60..119",
     Type::FortressPodFirst + 2, kPlain, State::Idle, 0, State::Launch, State::Launch, 60, kOnce, 60, 119},
    {"pod other state loops 1..59",
     Type::FortressPodLast, kPlain, kNoAnimation, 0, State::Idle, State::Idle, 1, kLoop, 1, 59},
    // whole-animation loops
    {"grunt loops the whole animation",
     Type::Grunt, kPlain, kNoAnimation, 37, State::Idle, State::Idle, 0, kLoop, 0, kWholeLast},
    {"leader loops the whole animation",
     Type::Leader, kPlain, State::Idle, 37, State::Move, State::Move, 0, kLoop, 0, kWholeLast},
    {"grunt C loops the whole animation",
     Type::GruntC, kPlain, State::Idle, 37, State::Move, State::Move, 0, kLoop, 0, kWholeLast},
    {"wingman loops the whole animation",
     Type::Wingman, kPlain, kNoAnimation, 37, State::Idle, State::Idle, 0, kLoop, 0, kWholeLast},
    {"boss part loops the whole animation",
     Type::BossPartFirst + 6, kPlain, kNoAnimation, 37, State::Idle, State::Idle, 0, kLoop, 0, kWholeLast},
    // scout
    {"scout idle before transform end 70",
     Type::Scout, kPlain, State::Transform, 69, State::Idle, State::Transform, kUnchanged, kNoCall, 0, 0},
    {"scout idle at 70 stands on 0",
     Type::Scout, kPlain, State::Transform, 70, State::Idle, State::Idle, 0, kStand, 0, 0},
    {"transformed scout idle before 45",
     Type::Scout, kTransformed, State::Transform, 44, State::Idle, State::Transform, kUnchanged, kNoCall, 0, 0},
    {"transformed scout idle at 45 stands on 45",
     Type::Scout, kTransformed, State::Transform, 45, State::Idle, State::Idle, 45, kStand, 0, 0},
    {"scout walk loops 1..15",
     Type::Scout, kPlain, State::Idle, 0, State::Move, State::Move, 1, kLoop, 1, 15},
    {"transformed scout walk stands on 45",
     Type::Scout, kTransformed, State::Idle, 0, State::Move, State::Move, 45, kStand, 0, 0},
    {"scout transform plays 16..45",
     Type::Scout, kPlain, State::Move, 5, State::Transform, State::Transform, 16, kOnce, 16, 45},
    {"transformed scout transform back plays 50..70",
     Type::Scout, kTransformed, State::Move, 5, State::Transform, State::Transform, 50, kOnce, 50, 70},
    {"scout other state stored only",
     Type::Scout, kPlain, State::Move, 5, kPiece7, kPiece7, 5, kNoCall, 0, 0},
    // boss
    {"boss idle during transform at 389",
     Type::BossFirst, kPlain, State::Transform, 389, State::Idle, State::Transform, kUnchanged, kNoCall, 0, 0},
    {"boss idle at transform end 390",
     Type::BossFirst, kPlain, State::Transform, 390, State::Idle, State::Idle, 390, kLoop, 1, 90},
    {"boss idle during transform back at 859",
     Type::BossFirst, kTransformed, State::Transform, 859, State::Idle, State::Transform, kUnchanged, kNoCall, 0, 0},
    {"boss idle at transform back end 860",
     Type::BossFirst, kTransformed, State::Transform, 860, State::Idle, State::Idle, 860, kLoop, 400, 490},
    {"transformed boss idle loops 400..490",
     Type::BossFirst + 1, kTransformed, State::Hold, 0, State::Idle, State::Idle, 400, kLoop, 400, 490},
    {"boss idle loops 1..90",
     Type::BossFirst, kPlain, State::Hold, 0, State::Idle, State::Idle, 1, kLoop, 1, 90},
    {"boss idle during first attack piece",
     Type::BossFirst, kPlain, kPiece7, 150, State::Idle, kPiece7, kUnchanged, kNoCall, 0, 0},
    {"boss move during first attack piece",
     Type::BossFirst, kPlain, kPiece7, 150, State::Move, kPiece7, kUnchanged, kNoCall, 0, 0},
    {"transformed boss idle during first attack piece",
     Type::BossFirst, kTransformed, kPiece7, 550, State::Idle, kPiece7, kUnchanged, kNoCall, 0, 0},
    {"boss move after first attack piece",
     Type::BossFirst, kPlain, kPiece7, 260, State::Move, State::Move, 260, kLoop, 1, 90},
    {"boss move while transforming",
     Type::BossFirst, kPlain, State::Transform, 300, State::Move, State::Move, 300, kLoop, 1, 90},
    {"boss idle while moving (same loop)",
     Type::BossFirst, kPlain, State::Move, 50, State::Idle, State::Move, kUnchanged, kNoCall, 0, 0},
    {"boss move while holding",
     Type::BossFirst, kPlain, State::Hold, 50, State::Move, State::Hold, kUnchanged, kNoCall, 0, 0},
    {"boss hold during transform",
     Type::BossFirst, kPlain, State::Transform, 300, State::Hold, State::Transform, kUnchanged, kNoCall, 0, 0},
    {"boss hold after transform",
     Type::BossFirst, kPlain, State::Transform, 500, State::Hold, State::Hold, 500, kNoCall, 0, 0},
    {"boss transform plays 270..390",
     Type::BossFirst, kPlain, State::Move, 50, State::Transform, State::Transform, 270, kOnce, 270, 390},
    {"transformed boss transform back plays 795..860",
     Type::BossFirst, kTransformed, State::Move, 450, State::Transform, State::Transform, 795, kOnce, 795, 860},
    {"boss attack piece 7 plays 101..120",
     Type::BossFirst, kPlain, State::Move, 50, kPiece7, kPiece7, 101, kOnce, 101, 120},
    {"boss attack piece 14 plays 241..260",
     Type::BossFirst, kPlain, kPiece12, 50, kPiece14, kPiece14, 241, kOnce, 241, 260},
    {"transformed boss attack piece 8 plays 521..540",
     Type::BossLast, kTransformed, State::Move, 450, kPiece8, kPiece8, 521, kOnce, 521, 540},
    {"boss death plays 670..790",
     Type::BossFirst, kPlain, State::Move, 50, State::Death, State::Death, 670, kOnce, 670, 790},
    {"dying boss accepts nothing",
     Type::BossFirst, kPlain, State::Death, 700, State::Transform, State::Death, kUnchanged, kNoCall, 0, 0},
    {"dying boss refuses idle",
     Type::BossFirst, kPlain, State::Death, 700, State::Idle, State::Death, kUnchanged, kNoCall, 0, 0},
    {"boss other state stored only",
     Type::BossFirst, kPlain, State::Move, 50, State::Open, State::Open, 50, kNoCall, 0, 0},
    // missile, melon-pan boss, stored-only types
    {"missile loops 1..29",
     Type::Missile, kPlain, kNoAnimation, 0, State::Move, State::Move, 1, kLoop, 1, 29},
    {"melon-pan boss idle stands on 0",
     Type::MelonPanBoss, kPlain, kNoAnimation, 20, State::Idle, State::Idle, 0, kStand, 0, 0},
    {"melon-pan boss move while dying",
     Type::MelonPanBoss, kPlain, State::Death, 20, State::Move, State::Death, kUnchanged, kNoCall, 0, 0},
    {"melon-pan boss death plays the whole animation",
     Type::MelonPanBoss, kPlain, State::Move, 20, State::Death, State::Death, 0, kOnce, 0, kWholeLast},
    {"melon-pan boss other state stored only",
     Type::MelonPanBoss, kPlain, State::Move, 20, State::Transform, State::Transform, 20, kNoCall, 0, 0},
    {"bullet stored only",
     Type::Bullet, kPlain, kNoAnimation, 20, State::Move, State::Move, 20, kNoCall, 0, 0},
    {"beam segment stored only",
     Type::BeamSegmentFirst + 4, kPlain, kNoAnimation, 20, State::Move, State::Move, 20, kNoCall, 0, 0},
    {"melon-pan item stored only",
     Type::MelonPanItem, kPlain, kNoAnimation, 20, State::Idle, State::Idle, 20, kNoCall, 0, 0},
    {"wreck stored only",
     Type::Wreck, kPlain, State::Idle, 20, State::Move, State::Move, 20, kNoCall, 0, 0},
    // the same state as now does nothing, even where the call would restart the animation
    {"grunt same state keeps its frame",
     Type::Grunt, kPlain, State::Idle, 37, State::Idle, State::Idle, kUnchanged, kNoCall, 0, 0},
};
// clang-format on

class EntityAnimationTest : public ::testing::Test {
 protected:
  // Creation has to follow the reset, which leaves the object numbers empty. The tests then stop,
  // jump and query those objects directly.
  void SetUp() override {
    ResetEngineAndGame();
    CreateAllGameObjects();
  }

  // Writes the record by hand instead of spawning, so a row can begin in any state, flag and
  // frame, including mid-attack or dying, and can use a type such as Wreck that SpawnEntity
  // refuses. Returns the object number for the checks.
  static int PlaceEntity(int type, int transformed, int current, int frame) {
    Entity& e = EntityTable[kSlot];
    // Clears what the previous row left, since the table test reuses the slot without a reset
    // between rows.
    e = {};
    e.active = 1;
    e.type = type;
    // A wreck has no pool entry to use here; its object is derived from the first core's object.
    e.object = type == EntityType::Wreck ? WreckObject(CoreObject(0)) : kEntityTypes[type].poolFirst;
    e.transformed = static_cast<std::uint8_t>(transformed);
    e.animState = current;
    // The kNoCall and kStand rows depend on this stop: both expect a stopped object, and a loop
    // left by an earlier row on the same object would fail them.
    StopObjectAnim(e.object);
    // The guards depend on this value. Rows that differ only in the object's frame, such as 28 and
    // 29 for the player's attack, expect opposite answers.
    JumpObjectToFrame(e.object, static_cast<float>(frame));
    return e.object;
  }
};

// Runs all rows through the same slot, with PlaceEntity as the only separation between them. No
// frame is shown between the request and the checks, so the frame read back is the one the request
// left and not one the animation has moved on to.
TEST_F(EntityAnimationTest, StateTableAndGuards) {
  for (const AnimCase& c : kCases) {
    const int object = PlaceEntity(c.type, c.transformed, c.current, c.startFrame);
    SetEntityAnimation(kSlot, c.request);
    EXPECT_EQ(EntityTable[kSlot].animState, c.expectedState) << c.what;
    // A refused request must leave the frame where PlaceEntity put it, so the start frame becomes
    // the expected value.
    const int frame = c.expectedFrame == kUnchanged ? c.startFrame : c.expectedFrame;
    EXPECT_EQ(static_cast<int>(GetObjectAnimFrame(object)), frame) << c.what;
    // The mode and range are read from the engine's own record of the object, because the frame
    // alone can't tell a loop from a single play: both may start on the same number.
    const AnimationState& anim = Engine().objects[object]->animation;
    // Nothing is checked about the range here, as a stopped animation has none to expect.
    if (c.call == kNoCall || c.call == kStand) {
      EXPECT_EQ(anim.mode, AnimMode::kStopped) << c.what;  // placed stopped
    } else {
      // Only kOnce and kLoop reach this branch, so a single comparison settles which mode is
      // expected.
      EXPECT_EQ(anim.mode, c.call == kOnce ? AnimMode::kOnce : AnimMode::kLoop) << c.what;
      EXPECT_EQ(anim.first, static_cast<float>(c.first)) << c.what;
      EXPECT_EQ(anim.last, static_cast<float>(c.last)) << c.what;
    }
  }
}

// Lets frames pass, which the state table never does, to show how a finished single play and an
// out-of-range loop behave over time.
TEST_F(EntityAnimationTest, PlayedOnceStopsAndLoopsComeBack) {
  // The state -1 differs from Attack, so the request is not dropped as a repeat of the current
  // state.
  const int object = PlaceEntity(EntityType::Player, 0, -1, 0);
  // The rate has to carry the attack from 16 to 29, a span of 13, within the 20 frames shown
  // below; a slower one would fail the check for 29.
  SetObjectAnimRate(object, 100);
  SetEntityAnimation(kSlot, AnimState::Attack);  // 16..29 once
  for (int i = 0; i < 20; ++i) {
    ShowFrame();
  }
  // Still on 29 after more frames than the attack needs: it neither wraps to 16 nor runs past its
  // end.
  EXPECT_EQ(static_cast<int>(GetObjectAnimFrame(object)), 29);
  // Accepted only because the attack has reached 29; one frame earlier the guard would refuse it
  // and the loop would never start.
  SetEntityAnimation(kSlot, AnimState::Move);  // loop 1..14 from beyond its end
  for (int i = 0; i < 3; ++i) {
    ShowFrame();
  }
  // Checked as a range and not as one number, because the exact frame depends on how far the loop
  // advances after wrapping.
  const int frame = static_cast<int>(GetObjectAnimFrame(object));
  EXPECT_GE(frame, 1);
  EXPECT_LE(frame, 14);
}

// Follows up the table's row for an unplayable player state. If Transform were stored, the next
// Move would look like a change and restart the run.
TEST_F(EntityAnimationTest, PlayerRefusedStateIsNotStored) {
  PlaceEntity(EntityType::Player, 0, AnimState::Move, 5);
  SetEntityAnimation(kSlot, AnimState::Transform);
  EXPECT_EQ(EntityTable[kSlot].animState, AnimState::Move);
  // Frame 9 is a telltale inside the run loop 1..14. A restart would move it to 1, so finding 9
  // afterwards proves the second Move did nothing.
  JumpObjectToFrame(kObjectPlayer, 9.0f);
  SetEntityAnimation(kSlot, AnimState::Move);  // still unchanged: nothing restarts
  EXPECT_EQ(static_cast<int>(GetObjectAnimFrame(kObjectPlayer)), 9);
}

// Predicts random offsets by drawing the same numbers beforehand: the values are taken first, then
// the reset puts the generator back to the same start, and the boss's death draws them again. Any
// extra draw between the reset and the death request would shift the sequence and break the
// comparison.
TEST_F(EntityAnimationTest, BossDeathShowsDebrisAndDrawsSignedOffsets) {
  // Two draws for each pair, stored in the order they are made: pair 1 uses entries 2 and 3.
  int draws[kBossDebrisPairCount * 2];
  for (int& d : draws) {
    d = RandomUpTo(10);
  }
  // Rewinds the random sequence, but also empties the object numbers, so the objects must be
  // created again before placing the boss.
  ResetEngineAndGame();
  CreateAllGameObjects();
  // The second boss, whose objects are numbered from 1: type BossFirst + 1 goes with debris group
  // 2.
  PlaceEntity(EntityType::BossFirst + 1, 0, AnimState::Move, 0);
  SetEntityAnimation(kSlot, AnimState::Death);
  // Death reveals the first two pieces of this boss's group. The third piece and the other boss's
  // group must stay hidden, which catches a wrong group or count.
  EXPECT_TRUE(IsObjectShown(DebrisObject(2, 0)));
  EXPECT_TRUE(IsObjectShown(DebrisObject(2, 1)));
  EXPECT_FALSE(IsObjectShown(DebrisObject(2, 2)));
  EXPECT_FALSE(IsObjectShown(DebrisObject(1, 0)));
  // Needs one row for each pair. A row left out would be filled with zeros and would silently
  // expect an offset of 0.
  const float signs[kBossDebrisPairCount][2] = {{1, -1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 1}};
  for (int pair = 0; pair < kBossDebrisPairCount; ++pair) {
    for (int c = 0; c < 2; ++c) {
      // A draw of 7 with sign -1 gives -1 * 2 * 7 = -14. Whole numbers this small are exact in a
      // float, so plain equality holds.
      EXPECT_EQ(BossDebrisOffsets[pair][c], signs[pair][c] * 2.0f * static_cast<float>(draws[pair * 2 + c]))
          << "pair " << pair << " component " << c;
    }
  }
}

// Live entities are placed first so that a stray access has real state to disturb; the fingerprint
// must not change for any slot outside the table.
TEST_F(EntityAnimationTest, OutOfRangeSlotsAreIgnored) {
  ASSERT_GE(SpawnEntity(EntityType::Grunt, 600.0f, 600.0f, 0.0f, 0), 1);
  ASSERT_GE(SpawnEntity(EntityType::BossFirst, 500.0f, 500.0f, 0.0f, 0), 1);
  const std::string before = GameStateFingerprint();
  // One below the first slot, one past the last, and far out on both sides.
  for (const int slot : {-1, kEntitySlotCount, -1000, 1 << 30}) {
    SCOPED_TRACE(slot);
    // Death is included because on a boss it does the most: it shows debris and draws random
    // offsets.
    for (const int state : {AnimState::Idle, AnimState::Move, AnimState::Death}) {
      SetEntityAnimation(slot, state);
    }
    // Comparing inside EXPECT_TRUE keeps the two fingerprints out of the failure text;
    // SCOPED_TRACE names the slot instead.
    EXPECT_TRUE(GameStateFingerprint() == before);
  }
}

}  // namespace

// The boss: chase, change of form, attacks and their launches, patrol bounds, death sequence,
// and the boss parts.
#include "game/behaviours/boss.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "game/behaviours/enemy_projectiles.h"
#include "game/behaviours/explosions.h"
#include "game/entities/entity_animation.h"
#include "game/entities/entity_spawn.h"
#include "game/entities/entity_table.h"
#include "game/entities/field_geometry.h"
#include "game/state/game_clock.h"
#include "game/state/resource_numbers.h"
#include "game/state/sound.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/game_test_support.h"

namespace {

// Runs the boss on the headless engine frame by frame and checks the entity, what it launches, its
// scene objects and the sounds of the last frame shown. The fixture puts a player and a boss into
// a freshly reset world. A step runs the behaviour and then shows a frame, which moves the body's
// animation on; that animation in turn paces attacks, changes of form and the death sequence.
// Launched entities are not updated here, so they stay where they were placed. Several
// table-driven tests repeat the set-up so that one case leaves nothing behind for the next.
constexpr int kNoPollAdvance = 1 << 30;  // clock reads never move the virtual clock
constexpr int kBossType = EntityType::BossFirst;
constexpr int kBodyObject = BossObject(1);
constexpr int kOneFramePerRefresh = 100;  // percent: every integer frame is current once

class BossTest : public ::testing::Test {
 protected:
  // The reset has to come first, because tests also call this in the middle of their body. Player
  // and boss start 400 units apart, which is out of attack range, so a test that wants an attack
  // moves the player closer.
  void SetUp() override {
    ResetEngineAndGame();
    CreateAllGameObjects();
    HarnessSetPollsPerMs(kNoPollAdvance);
    SpawnEntity(EntityType::Player, 500.0f, 900.0f, 0.0f, 0);
    slot = SpawnEntity(kBossType, 500.0f, 500.0f, 0.0f, 0);
    ASSERT_TRUE(IsLinkSlot(slot));
    SetObjectAnimRate(kBodyObject, kOneFramePerRefresh);
  }

  Entity& Boss() { return EntityTable[slot]; }
  Entity& Player() { return EntityTable[kPlayerSlot]; }

  // One stage frame of the boss: its behaviour, then the refresh that steps its animation.
  bool Step() {
    // The result is taken before the frame is shown. Tests that call UpdateBoss directly see the
    // state before the animation moves on, and no new frame record is made for them.
    const bool goesOn = UpdateBoss(slot, Boss().heading);
    ShowFrame();
    return goesOn;
  }

  static std::vector<int> ActiveOfType(int type) {
    std::vector<int> slots;
    for (int s = 0; s < kEntitySlotCount; ++s) {
      if (EntityTable[s].active && EntityTable[s].type == type) {
        slots.push_back(s);
      }
    }
    return slots;
  }

  // Steps until the frame that ends the attack (state 15 at its start) has run; gives the
  // game time of that frame. New slots of `type` are appended to `launched` with the piece
  // (k = state - 7) they were launched in.
  std::uint32_t RunAttack(int type, std::vector<int>* launched, std::vector<int>* pieces) {
    // State and time are read before the step, so a launch is credited to the piece that was
    // playing when the frame began, and the returned time is the one the behaviour itself saw. The
    // limit of 400 frames turns an attack that does not end into a failure instead of a hang.
    for (int frame = 0; frame < 400; ++frame) {
      const int state = Boss().animState;
      const std::uint32_t now = GetGameTime();
      Step();
      // Launches are told apart by slot number and recorded in the frame their slot first shows
      // up. Several launches in one frame are recorded in slot order.
      for (int s : ActiveOfType(type)) {
        bool known = false;
        for (int seen : *launched) {
          known = known || seen == s;
        }
        if (!known) {
          launched->push_back(s);
          pieces->push_back(state - AnimState::BossAttackFirst);
        }
      }
      if (state == AnimState::Hold) {
        return now;
      }
    }
    ADD_FAILURE() << "the attack did not end";
    return 0;
  }

  static int ActiveExplosions() {
    int n = 0;
    for (const Explosion& e : ExplosionPool) {
      n += e.active;
    }
    return n;
  }

  static bool LastFrameHas(AudioEventKind kind, int sound) {
    // Sounds belong to a shown frame, so a test has to show one after the behaviour ran. With no
    // frame at all the answer is false, which would also satisfy an EXPECT_FALSE.
    const FrameRecord* frame = HarnessLastFrame();
    return frame != nullptr && frame->HasAudio(kind, sound);
  }

  int slot = 0;
};

TEST_F(BossTest, ChasesThePlayerAtHalfADegreeAFrameAndKeepsItsHeadingWithoutHim) {
  Boss().heading = 90.0f;
  Player().x = 500.0f;
  Player().z = 200.0f;  // straight up: bearing 0
  EXPECT_TRUE(Step());
  // The turn comes before the move: heading goes from 90 to 89.5, and the position is then worked
  // out with 89.5 at speed 0.35.
  EXPECT_FLOAT_EQ(Boss().heading, 89.5f);
  EXPECT_FLOAT_EQ(Boss().x, MoveX(500.0f, 89.5f, 0.35f));
  EXPECT_FLOAT_EQ(Boss().z, MoveZ(500.0f, 89.5f, 0.35f));
  EXPECT_EQ(Boss().animState, AnimState::Move);

  // With the player inactive there is no target, so the heading stays at the 89.5 reached above.
  Player().active = 0;
  Step();
  EXPECT_FLOAT_EQ(Boss().heading, 89.5f);
}

TEST_F(BossTest, KeepsItsHeadingInTheFirstPieceAndAtTheEndButTurnsInTheOthers) {
  Player().z = 300.0f;
  Boss().heading = 90.0f;
  Boss().lastAttackTime = static_cast<int>(GetGameTime());  // no new attack
  struct Case {
    int state;
    float heading;
  };
  // States 7 to 14 are the eight attack pieces. State 7 holds the heading, while the later ones
  // sampled here turn by half a degree with the speed at 0.
  for (const Case& c : {Case{7, 90.0f}, Case{8, 89.5f}, Case{12, 89.5f}, Case{14, 89.5f}}) {
    SCOPED_TRACE(c.state);
    Boss().heading = 90.0f;
    // Each case enters its state from Idle, not from the state the previous case left.
    Boss().animState = AnimState::Idle;
    SetEntityAnimation(slot, c.state);
    UpdateBoss(slot, Boss().heading);
    EXPECT_FLOAT_EQ(Boss().heading, c.heading);
    EXPECT_EQ(Boss().speed, 0.0f);
    EXPECT_EQ(Boss().x, 500.0f);
  }
  Boss().heading = 90.0f;
  Boss().animState = AnimState::Idle;
  SetEntityAnimation(slot, AnimState::Hold);
  UpdateBoss(slot, Boss().heading);
  EXPECT_FLOAT_EQ(Boss().heading, 90.0f);
  // Reaching Hold closes the attack: the flag is cleared, the walking speed returns and the wait
  // for the next attack starts from this moment.
  EXPECT_EQ(BossAttacking(Boss()), 0);
  EXPECT_FLOAT_EQ(Boss().speed, 0.35f);
  EXPECT_EQ(Boss().lastAttackTime, static_cast<int>(GetGameTime()));
}

TEST_F(BossTest, ChangesFormByHitPointQuartersOnlyBetweenAttacks) {
  struct Case {
    int hp;
    int transformed;
    int attacking;
    bool changes;
    int firstFrame;  // of the change animation
  };
  // The cases fit whole quarters of 12 hit points. 36 / 12 = 3 and 23 / 12 = 1 call for the normal
  // form, 35 / 12 = 2 and 11 / 12 = 0 for the changed one, and a change starts only when the
  // current form differs. The row of 35 with the attack flag set shows that a running attack holds
  // the change back.
  const Case cases[] = {
      {36, 0, 0, false, 0},  {35, 0, 0, true, 270}, {24, 1, 0, false, 0}, {23, 1, 0, true, 795}, {23, 0, 0, false, 0},
      {11, 0, 0, true, 270}, {11, 1, 0, false, 0},  {35, 0, 1, false, 0}, {50, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << " " << c.transformed << " " << c.attacking);
    SetUp();
    Boss().hp = c.hp;
    Boss().transformed = static_cast<std::uint8_t>(c.transformed);
    BossAttacking(Boss()) = c.attacking;
    Boss().lastAttackTime = static_cast<int>(GetGameTime());
    Step();
    if (c.changes) {
      EXPECT_EQ(Boss().animState, AnimState::Transform);
      // The form flag flips when the change starts, not when its animation ends.
      EXPECT_EQ(Boss().transformed, c.transformed ? 0 : 1);
      EXPECT_EQ(Boss().speed, 0.0f);
      EXPECT_EQ(Boss().x, 500.0f);
      EXPECT_TRUE(LastFrameHas(AudioEventKind::kSoundStopped, kSoundBossLoop));
      EXPECT_TRUE(LastFrameHas(AudioEventKind::kSoundOnce, kSoundBossTransform));
      // The step also shows a frame, which at 100 percent moves the animation one past its first
      // frame: 271 or 796.
      EXPECT_NEAR(GetObjectAnimFrame(kBodyObject), static_cast<float>(c.firstFrame + 1), 1e-3f);
    } else {
      EXPECT_NE(Boss().animState, AnimState::Transform);
      EXPECT_EQ(Boss().transformed, c.transformed);
      EXPECT_FALSE(LastFrameHas(AudioEventKind::kSoundOnce, kSoundBossTransform));
    }
  }
}

TEST_F(BossTest, TooFewMaximumHitPointsForQuartersNeverChangeForm) {
  // In whole numbers 3 / 4 is 0, so there is no quarter to divide the hit points by, and the form
  // has to stay as it is.
  Boss().maxHp = 3;
  Boss().hp = 1;
  EXPECT_TRUE(Step());
  EXPECT_NE(Boss().animState, AnimState::Transform);
  EXPECT_EQ(Boss().transformed, 0);
}

TEST_F(BossTest, ChangeOfFormEndsAtItsLastFrameAndTheBossMovesOn) {
  struct Case {
    int transformed;
    float frame;
    bool ends;
  };
  // The flag already names the form being entered: the change to form 1 ends at frame 390, the
  // change back to form 0 at frame 859. One frame earlier the boss must still stand still.
  for (const Case& c : {Case{1, 389.0f, false}, Case{1, 390.0f, true}, Case{0, 858.0f, false}, Case{0, 859.0f, true}}) {
    SCOPED_TRACE(testing::Message() << c.transformed << " " << c.frame);
    SetUp();
    // In quarters of 12, 30 / 12 = 2 fits the changed form and 20 / 12 = 1 the normal one.
    Boss().hp = c.transformed ? 30 : 20;  // no further change is due
    Boss().transformed = static_cast<std::uint8_t>(c.transformed);
    Boss().heading = 45.0f;
    Boss().animState = AnimState::Transform;
    Boss().speed = 0.0f;
    // The animation is stopped before the jump so that the body rests on exactly the frame under
    // test.
    StopObjectAnim(kBodyObject);
    JumpObjectToFrame(kBodyObject, c.frame);
    UpdateBoss(slot, Boss().heading);
    EXPECT_EQ(Boss().heading, 45.0f);
    if (c.ends) {
      // The boss leaves a change of form at 0.5, faster than the 0.35 it gets back after an
      // attack.
      EXPECT_FLOAT_EQ(Boss().speed, 0.5f);
      EXPECT_EQ(Boss().animState, AnimState::Move);
      EXPECT_EQ(Boss().lastAttackTime, static_cast<int>(GetGameTime()));
      // UpdateBoss alone shows no frame, so one is shown here to make the sound changes visible in
      // the last frame record.
      ShowFrame();
      EXPECT_TRUE(LastFrameHas(AudioEventKind::kSoundStopped, kSoundBossTransform));
      EXPECT_TRUE(LastFrameHas(AudioEventKind::kSoundLooped, kSoundBossLoop));
    } else {
      EXPECT_EQ(Boss().speed, 0.0f);
      EXPECT_EQ(Boss().animState, AnimState::Transform);
    }
  }
}

TEST_F(BossTest, AttacksWithinRangeOnceTheIntervalHasPassedEvenAnEmptyPlace) {
  struct Case {
    float playerZ;
    int sinceLastMs;
    bool present;
    int oddPieces;
    int state;
  };
  // The boss stands at z 500, so these rows put the player 150.9, 151 and 100 units away: 150.9
  // still attacks and 151 does not. The wait is over at exactly 5000 ms, not at 4999. An inactive
  // player's last place still draws an attack.
  const Case cases[] = {
      {650.0f, 5000, true, 0, AnimState::BossAttackFirst},
      {650.9f, 5000, true, 1, AnimState::BossAttackFirst + 1},
      {651.0f, 5000, true, 0, AnimState::Move},
      {600.0f, 4999, true, 0, AnimState::Move},
      {600.0f, 5000, false, 0, AnimState::BossAttackFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.playerZ << " " << c.sinceLastMs << " " << c.present);
    SetUp();
    Player().z = c.playerZ;
    Player().active = c.present ? 1 : 0;
    Boss().heading = 90.0f;
    // The parity flag picks the first piece: 0 starts at state 7, 1 at state 8.
    BossPlaysOddPieces(Boss()) = c.oddPieces;
    Boss().lastAttackTime = static_cast<int>(GetGameTime()) - c.sinceLastMs;
    UpdateBoss(slot, Boss().heading);
    EXPECT_EQ(Boss().animState, c.state);
    if (c.state != AnimState::Move) {
      EXPECT_EQ(BossAttacking(Boss()), 1);
      EXPECT_EQ(BossLaunchCount(Boss()), 0);
      EXPECT_EQ(Boss().speed, 0.0f);
    }
    if (!c.present) {
      EXPECT_EQ(Boss().heading, 90.0f);
    }
  }
}

TEST_F(BossTest, FirstAttackNeedsNoWaitAndALaterClockGuardRestartsTheInterval) {
  Player().z = 600.0f;
  // A last attack time of 0 counts as no attack yet, so the boss attacks at once whatever the
  // clock says.
  EXPECT_EQ(Boss().lastAttackTime, 0);
  UpdateBoss(slot, Boss().heading);
  EXPECT_EQ(Boss().animState, AnimState::BossAttackFirst);

  SetUp();
  Player().z = 600.0f;
  const int now = static_cast<int>(GetGameTime());
  // A time stamp ahead of the clock would block attacks for a long while. It is pulled back to now
  // instead, so this frame starts no attack and a full interval follows.
  Boss().lastAttackTime = now + 100000;
  UpdateBoss(slot, Boss().heading);
  EXPECT_EQ(Boss().lastAttackTime, now);
  EXPECT_EQ(Boss().animState, AnimState::Move);
}

// The base direction of attack piece k from the model angle.
float PieceBase(float modelAngle, int k) {
  // Pieces lie 45 degrees apart. With a model angle of 30, piece 0 gives 30 + 22.5 - 90 + 3.5 =
  // -34, wrapped to 326, and piece 2 gives 56.
  return WrapAngle360(modelAngle + 45.0f * static_cast<float>(k) + 22.5f - 90.0f + 3.5f);
}

TEST_F(BossTest, NormalFormAttackLaunchesTwelveMissilesInFourWavesAndFlipsItsParity) {
  Player().z = 600.0f;
  SetObjectAngleZ(kBodyObject, 30.0f);
  std::vector<int> launched;
  std::vector<int> pieces;
  // An even attack plays pieces 0, 2, 4 and 6 and launches three missiles in each, which makes
  // twelve.
  const std::uint32_t end = RunAttack(EntityType::Missile, &launched, &pieces);
  ASSERT_EQ(launched.size(), 12u);
  EXPECT_EQ(Boss().animState, AnimState::Move);
  EXPECT_EQ(BossAttacking(Boss()), 0);
  EXPECT_EQ(BossPlaysOddPieces(Boss()), 1);
  EXPECT_FLOAT_EQ(Boss().speed, 0.35f);
  EXPECT_EQ(Boss().lastAttackTime, static_cast<int>(end));

  // Both tables are indexed by the place within a wave: the first missile has mode 2 at distance
  // 30, the last has mode 0 at distance 50.
  const int modes[] = {2, 1, 0};
  const float distances[] = {30.0f, 40.0f, 50.0f};
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const Entity& missile = EntityTable[launched[static_cast<std::size_t>(i)]];
    const int piece = pieces[static_cast<std::size_t>(i)];
    // Dividing by 3 gives the wave, and doubling it gives the even piece: missile 7 is in wave 2,
    // so it comes from piece 4.
    EXPECT_EQ(piece, 2 * (i / 3));  // pieces 0, 2, 4, 6
    const float base = PieceBase(30.0f, piece);
    EXPECT_EQ(MissileLaunchMode(missile), modes[i % 3]);
    EXPECT_EQ(missile.parent, slot);
    // Missiles leave at a right angle to the direction they are placed in: for piece 0 the base is
    // 326 and the heading 56.
    EXPECT_FLOAT_EQ(missile.heading, WrapAngle360(base + 90.0f));
    EXPECT_NEAR(missile.x, MoveX(500.0f, base, distances[i % 3]), 1e-3f);
    EXPECT_NEAR(missile.z, MoveZ(500.0f, base, distances[i % 3]), 1e-3f);
  }

  // The next attack starts with piece state 8 once the interval has passed.
  Boss().lastAttackTime = static_cast<int>(GetGameTime()) - 5000;
  UpdateBoss(slot, Boss().heading);
  EXPECT_EQ(Boss().animState, AnimState::BossAttackFirst + 1);
}

TEST_F(BossTest, AMissedFirstLaunchOfAWaveLosesTheRestOfTheAttack) {
  Player().z = 600.0f;
  UpdateBoss(slot, Boss().heading);
  ASSERT_EQ(Boss().animState, AnimState::BossAttackFirst);
  JumpObjectToFrame(kBodyObject, 107.0f);  // offset 6 of the first piece never current
  std::vector<int> launched;
  std::vector<int> pieces;
  // The attack is already running when this starts, and it must still reach its end state. Losing
  // the first launch also leaves pieces 2, 4 and 6 without missiles, not just the piece that was
  // jumped over.
  RunAttack(EntityType::Missile, &launched, &pieces);
  EXPECT_TRUE(launched.empty());
}

TEST_F(BossTest, ChangedFormAttackFiresOneBeamPerPieceFromTheFrontThenTheBack) {
  struct Case {
    int oddPieces;
    int firstPiece;
    float reach;
  };
  for (const Case& c : {Case{0, 0, 55.0f}, Case{1, 1, 49.0f}}) {
    SCOPED_TRACE(c.oddPieces);
    SetUp();
    Player().z = 600.0f;
    Boss().transformed = 1;
    // 30 hit points keep the changed form (30 / 12 = 2), so no change of form gets in before the
    // attack.
    Boss().hp = 30;
    BossPlaysOddPieces(Boss()) = c.oddPieces;
    constexpr float kModel = 200.0f;
    // Launch directions follow the body object's angle, not the entity's heading, which turns
    // during the later pieces. The angle stays at 200 for the whole attack because no world
    // placement runs here.
    SetObjectAngleZ(kBodyObject, kModel);
    std::vector<int> heads;
    std::vector<int> pieces;
    RunAttack(EntityType::BeamHead, &heads, &pieces);
    ASSERT_EQ(heads.size(), 4u);
    for (std::size_t i = 0; i < heads.size(); ++i) {
      SCOPED_TRACE(i);
      const Entity& head = EntityTable[heads[i]];
      const int piece = pieces[i];
      EXPECT_EQ(piece, c.firstPiece + 2 * static_cast<int>(i));
      // Pieces 0 to 3 fire from a point 5 units ahead of the boss, pieces 4 to 7 from one 5 units
      // behind it. With the model at 200, behind is 380, wrapped to 20.
      const float away = piece < 4 ? kModel : WrapAngle360(kModel + 180.0f);
      const float base = PieceBase(kModel, piece);
      EXPECT_FLOAT_EQ(head.heading, base);
      EXPECT_EQ(head.parent, slot);
      // The start point is found in two moves: 5 units along the body, then the reach along the
      // beam's own direction. The reach is 55 for even pieces and 49 for odd ones.
      EXPECT_NEAR(head.x, MoveX(MoveX(500.0f, away, 5.0f), base, c.reach), 1e-3f);
      EXPECT_NEAR(head.z, MoveZ(MoveZ(500.0f, away, 5.0f), base, c.reach), 1e-3f);
    }
    EXPECT_EQ(BossPlaysOddPieces(Boss()), c.oddPieces ? 0 : 1);
    EXPECT_EQ(Boss().transformed, 1);
  }
}

TEST_F(BossTest, LaunchesNearTheEdgeStartInsideTheField) {
  Boss().x = 2.0f;
  Boss().z = 997.0f;
  Player().x = 2.0f;
  Player().z = 900.0f;
  std::vector<int> missiles;
  std::vector<int> pieces;
  RunAttack(EntityType::Missile, &missiles, &pieces);
  ASSERT_EQ(missiles.size(), 12u);
  bool crossedAnEdge = false;
  for (int m : missiles) {
    const Entity& missile = EntityTable[m];
    EXPECT_GE(missile.x, 0.0f);
    EXPECT_LT(missile.x, 1000.0f);
    EXPECT_GE(missile.z, 0.0f);
    EXPECT_LT(missile.z, 1000.0f);
    // The distance has to be taken across the edges: from x 2, a missile at x 980 is 22 units
    // away, not 978.
    const float d = WrappedDistance(2.0f, 997.0f, missile.x, missile.z);  // where the boss stood
    EXPECT_TRUE(std::fabs(d - 30.0f) < 0.01f || std::fabs(d - 40.0f) < 0.01f || std::fabs(d - 50.0f) < 0.01f) << d;
    // The boss stands at low x and high z and launches at most 50 units away, so a missile in the
    // opposite half of either axis must have crossed an edge. Without one, the range checks above
    // would prove nothing about wrapping.
    crossedAnEdge = crossedAnEdge || missile.x > 500.0f || missile.z < 500.0f;
  }
  EXPECT_TRUE(crossedAnEdge);
}

TEST_F(BossTest, PatrolBoundsKeepTheBossInsideItsRectangleOrBand) {
  struct Case {
    float xMin, xMax, zMin, zMax;
    float x, z, heading;
    float wantX, wantZ;
  };
  // The boss moves 0.35 before the bounds apply: 416.2 becomes 416.55 and is then held at 416. A
  // zMin above zMax describes a band that runs through the field's edge, here 900 up and over to
  // 100. A boss in the gap goes to zMin, so 100.55 ends at 900 and not at the nearer 100.
  const Case cases[] = {
      {83, 416, 0, 1000, 416.2f, 300, 270, 416, 300},    // x clamped on the right
      {583, 916, 0, 1000, 583.1f, 300, 90, 583, 300},    // and on the left
      {83, 916, 83, 416, 300, 416.2f, 180, 300, 416},    // z clamped
      {83, 916, 900, 100, 300, 100.2f, 180, 300, 900},   // z between the band's ends
      {83, 916, 900, 100, 300, 950, 180, 300, 950.35f},  // z inside the wrapping band
      {0, 916, 83, 416, 950, 600, 180, 950, 600.35f},    // x bound 0: no bounds at all
      {83, 0, 83, 416, 950, 600, 180, 950, 600.35f},
      {83, 916, 0, 0, 300, 600, 180, 300, 600.35f},  // both z bounds 0: x only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.z);
    SetUp();
    // Making the player inactive keeps the heading fixed. Since even an empty place can draw an
    // attack, he is also moved to a corner out of range of the positions in the table.
    Player().active = 0;
    Player().x = 0.0f;
    Player().z = 0.0f;
    Boss().x = c.x;
    Boss().z = c.z;
    Boss().heading = c.heading;
    Boss().boundXMin = c.xMin;
    Boss().boundXMax = c.xMax;
    Boss().boundZMin = c.zMin;
    Boss().boundZMax = c.zMax;
    UpdateBoss(slot, c.heading);
    EXPECT_NEAR(Boss().x, c.wantX, 1e-3f);
    EXPECT_NEAR(Boss().z, c.wantZ, 1e-3f);
  }
}

TEST_F(BossTest, MovesWrapIntoTheField) {
  Player().active = 0;
  Boss().x = 999.9f;
  Boss().heading = 270.0f;
  UpdateBoss(slot, Boss().heading);
  // Heading 270 raises x: 999.9 + 0.35 = 1000.25, which wraps to 0.25.
  EXPECT_NEAR(Boss().x, 0.25f, 1e-3f);
}

class BossDeathTest : public BossTest {
 protected:
  // The placement of the body's third coordinate that the world placement makes each frame.
  bool DeathFrame() {
    // The height is copied to the body object before the step, so a change the behaviour makes to
    // it is placed only in the next frame.
    SetObjectPos(kBodyObject, 0.0f, 0.0f, Boss().height);
    return Step();
  }

  void Die() {
    Boss().hp = 0;
    // The odd heading serves as a marker: a dying boss must neither turn nor move, and a test
    // checks that it is still 123.
    Boss().heading = 123.0f;
    SetEntityAnimation(slot, AnimState::Death);
    ASSERT_EQ(Boss().animState, AnimState::Death);
  }

  static int Debris(int index) { return DebrisObject(1, index); }
};

TEST_F(BossDeathTest, BlastsComeEveryTenFramesWithARingBetween) {
  Die();
  const int before = ActiveExplosions();
  EXPECT_TRUE(DeathFrame());  // frame 670
  ASSERT_EQ(ActiveExplosions(), before + 1);
  // Each offset is a multiple of 4 from 4 to 24 in either direction, never 0, so a blast does not
  // sit on the boss's centre line.
  for (int offset : {BossBlastOffsetX, BossBlastOffsetZ}) {
    EXPECT_TRUE(std::abs(offset) >= 4 && std::abs(offset) <= 24 && offset % 4 == 0) << offset;
  }
  const Explosion* blast = nullptr;
  // The last active pool entry is taken for the new blast, which is right as long as no older
  // explosion lies behind it.
  for (const Explosion& e : ExplosionPool) {
    if (e.active) {
      blast = &e;
    }
  }
  ASSERT_NE(blast, nullptr);
  EXPECT_FLOAT_EQ(blast->x, 500.0f + static_cast<float>(BossBlastOffsetX));
  EXPECT_FLOAT_EQ(blast->z, 500.0f + static_cast<float>(BossBlastOffsetZ));

  for (int f = 671; f < 675; ++f) {
    DeathFrame();
  }
  EXPECT_EQ(ActiveExplosions(), before + 1);
  const int blastX = BossBlastOffsetX;
  // The ring adds three explosions to the first one, hence four. It reuses the stored offset, and
  // a new one is not drawn until the next blast.
  DeathFrame();  // frame 675: the ring of three around the same offset
  EXPECT_EQ(ActiveExplosions(), before + 4);
  EXPECT_EQ(BossBlastOffsetX, blastX);
  EXPECT_EQ(Boss().speed, 0.0f);
  EXPECT_EQ(Boss().heading, 123.0f);
}

TEST_F(BossDeathTest, ShellsGrowWhileTheyFadeAndFireballsSwitchByFrame) {
  Die();
  struct Seen {
    bool shown[10];
  };
  std::vector<Seen> byFrame;
  float shellScale730 = 0.0f, shellOpacity730 = 0.0f, innerScale730 = 0.0f;
  float fireball2Opacity680 = 0.0f;
  // Frames 670 to 745 make 76 steps, and entry f - 670 of the history belongs to frame f. Scales
  // and opacities are copied inside the loop because the objects hold just the current frame's
  // values.
  for (int f = 670; f <= 745; ++f) {
    DeathFrame();
    Seen seen{};
    for (int n = 0; n < 10; ++n) {
      seen.shown[n] = IsObjectShown(Debris(n));
    }
    byFrame.push_back(seen);
    if (f == 730) {
      shellScale730 = Engine().objects[Debris(0)]->scalePercent.x;
      innerScale730 = Engine().objects[Debris(1)]->scalePercent.y;
      shellOpacity730 = Engine().objects[Debris(0)]->opacityPercent;
    }
    if (f == 680) {
      fireball2Opacity680 = Engine().objects[Debris(2)]->opacityPercent;
    }
  }
  const auto at = [&](int f) { return byFrame[static_cast<std::size_t>(f - 670)]; };
  EXPECT_FLOAT_EQ(shellScale730, 75.0f);
  EXPECT_FLOAT_EQ(innerScale730, 74.0f);
  EXPECT_FLOAT_EQ(shellOpacity730, 75.0f);
  // The opacity falls with a square: 54 * 54 / 144 = 20.25, which leaves 79.75 percent at frame
  // 680.
  EXPECT_FLOAT_EQ(fireball2Opacity680, 100.0f - 54.0f * 54.0f / 144.0f);
  EXPECT_TRUE(at(670).shown[0] && at(670).shown[1]);
  EXPECT_FALSE(at(670).shown[2]);
  EXPECT_TRUE(at(671).shown[2]);
  EXPECT_TRUE(at(689).shown[2] && at(689).shown[3]);
  // Each of these checks sits on the exact frame of a switch, where one fireball must be gone and
  // its successor visible: 2 gives way to 4 at 690, 3 to 7 at 705, 4 to 5 at 710 and 5 to 8 at
  // 730.
  EXPECT_TRUE(!at(690).shown[2] && at(690).shown[4]);
  EXPECT_TRUE(!at(705).shown[3] && at(705).shown[7]);
  EXPECT_TRUE(!at(710).shown[4] && at(710).shown[5]);
  EXPECT_TRUE(at(720).shown[6] && at(720).shown[9]);
  EXPECT_TRUE(!at(730).shown[5] && at(730).shown[8]);
  for (int n : {3, 6, 7, 8, 9}) {
    EXPECT_FALSE(at(740).shown[n]) << n;
  }
  // The shells turn 2.5 degrees a frame in opposite directions. After 76 frames that is 190 for
  // the outer one and -190, wrapped to 170, for the inner one.
  EXPECT_FLOAT_EQ(GetObjectAngleX(Debris(0)), WrapAngle360(76 * 2.5f));
  EXPECT_FLOAT_EQ(GetObjectAngleX(Debris(1)), WrapAngle360(-76 * 2.5f));
}

TEST_F(BossDeathTest, BodySinksAndIsRemovedOnlyAtFrame790AndHeight50) {
  Die();
  int frames = 0;
  // The loop runs until the behaviour reports the end. The entity has to stay active up to then,
  // and the limit of 1000 frames stops a boss that would not go.
  while (DeathFrame()) {
    ++frames;
    ASSERT_LT(frames, 1000);
    ASSERT_TRUE(Boss().active);
  }
  EXPECT_FALSE(Boss().active);
  // The first boss is counted in element 0, although its scene objects are numbered from 1.
  EXPECT_EQ(BossDestroyed[0], 1);
  EXPECT_NEAR(Boss().height, 50.0f, 0.21f);
  // The animation needs just 120 frames from 670 to 790, so it is the slow sinking to height 50
  // that sets the length of about 600 frames.
  EXPECT_NEAR(frames, 600, 2);
}

TEST_F(BossDeathTest, AfterTheAnimationEveryFrameDrawsANewBlast) {
  Die();
  StopObjectAnim(kBodyObject);
  // The stopped animation stays on frame 790, so the end condition holds again in each step and a
  // blast is added each time.
  JumpObjectToFrame(kBodyObject, 790.0f);
  const int before = ActiveExplosions();
  for (int frame = 1; frame <= 5; ++frame) {
    EXPECT_TRUE(DeathFrame());  // placed height still below 50
    EXPECT_EQ(ActiveExplosions(), before + frame);
  }
  Boss().height = 50.0f;
  SetObjectPos(kBodyObject, 0.0f, 0.0f, 50.0f);
  EXPECT_FALSE(UpdateBoss(slot, Boss().heading));
  EXPECT_FALSE(Boss().active);

  // A placed height of 50 before the animation's end is not enough.
  SetUp();
  Die();
  // This is the opposite half of the rule: the height is already past 50, but the death animation
  // has only begun, so the boss must remain.
  Boss().height = 60.0f;
  EXPECT_TRUE(DeathFrame());
  EXPECT_TRUE(Boss().active);
}

TEST_F(BossTest, PartRidesOnItsBossAtItsTurnedOffsetWrapped) {
  const int part = SpawnEntity(EntityType::BossPartFirst, 0.0f, 0.0f, 0.0f, slot);
  ASSERT_TRUE(IsLinkSlot(part));
  Entity& p = EntityTable[part];
  p.offsetX = -38.0f;
  p.offsetZ = 26.0f;
  // After a quarter turn the offset's components are 26 and 38 in size, both more than the 10
  // units left to the edges, so the wrap can matter on either axis.
  Boss().x = 990.0f;
  Boss().z = 10.0f;
  Boss().heading = 90.0f;
  EXPECT_TRUE(UpdateBossPart(part, 0.0f));
  float dx = -38.0f;
  float dz = 26.0f;
  RotateVector(&dx, &dz, 90.0f);
  // The part takes the boss's heading, not the 0 passed to its update.
  EXPECT_EQ(p.heading, 90.0f);
  EXPECT_NEAR(p.x, WrapFieldCoordinate(990.0f + dx), 1e-3f);
  EXPECT_NEAR(p.z, WrapFieldCoordinate(10.0f + dz), 1e-3f);

  // Parent 0 means the part has no boss. It then keeps the position it has, here the marker value
  // 1, and still reports that it goes on.
  p.parent = 0;
  p.x = 1.0f;
  EXPECT_TRUE(UpdateBossPart(part, 0.0f));
  EXPECT_EQ(p.x, 1.0f);
}

}  // namespace

// Entity animation states: the frame each request starts, the guards, and the boss debris.
#include "game/entity_animation.h"

#include <gtest/gtest.h>

#include "game/entity_table.h"
#include "game/resource_numbers.h"
#include "platform/engine.h"
#include "tests/game/game_test_support.h"

namespace {

// Checks which animation state an entity ends up in after a request, and at which frame its object
// then stands. A table drives most of it: each row sets up one record and its object's frame,
// sends one request and compares the stored state and the frame. The remaining tests show frames
// to see a single play stop and a loop come back, confirm that a refused state is not stored, and
// check the debris a boss's death shows and the offsets it draws. All of them work on the same
// slot, which is rewritten for each case.
constexpr int kSlot = 1;
// Cannot be mistaken for a real frame, as frames in the table start at 0.
constexpr int kUnchanged = -1;     // the request is refused: state and frame stay

// One request and its outcome. A refused request keeps both state and frame, while a "stored only"
// row changes the state and expects the starting frame again.
struct AnimCase {
    const char* what;
    int type;
    int transformed;
    // Often -1, which differs from every requested state. A request for the current state does
    // nothing, so a current state of 0 would hide the effect of requesting 0.
    int current;        // animState before the request
    int startFrame;     // the object's frame before the request
    int request;
    int expectedState;
    int expectedFrame;  // the frame right after the request; kUnchanged: startFrame
};

// Guards are tested in pairs on both sides of their limit: a player's attack blocks idle at frame
// 28 and lets it through at 29. Ranged loops move the frame at once only when it lies before their
// start, so a boss going idle at 390 still reads 390, while from 0 it jumps to 1. Single plays and
// whole-animation loops go to their start frame: a grunt at 37 returns to 0.
const AnimCase kCases[] = {
    // player
    {"player idle stands on 1", 0, 0, -1, 0, 0, 0, 1},
    {"player run loops from 1", 0, 0, 0, 0, 1, 1, 1},
    {"player idle during attack before 29", 0, 0, 2, 28, 0, 2, kUnchanged},
    {"player idle at attack frame 29", 0, 0, 2, 29, 0, 0, 1},
    {"player run during attack before 29", 0, 0, 2, 28, 1, 2, kUnchanged},
    {"player run at attack frame 29", 0, 0, 2, 29, 1, 1, 29},
    {"player idle while dying", 0, 0, 16, 40, 0, 16, kUnchanged},
    {"player run while dying", 0, 0, 16, 40, 1, 16, kUnchanged},
    {"player attack while dying", 0, 0, 16, 40, 2, 16, kUnchanged},
    {"player attack plays from 16", 0, 0, 1, 5, 2, 2, 16},
    {"player death plays from 35", 0, 0, 1, 5, 16, 16, 35},
    {"player other state neither played nor stored", 0, 0, 1, 5, 3, 1, kUnchanged},
    // shot
    {"shot plays from 0", 1, 0, -1, 7, 0, 0, 0},
    {"shot any state plays from 0", 1, 0, 0, 12, 1, 1, 0},
    // fortress core
    {"core idle stands on 1", 2, 0, -1, 30, 0, 0, 1},
    {"core open plays from 0", 2, 0, 0, 30, 5, 5, 0},
    {"core close plays from 90", 2, 0, 5, 30, 6, 6, 90},
    {"core other state stored only", 2, 0, 0, 30, 4, 4, 30},
    // pods
    {"pod launch plays from 60", 5, 0, 0, 0, 4, 4, 60},
    {"pod other state loops from 1", 8, 0, -1, 0, 0, 0, 1},
    // whole-animation loops
    {"grunt loops from 0", 10, 0, -1, 37, 0, 0, 0},
    {"leader loops from 0", 12, 0, 0, 37, 1, 1, 0},
    {"wingman loops from 0", 15, 0, -1, 37, 0, 0, 0},
    {"boss part loops from 0", 25, 0, -1, 37, 0, 0, 0},
    // scout
    {"scout idle before transform end 70", 11, 0, 3, 69, 0, 3, kUnchanged},
    {"scout idle at 70", 11, 0, 3, 70, 0, 0, 0},
    {"transformed scout idle before 45", 11, 1, 3, 44, 0, 3, kUnchanged},
    {"transformed scout idle at 45", 11, 1, 3, 45, 0, 0, 45},
    {"scout walk loops from 1", 11, 0, 0, 0, 1, 1, 1},
    {"transformed scout walk stands on 45", 11, 1, 0, 0, 1, 1, 45},
    {"scout transform plays from 16", 11, 0, 1, 5, 3, 3, 16},
    {"transformed scout transform back plays from 50", 11, 1, 1, 5, 3, 3, 50},
    {"scout other state stored only", 11, 0, 1, 5, 7, 7, 5},
    // boss
    {"boss idle during transform at 389", 16, 0, 3, 389, 0, 3, kUnchanged},
    {"boss idle at transform end 390", 16, 0, 3, 390, 0, 0, 390},
    {"boss idle during transform back at 859", 16, 1, 3, 859, 0, 3, kUnchanged},
    {"boss idle at transform back end 860", 16, 1, 3, 860, 0, 0, 860},
    {"transformed boss idle loops from 400", 17, 1, 15, 0, 0, 0, 400},
    {"boss idle loops from 1", 16, 0, 15, 0, 0, 0, 1},
    {"boss idle during first attack piece", 16, 0, 7, 150, 0, 7, kUnchanged},
    {"boss move during first attack piece", 16, 0, 7, 150, 1, 7, kUnchanged},
    {"transformed boss idle during first attack piece", 16, 1, 7, 550, 0, 7, kUnchanged},
    {"boss move after first attack piece", 16, 0, 7, 260, 1, 1, 260},
    {"boss idle while moving (same loop)", 16, 0, 1, 50, 0, 1, kUnchanged},
    {"boss move while holding", 16, 0, 15, 50, 1, 15, kUnchanged},
    {"boss hold during transform", 16, 0, 3, 300, 15, 3, kUnchanged},
    {"boss hold after transform", 16, 0, 3, 500, 15, 15, 500},
    {"boss transform plays from 270", 16, 0, 1, 50, 3, 3, 270},
    {"transformed boss transform back plays from 795", 16, 1, 1, 450, 3, 3, 795},
    {"boss attack piece 7 plays from 101", 16, 0, 1, 50, 7, 7, 101},
    {"boss attack piece 14 plays from 241", 16, 0, 12, 50, 14, 14, 241},
    {"transformed boss attack piece 8 plays from 521", 18, 1, 1, 450, 8, 8, 521},
    {"boss death plays from 670", 16, 0, 1, 50, 16, 16, 670},
    {"dying boss accepts nothing", 16, 0, 16, 700, 3, 16, kUnchanged},
    {"dying boss refuses idle", 16, 0, 16, 700, 0, 16, kUnchanged},
    {"boss other state stored only", 16, 0, 1, 50, 5, 5, 50},
    // missile, melon-pan boss, stored-only types
    {"missile loops from 1", 40, 0, -1, 0, 1, 1, 1},
    {"melon-pan boss idle stands on 0", 41, 0, -1, 20, 0, 0, 0},
    {"melon-pan boss move while dying", 41, 0, 16, 20, 1, 16, kUnchanged},
    {"melon-pan boss death plays from 0", 41, 0, 1, 20, 16, 16, 0},
    {"melon-pan boss other state stored only", 41, 0, 1, 20, 3, 3, 20},
    {"bullet stored only", 29, 0, -1, 20, 1, 1, 20},
    {"beam segment stored only", 35, 0, -1, 20, 1, 1, 20},
    {"melon-pan item stored only", 42, 0, -1, 20, 0, 0, 20},
    {"wreck stored only", 9, 0, 0, 20, 1, 1, 20},
    // the same state as now does nothing, even where the call would restart the animation
    {"grunt same state keeps its frame", 10, 0, 0, 37, 0, 0, kUnchanged},
};

class EntityAnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineAndGame();
        CreateAllGameObjects();
    }

    // Clears the whole record so that nothing carries over from the previous row, then sets only
    // what the animation code is tested on. Returns the object number so the caller can read the
    // frame.
    static int PlaceEntity(int type, int transformed, int current, int frame)
    {
        Entity& e = EntityTable[kSlot];
        e = {};
        e.active = 1;
        e.type = type;
        // A wreck takes its object from the part it is left by, here the first core. The other
        // types use the first object of their pool.
        e.object = type == EntityType::Wreck ? WreckObject(CoreObject(0)) : kEntityTypes[type].poolFirst;
        e.transformed = static_cast<std::uint8_t>(transformed);
        e.animState = current;
        // Several rows share one object, so its frame has to be set again for each of them. The
        // guards compare against this frame.
        JumpObjectToFrame(e.object, static_cast<float>(frame));
        return e.object;
    }
};

TEST_F(EntityAnimationTest, StateTableAndGuards)
{
    for (const AnimCase& c : kCases) {
        const int object = PlaceEntity(c.type, c.transformed, c.current, c.startFrame);
        SetEntityAnimation(kSlot, c.request);
        EXPECT_EQ(EntityTable[kSlot].animState, c.expectedState) << c.what;
        // Turns the marker into the frame the row began with. For the boss idle request at 389
        // that means state 3 and frame 389 are both expected back.
        const int frame = c.expectedFrame == kUnchanged ? c.startFrame : c.expectedFrame;
        EXPECT_EQ(static_cast<int>(GetObjectAnimFrame(object)), frame) << c.what;
    }
}

TEST_F(EntityAnimationTest, PlayedOnceStopsAndLoopsComeBack)
{
    const int object = PlaceEntity(EntityType::Player, 0, -1, 0);
    // Sets a known rate, so the number of shown frames below is enough whatever rate the object
    // had before.
    SetObjectAnimRate(object, 100);
    SetEntityAnimation(kSlot, AnimState::Attack);   // 16..29 once
    for (int i = 0; i < 20; ++i) {
        ShowFrame();
    }
    // From 16 to 29 are 13 steps, and the 20 shown frames outlast them. An attack that looped
    // could have left frame 29 again.
    EXPECT_EQ(static_cast<int>(GetObjectAnimFrame(object)), 29);
    // Accepted only because the attack has reached 29. Right after the request the frame is still
    // 29, beyond the loop's end of 14, and the shown frames bring it back into range.
    SetEntityAnimation(kSlot, AnimState::Move);     // loop 1..14 from beyond its end
    for (int i = 0; i < 3; ++i) {
        ShowFrame();
    }
    // Only the range is checked, since the exact frame depends on where the loop re-enters and how
    // far it then advances.
    const int frame = static_cast<int>(GetObjectAnimFrame(object));
    EXPECT_GE(frame, 1);
    EXPECT_LE(frame, 14);
}

TEST_F(EntityAnimationTest, PlayerRefusedStateIsNotStored)
{
    PlaceEntity(EntityType::Player, 0, AnimState::Move, 5);
    // The player has no animation for this state, so the request must leave Move in the record.
    // Storing it would make the next Move look like a change.
    SetEntityAnimation(kSlot, AnimState::Transform);
    EXPECT_EQ(EntityTable[kSlot].animState, AnimState::Move);
    JumpObjectToFrame(kObjectPlayer, 9.0f);
    SetEntityAnimation(kSlot, AnimState::Move);     // still unchanged: nothing restarts
    EXPECT_EQ(static_cast<int>(GetObjectAnimFrame(kObjectPlayer)), 9);
}

TEST_F(EntityAnimationTest, BossDeathShowsDebrisAndDrawsSignedOffsets)
{
    // Two numbers for each debris pair, in the order the death request is expected to draw them:
    // both components of pair 0, then pair 1, and so on.
    int draws[kBossDebrisPairCount * 2];
    for (int& d : draws) {
        d = RandomUpTo(10);
    }
    // Repeats the fixture's setup so that the random sequence starts again where the loop above
    // began. A further draw added between here and the death request would shift every expected
    // offset.
    ResetEngineAndGame();
    CreateAllGameObjects();
    PlaceEntity(EntityType::BossFirst + 1, 0, AnimState::Move, 0);
    SetEntityAnimation(kSlot, AnimState::Death);
    // The second boss type uses debris copy 2. Only pieces 0 and 1, which sit at the boss itself,
    // appear at once. Piece 2, the first with a drawn offset, stays hidden, and so does the debris
    // of copy 1.
    EXPECT_TRUE(IsObjectShown(DebrisObject(2, 0)));
    EXPECT_TRUE(IsObjectShown(DebrisObject(2, 1)));
    EXPECT_FALSE(IsObjectShown(DebrisObject(2, 2)));
    EXPECT_FALSE(IsObjectShown(DebrisObject(1, 0)));
    // Each pair has fixed signs, and the draws supply only the size. Draws of 3 and 5 for pair 0
    // would give 2 * 3 = 6 and -2 * 5 = -10.
    const float signs[kBossDebrisPairCount][2] = {{1, -1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 1}};
    for (int pair = 0; pair < kBossDebrisPairCount; ++pair) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(BossDebrisOffsets[pair][c], signs[pair][c] * 2.0f * static_cast<float>(draws[pair * 2 + c]))
                << "pair " << pair << " component " << c;
        }
    }
}

TEST_F(EntityAnimationTest, OutOfRangeSlotsAreIgnored)
{
    // One index below the table and the first one past it. There is no state to compare, so the
    // test passes when both calls return normally.
    SetEntityAnimation(-1, AnimState::Move);
    SetEntityAnimation(kEntitySlotCount, AnimState::Move);
    SUCCEED();
}

}  // namespace

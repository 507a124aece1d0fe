// Entity animation states: the one place that knows the frame ranges of every model.
#pragma once

constexpr int kNoAnimation = -1;  // animState right after a spawn

namespace AnimState {
constexpr int Idle = 0;  // standing, idle or spawn pose
constexpr int Move = 1;
constexpr int Attack = 2;           // player firing
constexpr int Transform = 3;        // scout, boss
constexpr int Launch = 4;           // fortress pods
constexpr int Open = 5;             // fortress core
constexpr int Close = 6;            // fortress core
constexpr int BossAttackFirst = 7;  // boss attack pieces 7..14
constexpr int BossAttackLast = 14;
constexpr int Hold = 15;  // boss, at the end of an attack
constexpr int Death = 16;
}  // namespace AnimState

// The scout's transformation plays frames 16..45 and stands on 45; the way back plays 50..70.
constexpr int kScoutTransformedFrame = 45;
constexpr int kScoutTransformedBackFrame = 70;

constexpr int kBossDebrisPairCount = 5;

// Random offsets of the flying boss debris (first, second component), shared by every boss;
// refilled when a boss enters its death state. Each component is 0 or even, at most 20 in size.
extern float BossDebrisOffsets[kBossDebrisPairCount][2];
// Puts every offset back to its program-start value, 0.
void ResetBossDebrisOffsets();

// Asks for an animation state. The same state as now does nothing; a request that a guard of
// the entity's type refuses (an attack, transformation or death still playing) does nothing
// and stores nothing; otherwise the type's engine animation call is made and the state
// stored. The player stores only states 0, 1, 2 and 16; a boss in state 16 accepts nothing.
// Slots outside 0..199 are ignored.
void SetEntityAnimation(int slot, int state);

// The object's animation frame truncated toward zero.
int CurrentFrame(int object);

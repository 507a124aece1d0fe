// Entity animation states: per-type frame ranges and the guards that let animations finish.
#include "game/entities/entity_animation.h"

#include <algorithm>
#include <iterator>

#include "game/entities/entity_table.h"
#include "platform/engine.h"

// Turns requests for an animation state into engine calls on the entity's object.
// SetEntityAnimation drops bad slots and repeated states, Animate picks a handler by the type's
// group, and the handler either makes the call or refuses. The new state is stored in the entity
// only after the handler accepts, so handlers see the old state in animState and the wanted one in
// their argument. Several guards also read the object's current frame to tell whether an animation
// has run out. A boss entering its death state also refills the debris offsets below.
float BossDebrisOffsets[kBossDebrisPairCount][2];

void ResetBossDebrisOffsets() {
  for (float(&pair)[2] : BossDebrisOffsets) {
    std::fill(std::begin(pair), std::end(pair), 0.0f);
  }
}

namespace {

// Frame ranges, inclusive.
struct FrameRange {
  int first;
  int last;
};

// Player.
constexpr int kPlayerStandFrame = 1;
constexpr FrameRange kPlayerRun = {1, 14};
constexpr FrameRange kPlayerAttack = {16, 29};
constexpr FrameRange kPlayerDeath = {35, 65};
// Player shot.
constexpr FrameRange kShotLaunch = {0, 15};
// Fortress core.
constexpr int kCoreStandFrame = 1;
constexpr FrameRange kCoreOpen = {0, 59};
constexpr FrameRange kCoreClose = {90, 149};
// Fortress pods.
constexpr FrameRange kPodLaunch = {60, 119};
constexpr FrameRange kPodIdle = {1, 59};
constexpr int kPodIdleRate = 50;  // percent
// Scout.
constexpr int kScoutStandFrame = 0;
constexpr FrameRange kScoutWalk = {1, 15};
constexpr FrameRange kScoutTransformIn = {16, kScoutTransformedFrame};
constexpr FrameRange kScoutTransformBack = {50, kScoutTransformedBackFrame};
// Boss.
constexpr FrameRange kBossMove = {1, 90};
constexpr FrameRange kBossMoveTransformed = {400, 490};
constexpr FrameRange kBossTransformIn = {270, 390};
constexpr FrameRange kBossTransformBack = {795, 860};
constexpr FrameRange kBossAttackFirstPiece = {101, 120};
constexpr FrameRange kBossAttackFirstPieceTransformed = {501, 520};
constexpr int kBossAttackPieceFrames = 20;
constexpr FrameRange kBossDeath = {670, 790};
constexpr FrameRange kBossFirstAttackWindow = {100, 260};             // [first, last)
constexpr FrameRange kBossFirstAttackWindowTransformed = {500, 660};  // [first, last)
// Missile.
constexpr FrameRange kMissileFlight = {1, 29};
// Melon-pan boss.
constexpr int kMelonPanBossStandFrame = 0;

constexpr int kLargeDebrisShown = 2;  // the first two spheres of a boss's ten
constexpr int kDebrisRandomMax = 10;
constexpr float kDebrisScale = 2.0f;
// Signs of the five debris pairs (first, second component).
constexpr float kDebrisSigns[kBossDebrisPairCount][2] = {
    {1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, 1.0f},
};

// The animation group of a type.
enum class AnimGroup : unsigned char {
  StoredOnly,  // no engine call; the state is stored
  Player,
  Shot,
  Core,
  Pod,
  WholeLoop,  // loops the whole animation
  Scout,
  Boss,
  Missile,
  MelonPanBoss,
};

// TableByCode places the rows by code, so the table is indexed directly with an entity type; a
// type without a row keeps the StoredOnly default.
struct AnimGroupRow {
  int code;  // the row's own type code
  AnimGroup group = AnimGroup::StoredOnly;
};

// Rows per type code; types not listed only store their state.
constexpr auto kAnimGroups = TableByCode<AnimGroupRow>({
    // The player and its shot.
    {.code = EntityType::Player, .group = AnimGroup::Player},
    {.code = EntityType::Shot, .group = AnimGroup::Shot},
    // Fortresses; the wreck has no animation of its own.
    {.code = EntityType::FortressCore, .group = AnimGroup::Core},
    {.code = EntityType::FortressPodFirst, .group = AnimGroup::Pod},
    {.code = EntityType::FortressPodFirst + 1, .group = AnimGroup::Pod},
    {.code = EntityType::FortressPodFirst + 2, .group = AnimGroup::Pod},
    {.code = EntityType::FortressPodFirst + 3, .group = AnimGroup::Pod},
    {.code = EntityType::FortressPodFirst + 4, .group = AnimGroup::Pod},
    {.code = EntityType::FortressPodLast, .group = AnimGroup::Pod},
    // Small enemies.
    {.code = EntityType::Grunt, .group = AnimGroup::WholeLoop},
    {.code = EntityType::Scout, .group = AnimGroup::Scout},
    {.code = EntityType::Leader, .group = AnimGroup::WholeLoop},
    {.code = EntityType::GruntB, .group = AnimGroup::WholeLoop},
    {.code = EntityType::GruntC, .group = AnimGroup::WholeLoop},
    {.code = EntityType::Wingman, .group = AnimGroup::WholeLoop},
    // Bosses and their parts.
    {.code = EntityType::BossFirst, .group = AnimGroup::Boss},
    {.code = EntityType::BossFirst + 1, .group = AnimGroup::Boss},
    {.code = EntityType::BossLast, .group = AnimGroup::Boss},
    {.code = EntityType::BossPartFirst, .group = AnimGroup::WholeLoop},
    {.code = EntityType::BossPartFirst + 1, .group = AnimGroup::WholeLoop},
    {.code = EntityType::BossPartFirst + 2, .group = AnimGroup::WholeLoop},
    {.code = EntityType::BossPartFirst + 3, .group = AnimGroup::WholeLoop},
    {.code = EntityType::BossPartFirst + 4, .group = AnimGroup::WholeLoop},
    {.code = EntityType::BossPartFirst + 5, .group = AnimGroup::WholeLoop},
    {.code = EntityType::BossPartFirst + 6, .group = AnimGroup::WholeLoop},
    {.code = EntityType::BossPartFirst + 7, .group = AnimGroup::WholeLoop},
    {.code = EntityType::BossPartFirst + 8, .group = AnimGroup::WholeLoop},
    {.code = EntityType::BossPartLast, .group = AnimGroup::WholeLoop},
    // Enemy projectiles: only the missile animates.
    {.code = EntityType::Missile, .group = AnimGroup::Missile},
    // The melon-pan boss.
    {.code = EntityType::MelonPanBoss, .group = AnimGroup::MelonPanBoss},
});

void PlayOnce(int object, FrameRange range) {
  StartObjectAnimRange(object, range.first, range.last);
}

void Loop(int object, FrameRange range) {
  LoopObjectAnimRange(object, range.first, range.last);
}

// Stops the animation before the jump, so that a running loop does not carry the object on from
// the chosen frame.
void StandOn(int object, int frame) {
  StopObjectAnim(object);
  JumpObjectToFrame(object, frame);
}

// The last frame is excluded, unlike in the ranges given to the engine: an animation that has
// arrived at its last frame counts as finished. For 795 to 860, frame 859 is inside and 860 is
// not.
bool Within(int frame, FrameRange window) {
  return frame >= window.first && frame < window.last;
}

// Each handler makes the engine call and answers true, or answers false when a guard refuses
// the request (the state is then not stored).

bool AnimatePlayer(const Entity& e, int state) {
  const int current = e.animState;
  const bool attackPlaying = current == AnimState::Attack && CurrentFrame(e.object) < kPlayerAttack.last;
  switch (state) {
    case AnimState::Idle:
      if (attackPlaying || current == AnimState::Death) {
        return false;
      }
      StandOn(e.object, kPlayerStandFrame);
      return true;
    case AnimState::Move:
      if (attackPlaying || current == AnimState::Death) {
        return false;
      }
      Loop(e.object, kPlayerRun);
      return true;
    case AnimState::Attack:
      if (current == AnimState::Death) {
        return false;
      }
      PlayOnce(e.object, kPlayerAttack);
      return true;
    case AnimState::Death:
      PlayOnce(e.object, kPlayerDeath);
      return true;
    default:
      return false;
  }
}

bool AnimateCore(const Entity& e, int state) {
  switch (state) {
    case AnimState::Idle:
      StandOn(e.object, kCoreStandFrame);
      break;
    case AnimState::Open:
      PlayOnce(e.object, kCoreOpen);
      break;
    case AnimState::Close:
      PlayOnce(e.object, kCoreClose);
      break;
    default:
      break;
  }
  return true;
}

// Each state other than Launch, even Move or Death, gives the half-speed idle loop. There is no
// guard, so such a request also cuts a launch short.
bool AnimatePod(const Entity& e, int state) {
  if (state == AnimState::Launch) {
    PlayOnce(e.object, kPodLaunch);
  } else {
    SetObjectAnimRate(e.object, kPodIdleRate);
    Loop(e.object, kPodIdle);
  }
  return true;
}

// The transformed flag means the form being left when Transform is requested, but the form being
// entered when Idle is. The caller must therefore change it between the two. Going in, a request
// with the flag at 0 plays 16 to 45; with the flag then at 1, Idle is refused at frame 30 and
// accepted at 45. With the flag still 0 the guard would wait for frame 70, which that range never
// reaches. Move has no such guard and cuts a transformation short.
bool AnimateScout(const Entity& e, int state) {
  const bool transformed = e.transformed != 0;
  switch (state) {
    case AnimState::Idle: {
      // A transformation still playing must reach its end first.
      const int guardFrame = transformed ? kScoutTransformIn.last : kScoutTransformBack.last;
      if (e.animState == AnimState::Transform && CurrentFrame(e.object) < guardFrame) {
        return false;
      }
      StandOn(e.object, transformed ? kScoutTransformedFrame : kScoutStandFrame);
      return true;
    }
    case AnimState::Move:
      if (transformed) {
        StandOn(e.object, kScoutTransformedFrame);
      } else {
        Loop(e.object, kScoutWalk);
      }
      return true;
    case AnimState::Transform:
      PlayOnce(e.object, transformed ? kScoutTransformBack : kScoutTransformIn);
      return true;
    default:
      return true;
  }
}

// A transformation is still playing: in before frame 390, or back from 795 until 860.
bool BossTransformPlaying(int frame) {
  // The first test has no lower bound, so frame 45 of the move loop passes too. The answer means
  // something only while the state is Transform, which callers check first.
  return frame < kBossTransformIn.last || Within(frame, kBossTransformBack);
}

// The first attack piece is still playing in either form.
bool BossFirstAttackPlaying(int frame) {
  // The windows span all eight attack pieces, not just the first. Piece one ends on frame 120,
  // which is still inside 100 to 260, so reaching its end does not open the way to Idle or Move;
  // the next piece, Hold, Transform or Death does not ask this guard.
  return Within(frame, kBossFirstAttackWindow) || Within(frame, kBossFirstAttackWindowTransformed);
}

void DrawBossDebris(int bossType) {
  const int copy = BossCopyOf(bossType);
  for (int i = 0; i < kLargeDebrisShown; ++i) {
    SetObjectShown(DebrisObject(copy, i));
  }
  for (int pair = 0; pair < kBossDebrisPairCount; ++pair) {
    for (int component = 0; component < 2; ++component) {
      const int draw = RandomUpTo(kDebrisRandomMax);
      // Each component has its own draw: in the first pair, draws of 7 and 3 give 14 and -6.
      BossDebrisOffsets[pair][component] = kDebrisSigns[pair][component] * kDebrisScale * static_cast<float>(draw);
    }
  }
}

// Idle and Move share one loop, and the guards decide which may follow which. Move refuses Idle,
// so the loop is not started again, and Hold refuses Move but lets Idle through, so the way from
// Hold to Move leads through Idle or another state. A running transformation refuses Idle and Hold
// but not Move, an attack piece or Death.
bool AnimateBoss(const Entity& e, int state) {
  const int current = e.animState;
  if (current == AnimState::Death) {
    return false;
  }
  const bool transformed = e.transformed != 0;
  switch (state) {
    case AnimState::Idle:
    case AnimState::Move: {
      const int frame = CurrentFrame(e.object);
      if (current == AnimState::BossAttackFirst && BossFirstAttackPlaying(frame)) {
        return false;
      }
      if (state == AnimState::Idle &&
          ((current == AnimState::Transform && BossTransformPlaying(frame)) || current == AnimState::Move)) {
        return false;
      }
      if (state == AnimState::Move && current == AnimState::Hold) {
        return false;
      }
      Loop(e.object, transformed ? kBossMoveTransformed : kBossMove);
      return true;
    }
    case AnimState::Transform:
      PlayOnce(e.object, transformed ? kBossTransformBack : kBossTransformIn);
      return true;
    case AnimState::Hold:
      // No engine call is made: the boss keeps whatever its object is showing, and only the state
      // changes.
      return !(current == AnimState::Transform && BossTransformPlaying(CurrentFrame(e.object)));
    case AnimState::Death:
      PlayOnce(e.object, kBossDeath);
      if (IsBoss(e.type)) {
        DrawBossDebris(e.type);
      }
      return true;
    default:
      if (state >= AnimState::BossAttackFirst && state <= AnimState::BossAttackLast) {
        // State 9 is piece 2, offset 40, so it plays 141 to 160, or 541 to 560 when transformed.
        // The last piece, state 14, ends on 260 or 660.
        const int piece = state - AnimState::BossAttackFirst;
        const FrameRange first = transformed ? kBossAttackFirstPieceTransformed : kBossAttackFirstPiece;
        const int offset = kBossAttackPieceFrames * piece;
        PlayOnce(e.object, {first.first + offset, first.last + offset});
      }
      return true;
  }
}

// After Death only Idle and Move are refused. States not listed here are stored without touching
// the object.
bool AnimateMelonPanBoss(const Entity& e, int state) {
  switch (state) {
    case AnimState::Idle:
    case AnimState::Move:
      if (e.animState == AnimState::Death) {
        return false;
      }
      StandOn(e.object, kMelonPanBossStandFrame);
      return true;
    case AnimState::Death:
      StartObjectAnim(e.object);
      return true;
    default:
      return true;
  }
}

bool Animate(const Entity& e, int state) {
  const AnimGroup group = IsValidEntityType(e.type) ? kAnimGroups[e.type].group : AnimGroup::StoredOnly;
  switch (group) {
    case AnimGroup::Player:
      return AnimatePlayer(e, state);
    case AnimGroup::Shot:
      PlayOnce(e.object, kShotLaunch);
      return true;
    case AnimGroup::Core:
      return AnimateCore(e, state);
    case AnimGroup::Pod:
      return AnimatePod(e, state);
    case AnimGroup::WholeLoop:
      LoopObjectAnim(e.object);
      return true;
    case AnimGroup::Scout:
      return AnimateScout(e, state);
    case AnimGroup::Boss:
      return AnimateBoss(e, state);
    case AnimGroup::Missile:
      Loop(e.object, kMissileFlight);
      return true;
    case AnimGroup::MelonPanBoss:
      return AnimateMelonPanBoss(e, state);
    case AnimGroup::StoredOnly:
      return true;
  }
  return true;
}

}  // namespace

void SetEntityAnimation(int slot, int state) {
  if (!IsValidSlot(slot)) {
    return;
  }
  Entity& e = EntityTable[slot];
  // Behaviours ask again on every step, as MoveAlong does with Move, and without this test each
  // request would make the engine call anew. A fresh spawn holds -1, which matches no named state,
  // so its first request gets through.
  if (state == e.animState) {
    return;
  }
  // The store must come second, because the guards compare against the state still in the entity.
  if (Animate(e, state)) {
    e.animState = state;
  }
}

int CurrentFrame(int object) {
  // Truncation makes the guards wait for the full frame: 28.9 reads as 28, so a player attack
  // ending on 29 still counts as playing.
  return static_cast<int>(GetObjectAnimFrame(object));
}

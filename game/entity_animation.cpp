// Entity animation states: per-type frame ranges and the guards that let animations finish.
#include "game/entity_animation.h"

#include <algorithm>
#include <iterator>

#include "game/entity_table.h"
#include "platform/engine.h"

// Turns a requested animation state into engine playback calls and stores the state only when the
// request is accepted. A request enters through SetEntityAnimation, Animate picks a handler from
// the type's animation group, and the handler compares the stored state and the object's current
// frame with its guards before starting, looping or freezing frames. A refused request changes
// nothing, so a caller can repeat it until the running animation lets go. The table below is
// filled when a boss dies and read by PlaceBossExtras, which adds each pair to the boss's scene
// position for spheres 2 to 6.
float BossDebrisOffsets[kBossDebrisPairCount][2] = {};

// Zeroes both components of each pair, which puts spheres 2 to 6 at the boss's own scene x and y
// until the next draw.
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
constexpr int kScoutTransformedFrame = 45;
constexpr int kScoutStandFrame = 0;
constexpr FrameRange kScoutWalk = {1, 15};
constexpr FrameRange kScoutTransformIn = {16, 45};
constexpr FrameRange kScoutTransformBack = {50, 70};
// Boss.
constexpr FrameRange kBossMove = {1, 90};
constexpr FrameRange kBossMoveTransformed = {400, 490};
constexpr FrameRange kBossTransformIn = {270, 390};
constexpr FrameRange kBossTransformBack = {795, 860};
// Piece 0 of the attack. AnimateBoss reaches later pieces by shifting this range in steps of
// kBossAttackPieceFrames, so the pieces must stay equally long and adjacent in the model's
// animation.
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

// The animation group of each type code.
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

// Indexed directly by type code, so the order of the rows matters. The assertion below checks only
// their number; two swapped rows would still compile.
constexpr AnimGroup kAnimGroups[] = {
    AnimGroup::Player,                                                      // 0
    AnimGroup::Shot,                                                        // 1
    AnimGroup::Core,                                                        // 2
    AnimGroup::Pod,          AnimGroup::Pod,        AnimGroup::Pod,         // 3..5
    AnimGroup::Pod,          AnimGroup::Pod,        AnimGroup::Pod,         // 6..8
    AnimGroup::StoredOnly,                                                  // 9 wreck
    AnimGroup::WholeLoop,                                                   // 10 grunt
    AnimGroup::Scout,                                                       // 11
    AnimGroup::WholeLoop,    AnimGroup::WholeLoop,  AnimGroup::WholeLoop,   // 12 leader, 13, 14
    AnimGroup::WholeLoop,                                                   // 15 wingman
    AnimGroup::Boss,         AnimGroup::Boss,       AnimGroup::Boss,        // 16..18
    AnimGroup::WholeLoop,    AnimGroup::WholeLoop,  AnimGroup::WholeLoop,   // 19..21 boss parts
    AnimGroup::WholeLoop,    AnimGroup::WholeLoop,  AnimGroup::WholeLoop,   // 22..24
    AnimGroup::WholeLoop,    AnimGroup::WholeLoop,  AnimGroup::WholeLoop,   // 25..27
    AnimGroup::WholeLoop,                                                   // 28
    AnimGroup::StoredOnly,                                                  // 29 bullet
    AnimGroup::StoredOnly,   AnimGroup::StoredOnly, AnimGroup::StoredOnly,  // 30..32 beam
    AnimGroup::StoredOnly,   AnimGroup::StoredOnly, AnimGroup::StoredOnly,  // 33..35
    AnimGroup::StoredOnly,   AnimGroup::StoredOnly, AnimGroup::StoredOnly,  // 36..38
    AnimGroup::StoredOnly,                                                  // 39
    AnimGroup::Missile,                                                     // 40
    AnimGroup::MelonPanBoss,                                                // 41
    AnimGroup::StoredOnly,                                                  // 42 melon-pan item
};
static_assert(sizeof(kAnimGroups) / sizeof(kAnimGroups[0]) == EntityType::Count,
              "one animation group per entity type code");

// Drops the fraction: frame 28.9 reads as 28, so a guard that waits for frame 29 holds until 29 is
// really reached.
int CurrentFrame(int object) {
  return static_cast<int>(GetObjectAnimFrame(object));
}

void PlayOnce(int object, FrameRange range) {
  StartObjectAnimRange(object, range.first, range.last);
}

void Loop(int object, FrameRange range) {
  LoopObjectAnimRange(object, range.first, range.last);
}

// Stops playback before jumping, so that a running range does not carry the object on from the
// chosen frame.
void StandOn(int object, int frame) {
  StopObjectAnim(object);
  JumpObjectToFrame(object, frame);
}

// Half-open, unlike the inclusive playback ranges: the window's last frame already counts as
// finished. For {795, 860}, frame 859 is inside and 860 is outside.
bool Within(int frame, FrameRange window) {
  return frame >= window.first && frame < window.last;
}

// Each handler makes the engine call and answers true, or answers false when a guard refuses
// the request (the state is then not stored).

bool AnimatePlayer(const Entity& e, int state) {
  const int current = e.animState;
  // An attack blocks Idle and Move only up to frame 28; at frame 29 the swing counts as done. The
  // stored state stays Attack after that until another request is accepted.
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
      // Only Death outranks an attack. A second Attack in a row never gets here, because
      // SetEntityAnimation drops a request equal to the stored state; Idle or Move must be
      // accepted in between.
      if (current == AnimState::Death) {
        return false;
      }
      PlayOnce(e.object, kPlayerAttack);
      return true;
    case AnimState::Death:
      PlayOnce(e.object, kPlayerDeath);
      return true;
    // Unlike the other handlers, an unknown state is refused here, so the player's stored state is
    // one this switch handles or the one it had before.
    default:
      return false;
  }
}

// No guards: Close may cut Open short and the reverse. A state without a case is stored with no
// engine call.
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

bool AnimatePod(const Entity& e, int state) {
  if (state == AnimState::Launch) {
    PlayOnce(e.object, kPodLaunch);
  } else {
    // The rate is set before the loop starts. Launch does not touch it and plays at whatever rate
    // the object has.
    SetObjectAnimRate(e.object, kPodIdleRate);
    Loop(e.object, kPodIdle);
  }
  return true;
}

bool AnimateScout(const Entity& e, int state) {
  const bool transformed = e.transformed != 0;
  switch (state) {
    case AnimState::Idle: {
      // A transformation still playing must reach its end first.
      const int guardFrame = transformed ? kScoutTransformIn.last : kScoutTransformBack.last;
      // Idle reads `transformed` as the form being reached, while Transform below reads it as the
      // form being left, so the flag has to change between the two requests. While it is still 0
      // during the change in, the limit is 70, which frames 16 to 45 never reach, and Idle keeps
      // being refused.
      if (e.animState == AnimState::Transform && CurrentFrame(e.object) < guardFrame) {
        return false;
      }
      StandOn(e.object, transformed ? kScoutTransformedFrame : kScoutStandFrame);
      return true;
    }
    // Move has no guard, so it replaces a transformation that is still playing.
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
  return frame < kBossTransformIn.last || Within(frame, kBossTransformBack);
}

// The first attack piece is still playing in either form.
bool BossFirstAttackPlaying(int frame) {
  return Within(frame, kBossFirstAttackWindow) || Within(frame, kBossFirstAttackWindowTransformed);
}

// The offset table is shared by all boss copies: a new draw also moves spheres 2 to 6 of any other
// boss still being placed. Only spheres 0 and 1, which sit at the boss itself, are shown here.
void DrawBossDebris(int bossType) {
  const int copy = BossCopyOf(bossType);
  for (int i = 0; i < kLargeDebrisShown; ++i) {
    SetObjectShown(DebrisObject(copy, i));
  }
  for (int pair = 0; pair < kBossDebrisPairCount; ++pair) {
    for (int component = 0; component < 2; ++component) {
      const int draw = RandomUpTo(kDebrisRandomMax);
      // A draw of 7 with sign -1 gives -1 x 2 x 7 = -14 scene units. The sign fixes the side each
      // sphere flies to, and the draw only the distance.
      BossDebrisOffsets[pair][component] = kDebrisSigns[pair][component] * kDebrisScale * static_cast<float>(draw);
    }
  }
}

bool AnimateBoss(const Entity& e, int state) {
  const int current = e.animState;
  // Death is final for a boss: every later request is refused, so the death range plays
  // undisturbed and the debris is not drawn again.
  if (current == AnimState::Death) {
    return false;
  }
  const bool transformed = e.transformed != 0;
  switch (state) {
    case AnimState::Idle:
    case AnimState::Move: {
      const int frame = CurrentFrame(e.object);
      // The piece ends at frame 120 (520 transformed), which still lies inside the window, so
      // reaching its end does not admit Idle or Move. A later piece, Transform, Hold or Death gets
      // through.
      if (current == AnimState::BossAttackFirst && BossFirstAttackPlaying(frame)) {
        return false;
      }
      // Idle and Move loop the same range, so Idle over Move would only restart it. Idle also
      // waits for a transformation to finish; Move does not.
      if (state == AnimState::Idle &&
          ((current == AnimState::Transform && BossTransformPlaying(frame)) || current == AnimState::Move)) {
        return false;
      }
      // Move cannot end a Hold, but Idle can, and it starts the same loop.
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
      // Hold makes no engine call; accepting it only stores the state, which then keeps Move out.
      return !(current == AnimState::Transform && BossTransformPlaying(CurrentFrame(e.object)));
    case AnimState::Death:
      PlayOnce(e.object, kBossDeath);
      // Keeps BossCopyOf within copies 1 to 3, since the debris objects are numbered from it.
      if (IsBoss(e.type)) {
        DrawBossDebris(e.type);
      }
      return true;
    default:
      if (state >= AnimState::BossAttackFirst && state <= AnimState::BossAttackLast) {
        const int piece = state - AnimState::BossAttackFirst;
        const FrameRange first = transformed ? kBossAttackFirstPieceTransformed : kBossAttackFirstPiece;
        // Piece 2 shifts by 40 frames: 141 to 160, or 541 to 560 when transformed.
        const int offset = kBossAttackPieceFrames * piece;
        PlayOnce(e.object, {first.first + offset, first.last + offset});
      }
      return true;
  }
}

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
      // Plays the whole animation rather than a range; the guard above then keeps Idle and Move
      // from freezing it on the standing frame.
      StartObjectAnim(e.object);
      return true;
    default:
      return true;
  }
}

bool Animate(const Entity& e, int state) {
  // A type outside the table is treated as StoredOnly, which also keeps the index in bounds.
  const AnimGroup group = IsValidEntityType(e.type) ? kAnimGroups[e.type] : AnimGroup::StoredOnly;
  switch (group) {
    case AnimGroup::Player:
      return AnimatePlayer(e, state);
    case AnimGroup::Shot:
      // The requested state is not looked at: any change of state restarts the launch. The
      // whole-animation and missile loops below behave the same way.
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
  // Lets callers request a state every frame without restarting its animation. It also means that
  // an entity whose stored state already equals the request gets no engine call.
  if (state == e.animState) {
    return;
  }
  // The handler must run before the store, because its guards read the old state from the entity.
  if (Animate(e, state)) {
    e.animState = state;
  }
}

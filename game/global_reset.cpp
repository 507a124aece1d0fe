// The reset of every game global: one assignment per global, in the order of the owners' headers.
#include "game/global_reset.h"

#include <algorithm>
#include <iterator>

#include "game/bonus_scene.h"
#include "game/boss.h"
#include "game/clear_scene.h"
#include "game/condition_lamp.h"
#include "game/entity_animation.h"
#include "game/entity_table.h"
#include "game/explosions.h"
#include "game/game_clock.h"
#include "game/game_over_scene.h"
#include "game/game_state.h"
#include "game/hud.h"
#include "game/picture_gallery.h"
#include "game/picture_stories.h"
#include "game/results_tally.h"
#include "game/scene.h"
#include "game/sound.h"
#include "game/stage_events.h"
#include "game/stage_table.h"
#include "game/title_scene.h"

namespace {

template <typename T, std::size_t N>
void Clear(T (&table)[N]) {
  std::fill(std::begin(table), std::end(table), T{});
}

template <typename T, std::size_t N, std::size_t M>
void Clear(T (&table)[N][M]) {
  for (T(&row)[M] : table) {
    Clear(row);
  }
}

}  // namespace

void ResetGameGlobals() {
  // boss
  BossBlastOffsetX = 0;
  BossBlastOffsetZ = 0;

  // clear scene and results tally
  TallyFrame = 0;
  TallyDone = 0;
  AllClearDone = 0;
  AllClearStarted = 0;
  TallyDoneTime = 0;
  ClearFireHeld = 0;
  EyecatchIndex = 0;
  TimeBonus = 0;
  MelonPanBonus = 0;
  NoMissAward = 0;
  TallyTotal = 0;
  Clear(RowStartFrames);

  // condition lamp
  RedStartTime = 0;
  PreviousCondition = 0;

  // bonus scene
  BonusFireHeld = 0;
  AllClearBonus = 0;
  AllClearTotal = 0;
  AllClearRowStart = 0;

  // entities
  Clear(BossDebrisOffsets);
  Clear(EntityTable);
  GruntCount = 0;
  ScoutCount = 0;
  LeaderCount = 0;
  GruntBCount = 0;
  Clear(BossDestroyed);
  MelonPanBossDestroyed = 0;
  Clear(ExplosionPool);

  // clock and game-over scene
  GameClock = {};
  GameOverFrame = 0;
  GameOverIconAngle = 0;

  // game-wide state
  StageIndex = 0;
  LoopCount = 0;
  Score = 0;
  HighScore = 0;
  Lives = kNewGameLives;
  NextExtendScore = 0;
  NoMissFlag = 1;
  NoMissBonus = kFirstNoMissBonus;
  MelonPanCount = 0;
  StageMelonPans = 0;
  StageStartScore = 0;
  MelonPanTotal = 0;
  PowerPending = 0;
  PowerShot = {};
  PowerFrameCount = 0;
  UnlockedPictures = 0;
  PauseFlag = 0;
  ShowFps = 0;
  ConditionLevel = 0;
  FortressCount = 0;
  InitialFortressCount = 0;
  PendingFormations = 0;
  ScoutDeathTime = 0;
  EnemyCap = 0;
  StageStartTime = 0;
  StageTimeLimit = 0;
  ClearSecondsLeft = 0;
  PlayerStateTime = 0;
  RespawnBlink = 0;
  RespawnTimeLeft = 0;
  BannerProgress = 0.0f;
  FireHeld = 0;

  // heads-up display
  StageClockFrozen = 0;
  FrozenStageSeconds = 0;

  // gallery and stories
  GalleryFrame = 0;
  GallerySelection = 0;
  PictureLarge = 0;
  PictureX = 0;
  PictureY = 0;
  PictureWidth = 0;
  PictureHeight = 0;
  StoryFrame = 0;
  StoryKeyIndex = -1;
  StoryFrameImage = 0;
  StoryIconAngle = 0;
  OpeningKeyHeld = 0;
  EndingKeyHeld = 0;

  // scene switch and music
  SceneCode = SceneStage;
  SceneStartTime = 0;
  CurrentMusicTrack = 0;
  MusicStartTime = 0;

  // stage rules
  Clear(BossRespawnPending);
  Clear(BossDeathTime);
  LastTimedSpawnTime = 0;
  Clear(KeyFortressSlots);
  FirstBossSlot = 0;
  SecondBossSlot = 0;
  ThirdBossSlot = 0;
  FirstBossArrived = 0;
  SecondBossArrived = 0;
  ThirdBossArrived = 0;

  // title
  TitleSubState = 0;
  TitleCursor = 0;
  TitleKeyHeld = 0;
  OpeningPending = 0;
}

// Game-wide state: definitions with their program-start values, and the resets by lifetime.
// A definition without an initialiser starts at 0; each reset writes every value it restores.
#include "game/state/game_state.h"

namespace {

// Holds the game-wide globals and restores them over three lifetimes: ResetGameState for the
// program, ResetGame for a new game and ResetStageState for a stage. AdvanceStage moves from one
// stage to the next. A start value stands both at the definition and in ResetGameState, so change
// the two together.
constexpr std::uint8_t kNoMissYet = 1;  // NoMissFlag: no life lost in the stage

}  // namespace

int StageIndex;
int LoopCount;
int Score;
int HighScore;
int Lives = kNewGameLives;
int NextExtendScore;
std::uint8_t NoMissFlag = kNoMissYet;
int NoMissBonus = kFirstNoMissBonus;
int MelonPanCount;
int StageMelonPans;
int StageStartScore;
int MelonPanTotal;
std::uint8_t PowerPending;
PowerShotState PowerShot;
unsigned PowerFrameCount;
int UnlockedPictures;
std::uint8_t PauseFlag;
std::uint8_t ShowFps;
int ConditionLevel;
int FortressCount;
int InitialFortressCount;
int PendingFormations;
int ScoutDeathTime;
int EnemyCap;
int StageStartTime;
int StageTimeLimit;
unsigned ClearSecondsLeft;
int PlayerStateTime;
std::uint8_t RespawnBlink;
int RespawnTimeLeft;
float BannerProgress;
std::uint8_t FireHeld;

void ResetGameState() {
  StageIndex = 0;
  LoopCount = 0;
  Score = 0;
  HighScore = 0;
  Lives = kNewGameLives;
  NextExtendScore = 0;
  NoMissFlag = kNoMissYet;
  NoMissBonus = kFirstNoMissBonus;
  MelonPanCount = 0;
  StageMelonPans = 0;
  StageStartScore = 0;
  MelonPanTotal = 0;
  PowerPending = 0;
  // This clears the duration too; ResetStageState sets it to its working length.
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
}

void ResetGame() {
  // From index 14 the sixth AdvanceStage wraps, so the first loop covers only stages 14 to 19.
  StageIndex = kNewGameStageIndex;
  LoopCount = 0;
  Score = 0;
  Lives = kNewGameLives;
  MelonPanTotal = 0;
  NextExtendScore = kFirstExtendScore;
  NoMissBonus = kFirstNoMissBonus;
}

void ResetStageState() {
  FortressCount = 0;
  PendingFormations = 0;
  FireHeld = 0;
  MelonPanCount = 0;
  // PowerShot.start is left as it was, since it only has meaning while the shot is on.
  PowerShot.on = 0;
  PowerShot.duration = kPowerShotDurationMs;
  PowerPending = 0;
  StageMelonPans = 0;
  // For a new game, ResetGame must therefore run first, or the old score would be taken as the
  // starting score.
  StageStartScore = Score;
  NoMissFlag = kNoMissYet;
  RespawnBlink = 0;
}

void AdvanceStage() {
  ++StageIndex;
  // From index 19 in loop 0 this gives index 0 in loop 1, which keeps StageIndex inside the stage
  // table.
  if (StageIndex >= kStagesPerLoop) {
    StageIndex = 0;
    ++LoopCount;
  }
}

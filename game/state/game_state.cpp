// Game-wide state: definitions with their program-start values, and the resets by lifetime.
#include "game/state/game_state.h"

int StageIndex = 0;
int LoopCount = 0;
int Score = 0;
int HighScore = 0;
int Lives = kNewGameLives;
int NextExtendScore = 0;
std::uint8_t NoMissFlag = 1;
int NoMissBonus = kFirstNoMissBonus;
int MelonPanCount = 0;
int StageMelonPans = 0;
int StageStartScore = 0;
int MelonPanTotal = 0;
std::uint8_t PowerPending = 0;
PowerShotState PowerShot = {};
unsigned PowerFrameCount = 0;
int UnlockedPictures = 0;
std::uint8_t PauseFlag = 0;
std::uint8_t ShowFps = 0;
int ConditionLevel = 0;
int FortressCount = 0;
int InitialFortressCount = 0;
int PendingFormations = 0;
int ScoutDeathTime = 0;
int EnemyCap = 0;
int StageStartTime = 0;
int StageTimeLimit = 0;
unsigned ClearSecondsLeft = 0;
int PlayerStateTime = 0;
std::uint8_t RespawnBlink = 0;
int RespawnTimeLeft = 0;
float BannerProgress = 0.0f;
std::uint8_t FireHeld = 0;

void ResetGameState() {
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
}

void ResetGame() {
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
  PowerShot.on = 0;
  PowerShot.duration = kPowerShotDurationMs;
  PowerPending = 0;
  StageMelonPans = 0;
  StageStartScore = Score;
  NoMissFlag = 1;
  RespawnBlink = 0;
}

void AdvanceStage() {
  ++StageIndex;
  if (StageIndex >= kStagesPerLoop) {
    StageIndex = 0;
    ++LoopCount;
  }
}

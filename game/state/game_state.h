// Game-wide state: the globals every scene reads and writes, and their resets by lifetime.
#pragma once

#include <cstdint>

constexpr int kNewGameStageIndex = 14;  // every new game starts here, shown as stage 15
constexpr int kNewGameLives = 3;
constexpr int kFirstExtendScore = 20000;  // score of the first extra life
constexpr int kExtendScoreStep = 50000;   // each further extra life
constexpr int kFirstNoMissBonus = 1000;
constexpr int kPowerShotDurationMs = 50000;  // length of the three-way shot when it goes on
constexpr int kStagesPerLoop = 20;

// The three-way shot: off, or on since `start` for `duration` ms.
struct PowerShotState {
  std::uint8_t on;
  int start;     // ms of the game clock
  int duration;  // ms
};

// Values at program start are 0 except where a comment says otherwise.
extern int StageIndex;  // 0..19
extern int LoopCount;   // completed passes through the 20 stages
extern int Score;       // not capped
extern int HighScore;
extern int Lives;                  // kNewGameLives at program start; the life in play included
extern int NextExtendScore;        // score of the next extra life
extern std::uint8_t NoMissFlag;    // set at program start and stage start: no life lost in this stage
extern int NoMissBonus;            // kFirstNoMissBonus at program start
extern int MelonPanCount;          // items toward the power-up in this stage
extern int StageMelonPans;         // items taken in this stage
extern int StageStartScore;        // Score when this stage started
extern int MelonPanTotal;          // items taken in this game
extern std::uint8_t PowerPending;  // armed: the next shot turns the power on
extern PowerShotState PowerShot;
extern unsigned PowerFrameCount;  // unpaused stage frames since the power went on
extern int UnlockedPictures;
extern std::uint8_t PauseFlag;
extern std::uint8_t ShowFps;
extern int ConditionLevel;         // 0 green, 1 yellow, 2 red
extern int FortressCount;          // fortresses of the stage not yet destroyed
extern int InitialFortressCount;   // FortressCount right after the layout was spawned
extern int PendingFormations;      // formation launches chosen by standing pods and not yet
                                   // carried out; recounted from the pods, never stepped
extern int ScoutDeathTime;         // ms of the game clock
extern int EnemyCap;               // living single enemies allowed at once
extern int StageStartTime;         // ms of the game clock the stage time runs from
extern int StageTimeLimit;         // ms
extern unsigned ClearSecondsLeft;  // whole seconds left when the stage was cleared
extern int PlayerStateTime;        // ms of the game clock: last death, then respawn
extern std::uint8_t RespawnBlink;  // the 3000 ms respawn blink is running
extern int RespawnTimeLeft;        // ms of stage time left at the respawn
extern float BannerProgress;       // START banner 0..300; CLEAR banner progress
extern std::uint8_t FireHeld;      // fire was down at the last stage frame

// Program lifetime: every global above to its program-start value.
void ResetGameState();

// Game lifetime. New game: stage index 14, loop 0, score 0, three lives, no melon-pans in total, the first
// extra life at 20000 and a no-miss bonus of 1000. HighScore, UnlockedPictures and the
// per-stage values are left alone.
void ResetGame();

// Stage lifetime, at every stage start: no fortress or formation counted yet, fire not held, no
// melon-pans and no power (its duration back to 50000 ms), no life lost, no respawn blink, and
// StageStartScore = Score. The other stage values are set by the stage's set-up.
void ResetStageState();

// The stage after this one: StageIndex + 1, and after stage index 19 stage 0 of the next loop.
void AdvanceStage();

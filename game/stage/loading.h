// The loading screen and the creation of the models, textures and banners of play.
#pragma once

constexpr int kLoadingStepCount = 33;         // steps 0..32
constexpr int kLoadingFramesBeforeSteps = 2;  // frames shown before step 0
constexpr int kLoadingIconMax = 14;
constexpr int kLoadingIconsPerRow = 7;

// Progress icons shown after step `step`: 14 x step / 32, rounded down.
constexpr int LoadingIconCount(int step) {
  return kLoadingIconMax * step / (kLoadingStepCount - 1);
}

// Top-left corner of progress icon `icon` (1..14) in screen pixels.
struct ScreenPoint {
  int x;
  int y;
};
ScreenPoint LoadingIconPosition(int icon);

// Shows the loading screen (35 frames) and creates everything of steps 0..32 that is missing.
// Objects it creates end hidden, except the START banner 885, shown at (0, 0, -20).
// Safe to run again: existing numbers are kept, hidden, re-textured and re-placed.
void LoadAllResources();

// Creates object 2 (player) if missing; in every case places it at (0, 0, -10) and hides it.
void LoadPlayerModel();

// Creates the missing objects of fortress set `set` (0..9) and hides its 15 objects
// (core, six pods, their seven wrecks, marker). Any other set does nothing.
void LoadFortressSet(int set);

// Copy 2 creates boss 592 and core 877, copy 3 boss 593 and core 878, if missing, and hides
// them. Any other copy does nothing.
void LoadExtraBoss(int copy);

// Does the fortress-set and boss-copy work of `stageIndex` (onlyThisStage), or of every index
// from `stageIndex` down to 1. An index outside 1..19 does nothing.
void PreloadStageModels(int stageIndex, bool onlyThisStage);

// The results tally shared by the clear scene and the bonus scene: the results page with its
// digit rows and reveal steps, and the all-clear rows of the last stage.
#pragma once

#include <cstdint>

#include "platform/engine.h"

constexpr int kResultRowCount = 7;   // rows 1..7 of the results page after the heading
constexpr int kDigitCellWidth = 24;  // pixels between the cells of a digit row

// Where and how fast a tally opens: the clear scene's layout, or the bonus scene's further right
// and twice as fast. The scene that runs the tally passes its own.
struct TallyLayout {
  int rowStarts[kResultRowCount];  // tally frame after which rows 1..7 start opening
  int elementFrames;               // frames over which one element opens
  int shiftX;                      // pixels the pages lie right of the clear scene's
  int centreWidth;                 // pixels a centred digit row is centred on, from x 0
  int allClearRowStart;            // tally frame after which the second all-clear row starts
};
inline constexpr TallyLayout kClearSceneTally = {
    .rowStarts = {40, 100, 160, 220, 280, 340, 400},
    .elementFrames = 20,
    .shiftX = 0,
    .centreWidth = 600,  // the 3D view
    .allClearRowStart = 60,
};
inline constexpr TallyLayout kBonusSceneTally = {
    .rowStarts = {40, 70, 100, 130, 160, 190, 210},
    .elementFrames = 10,
    .shiftX = 100,
    .centreWidth = kScreenWidth,
    .allClearRowStart = 30,
};

// Tally state, 0 at program start; ResetTallyProgress clears the first four.
extern unsigned TallyFrame;           // frame of the running tally; 0: set up at the next call
extern std::uint8_t TallyDone;        // the results rows are complete
extern std::uint8_t AllClearDone;     // the all-clear rows are complete or not wanted
extern std::uint8_t AllClearStarted;  // the all-clear tally has set itself up
extern int TallyDoneTime;             // millisecond clock when the rows last completed
extern int TimeBonus;                 // bonuses of this tally, each at most INT_MAX
extern int MelonPanBonus;
extern int NoMissAward;
extern int TallyTotal;                       // Score plus the three bonuses at set-up, at most INT_MAX
extern int RowStartFrames[kResultRowCount];  // tally frame after which rows 1..7 start opening
extern int AllClearBonus;                    // (LoopCount + 1) x 100000, at most INT_MAX
extern int AllClearTotal;                    // Score + AllClearBonus at the set-up of the rows, at most INT_MAX
extern int AllClearRowStart;  // tally frame after which the second row starts: 30 in the bonus scene, else 60

// Puts every tally global back to its program-start value.
void ResetTallyState();
// Clears the progress of the tally (TallyFrame, TallyDone, AllClearDone, AllClearStarted), so
// the next call of either tally sets itself up: each scene that shows a tally does so on entry.
void ResetTallyProgress();

// One step of the results tally in `layout`; skip = 1 completes it at once. The first call
// after TallyFrame is set to 0 builds the page; each later call opens the next part of a row.
void RunResultTally(const TallyLayout& layout, int skip);

// Stretches sprites first..last vertically to `percent` (0 = invisible, 100 = full height).
void RevealSprites(int first, int last, int percent);

// Gives sprites firstSprite .. firstSprite + count - 1 the digit images of `value`, most
// significant first: the last `count` decimal digits with leading zeros; a negative value
// shows as 0; count <= 0 does nothing.
void SetDigitSprites(int firstSprite, int count, int value);

// Hides the leading zero cells of such a row (never its last cell) and places the rest again,
// 24 pixels apart at the row's y, centred on the layout's centreWidth. count <= 0 does nothing.
void CenterDigitRow(const TallyLayout& layout, int firstSprite, int count);

// One step of the all-clear rows; skip = 1 completes them at once. The first call after
// TallyFrame is set to 0 replaces the results page with the two rows.
void RunAllClearTally(const TallyLayout& layout, int skip);

// A fresh fire press while the all-clear rows are wanted and not complete. At TallyFrame 100 or
// below the rows complete at once, set up first when TallyFrame is 0 (the frame the wait after
// the results ends); so do rows that have set themselves up (AllClearStarted) at any frame.
// Rows still waiting above frame 100 start at once, set up by the next RunAllClearTally: true
// then. Rows once set up never start again, so their bonus is added once.
bool PressAllClearRows(const TallyLayout& layout);

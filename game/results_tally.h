// The results tally shared by the clear scene and the bonus scene: the results page with its
// digit rows and reveal steps, and the all-clear rows of the last stage.
#pragma once

#include <cstdint>

constexpr int kResultRowCount = 7;   // rows 1..7 of the results page after the heading
constexpr int kDigitCellWidth = 24;  // pixels between the cells of a digit row

// Tally state, 0 at program start; the scene switch clears the first four on entering the
// clear scene.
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

// One step of the results tally; skip = 1 completes it at once. The first call after
// TallyFrame is set to 0 builds the page; each later call opens the next part of a row.
// In the bonus scene (SceneCode 5) the page lies 100 pixels further right and opens twice
// as fast.
void RunResultTally(int skip);

// Frames over which one element of a tally opens: 10 in the bonus scene, else 20.
int TallyElementFrames();
// Pixels the tally pages lie right of the clear scene's: 100 in the bonus scene, else 0.
int TallyShiftX();

// Stretches sprites first..last vertically to `percent` (0 = invisible, 100 = full height).
void RevealSprites(int first, int last, int percent);

// Gives sprites firstSprite .. firstSprite + count - 1 the digit images of `value`, most
// significant first: the last `count` decimal digits with leading zeros; a negative value
// shows as 0; count <= 0 does nothing.
void SetDigitSprites(int firstSprite, int count, int value);

// Hides the leading zero cells of such a row (never its last cell) and places the rest again,
// 24 pixels apart at the row's y, centred on the 3D view (600 pixels; the whole 800-pixel
// screen in the bonus scene). count <= 0 does nothing.
void CenterDigitRow(int firstSprite, int count);

// One step of the all-clear rows; skip = 1 completes them at once. The first call after
// TallyFrame is set to 0 replaces the results page with the two rows.
void RunAllClearTally(int skip);

// A fresh fire press while the all-clear rows are wanted and not complete: rows that have set
// themselves up (AllClearStarted) complete at once; rows still waiting start at once, set up
// by the next RunAllClearTally. True when they start. Finished rows never start again.
bool PressAllClearRows();

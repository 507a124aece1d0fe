// The clear scene: CLEAR banner, the results tally with its digit rows, the eyecatch picture.
#pragma once

#include <cstdint>

constexpr int kResultRowCount = 7;          // rows 1..7 of the results page after the heading
constexpr int kDigitCellWidth = 24;         // pixels between the cells of a digit row

// Tally state; the scene switch clears the first four on entering the clear scene.
extern unsigned TallyFrame;             // frame of the running tally; 0: set up at the next call
extern std::uint8_t TallyDone;          // the results rows are complete
extern std::uint8_t AllClearDone;       // the all-clear rows are complete or not wanted
extern std::uint8_t AllClearStarted;    // the all-clear tally has set itself up
extern int TallyDoneTime;               // millisecond clock when the rows last completed
extern int ClearFireHeld;               // fire was held at the last clear-scene frame
extern int EyecatchIndex;               // 0..4: the next eyecatch picture; kept across games
extern int TimeBonus;                   // bonuses of this tally, each at most INT_MAX
extern int MelonPanBonus;
extern int NoMissAward;
extern int TallyTotal;                  // Score plus the three bonuses at set-up, at most INT_MAX
extern int RowStartFrames[kResultRowCount];  // tally frame after which rows 1..7 start opening

// One frame of the clear scene, frame call included; ends by switching to the title.
void RunClearScene();

// One step of the results tally; skip = 1 completes it at once. The first call after
// TallyFrame is set to 0 builds the page; each later call opens the next part of a row.
// In the results after the ending (SceneCode 5) the page lies 100 pixels further right and
// opens twice as fast.
void RunResultTally(int skip);

// Frames over which one element of a tally opens: 10 in the results after the ending, else 20.
int TallyElementFrames();
// Pixels the tally pages lie right of the clear scene's: 100 in the results after the
// ending, else 0.
int TallyShiftX();

// Stretches sprites first..last vertically to `percent` (0 = invisible, 100 = full height).
void RevealSprites(int first, int last, int percent);

// Gives sprites firstSprite .. firstSprite + count - 1 the digit images of `value`, most
// significant first: the last `count` decimal digits with leading zeros; a negative value
// shows as 0; count <= 0 does nothing.
void SetDigitSprites(int firstSprite, int count, int value);

// Hides the leading zero cells of such a row (never its last cell) and places the rest again,
// 24 pixels apart at the row's y, centred on the 3D view (600 pixels; the whole 800-pixel
// screen in the results after the ending). count <= 0 does nothing.
void CenterDigitRow(int firstSprite, int count);

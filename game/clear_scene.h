// The clear scene: CLEAR banner, the results tally with its digit rows, the eyecatch picture.
#pragma once

#include <cstdint>

// Tally state; the scene switch clears it on entering the clear scene.
extern unsigned TallyFrame;             // frame of the running tally; 0: set up at the next call
extern std::uint8_t TallyDone;          // the results rows are complete
extern std::uint8_t AllClearDone;       // the all-clear rows are complete or not wanted
extern std::uint8_t AllClearStarted;    // the all-clear tally has set itself up

// One frame of the clear scene, frame call included; ends by switching to the title.
void RunClearScene();

// One step of the results tally; skip = 1 completes it at once.
void RunResultTally(int skip);

// Gives sprites firstSprite .. firstSprite + count - 1 the digit images of `value`, most
// significant first.
void SetDigitSprites(int firstSprite, int count, int value);

// Hides the leading zero cells of such a row and centres the rest.
void CenterDigitRow(int firstSprite, int count);

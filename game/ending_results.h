// The results after the ending, with the all-clear rows.
#pragma once

// One frame of the results after the ending, frame call included.
void RunBonusScene();

// One step of the all-clear rows; skip = 1 completes them at once.
void RunAllClearTally(int skip);

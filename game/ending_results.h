// The results after the ending, with the all-clear rows.
#pragma once

// State of this scene and of the all-clear rows, 0 at program start.
extern int BonusFireHeld;      // fire was held at the last frame of this scene
extern int AllClearBonus;      // (LoopCount + 1) x 100000, at most INT_MAX
extern int AllClearTotal;      // Score + AllClearBonus at the set-up of the rows, at most INT_MAX
extern int AllClearRowStart;   // tally frame after which the second row starts: 30 here, else 60

// One frame of the results after the ending, frame call included; 3500 ms after the
// all-clear rows complete it reloads the resources of play and starts the next stage.
void RunBonusScene();

// One step of the all-clear rows; skip = 1 completes them at once. The first call after
// TallyFrame is set to 0 replaces the results page with the two rows.
void RunAllClearTally(int skip);

// A fresh fire press while the all-clear rows are wanted and not complete: rows that have set
// themselves up (AllClearStarted) complete at once; rows still waiting start at once, set up
// by the next RunAllClearTally. True when they start. Finished rows never start again.
bool PressAllClearRows();

// The condition lamp: green, yellow or red by the danger around the player, with a red hold.
#pragma once

extern int RedStartTime;        // ms of the game clock: start of the red hold
extern int PreviousCondition;   // the level shown by the previous call

// Works out ConditionLevel for this frame and draws its lamp.
void UpdateCondition();

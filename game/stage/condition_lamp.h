// The condition lamp: green, yellow or red by the danger around the player, with a red hold.
#pragma once

extern int RedStartTime;       // ms of the game clock: start of the red hold
extern int PreviousCondition;  // the level shown by the previous call
// Puts both back to their program-start value, 0.
void ResetConditionLampState();

// Works out ConditionLevel for this frame and draws its lamp at (611, 201); nothing at all
// while the player (slot 0) is not active. Red (the first boss in view, or a scout that has
// spotted the player out of view) holds for 30000 ms of game time once reached; outside the
// stage scene nothing is scanned, but a hold runs on.
void UpdateCondition();

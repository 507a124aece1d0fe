// The heads-up display: panel, counters, radar and the stage time, with the stage clock's
// freeze during the START banner and its hold during the respawn blink.
#pragma once

#include <cstdint>

extern std::uint8_t StageClockFrozen;  // the stage-time display is frozen
extern int FrozenStageSeconds;         // whole seconds of stage time elapsed at the freeze
// Puts both back to their program-start value, 0.
void ResetHudState();

// Draws the whole display for this frame: panel, counters, power counter, then the radar under
// one surface lock; the stage time only in the stage scene. Raises HighScore to Score.
void DrawHud();

// One counter each, for this frame.
void DrawScore();
void DrawHighScore();
void DrawStageNumber();
void DrawLives();
// While the respawn blink runs, first moves StageTimeLimit on so that the time left stays at
// RespawnTimeLeft; then draws the seconds left.
void DrawTimeLeft();
void DrawPowerCounter();

// Holds the stage time: unless already frozen, remembers the whole seconds elapsed.
void FreezeStageClock();
// Lets the stage time run again from the seconds remembered: StageStartTime is moved so the
// frozen span does not count. Does nothing when the clock is not frozen.
void ResumeStageClock();

// Fill an 8 x 8 or 16 x 16 block from top-left pixel (x, y) of the locked drawing surface with
// `colour`, row by row through the surface's pitch. Only the pixels inside the radar's area
// (x 602..796, y 250..444) are written, and nothing unless the surface is locked at 32 bits.
void DrawRadarDot(int x, int y, std::uint32_t colour);
void DrawRadarBlip(int x, int y, std::uint32_t colour);

// The SDL event pump: window close, resizes, joystick hot-plug and the key state built from key events.
#pragma once

#include <SDL2/SDL.h>

// Makes sure SDL's event, video and joystick subsystems are up; false when SDL cannot start them.
bool EnsureSdlVideo();
// Processes every pending SDL event. Called by every wait, poll and input query.
void PumpSdlEvents();
// True once the window has been closed (for good).
bool SdlWindowClosed();
// Marks the window closed, as a close request does.
void MarkSdlWindowClosed();
// True while the key is held, from the key events processed so far.
bool SdlKeyHeld(SDL_Scancode scancode);
// Releases every key (window closed, focus lost).
void ReleaseAllSdlKeys();
// The first attached joystick, opened; null without one.
SDL_Joystick* FirstSdlJoystick();
// Forgets every key, pending event, the closed flag and the opened joystick: the program-start
// state (the subsystems stay up).
void ResetSdlEvents();

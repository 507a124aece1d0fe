// The SDL event pump: window close and focus loss, joystick hot-plug and the key state built from key events.
#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <vector>

// Makes sure SDL's event, video and joystick subsystems are up; false when SDL cannot start them,
// among them when no real display can be reached (see VideoDriversToTry). SIGINT and SIGTERM keep
// their default action, ending the process at once, instead of becoming a window close.
bool EnsureSdlVideo();
// The video drivers SDL may start, in order of preference: the environment's choice (`requested`,
// the value of SDL_VIDEODRIVER) as it stands when it names one; otherwise every driver of
// `available` that shows a picture on a display, never an invisible one ("offscreen", "dummy",
// "evdev"), and "wayland" only when `waylandDisplay` (the value of WAYLAND_DISPLAY) names one.
// Empty when there is none.
std::vector<std::string> VideoDriversToTry(const char* requested, const std::vector<std::string>& available,
                                           const char* waylandDisplay);
// The drivers the last EnsureSdlVideo that started the video subsystem tried, as VideoDriversToTry gave them.
const std::vector<std::string>& SdlVideoDriversTried();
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

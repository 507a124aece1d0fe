// The devices a back end supplies to the engine core: clock, input, window, presenting, audio, output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine_state.h"

// Each back end (headless, SDL) defines every function below; the core calls them and keeps every
// rule itself. All calls come from the thread that runs the game.

// ---- Clock ----------------------------------------------------------------------------------------

// The millisecond clock, unsigned, wrapping at 2^32. Reading it is not a poll.
std::uint32_t DeviceClockMs();
// The game read the clock or polled input without a frame call: a back end processes window
// messages here (and the headless one lets time pass after enough polls).
void DeviceBusyPoll();
// Waits, processing window messages, until the clock has reached deadlineMs (compared wrap-aware:
// a deadline at or before now returns at once).
void DeviceWaitUntil(std::uint32_t deadlineMs);

// ---- Window and display ---------------------------------------------------------------------------

// Opens the window as Engine().window says; false when no window can be opened.
bool DeviceOpenWindow();
// Engine().window changed (size, style, caption, display mode, full screen, pointer): apply it.
void DeviceApplyWindow();
// False once the window has been closed.
bool DeviceWindowOpen();
// True when the display offers width by height at depth bits per pixel.
bool DeviceDisplayModeAvailable(int width, int height, int depth);

// ---- Input ----------------------------------------------------------------------------------------

// True while the key with that PC set-1 scan code (extended + 128) is held.
bool DeviceKeyDown(int scanCode);
inline constexpr int kAxisX = 0;
inline constexpr int kAxisY = 1;
// First controller's axis, -1000..1000; 0 without a controller.
int DeviceControllerAxis(int axis);
// True while the first controller's button is held; false without a controller.
bool DeviceControllerButton(int button);
// Names of the attached controllers, in the order the device lists them.
std::vector<std::string> DeviceControllerNames();

// ---- Frame ----------------------------------------------------------------------------------------

// The frame call, after its wait: draw Engine().frame.draws over the current picture with the
// sprites on top (SpritesInDrawOrder), present, and render the 3D scene from Engine() for the next
// frame. The core then steps animations and emitters and clears the frame log and the surface
// (unless the back end has cleared the surface itself and marked it unwritten).
void DevicePresentFrame();

// ---- Audio ----------------------------------------------------------------------------------------

// Makes the sound number's decoded samples playable; false when the device cannot (number stays free).
bool DeviceLoadSound(int sound);
// Starts Engine().voices[voice] (sound number and loop flag set there) from the sound's start,
// replacing whatever that voice played.
void DeviceStartVoice(int voice);
// Silences the voice.
void DeviceStopVoice(int voice);
// Makes the track number's bytes (as the core read and probed them) playable; false when the
// device cannot (number stays free).
bool DeviceLoadMusic(int track);
// Plays the track from its start (Engine().musicPlaying says whether looped), replacing any other.
void DevicePlayMusic(int track);
// Stops the track and rewinds it.
void DeviceStopMusic(int track);

// ---- Output ---------------------------------------------------------------------------------------

// A debug line from the game.
void DeviceDebugOutput(const char* text);
// The message store received a message (nothing shows it; a back end may log it).
void DeviceMessageStored(const char* message, const char* caption);
// True when a screenshot the environment asked for could not be written (the back end named why).
bool DeviceScreenshotFailed();

// What tests and benchmarks of the SDL back end may ask of it beyond the engine operations.
#pragma once

#include <cstdint>
#include <vector>

// Pictures are RGBA8, 800 by 600, rows from the top.

// While on, every frame call keeps a copy of the picture it presents (costs a read-back).
void CapturePresentedPictures(bool on);
// The picture the last frame call presented while capturing; empty otherwise.
const std::vector<std::uint8_t>& LastPresentedPicture();

// The audio device is open; true after it fell back to SDL's dummy driver too.
bool SdlAudioOpen();
// The audio device is SDL's dummy driver because no other could be opened.
bool SdlAudioFellBack();

// Back to the program-start state of the back end (call with ResetEngineState between tests):
// GL resources freed, audio closed, keys, events and the closed flag forgotten. The window and
// its GL context are kept and reused by the next StartEngine.
void ShutdownSdlBackEnd();

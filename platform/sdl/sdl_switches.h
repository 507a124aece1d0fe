// The environment switches of the players' back end: the values each takes, and one check of
// them all that the program makes before a window opens. A switch set to the empty string is unset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

inline constexpr const char* kWindowedSwitch = "KESTROVAN_WINDOWED";                 // 1: a window, not full screen
inline constexpr const char* kDebugOutputSwitch = "KESTROVAN_DEBUG_OUTPUT";          // 1: debug lines on stderr
inline constexpr const char* kScreenshotSwitch = "KESTROVAN_SCREENSHOT";             // a PNG file to save
inline constexpr const char* kScreenshotFrameSwitch = "KESTROVAN_SCREENSHOT_FRAME";  // which frame call
inline constexpr std::uint64_t kDefaultScreenshotFrame = 300;

// True when the on/off switch `name` is "1"; unset and "0" are off, and so is every value
// RefusedSwitch refuses.
bool SwitchOn(const char* name);

// The file KESTROVAN_SCREENSHOT names, or null when it is unset.
const char* ScreenshotFile();

// The frame call KESTROVAN_SCREENSHOT_FRAME names (counted from 1), kDefaultScreenshotFrame when it
// is unset; nullopt for a value RefusedSwitch refuses, when no frame is saved.
std::optional<std::uint64_t> ScreenshotFrame();

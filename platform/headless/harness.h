// The headless back end's harness: program-start reset, scripted devices by virtual time, frame records.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/frame_record.h"
#include "platform/headless/harness_defaults.h"

// Times given to the script are virtual ms since the last reset (the clock's start value is 0).

// Back to the program-start state: engine state and random generator, clock at its start value,
// every script, callback, limit and record cleared, display mode available. The media root is kept.
void HarnessReset();

// The working folder media paths are relative to.
void HarnessSetMediaRoot(const std::filesystem::path& root);

// The clock's start value: the value it reads now, and from which script times count.
// Default kHarnessDefaultClockStart; chosen values near 2^32 test the wrap.
void HarnessSetClockStart(std::uint32_t startMs);

// Game clock reads and input polls without a frame call or wait advance the clock 1 ms every
// this many (default kHarnessDefaultPollsPerMs), so busy-waits end.
void HarnessSetPollsPerMs(int polls);

// Whether IsDisplayModeAvailable answers true (for every mode).
void HarnessSetDisplayModeAvailable(bool available);

// Input scripts: from atMs on the key / button is held (down) or released, the axis reads value.
void HarnessScriptKey(std::uint32_t atMs, int scanCode, bool down);
void HarnessScriptAxis(std::uint32_t atMs, int axis, int value);
void HarnessScriptButton(std::uint32_t atMs, int button, bool down);
// The key is held from fromMs until untilMs (released then).
void HarnessHoldKey(int scanCode, std::uint32_t fromMs, std::uint32_t untilMs);
// From atMs on the attached controllers are these (the first one's axes and buttons are read).
void HarnessScriptControllers(std::uint32_t atMs, std::vector<std::string> names);
// From atMs on the window is closed for good. A closed window (also once the frame limit is
// reached) reads as every key and button released and every axis at 0, whatever the script says.
void HarnessScriptWindowClose(std::uint32_t atMs);
// The same, effective now (for use from the frame callback).
void HarnessSetKey(int scanCode, bool down);
void HarnessSetAxis(int axis, int value);
void HarnessSetButton(int button, bool down);
void HarnessCloseWindow();

// Called at every frame call with its record, before the frame's animation step.
void HarnessSetFrameCallback(std::function<void(const FrameRecord&)> callback);

// After this many frame calls IsWindowOpen gives 0 and the window reads as closed (0: no limit);
// with a limit, so does a wait that makes no frame call for kLongestFramelessWaitMs of virtual time.
void HarnessSetFrameLimit(std::uint64_t frames);

// GetMeasuredFrameRate gives fps from now on (0: measured from the frame calls again).
void HarnessFixMeasuredFrameRate(int fps);

// Frame records kept: the latest this many (default kHarnessDefaultFrameHistory).
void HarnessSetFrameHistory(std::size_t frames);

// Frame calls since the reset.
std::uint64_t HarnessFrameCount();
// The record of frame call index (0-based), or null when it was not made or no longer kept.
const FrameRecord* HarnessFrame(std::uint64_t index);
// The record of the latest frame call, or null before the first.
const FrameRecord* HarnessLastFrame();
// Every kept record, oldest first.
const std::deque<FrameRecord>& HarnessFrames();

// Virtual ms since the reset.
std::uint32_t HarnessElapsedMs();
// Every DebugOutput text since the reset.
const std::vector<std::string>& HarnessDebugLines();

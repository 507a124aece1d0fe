// The headless devices' own state: virtual clock, input scripts, window and the frame records.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/frame_record.h"
#include "platform/headless/harness_defaults.h"

// A value that changes at scripted times (ms since the reset), kept sorted by time.
struct ScriptedValue {
  std::vector<std::pair<std::uint32_t, int>> changes;

  void Set(std::uint32_t atMs, int value);
  int At(std::uint32_t elapsedMs) const;  // 0 before the first change
};

struct HeadlessState {
  std::uint32_t startMs = kHarnessDefaultClockStart;
  std::uint32_t clockMs = kHarnessDefaultClockStart;
  int pollsPerMs = kHarnessDefaultPollsPerMs;
  int pollsSinceWait = 0;

  bool displayModeAvailable = true;
  std::map<int, ScriptedValue> keys;
  std::map<int, ScriptedValue> axes;
  std::map<int, ScriptedValue> buttons;
  std::vector<std::pair<std::uint32_t, std::vector<std::string>>> controllers;  // sorted by time
  bool closeScripted = false;
  std::uint32_t closeAtMs = 0;

  std::function<void(const FrameRecord&)> frameCallback;
  std::uint64_t frameLimit = 0;
  std::uint32_t lastFrameMs = 0;  // virtual ms since the reset at the latest frame call
  int fixedFrameRate = 0;         // 0: measured
  std::size_t frameHistory = kHarnessDefaultFrameHistory;
  std::deque<FrameRecord> frames;
  std::uint64_t framesMade = 0;
  std::vector<std::string> debugLines;
};

HeadlessState& Headless();

// Virtual ms since the reset.
inline std::uint32_t ElapsedMs() {
  return Headless().clockMs - Headless().startMs;
}

// The controllers attached now.
const std::vector<std::string>& ControllersNow();

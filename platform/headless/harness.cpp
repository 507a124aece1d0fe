// The headless back end's harness: program-start reset, scripted devices by virtual time, frame records.
#include "platform/headless/harness.h"

#include <algorithm>
#include <utility>

#include "platform/core/decoders/media_path.h"
#include "platform/engine.h"
#include "platform/headless/headless_state.h"

// Writes the settings and input scripts that the device functions read as virtual time advances,
// and gives access to the records that frame calls append. Everything lives in the one Headless()
// state, which a reset replaces whole, so scripts, limits and the callback must be set after it.
// Pointers and references handed out lead into that state and do not outlive a reset.
void HarnessReset() {
  Headless() = HeadlessState{};
  ResetEngineState();
  LinkEngineModules();
}

void HarnessSetMediaRoot(const std::filesystem::path& root) {
  SetMediaRoot(root);
}

void HarnessSetClockStart(std::uint32_t startMs) {
  HeadlessState& h = Headless();
  // Every clock value the engine keeps moves with the clock, so pacing and plays go on as before.
  std::uint32_t shift = startMs - h.startMs;
  // Unsigned wrap lets the shift go backwards: from 10800000 to 1000, a clock at 10800050 becomes
  // 1050, still 50 past the start. The state's own lastFrameMs holds elapsed time, so it needs no
  // shift.
  h.startMs += shift;
  h.clockMs += shift;
  EngineState& engine = Engine();
  engine.lastFrameMs += shift;
  engine.rateWindowStartMs += shift;
  engine.musicPlaying.startMs += shift;
  for (SoundVoice& voice : engine.voices)
    voice.startMs += shift;
}

void HarnessSetPollsPerMs(int polls) {
  Headless().pollsPerMs = std::max(polls, 1);
}

void HarnessSetDisplayModeAvailable(bool available) {
  Headless().displayModeAvailable = available;
}

void HarnessScriptKey(std::uint32_t atMs, int scanCode, bool down) {
  Headless().keys[scanCode].Set(atMs, down ? 1 : 0);
}

void HarnessScriptAxis(std::uint32_t atMs, int axis, int value) {
  Headless().axes[axis].Set(atMs, value);
}

void HarnessScriptButton(std::uint32_t atMs, int button, bool down) {
  Headless().buttons[button].Set(atMs, down ? 1 : 0);
}

void HarnessHoldKey(int scanCode, std::uint32_t fromMs, std::uint32_t untilMs) {
  HarnessScriptKey(fromMs, scanCode, true);
  HarnessScriptKey(untilMs, scanCode, false);
}

void HarnessScriptControllers(std::uint32_t atMs, std::vector<std::string> names) {
  auto& script = Headless().controllers;
  // Keeps the list sorted by time, as the binary search needs; an equal time goes after those
  // present.
  auto after = std::upper_bound(script.begin(), script.end(), atMs,
                                [](std::uint32_t t, const auto& entry) { return t < entry.first; });
  script.insert(after, {atMs, std::move(names)});
}

void HarnessScriptWindowClose(std::uint32_t atMs) {
  HeadlessState& h = Headless();
  // The earliest close wins: after 500, a call with 800 changes nothing and one with 300 moves it
  // to 300.
  if (!h.closeScripted || atMs < h.closeAtMs)
    h.closeAtMs = atMs;
  h.closeScripted = true;
}

void HarnessSetKey(int scanCode, bool down) {
  HarnessScriptKey(ElapsedMs(), scanCode, down);
}

void HarnessSetAxis(int axis, int value) {
  HarnessScriptAxis(ElapsedMs(), axis, value);
}

void HarnessSetButton(int button, bool down) {
  HarnessScriptButton(ElapsedMs(), button, down);
}

void HarnessCloseWindow() {
  HarnessScriptWindowClose(ElapsedMs());
}

void HarnessSetFrameCallback(std::function<void(const FrameRecord&)> callback) {
  Headless().frameCallback = std::move(callback);
}

void HarnessSetFrameLimit(std::uint64_t frames) {
  Headless().frameLimit = frames;
}

void HarnessFixMeasuredFrameRate(int fps) {
  Headless().fixedFrameRate = fps;
  // Takes effect before the next frame call, which sets it again.
  if (fps > 0)
    Engine().measuredFrameRate = fps;
}

void HarnessSetFrameHistory(std::size_t frames) {
  HeadlessState& h = Headless();
  // At least one record stays, so the latest frame can still be read.
  h.frameHistory = std::max<std::size_t>(frames, 1);
  while (h.frames.size() > h.frameHistory)
    h.frames.pop_front();
}

std::uint64_t HarnessFrameCount() {
  return Headless().framesMade;
}

const FrameRecord* HarnessFrame(std::uint64_t index) {
  const HeadlessState& h = Headless();
  if (h.frames.empty() || index < h.frames.front().index || index > h.frames.back().index)
    return nullptr;
  // Relies on kept records having consecutive indexes: with 40 at the front, index 45 is at
  // position 5.
  return &h.frames[static_cast<std::size_t>(index - h.frames.front().index)];
}

const FrameRecord* HarnessLastFrame() {
  const HeadlessState& h = Headless();
  return h.frames.empty() ? nullptr : &h.frames.back();
}

const std::deque<FrameRecord>& HarnessFrames() {
  return Headless().frames;
}

std::uint32_t HarnessElapsedMs() {
  return ElapsedMs();
}

const std::vector<std::string>& HarnessDebugLines() {
  return Headless().debugLines;
}

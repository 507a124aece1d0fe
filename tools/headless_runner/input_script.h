// The headless runner's input: script files of timed key, button, axis and window events, and a
// seeded random player of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class InputEventKind { Key, Button, Axis, Controllers, CloseWindow };

// One scripted event at a virtual time (ms since the run started).
struct InputEvent {
  std::uint32_t atMs = 0;
  InputEventKind kind = InputEventKind::Key;
  int code = 0;       // key: scan code; button: number; axis: 0 x, 1 y
  bool down = false;  // key and button
  int value = 0;      // axis: -1000..1000
  std::string name;   // controllers: the one controller's name
};

struct ScriptParseResult {
  bool ok = false;
  std::vector<InputEvent> events;
  std::string error;  // "line N: ..." when not ok
};

// Parses a script: one event per line, '#' starts a comment, blank lines are skipped; an event
// earlier than the one before it is refused.
//   <ms> <key> down|up          key: escape space f1 f5 f7 up down left right pad8 pad2 pad4
//                               pad6 in any ASCII case, or a scan code 0..255
//   <ms> button <0..31> down|up
//   <ms> axis x|y <-1000..1000>
//   <ms> controller <name>      the attached controller from then on
//   <ms> close                  the window is closed
ScriptParseResult ParseInputScript(const std::string& text);

// The key names a script takes, lowercase, separated by spaces: "escape space f1 ...".
std::string InputScriptKeyNames();

// Scripts larger than this are refused.
inline constexpr std::uintmax_t kMaxInputScriptBytes = 64u << 20;

// Reads and parses a script file. A missing or unreadable file, anything that is not a regular
// file (a folder, a device, a pipe) and a file over kMaxInputScriptBytes are errors.
ScriptParseResult LoadInputScript(const std::string& path);

// The runner's random player: a generator of its own (never the engine's), seeded.
class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint64_t seed);
  // The events of the next stretch of play, starting at `fromMs`: held directions and fire for a
  // random span, now and then a pause tap; outside the stage (`inMenu`) only fire, so the menu's first
  // item (start) is taken rather than quit. Returns the time the stretch ends.
  std::uint32_t NextStretch(std::uint32_t fromMs, bool inMenu, std::vector<InputEvent>& out);

 private:
  std::uint64_t Next();
  int Below(int n);
  std::uint64_t state_;
};

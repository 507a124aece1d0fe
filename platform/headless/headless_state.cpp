// The headless devices' own state, and the scripted values and controllers they read from it.
#include "platform/headless/headless_state.h"

#include <algorithm>
#include <iterator>

// Looks up what scripted input holds at a virtual time. Set inserts behind entries of equal time,
// so the list stays sorted and the last value set for a time wins. At steps back one from the
// first later entry, so a change counts from its own millisecond on.
void ScriptedValue::Set(std::uint32_t atMs, int value) {
  auto after = std::upper_bound(changes.begin(), changes.end(), atMs,
                                [](std::uint32_t t, const std::pair<std::uint32_t, int>& c) { return t < c.first; });
  changes.insert(after, {atMs, value});
}

int ScriptedValue::At(std::uint32_t elapsedMs) const {
  auto after = std::upper_bound(changes.begin(), changes.end(), elapsedMs,
                                [](std::uint32_t t, const std::pair<std::uint32_t, int>& c) { return t < c.first; });
  return after == changes.begin() ? 0 : std::prev(after)->second;
}

HeadlessState& Headless() {
  static HeadlessState state;
  return state;
}

const std::vector<std::string>& ControllersNow() {
  static const std::vector<std::string> none;
  const auto& script = Headless().controllers;
  std::uint32_t now = ElapsedMs();
  const std::vector<std::string>* current = &none;
  for (const auto& [atMs, names] : script) {
    // Needs the script sorted by time; with entries at 0 and 500, time 499 keeps the first.
    if (atMs > now)
      break;
    current = &names;
  }
  return *current;
}

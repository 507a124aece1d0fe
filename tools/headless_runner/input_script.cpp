// The headless runner's input scripts and random player.
#include "tools/headless_runner/input_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include "platform/engine.h"

namespace {

// The button and axis limits are also written out as text in ParseLine's error messages, so a
// change here needs the same change there.
constexpr int kMaxScanCode = 255;
constexpr int kMaxButton = 31;
constexpr int kAxisLimit = 1000;
constexpr int kAxisX = 0;
constexpr int kAxisY = 1;

struct KeyName {
  const char* name;
  int scanCode;
};

// InputScriptKeyNames lists the names in this order and spelling, while ParseKey ignores their
// case.
constexpr KeyName kKeyNames[] = {
    {"escape", kScanEscape}, {"space", kScanSpace}, {"f1", kScanF1},     {"f5", kScanF5},       {"f7", kScanF7},
    {"up", kScanUp},         {"down", kScanDown},   {"left", kScanLeft}, {"right", kScanRight}, {"pad8", kScanPad8},
    {"pad2", kScanPad2},     {"pad4", kScanPad4},   {"pad6", kScanPad6},
};

constexpr int kDirectionKeys[] = {kScanUp, kScanDown, kScanLeft, kScanRight};

// A word of the script quoted in an error.
std::string Quoted(const std::string& word) {
  return "\"" + ShownForError(word) + "\"";
}

bool ParseInt(const std::string& word, long long low, long long high, long long& value) {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // The whole word must be the number: "12x" stops before the end and an empty word is an error. A
  // number outside the range has already been stored in value, so callers may use value only after
  // true.
  return ec == std::errc() && end == last && value >= low && value <= high;
}

// Unlike key names, the state words must be lowercase; down keeps its old value when the word is
// neither.
bool ParseState(const std::string& word, bool& down) {
  if (word == "down") {
    down = true;
    return true;
  }
  if (word == "up") {
    down = false;
    return true;
  }
  return false;
}

bool EqualsIgnoringAsciiCase(const std::string& word, const char* name) {
  // Comparing the lengths first keeps std::equal from running past the end of name. The casts
  // matter because tolower is undefined for negative char values, which bytes above 127 can be.
  return word.size() == std::strlen(name) && std::equal(word.begin(), word.end(), name, [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool ParseKey(const std::string& word, int& scanCode) {
  for (const KeyName& k : kKeyNames) {
    if (EqualsIgnoringAsciiCase(word, k.name)) {
      scanCode = k.scanCode;
      return true;
    }
  }
  // Names are tried first, so a number gets here after matching none of them; "77" becomes scan
  // code 77 and "256" is refused.
  long long code = 0;
  if (ParseInt(word, 0, kMaxScanCode, code)) {
    scanCode = static_cast<int>(code);
    return true;
  }
  return false;
}

// Parses one non-empty line; false with `error` set when it is not an event.
bool ParseLine(const std::string& line, InputEvent& event, std::string& error) {
  // Words are split at white space, which also swallows a carriage return after the last word. A
  // word that is not there leaves its string empty, and the checks below rely on that.
  std::istringstream words(line);
  std::string timeWord;
  std::string what;
  words >> timeWord >> what;
  long long atMs = 0;
  if (!ParseInt(timeWord, 0, UINT32_MAX, atMs)) {
    error = "bad time " + Quoted(timeWord);
    return false;
  }
  event = {};
  event.atMs = static_cast<std::uint32_t>(atMs);
  std::string a;
  std::string b;
  if (what == "close") {
    event.kind = InputEventKind::CloseWindow;
    if (words >> a) {
      error = "unexpected " + Quoted(a);
      return false;
    }
    return true;
  }
  if (what == "controller") {
    event.kind = InputEventKind::Controllers;
    // This takes the rest of the line, inner spaces included. With nothing left to read the name
    // stays empty from the reset above, which the next check turns into an error.
    std::getline(words >> std::ws, event.name);
    if (event.name.empty()) {
      error = "controller needs a name";
      return false;
    }
    return true;
  }
  // No remaining form has more than two words after the kind, so a further one is refused here for
  // axis, button and key alike.
  words >> a >> b;
  std::string extra;
  if (words >> extra) {
    error = "unexpected " + Quoted(extra);
    return false;
  }
  if (what == "axis") {
    long long value = 0;
    if ((a != "x" && a != "y") || !ParseInt(b, -kAxisLimit, kAxisLimit, value)) {
      error = "axis needs x or y and a value -1000..1000";
      return false;
    }
    event.kind = InputEventKind::Axis;
    event.code = a == "x" ? kAxisX : kAxisY;
    event.value = static_cast<int>(value);
    return true;
  }
  if (what == "button") {
    long long button = 0;
    if (!ParseInt(a, 0, kMaxButton, button) || !ParseState(b, event.down) || a.empty()) {
      error = "button needs a number 0..31 and down or up";
      return false;
    }
    event.kind = InputEventKind::Button;
    event.code = static_cast<int>(button);
    return true;
  }
  // A key event has its state in a, so a word in b is one too many, as in "10 space down extra".
  if (!b.empty()) {
    error = "unexpected " + Quoted(b);
    return false;
  }
  if (!ParseKey(what, event.code) || !ParseState(a, event.down)) {
    error = "unknown event " + Quoted(what + (a.empty() ? "" : " " + a));
    return false;
  }
  event.kind = InputEventKind::Key;
  return true;
}

}  // namespace

// The result is all or nothing: the first refused line clears the events gathered so far. A text
// without events is valid and gives an empty list.
ScriptParseResult ParseInputScript(const std::string& text) {
  ScriptParseResult result;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  std::uint32_t lastMs = 0;
  while (std::getline(lines, line)) {
    ++number;
    // The comment is cut before the test for a blank line, so a line holding just a comment is
    // skipped too. A '#' can therefore not be part of a controller's name.
    if (const auto hash = line.find('#'); hash != std::string::npos) {
      line.erase(hash);
    }
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
      continue;
    }
    InputEvent event;
    std::string error;
    const bool parsed = ParseLine(line, event, error);
    // Equal times pass, which keeps events of the same moment in written order. A line that failed
    // to parse keeps its own message.
    if (parsed && event.atMs < lastMs) {
      error =
          "time " + std::to_string(event.atMs) + " is earlier than the event before it, at " + std::to_string(lastMs);
    }
    if (!parsed || event.atMs < lastMs) {
      result.events.clear();
      result.error = "line " + std::to_string(number) + ": " + error;
      return result;
    }
    lastMs = event.atMs;
    result.events.push_back(event);
  }
  result.ok = true;
  return result;
}

std::string InputScriptKeyNames() {
  std::string names;
  for (const KeyName& k : kKeyNames) {
    names += (names.empty() ? "" : " ") + std::string(k.name);
  }
  return names;
}

ScriptParseResult LoadInputScript(const std::string& path) {
  // Each failure below is noted in here rather than returned at once, so the descriptor is closed
  // in one place.
  ScriptParseResult refused;
  // Non-blocking, so opening a pipe without a writer does not wait; the opened file is the one checked.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    refused.error = std::string("cannot read the script: ") + std::strerror(errno);
    return refused;
  }
  struct stat status {};
  std::string text;
  if (::fstat(fd, &status) != 0) {
    refused.error = std::string("cannot read the script: ") + std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    refused.error = "the script is not a regular file";
  } else if (static_cast<std::uintmax_t>(status.st_size) > kMaxInputScriptBytes) {
    refused.error = "the script is larger than 64 MB";
  } else {
    // At most one byte past the limit is read, so a file that grows while read is still refused.
    text.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t filled = 0;
    while (refused.error.empty() && filled <= kMaxInputScriptBytes) {
      // The buffer starts one byte larger than the file, so an unchanged file of 13 bytes leaves
      // room for the read that returns 0 at its end. A full buffer must grow first, because a read
      // of length zero would look like the end too.
      if (filled == text.size())
        text.resize(std::min<std::size_t>(text.size() * 2, kMaxInputScriptBytes + 1));
      const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
      // A signal can interrupt the read before any byte arrives; that is no failure, so the read
      // is repeated.
      if (got < 0 && errno == EINTR)
        continue;
      if (got < 0) {
        refused.error = std::string("cannot read the script: ") + std::strerror(errno);
      } else if (got == 0) {
        break;
      } else {
        filled += static_cast<std::size_t>(got);
      }
    }
    // Drops the unused tail, whose zero bytes would otherwise be parsed as script text.
    text.resize(filled);
    if (refused.error.empty() && filled > kMaxInputScriptBytes) {
      refused.error = "the script is larger than 64 MB";
    }
  }
  ::close(fd);
  if (!refused.error.empty()) {
    return refused;
  }
  return ParseInputScript(text);
}

// Adding 1 makes seed 0 start from state 1; from a state of zero the shifts in Next would give
// nothing but zeros.
RandomPlayer::RandomPlayer(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

std::uint64_t RandomPlayer::Next() {
  // xorshift64*
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

int RandomPlayer::Below(int n) {
  // The result lies in 0..n-1, and n must be above zero because it is the divisor.
  return static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

std::uint32_t RandomPlayer::NextStretch(std::uint32_t fromMs, bool inMenu, std::vector<InputEvent>& out) {
  constexpr int kShortestStretchMs = 60;
  constexpr int kStretchSpreadMs = 900;
  constexpr int kPauseTapOneIn = 40;
  constexpr int kPauseTapMs = 30;
  // A stretch lasts 60 to 959 ms. The shortest is longer than the 30 ms pause tap, so the tap's
  // release falls inside it. Each draw advances the generator, so adding or reordering draws
  // changes the play a seed gives.
  const std::uint32_t untilMs = fromMs + kShortestStretchMs + Below(kStretchSpreadMs);

  auto key = [&](std::uint32_t at, int code, bool down) {
    InputEvent e;
    e.atMs = at;
    e.kind = InputEventKind::Key;
    e.code = code;
    e.down = down;
    out.push_back(e);
  };
  // Up to two direction keys, and fire now and then (pressed on and off within the stretch).
  const int first = Below(5);
  const int second = Below(5);
  for (int i = 0; i < 4; ++i) {
    // The second direction counts half the time and adds nothing when it equals the first. In a
    // menu no direction is held.
    const bool held = !inMenu && (i == first || (i == second && Below(2) == 0));
    // Writing the state of all four keys each time releases whatever the previous stretch held,
    // without having to remember it.
    key(fromMs, kDirectionKeys[i], held);
  }
  const bool fire = Below(3) != 0;
  key(fromMs, kScanSpace, fire);
  if (fire) {
    // Fire is let go halfway: in a stretch from 1000 to 1300 ms the release comes at 1150.
    key(fromMs + (untilMs - fromMs) / 2, kScanSpace, false);
  }
  if (!inMenu && Below(kPauseTapOneIn) == 0) {
    key(fromMs, kScanF5, true);
    key(fromMs + kPauseTapMs, kScanF5, false);
  }
  return untilMs;
}

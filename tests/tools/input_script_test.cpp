// The headless runner's input scripts and random player.
#include "tools/headless_runner/input_script.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder of this test process.
fs::path Scratch() {
  // The process id in the name keeps test processes that run side by side out of each other's
  // folder. A folder that already exists is accepted, so calling this again returns the same path.
  const fs::path folder = fs::path(::testing::TempDir()) / ("kestrovan_scripts_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder;
}

// The comment line and the blank line give no event, so nine lines become seven events. The last
// time, 4294967295, is the largest that fits the 32-bit atMs.
TEST(InputScript, ParsesEveryKindOfEvent) {
  const ScriptParseResult r = ParseInputScript(
      "# a comment\n"
      "\n"
      "0 space down\n"
      "15 right down   # trailing comment\r\n"
      "30 77 up\n"
      "45 button 2 down\n"
      "60 axis y -800\n"
      "75 controller Pad One\n"
      "4294967295 close\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.events.size(), 7u);
  EXPECT_EQ(r.events[0].kind, InputEventKind::Key);
  // A key name is stored as its scan code, 57 for space and 205 for right, while a bare number
  // such as 77 is taken as the code itself.
  EXPECT_EQ(r.events[0].code, 57);
  EXPECT_TRUE(r.events[0].down);
  EXPECT_EQ(r.events[1].code, 205);
  EXPECT_EQ(r.events[1].atMs, 15u);
  EXPECT_EQ(r.events[2].code, 77);
  EXPECT_FALSE(r.events[2].down);
  EXPECT_EQ(r.events[3].kind, InputEventKind::Button);
  EXPECT_EQ(r.events[3].code, 2);
  EXPECT_EQ(r.events[4].kind, InputEventKind::Axis);
  EXPECT_EQ(r.events[4].code, 1);
  EXPECT_EQ(r.events[4].value, -800);
  EXPECT_EQ(r.events[5].kind, InputEventKind::Controllers);
  // A controller's name runs to the end of the line, so the space inside it is kept.
  EXPECT_EQ(r.events[5].name, "Pad One");
  EXPECT_EQ(r.events[6].kind, InputEventKind::CloseWindow);
  EXPECT_EQ(r.events[6].atMs, 4294967295u);
}

// Key names as the README writes them (F7, Space) read as the lowercase ones.
TEST(InputScript, KeyNamesAreReadWithoutRegardToCase) {
  const ScriptParseResult r = ParseInputScript(
      "0 F7 down\n"
      "0 Space down\n"
      "5 ESCAPE up\n"
      "5 Pad8 down\n"
      "5 lEfT up\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.events.size(), 5u);
  const int codes[] = {kScanF7, kScanSpace, kScanEscape, kScanPad8, kScanLeft};
  for (std::size_t i = 0; i < r.events.size(); ++i) {
    EXPECT_EQ(r.events[i].code, codes[i]) << i;
  }
  // The names come in the order of the parser's key table, so adding or moving an entry there
  // changes this string.
  EXPECT_EQ(InputScriptKeyNames(), "escape space f1 f5 f7 up down left right pad8 pad2 pad4 pad6");
}

// Events come in order of time: one earlier than the event before it is refused, naming its line;
// events of the same time are taken in the order written.
TEST(InputScript, AnEventEarlierThanTheOneBeforeItIsRefused) {
  const ScriptParseResult same = ParseInputScript("10 space down\n10 space up\n10 close\n");
  ASSERT_TRUE(same.ok) << same.error;
  EXPECT_EQ(same.events.size(), 3u);
  const ScriptParseResult back = ParseInputScript(
      "0 space down\n"
      "# a comment\n"
      "\n"
      "25000 f7 down\n"
      "24999 f7 up\n");
  EXPECT_FALSE(back.ok);
  EXPECT_TRUE(back.events.empty());
  EXPECT_EQ(back.error, "line 5: time 24999 is earlier than the event before it, at 25000");
}

// Several entries sit just past a limit: 4294967296 for a 32-bit time, 256 for a scan code, 1001
// for an axis. Others have a word too few or too many.
TEST(InputScript, RefusesBadLinesNamingTheLine) {
  const char* bad[] = {
      "x space down",      "-5 space down",
      "4294967296 close",  "10 space sideways",
      "10 jump down",      "10 256 down",
      "10 axis z 5",       "10 axis x 1001",
      "10 button 40 down", "10 button down",
      "10 close now",      "10 space down extra",
      "10 controller",     "10",
  };
  for (const char* line : bad) {
    const ScriptParseResult r = ParseInputScript(std::string("0 space up\n") + line + "\n");
    EXPECT_FALSE(r.ok) << line;
    EXPECT_TRUE(r.events.empty()) << line;
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // error begins with the prefix.
    EXPECT_EQ(r.error.rfind("line 2: ", 0), 0u) << line << " -> " << r.error;
  }
}

TEST(InputScript, MissingFileIsAnError) {
  const ScriptParseResult r = LoadInputScript("/nonexistent/kestrovan/script.txt");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

TEST(InputScript, OnlyARegularFileOfAtMost64MbIsRead) {
  const fs::path folder = Scratch();
  const fs::path good = folder / "good.txt";
  std::ofstream(good) << "0 space down\n";
  const fs::path fifo = folder / "pipe";
  fs::remove(fifo);
  // Nothing opens the writing end of this pipe, so a blocking open for reading would hang the test
  // here instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path huge = folder / "huge.txt";
  std::ofstream(huge).close();
  fs::resize_file(huge, kMaxInputScriptBytes + 1);  // sparse: nothing to read before the refusal

  const ScriptParseResult read = LoadInputScript(good.string());
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.events.size(), 1u);

  struct Refusal {
    std::string path;
    const char* because;
  };
  // The folder, the device and the pipe can be opened and are refused by their type; the missing
  // file already fails at the open. /dev/zero has no end, so its refusal has to come before any
  // reading.
  const Refusal refused[] = {
      {folder.string(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {fifo.string(), "not a regular file"},
      {huge.string(), "larger than 64 MB"},
      {(folder / "missing.txt").string(), "cannot read"},
  };
  for (const Refusal& r : refused) {
    const ScriptParseResult result = LoadInputScript(r.path);
    EXPECT_FALSE(result.ok) << r.path;
    EXPECT_TRUE(result.events.empty()) << r.path;
    EXPECT_NE(result.error.find(r.because), std::string::npos) << r.path << " -> " << result.error;
  }
  fs::remove_all(folder);
}

TEST(InputScript, ErrorsShowUnprintableBytesEscapedAndLongWordsCut) {
  struct Case {
    std::string line;
    std::string shown;
  };
  // The first text is split after \x07 because a hex escape takes in each hex digit that follows,
  // and the c and e of "ce" are hex digits. The last one appends its zero byte as a character,
  // since a literal converted to a string would stop there.
  const Case cases[] = {
      {"10 sp\x07"
       "ce down",
       "unknown event \"sp\\x07ce down\""},
      {"1\x1b[2J space down", "bad time \"1\\x1b[2J\""},
      {"10 space down \xff\xfe", "unexpected \"\\xff\\xfe\""},
      {"10 \"q\\ down", "unknown event \"\\\"q\\\\ down\""},
      {std::string("10 nul") + '\0' + " down", "unknown event \"nul\\x00 down\""},
  };
  for (const Case& c : cases) {
    const ScriptParseResult r = ParseInputScript(c.line + "\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "line 1: " + c.shown);
  }
  const ScriptParseResult longWord = ParseInputScript(std::string(100000, 'x') + " space down\n");
  EXPECT_FALSE(longWord.ok);
  // The word has 100000 characters, so a bound of 300 holds only if the message cuts it; the dots
  // before the closing quote mark the cut.
  EXPECT_LT(longWord.error.size(), 300u);
  EXPECT_NE(longWord.error.find("...\""), std::string::npos) << longWord.error;
  for (const char c : longWord.error) {
    EXPECT_TRUE(c >= 0x20 && c <= 0x7e);
  }
}

// Players a and b share a seed and must agree event by event, while c has another seed and must
// part from them at some point in the fifty stretches.
TEST(RandomPlayer, SameSeedSameInputAndStretchesMoveForward) {
  RandomPlayer a(42);
  RandomPlayer b(42);
  RandomPlayer c(43);
  std::uint32_t ta = 0;
  std::uint32_t tb = 0;
  std::uint32_t tc = 0;
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    std::vector<InputEvent> ea;
    std::vector<InputEvent> eb;
    std::vector<InputEvent> ec;
    const std::uint32_t na = a.NextStretch(ta, false, ea);
    const std::uint32_t nb = b.NextStretch(tb, false, eb);
    tc = c.NextStretch(tc, false, ec);
    EXPECT_GT(na, ta);
    ASSERT_EQ(ea.size(), eb.size());
    for (std::size_t k = 0; k < ea.size(); ++k) {
      EXPECT_EQ(ea[k].atMs, eb[k].atMs);
      EXPECT_EQ(ea[k].code, eb[k].code);
      EXPECT_EQ(ea[k].down, eb[k].down);
      // Events stay between the start and the end of their own stretch, so a later stretch never
      // has to add input before one already handed out.
      EXPECT_GE(ea[k].atMs, ta);
      EXPECT_LE(ea[k].atMs, na);
    }
    // One differing end time is enough; single stretches of two seeds may happen to be equally
    // long.
    differs = differs || na != tc;
    ta = na;
    tb = nb;
  }
  EXPECT_TRUE(differs);
}

TEST(RandomPlayer, InAMenuOnlyFires) {
  RandomPlayer player(5);
  std::uint32_t t = 0;
  for (int i = 0; i < 100; ++i) {
    std::vector<InputEvent> events;
    t = player.NextStretch(t, true, events);
    for (const InputEvent& e : events) {
      ASSERT_EQ(e.kind, InputEventKind::Key);
      // Direction keys still get their release events in a menu, so the check lets any key go up
      // and restricts just the presses.
      EXPECT_TRUE(!e.down || e.code == 57) << e.code;  // only Space goes down
    }
  }
}

}  // namespace

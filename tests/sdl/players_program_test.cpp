// The players' program as a player starts it: the video driver it may use, what it says about a
// folder without media or a machine without a display, how Ctrl-C and SIGTERM end it, and the
// screenshots it cannot write.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sdl/sdl_events.h"
#include "tests/sdl/x_display.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

TEST(VideoDriverChoice, NeverFallsBackToAnInvisibleDriverUnlessTheEnvironmentNamesOne) {
  const std::vector<std::string> sdl = {"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"};
  struct Case {
    const char* requested;
    const char* waylandDisplay;
    std::vector<std::string> available;
    std::vector<std::string> tried;
  };
  const Case cases[] = {
      {nullptr, "wayland-0", sdl, {"x11", "wayland", "KMSDRM"}},
      {"", "wayland-0", sdl, {"x11", "wayland", "KMSDRM"}},  // set but empty names nothing
      {nullptr, nullptr, sdl, {"x11", "KMSDRM"}},            // Wayland only where a compositor is named
      {nullptr, "", sdl, {"x11", "KMSDRM"}},
      {nullptr, nullptr, {"x11", "Wayland"}, {"x11"}},
      {"wayland", nullptr, sdl, {"wayland"}},  // asked for by name
      {"offscreen", nullptr, sdl, {"offscreen"}},
      {"dummy", nullptr, sdl, {"dummy"}},
      {"x11,offscreen", nullptr, sdl, {"x11,offscreen"}},  // SDL's own list form, as it stands
      {nullptr, nullptr, {"OFFSCREEN", "Dummy"}, {}},      // names in any case
      {nullptr, nullptr, {}, {}},
      {nullptr, "wayland-0", {"offscreen", "wayland", "x11"}, {"wayland", "x11"}},  // SDL's order kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested != nullptr ? c.requested : "(unset)");
    SCOPED_TRACE(c.waylandDisplay != nullptr ? c.waylandDisplay : "(no WAYLAND_DISPLAY)");
    EXPECT_EQ(VideoDriversToTry(c.requested, c.available, c.waylandDisplay), c.tried);
  }
}

using Environment = std::vector<std::pair<std::string, const char*>>;

// A run of the players' program in `folder` with the test's environment plus `extra` (a value of
// null removes the variable) and the arguments given; its standard output and error go to files.
// With fileSizeLimit, no file it writes may grow past that many bytes (a write past it fails as on
// a full file system).
class PlayersProgram {
 public:
  PlayersProgram(const fs::path& folder, const Environment& extra, const std::vector<std::string>& arguments = {},
                 rlim_t fileSizeLimit = RLIM_INFINITY)
      : out_(LogFile("out")), err_(LogFile("err")) {
    std::vector<char*> argv{const_cast<char*>(KESTROVAN_GAME)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ++runs_;
    pid_ = ::fork();
    if (pid_ == 0) {
      const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || err < 0 || ::chdir(folder.c_str()) != 0)
        ::_exit(127);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(err, STDERR_FILENO);
      if (fileSizeLimit != RLIM_INFINITY) {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the program
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      for (const auto& [name, value] : extra) {
        if (value != nullptr) {
          ::setenv(name.c_str(), value, 1);
        } else {
          ::unsetenv(name.c_str());
        }
      }
      ::execv(KESTROVAN_GAME, argv.data());
      ::_exit(127);
    }
  }
  ~PlayersProgram() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    fs::remove(out_);
    fs::remove(err_);
  }
  PlayersProgram(const PlayersProgram&) = delete;
  PlayersProgram& operator=(const PlayersProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  void Signal(int signal) const { ::kill(pid_, signal); }
  // Waits up to `limit` for the program to end; true when it has, with its wait status.
  bool EndsWithin(std::chrono::milliseconds limit, int& status) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  // Waits up to `limit` for its standard error to hold `words`.
  bool SaysWithin(const std::string& words, std::chrono::seconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (StandardError().find(words) != std::string::npos)
        return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }
  std::string StandardOutput() const { return ReadText(out_); }
  std::string StandardError() const { return ReadText(err_); }

 private:
  static fs::path LogFile(const char* stream) {
    return fs::temp_directory_path() /
           ("kestrovan_players_" + std::to_string(::getpid()) + "_" + std::to_string(runs_) + "." + stream);
  }
  static std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  static inline int runs_ = 0;
  fs::path out_;
  fs::path err_;
  pid_t pid_ = -1;
  bool ended_ = false;
};

// Waits until the file exists: the program has shown that many frames.
bool AppearsWithin(const fs::path& file, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (fs::exists(file))
      return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// Waits until the program's standard error holds the text.
bool SaysWithin(const PlayersProgram& program, const std::string& text, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (program.StandardError().find(text) != std::string::npos)
      return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

constexpr auto kStartUpLimit = 120s;  // a loaded machine or a sanitizer build starts slowly
constexpr auto kPromptly = 5000ms;    // the splash alone would take about 20 s
constexpr const char* kMissingMediaWords = "holds none of the game's media files";
constexpr std::uint32_t kBrightBits = 0xe0e0e0;  // of a colour 0xRRGGBB: all set in white, none in black

fs::path ScratchFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder;
}

TEST(PlayersProgram, CtrlCOrSigtermEndsItPromptlyDuringTheSplash) {
  const fs::path scratch = ScratchFolder("kestrovan_signals");
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    const fs::path shot = scratch / ("shot" + std::to_string(signal) + ".png");
    PlayersProgram program(KESTROVAN_MEDIA,
                           {{"KESTROVAN_SCREENSHOT", shot.c_str()}, {"KESTROVAN_SCREENSHOT_FRAME", "1"}});
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(AppearsWithin(shot, kStartUpLimit)) << program.StandardError();  // the splash is showing
    program.Signal(signal);
    int status = 0;
    ASSERT_TRUE(program.EndsWithin(kPromptly, status));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(Count(program.StandardError(), kMissingMediaWords), 0u);  // the media folder holds them
  }
  fs::remove_all(scratch);
}

// The hint is the one line about media: no line per missing file follows it.
TEST(PlayersProgram, AFolderWithoutMediaIsReportedOnceNamingThePlayScript) {
  const fs::path empty = ScratchFolder("kestrovan_no_media");
  const fs::path shot = empty.parent_path() / ("kestrovan_no_media_shot_" + std::to_string(::getpid()) + ".png");
  PlayersProgram program(empty, {{"KESTROVAN_SCREENSHOT", shot.c_str()}, {"KESTROVAN_SCREENSHOT_FRAME", "30"}});
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(AppearsWithin(shot, kStartUpLimit));  // it runs on, without its pictures
  program.Signal(SIGTERM);
  int status = 0;
  ASSERT_TRUE(program.EndsWithin(kPromptly, status));
  const std::string said = program.StandardError();
  EXPECT_EQ(Count(said, kMissingMediaWords), 1u) << said;
  EXPECT_EQ(Count(said, "scripts/play.sh"), 1u) << said;
  EXPECT_NE(said.find(empty.string()), std::string::npos) << said;
  EXPECT_EQ(Count(said, "media file \""), 0u) << said;
  fs::remove(shot);
  fs::remove_all(empty);
}

// A folder with one of the start-up's files holds the game's media: each file missing from it is
// named, once, and no hint is given.
TEST(PlayersProgram, AFolderMissingSomeMediaNamesEachMissingFile) {
  const fs::path some = ScratchFolder("kestrovan_some_media");
  fs::copy_file(fs::path(KESTROVAN_MEDIA) / "white.png", some / "white.png", fs::copy_options::overwrite_existing);
  PlayersProgram program(some, {});
  ASSERT_TRUE(program.Started());
  const std::string missing = "media file \"taikeninfo.png\" (looked for in " + some.string() + "): not found\n";
  ASSERT_TRUE(SaysWithin(program, missing, kStartUpLimit)) << program.StandardError();
  program.Signal(SIGTERM);
  int status = 0;
  ASSERT_TRUE(program.EndsWithin(kPromptly, status));
  const std::string said = program.StandardError();
  EXPECT_EQ(Count(said, kMissingMediaWords), 0u) << said;
  EXPECT_EQ(Count(said, "media file \"quv.png\" (looked for in " + some.string() + "): not found\n"), 1u) << said;
  EXPECT_EQ(Count(said, missing), 1u) << said;
  EXPECT_EQ(Count(said, "white.png"), 0u) << said;
  fs::remove_all(some);
}

// The program takes --help alone. Anything else is named with the usage, and the program ends with
// status 2 before its start-up: in a folder without media it says nothing of them.
TEST(PlayersProgram, HelpShowsTheUsageAndAnyOtherArgumentIsRefused) {
  const fs::path empty = ScratchFolder("kestrovan_arguments");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* refusal;  // the first line on standard error, or null for none
  } const cases[] = {
      {{"--help"}, 0, nullptr},
      {{"--help", "--help"}, 0, nullptr},
      {{"--bogus"}, 2, "kestrovan: unknown argument \"--bogus\"\n"},
      {{"-h"}, 2, "kestrovan: unknown argument \"-h\"\n"},
      {{"--help", "stage2"}, 2, "kestrovan: unknown argument \"stage2\"\n"},
      {{""}, 2, "kestrovan: unknown argument \"\"\n"},
      {{"\x1b[2J"}, 2, "kestrovan: unknown argument \"\\x1b[2J\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    PlayersProgram program(empty, {}, c.arguments);
    ASSERT_TRUE(program.Started());
    int status = 0;
    ASSERT_TRUE(program.EndsWithin(std::chrono::duration_cast<std::chrono::milliseconds>(kStartUpLimit), status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    const std::string usage = c.refusal == nullptr ? program.StandardOutput() : program.StandardError();
    const std::string quiet = c.refusal == nullptr ? program.StandardError() : program.StandardOutput();
    EXPECT_EQ(quiet, "");
    const std::string first = c.refusal != nullptr ? c.refusal : "";
    ASSERT_EQ(usage.rfind(first + "usage: kestrovan [--help]\n", 0), 0u) << usage;
    for (const char* word : {"Space", "F1", "F5", "F7", "KESTROVAN_WINDOWED=1", "KESTROVAN_SCREENSHOT=FILE",
                             "KESTROVAN_SCREENSHOT_FRAME=N", "KESTROVAN_DEBUG_OUTPUT=1", "SDL_VIDEODRIVER"}) {
      EXPECT_EQ(Count(usage, word), 1u) << word << " in\n" << usage;
    }
    EXPECT_EQ(Count(usage, kMissingMediaWords), 0u);
  }
  fs::remove_all(empty);
}

// A switch set to a value it does not take is named with the value, and the program ends with
// status 2 before its start-up.
TEST(PlayersProgram, ASwitchOfABadValueIsRefusedNamingIt) {
  const fs::path empty = ScratchFolder("kestrovan_switches");
  const std::string folder = empty.string();
  const std::string missingFolder = (empty / "no_such_folder" / "shot.png").string();
  struct Case {
    const char* name;
    std::string value;
    std::string line;
  } const cases[] = {
      {"KESTROVAN_SCREENSHOT_FRAME", "abc", "\"abc\": not a whole number of at least 1"},
      {"KESTROVAN_SCREENSHOT_FRAME", "0", "\"0\": not a whole number of at least 1"},
      {"KESTROVAN_SCREENSHOT_FRAME", "-5", "\"-5\": not a whole number of at least 1"},
      {"KESTROVAN_SCREENSHOT_FRAME", "+5", "\"+5\": not a whole number of at least 1"},
      {"KESTROVAN_SCREENSHOT_FRAME", "2.5", "\"2.5\": not a whole number of at least 1"},
      {"KESTROVAN_SCREENSHOT_FRAME", " 7", "\" 7\": not a whole number of at least 1"},
      {"KESTROVAN_SCREENSHOT_FRAME", "18446744073709551616", "\"18446744073709551616\": too large for the frame count"},
      {"KESTROVAN_WINDOWED", "yes", "\"yes\": not 0 or 1"},
      {"KESTROVAN_WINDOWED", "2", "\"2\": not 0 or 1"},
      {"KESTROVAN_DEBUG_OUTPUT", "on", "\"on\": not 0 or 1"},
      {"KESTROVAN_DEBUG_OUTPUT", "1\x1b[2J", "\"1\\x1b[2J\": not 0 or 1"},
      {"KESTROVAN_SCREENSHOT", folder, "\"" + folder + "\": a folder, not a file"},
      {"KESTROVAN_SCREENSHOT", missingFolder, "\"" + missingFolder + "\": its folder does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    PlayersProgram program(empty, {{c.name, c.value.c_str()}});
    ASSERT_TRUE(program.Started());
    int status = 0;
    ASSERT_TRUE(program.EndsWithin(std::chrono::duration_cast<std::chrono::milliseconds>(kStartUpLimit), status));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(program.StandardError(), "kestrovan: " + std::string(c.name) + "=" + c.line + "\n");
  }
  fs::remove_all(empty);
}

// Every value the switches take starts the game: 0 or 1, empty as unset, a file in the working
// folder named without a folder, any frame number of at least 1.
TEST(PlayersProgram, TheValuesTheSwitchesTakeStartTheGame) {
  const fs::path empty = ScratchFolder("kestrovan_good_switches");
  PlayersProgram program(empty, {{"KESTROVAN_WINDOWED", "1"},
                                 {"KESTROVAN_DEBUG_OUTPUT", "0"},
                                 {"KESTROVAN_SCREENSHOT", "shot.png"},
                                 {"KESTROVAN_SCREENSHOT_FRAME", "3"}});
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(AppearsWithin(empty / "shot.png", kStartUpLimit)) << program.StandardError();
  program.Signal(SIGTERM);
  int status = 0;
  ASSERT_TRUE(program.EndsWithin(kPromptly, status));
  PlayersProgram unset(empty, {{"KESTROVAN_WINDOWED", ""},
                               {"KESTROVAN_DEBUG_OUTPUT", ""},
                               {"KESTROVAN_SCREENSHOT", ""},
                               {"KESTROVAN_SCREENSHOT_FRAME", ""}});
  ASSERT_TRUE(unset.Started());
  EXPECT_TRUE(SaysWithin(unset, kMissingMediaWords, kStartUpLimit)) << unset.StandardError();  // past the checks
  fs::remove_all(empty);
}

// Under an X server without a window manager, full screen covers the whole display, of any shape,
// with the 4:3 picture between black bars on a wider one; a window asked for stays 800 by 600 in
// the middle.
TEST(PlayersProgram, FullScreenCoversTheDisplayWithoutAWindowManager) {
  if (!VirtualXServerInstalled()) {
    GTEST_SKIP() << "no Xvfb";
  }
  const fs::path scratch = ScratchFolder("kestrovan_full_screen");
  struct Case {
    int displayWidth;
    int displayHeight;
    const char* windowed;
    WindowGeometry window;
  } const cases[] = {
      {1024, 768, nullptr, {0, 0, 1024, 768}},
      {1280, 720, nullptr, {0, 0, 1280, 720}},
      {1024, 768, "1", {112, 84, 800, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.displayWidth) + "x" + std::to_string(c.displayHeight) +
                 (c.windowed != nullptr ? " windowed" : ""));
    const VirtualXServer server(c.displayWidth, c.displayHeight);
    ASSERT_FALSE(server.Display().empty());
    const fs::path shot = scratch / ("shot" + std::to_string(c.displayWidth) + (c.windowed ? "w" : "") + ".png");
    PlayersProgram program(KESTROVAN_MEDIA, {{"SDL_VIDEODRIVER", "x11"},
                                             {"DISPLAY", server.Display().c_str()},
                                             {"WAYLAND_DISPLAY", nullptr},
                                             {"KESTROVAN_WINDOWED", c.windowed},
                                             {"KESTROVAN_SCREENSHOT", shot.c_str()},
                                             {"KESTROVAN_SCREENSHOT_FRAME", "30"}});
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(AppearsWithin(shot, kStartUpLimit)) << program.StandardError();
    const std::vector<WindowGeometry> shown = ShownWindows(server.Display());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].x, c.window.x);
    EXPECT_EQ(shown[0].y, c.window.y);
    EXPECT_EQ(shown[0].width, c.window.width);
    EXPECT_EQ(shown[0].height, c.window.height);
    // The splash's white cover fills the picture: white at its edges on the middle row, black
    // in the bars beside it inside the window.
    const int pictureWidth = std::min(c.window.width, c.window.height * 4 / 3);
    const int left = c.window.x + (c.window.width - pictureWidth) / 2;
    const int right = left + pictureWidth - 1;
    const int row = c.window.y + c.window.height / 2;
    for (int x : {left, right}) {
      EXPECT_EQ(ScreenColourAt(server.Display(), x, row).value_or(0) & kBrightBits, kBrightBits) << x;
    }
    for (int x : {left - 1, right + 1}) {
      if (x >= c.window.x && x < c.window.x + c.window.width) {
        EXPECT_EQ(ScreenColourAt(server.Display(), x, row).value_or(kBrightBits) & kBrightBits, 0u) << x;
      }
    }
  }
  fs::remove_all(scratch);
}

// No DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER: one line that no display was found and which
// drivers were tried, the game's stored message, no line of the Wayland library, status 1.
TEST(PlayersProgram, WithoutADisplayItSaysSoInOneLineAndEndsWithStatusOne) {
  if (::access("/dev/dri", F_OK) == 0) {
    GTEST_SKIP() << "a direct-rendering device may serve as a display here";
  }
  PlayersProgram program(KESTROVAN_MEDIA,
                         {{"SDL_VIDEODRIVER", nullptr}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
  ASSERT_TRUE(program.Started());
  int status = 0;
  ASSERT_TRUE(program.EndsWithin(std::chrono::duration_cast<std::chrono::milliseconds>(kStartUpLimit), status));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string said = program.StandardError();
  EXPECT_EQ(Count(said, "800*600 32bit画面モードに切り替え失敗"), 1u) << said;  // the stored message
  EXPECT_EQ(Count(said, "kestrovan: no display found (video drivers tried: "), 1u) << said;
  EXPECT_EQ(Count(said, "wayland"), 0u) << said;
  EXPECT_EQ(Count(said, "XDG_RUNTIME_DIR"), 0u) << said;
  EXPECT_EQ(Count(said, "\n"), 2u) << said;
}

// A screenshot target that is not a regular file, or a file that cannot take the whole picture:
// the program names the target and why in one line, without blocking, leaves no cut picture
// behind, and plays on (a folder, or a file in a missing folder, is refused before a window opens). A FIFO nobody reads
// would block an open for writing: the wait for the line is bounded, and the program is killed when the test ends.
TEST(PlayersProgram, AScreenshotThatCannotBeWrittenIsNamedAndTheGamePlaysOn) {
  const fs::path scratch = ScratchFolder("kestrovan_bad_shots");
  const fs::path fifo = scratch / "fifo.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path full = scratch / "full.png";
  constexpr rlim_t kRoomForNoPicture = 1024;  // an 800 by 600 PNG takes at least about 1.9 KB
  const struct {
    fs::path target;
    rlim_t fileSizeLimit;
    std::string why;
  } cases[] = {
      {"/dev/full", RLIM_INFINITY, "not a regular file"},
      {fifo, RLIM_INFINITY, "not a regular file"},
      {full, kRoomForNoPicture, "cannot write: File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    PlayersProgram program(KESTROVAN_MEDIA,
                           {{"KESTROVAN_SCREENSHOT", c.target.c_str()}, {"KESTROVAN_SCREENSHOT_FRAME", "1"}}, {},
                           c.fileSizeLimit);
    ASSERT_TRUE(program.Started());
    const std::string line = "screenshot \"" + c.target.string() + "\": " + c.why + "\n";
    ASSERT_TRUE(program.SaysWithin(line, kStartUpLimit)) << program.StandardError();
    int status = 0;
    EXPECT_FALSE(program.EndsWithin(500ms, status)) << "it plays on";
    program.Signal(SIGTERM);
    ASSERT_TRUE(program.EndsWithin(kPromptly, status));
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(Count(program.StandardError(), "screenshot"), 1u) << program.StandardError();
  }
  EXPECT_EQ(fs::file_size(full), 0u) << "no cut picture is left";
  EXPECT_TRUE(fs::is_fifo(fifo));
  fs::remove_all(scratch);
}

}  // namespace

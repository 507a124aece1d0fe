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

// A run of the players' program in `folder` with the test's environment plus `extra` (a value of
// null removes the variable); its standard error goes to a file. With fileSizeLimit, no file it
// writes may grow past that many bytes (a write past it fails as on a full file system).
class PlayersProgram {
 public:
  PlayersProgram(const fs::path& folder, const std::vector<std::pair<std::string, const char*>>& extra,
                 rlim_t fileSizeLimit = RLIM_INFINITY)
      : log_(fs::temp_directory_path() /
             ("kestrovan_players_" + std::to_string(::getpid()) + "_" + std::to_string(runs_++) + ".log")) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int err = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int null = ::open("/dev/null", O_WRONLY);
      if (err < 0 || null < 0 || ::chdir(folder.c_str()) != 0)
        ::_exit(127);
      ::dup2(err, STDERR_FILENO);
      ::dup2(null, STDOUT_FILENO);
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
      ::execl(KESTROVAN_GAME, KESTROVAN_GAME, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~PlayersProgram() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    fs::remove(log_);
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
  std::string StandardError() const {
    std::ifstream in(log_);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  static inline int runs_ = 0;
  fs::path log_;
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

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

constexpr auto kStartUpLimit = 120s;  // a loaded machine or a sanitizer build starts slowly
constexpr auto kPromptly = 5000ms;    // the splash alone would take about 20 s
constexpr const char* kMissingMediaWords = "holds none of the game's media files";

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

TEST(PlayersProgram, AFolderWithoutMediaIsReportedOnceNamingThePlayScript) {
  const fs::path empty = ScratchFolder("kestrovan_no_media");
  const fs::path shot = empty.parent_path() / ("kestrovan_no_media_shot_" + std::to_string(::getpid()) + ".png");
  PlayersProgram program(empty, {{"KESTROVAN_SCREENSHOT", shot.c_str()}, {"KESTROVAN_SCREENSHOT_FRAME", "1"}});
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(AppearsWithin(shot, kStartUpLimit));  // it runs on, without its pictures
  program.Signal(SIGTERM);
  int status = 0;
  ASSERT_TRUE(program.EndsWithin(kPromptly, status));
  const std::string said = program.StandardError();
  EXPECT_EQ(Count(said, kMissingMediaWords), 1u) << said;
  EXPECT_EQ(Count(said, "scripts/play.sh"), 1u) << said;
  EXPECT_NE(said.find(empty.string()), std::string::npos) << said;
  fs::remove(shot);
  fs::remove_all(empty);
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
// behind, and plays on. A FIFO nobody reads would block an open for writing: the wait for the line
// is bounded, and the program is killed when the test ends.
TEST(PlayersProgram, AScreenshotThatCannotBeWrittenIsNamedAndTheGamePlaysOn) {
  const fs::path scratch = ScratchFolder("kestrovan_bad_shots");
  const fs::path fifo = scratch / "fifo.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path folder = scratch / "folder.png";
  fs::create_directories(folder);
  const fs::path full = scratch / "full.png";
  constexpr rlim_t kRoomForNoPicture = 1024;  // an 800 by 600 PNG takes at least about 1.9 KB
  const struct {
    fs::path target;
    rlim_t fileSizeLimit;
    std::string why;
  } cases[] = {
      {"/dev/full", RLIM_INFINITY, "not a regular file"},
      {fifo, RLIM_INFINITY, "not a regular file"},
      {folder, RLIM_INFINITY, "not a regular file"},
      {scratch / "no_folder" / "shot.png", RLIM_INFINITY, "cannot open: No such file or directory"},
      {full, kRoomForNoPicture, "cannot write: File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    PlayersProgram program(KESTROVAN_MEDIA,
                           {{"KESTROVAN_SCREENSHOT", c.target.c_str()}, {"KESTROVAN_SCREENSHOT_FRAME", "1"}},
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

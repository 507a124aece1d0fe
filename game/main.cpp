// The players' program: checks its command line and the environment switches, starts the engine
// as the game does and hands control to the game. It ends with status 1 when no window could be
// opened, 3 when the screenshot that KESTROVAN_SCREENSHOT asked for could not be written (the
// game plays on after naming why).
// It takes no argument but --help; the game reads its media from the working folder, and a folder
// without any of them is reported once.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "game/media_folder.h"
#include "game/run_game.h"
#include "platform/engine.h"

namespace {
constexpr int kExitPlayed = 0;
constexpr int kExitHelp = 0;
constexpr int kExitNoWindow = 1;          // no display, or no window with an OpenGL context on it
constexpr int kExitUsage = 2;             // an unknown argument or a switch of a bad value
constexpr int kExitScreenshotFailed = 3;  // the picture asked for was refused or not written whole
constexpr const char* kHelpArgument = "--help";

constexpr const char kUsage[] =
    "usage: kestrovan [--help]\n"
    "Plays Kestrovan full screen, with the media of the working folder (scripts/play.sh builds\n"
    "them and starts the game in their folder).\n"
    "\n"
    "Keys: arrow keys or numeric-pad 8, 2, 4, 6 steer; Space fires and chooses in menus; F5 pauses;\n"
    "F7 gives up the stage; F1 shows the frame rate. A game controller: its stick steers, button 0\n"
    "fires, button 2 pauses. Closing the window, Ctrl-C or SIGTERM ends the game.\n"
    "\n"
    "Environment switches:\n"
    "  KESTROVAN_WINDOWED=1          play in a window instead of full screen\n"
    "  KESTROVAN_SCREENSHOT=FILE     save the picture of one frame call as a PNG file\n"
    "  KESTROVAN_SCREENSHOT_FRAME=N  which frame call, a whole number of at least 1 (default 300)\n"
    "  KESTROVAN_DEBUG_OUTPUT=1      write the game's debug lines to standard error\n"
    "  SDL_VIDEODRIVER=NAME          use that video driver (for example offscreen)\n";

// The first argument that is not --help, or null when there is none.
const char* UnknownArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], kHelpArgument) != 0)
      return argv[i];
  }
  return nullptr;
}

// Says once that the working folder holds none of the game's media, and turns off the line per
// missing file that would follow it.
void ReportFolderWithoutMedia() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (HoldsAnyGameMedia(folder)) {
    return;
  }
  std::fprintf(stderr,
               "kestrovan: the working folder %s holds none of the game's media files; the game reads them "
               "from its working folder: start it with scripts/play.sh, which builds the media and runs the "
               "game in their folder\n",
               folder.string().c_str());
  SetMissingMediaReported(false);
}
}  // namespace

int main(int argc, char** argv) {
  if (const char* unknown = UnknownArgument(argc, argv)) {
    std::fprintf(stderr, "kestrovan: unknown argument \"%s\"\n%s", ShownForError(unknown).c_str(), kUsage);
    return kExitUsage;
  }
  if (argc > 1) {
    std::fputs(kUsage, stdout);
    return kExitHelp;
  }
  if (const std::optional<std::string> refused = RefusedSwitch()) {
    std::fprintf(stderr, "kestrovan: %s\n", refused->c_str());
    return kExitUsage;
  }
  ReportFolderWithoutMedia();
  StartGameEngine();
  const bool windowOpened = IsWindowOpen() != 0;
  RunGame();
  if (!windowOpened) {
    return kExitNoWindow;
  }
  return ScreenshotFailed() ? kExitScreenshotFailed : kExitPlayed;
}

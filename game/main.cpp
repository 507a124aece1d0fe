// The players' program: starts the engine as the game does and hands control to the game;
// it ends with status 1 when no window could be opened, 2 when the screenshot that
// KESTROVAN_SCREENSHOT asked for could not be written (the game plays on after naming why).
// The game reads its media from the working folder; a folder without any of them is reported once.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "game/run_game.h"
#include "game/state/resource_numbers.h"
#include "platform/engine.h"

namespace {
constexpr int kExitPlayed = 0;
constexpr int kExitNoWindow = 1;          // no display, or no window with an OpenGL context on it
constexpr int kExitScreenshotFailed = 2;  // the picture asked for was refused or not written whole

// Files the start-up reads; a media folder holds each (or its folder) at its top level.
constexpr const char* kStartUpFiles[] = {kFileWhiteCover,     kFileLoadingIconImage, kFileTitleCursorImage,
                                         kFileLoadingPicture, kFileGroundImage,      kFilePanelImage};

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

// True when the folder holds the top-level name of any start-up file, ignoring ASCII case as the
// engine's media lookup does.
bool HoldsAnyGameFile(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = LowerAscii(entry.path().filename().string());
    for (const char* file : kStartUpFiles) {
      const std::string path = file;
      if (name == LowerAscii(path.substr(0, path.find('\\')))) {
        return true;
      }
    }
  }
  return false;
}

void ReportMissingMediaFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (HoldsAnyGameFile(folder)) {
    return;
  }
  std::fprintf(stderr,
               "kestrovan: the working folder %s holds none of the game's media files; the game reads them "
               "from its working folder: start it with scripts/play.sh, which builds the media and runs the "
               "game in their folder\n",
               folder.string().c_str());
}
}  // namespace

int main() {
  ReportMissingMediaFolder();
  StartGameEngine();
  const bool windowOpened = IsWindowOpen() != 0;
  RunGame();
  if (!windowOpened) {
    return kExitNoWindow;
  }
  return ScreenshotFailed() ? kExitScreenshotFailed : kExitPlayed;
}

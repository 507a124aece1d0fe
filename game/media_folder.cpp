// Whether a folder holds the game's media, by the files the start-up reads.
#include "game/media_folder.h"

#include <string>
#include <system_error>

#include "game/state/resource_numbers.h"

namespace {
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
}  // namespace

bool HoldsAnyGameMedia(const std::filesystem::path& folder) {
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

// mediagen: writes every model, picture, sound and music file the game reads into one folder.
// Usage: mediagen <output folder> <TrueType font file>. The folder is emptied first; the same
// generator always writes the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/mediagen/media_folder.h"
#include "tools/mediagen/models.h"
#include "tools/mediagen/pictures.h"
#include "tools/mediagen/sounds.h"
#include "tools/mediagen/text_painter.h"

int main(int argc, char** argv) {
  constexpr int kExpectedArguments = 3;
  if (argc != kExpectedArguments) {
    std::fprintf(stderr, "usage: %s <output folder> <font file>\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path root = argv[1];
    TextPainter text(argv[2]);
    constexpr int kProbeSize = 12;
    text.Width("A", kProbeSize);  // a font that cannot be opened stops the run before the folder is touched
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    MediaFolder folder(root);
    WriteScreenPictures(folder, text);
    WriteHudPictures(folder, text);
    WriteStageTextures(folder, text);
    WriteStoryPictures(folder, text);
    WriteGalleryPictures(folder, text);
    WriteModels(folder);
    WriteSoundEffects(folder);
    WriteMusic(folder);
    std::printf("mediagen: %zu files in %s\n", folder.FilesWritten(), root.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mediagen: %s\n", e.what());
    return 1;
  }
  return 0;
}

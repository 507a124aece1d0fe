// Every media file the game reads, with the number it loads into and what it must be.
#pragma once

#include <string>
#include <vector>

// A picture: the image number, how it is loaded, and the sizes its use allows.
struct PictureEntry {
  std::string path;  // as the game names it: '\' separators, UTF-8
  int image = 0;
  bool exact = false;    // LoadImageFileMode (.., 1); else mip-mapped
  bool afterKey = true;  // loaded after the colour key is set (all but the splash pictures)
  int minWidth = 1, maxWidth = 4096, minHeight = 1, maxHeight = 4096;
  bool powerOfTwo = false;  // mip-mapped textures of 3D objects
  bool keyed = false;       // has colour-key pixels: its background is left out
  bool lettered = false;    // a caption, sign or line of text: its ink stays clear of the sides
};

struct ModelEntry {
  std::string path;
  int object = 0;
  int lastFrame = 0;               // the animation holds key frames up to at least this frame
  int scalePercent = 100;          // as the game scales the object
  bool passesUnderBanners = true;  // placed at the field's height, where a banner can stand over it
};

struct SoundEntry {
  std::string path;
  int number = 0;
};

struct MusicEntry {
  std::string path;
  int track = 0;
  int tableLengthMs = 0;  // the game restarts the track after this long
};

std::vector<PictureEntry> Pictures();
std::vector<ModelEntry> Models();
std::vector<SoundEntry> Sounds();
std::vector<MusicEntry> MusicTracks();

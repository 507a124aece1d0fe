// Decodes WAV sound files into PCM samples and probes MP3 music files.
#include "platform/core/sound_file.h"

bool DecodeWavFile(const std::filesystem::path&, DecodedSound&) {
  return false;
}

bool ProbeMp3File(const std::filesystem::path&, MusicFileInfo&) {
  return false;
}

// Decodes WAV sound files into PCM samples and probes MP3 music files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// PCM samples of a WAV file as stored, interleaved by channel.
struct DecodedSound {
  int frequency = 0;                // samples per second per channel
  int channels = 0;                 // 1 mono, 2 stereo, ...
  std::uint16_t sampleFormat = 0;   // an SDL_AudioFormat value (AUDIO_S16LSB, AUDIO_U8, ...)
  int bitsPerSample = 0;
  std::vector<std::uint8_t> samples;
  std::uint32_t lengthMs = 0;       // play length, ms
};

// Decodes a WAV file (no audio device needed). False on a missing, truncated or corrupt file;
// the sound is then untouched.
bool DecodeWavFile(const std::filesystem::path& file, DecodedSound& sound);

// What the first MPEG audio frame header of an MP3 file says.
struct MusicFileInfo {
  std::uint64_t firstFrameOffset = 0;  // bytes from the file start, past any ID3v2 tag
  int sampleRate = 0;                  // Hz
  int bitrateKbps = 0;                 // of the first frame
  int channels = 0;
  std::uint32_t estimatedLengthMs = 0; // from a "Xing"/"Info" frame count, else audio bytes / first bitrate
};

// Finds a valid MPEG audio frame header (after an optional ID3v2 tag) followed by a second one
// where the first says it ends. False on a missing file or one with no such frame; info untouched.
bool ProbeMp3File(const std::filesystem::path& file, MusicFileInfo& info);

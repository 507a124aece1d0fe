// Decodes WAV sound files into PCM samples and probes MP3 music files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/decoders/file_bytes.h"
#include "platform/core/decoders/media_fault_code.h"

// PCM samples of a WAV file as stored, interleaved by channel.
struct DecodedSound {
  int frequency = 0;               // samples per second per channel
  int channels = 0;                // 1 mono, 2 stereo, ...
  std::uint16_t sampleFormat = 0;  // an SDL_AudioFormat value (AUDIO_S16LSB, AUDIO_U8, ...)
  int bitsPerSample = 0;
  std::vector<std::uint8_t> samples;
  std::uint32_t lengthMs = 0;  // play length, ms
};

// Sounds are played as 16-bit stereo samples at 44,100 Hz (the format the SDL back end asks its
// mixer for). What a sound may be, on every back end: 8,000 to 192,000 samples a second, at most 8
// channels, and at most 64 MiB of samples once converted to the playing format.
inline constexpr int kPlaybackRate = 44100;
inline constexpr int kPlaybackChannels = 2;
inline constexpr int kPlaybackSampleBytes = 2;
inline constexpr int kMinSoundRate = 8000;
inline constexpr int kMaxSoundRate = 192000;
inline constexpr int kMaxSoundChannels = 8;
inline constexpr std::uint64_t kMaxConvertedSoundBytes = std::uint64_t{64} << 20;

// The bytes of `frames` sample frames at fromRate once converted to toRate Hz, toChannels channels
// of toSampleBytes each (frames rounded up); 0 when a rate, count or size is not positive.
std::uint64_t ConvertedSoundBytes(std::uint64_t frames, int fromRate, int toRate, int toChannels, int toSampleBytes);

// Decodes the bytes of a WAV file (no audio device needed): kTruncated when the data chunk runs
// past the end, kBadStructure when corrupt, kBadSampleRate, kTooManyChannels or kSoundTooLong when
// past the limits above; the sound is then untouched.
MediaFault DecodeWavBytes(std::string_view bytes, DecodedSound& sound);

// Reads an open file (at most 64 MiB) and decodes it as DecodeWavBytes does.
MediaFault DecodeOpenWav(const OpenFile& file, DecodedSound& sound);

// Opens and decodes a WAV file. False on a missing, truncated or corrupt file; the sound is then untouched.
bool DecodeWavFile(const std::filesystem::path& file, DecodedSound& sound);

// What the first MPEG audio frame header of an MP3 file says.
struct MusicFileInfo {
  std::uint64_t firstFrameOffset = 0;  // bytes from the file start, past any ID3v2 tag
  int sampleRate = 0;                  // Hz
  int bitrateKbps = 0;                 // of the first frame
  int channels = 0;
  std::uint32_t estimatedLengthMs = 0;  // from a "Xing"/"Info" frame count, else audio bytes / first bitrate
};

// Finds a valid MPEG audio frame header (after an optional ID3v2 tag) followed by a second one
// where the first says it ends, then checks the whole chain of frames from there: each frame
// whole and followed by the next, up to the end of the file or an ID3v1 and/or APE tag there.
// kBadStructure without such a frame or when a frame's sample rate or channel mode differs from
// the first's, kTruncated when the chain breaks or is cut; info untouched. A whole chain is then
// decoded once (CheckMp3Decodes): kBadStructure when the decoder refuses or complains of it.
MediaFault ProbeMp3Bytes(std::string_view bytes, MusicFileInfo& info);

// Reads an open file (at most 64 MiB) into bytes and probes them as ProbeMp3Bytes does; on kNone
// bytes hold the file as probed.
MediaFault ProbeOpenMp3(const OpenFile& file, MusicFileInfo& info, std::string& bytes);

// Opens and probes an MP3 file. False on a missing file or one ProbeMp3Bytes refuses; info untouched.
bool ProbeMp3File(const std::filesystem::path& file, MusicFileInfo& info);

// WAV decoding and MP3 probing on small fixtures and on bad files.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/decoders/mp3_decoding.h"
#include "platform/core/decoders/sound_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = KESTROVAN_FIXTURES;

constexpr std::uint16_t kPcm = 0x0001, kFloat = 0x0003, kALaw = 0x0006, kExtensiblePcm = 0xFFFE;

// A WAV file of one "fmt " chunk and one data chunk holding samples.
std::string WavBytes(std::uint16_t encoding, std::uint16_t channels, std::uint16_t blockAlign, std::uint16_t bits,
                     std::uint32_t rate, const std::string& samples) {
  std::string format;
  const auto put = [&format](std::uint32_t value, int size) {
    for (int shift = 0; shift < size * 8; shift += 8)
      format.push_back(static_cast<char>((value >> shift) & 0xFF));
  };
  put(encoding, 2);
  put(channels, 2);
  put(rate, 4);
  put(rate * blockAlign, 4);
  put(blockAlign, 2);
  put(bits, 2);
  if (encoding == kExtensiblePcm) {
    put(22, 2);
    put(bits, 2);
    put(0, 4);
    format += std::string("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
  }
  std::string bytes = "RIFF";
  const auto size = [](std::size_t value) {
    std::string field;
    for (int shift = 0; shift < 32; shift += 8)
      field.push_back(static_cast<char>((value >> shift) & 0xFF));
    return field;
  };
  bytes += size(4 + 8 + format.size() + 8 + samples.size()) + "WAVE";
  bytes += "fmt " + size(format.size()) + format;
  bytes += "data" + size(samples.size()) + samples;
  return bytes;
}

TEST(DecodeSoundTest, WavGivesItsFormatSamplesAndLength) {
  DecodedSound sound;
  ASSERT_TRUE(DecodeWavFile(kFixtures / "sounds/beep.wav", sound));
  EXPECT_EQ(sound.frequency, 8000);
  EXPECT_EQ(sound.channels, 1);
  EXPECT_EQ(sound.sampleFormat, AUDIO_S16LSB);
  EXPECT_EQ(sound.bitsPerSample, 16);
  ASSERT_EQ(sound.samples.size(), 1600u);  // 800 samples of 2 bytes
  EXPECT_EQ(sound.lengthMs, 100u);
  // The first sample is -8000, little-endian.
  EXPECT_EQ(static_cast<std::int16_t>(sound.samples[0] | (sound.samples[1] << 8)), -8000);
}

TEST(DecodeSoundTest, BadWavFilesFailAndLeaveTheSoundUntouched) {
  const fs::path files[] = {kFixtures / "bad/truncated.wav",       kFixtures / "bad/corrupt.wav",
                            kFixtures / "bad/odd_blocks.wav",      kFixtures / "bad/empty.png",
                            kFixtures / "sounds/tone.mp3",         kFixtures / "sounds",
                            kFixtures / "sounds/no_such_sound.wav"};
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    DecodedSound sound;
    sound.frequency = 7;
    sound.samples = {1, 2};
    EXPECT_FALSE(DecodeWavFile(file, sound));
    EXPECT_EQ(sound.frequency, 7);
    EXPECT_EQ(sound.samples.size(), 2u);
  }
}

// PCM and float samples must fill their blocks exactly, one sample of 8, 16, 24 or 32 bits per
// channel: otherwise the decoder reads past the samples. What it accepts stays within four times
// the file (24-bit samples become 32-bit, A-law 8-bit becomes 16-bit).
TEST(DecodeSoundTest, WavSampleBlocksMustMatchTheirFormat) {
  const auto wav = [](std::uint16_t encoding, std::uint16_t channels, std::uint16_t blockAlign, std::uint16_t bits) {
    return WavBytes(encoding, channels, blockAlign, bits, 8000, std::string(240, '\x40'));
  };
  const struct {
    std::uint16_t encoding, channels, blockAlign, bits;
    bool accepted;
  } cases[] = {
      {kPcm, 1, 1, 8, true},     {kPcm, 2, 4, 16, true},
      {kPcm, 1, 3, 24, true},    {kPcm, 2, 8, 32, true},
      {kFloat, 1, 4, 32, true},  {kExtensiblePcm, 2, 6, 24, true},
      {kALaw, 1, 1, 8, true},    {kPcm, 1, 1, 24, false},  // 24 bits in a 1-byte block
      {kPcm, 1, 1, 16, false},   {kPcm, 2, 2, 16, false},
      {kPcm, 1, 6, 24, false},   {kPcm, 1, 2, 12, false},
      {kPcm, 1, 0, 0, false},    {kPcm, 1, 8, 64, false},
      {kFloat, 1, 2, 32, false}, {kExtensiblePcm, 1, 1, 24, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.encoding << " " << c.channels << " " << c.blockAlign << " " << c.bits);
    const std::string bytes = wav(c.encoding, c.channels, c.blockAlign, c.bits);
    DecodedSound sound;
    EXPECT_EQ(DecodeWavBytes(bytes, sound) == MediaFault::kNone, c.accepted);
    EXPECT_LE(sound.samples.size(), 4 * bytes.size());
    if (c.accepted) {
      EXPECT_EQ(sound.channels, c.channels);
      EXPECT_GE(sound.samples.size(), 240u);
    }
  }
}

// The first "fmt " chunk is the one the decoder uses, and the one the block check reads.
TEST(DecodeSoundTest, TheFirstFormatChunkCounts) {
  DecodedSound sound;
  ASSERT_TRUE(DecodeWavFile(kFixtures / "sounds/two_formats.wav", sound));  // mono 16-bit, then stereo 8-bit
  EXPECT_EQ(sound.channels, 1);
  EXPECT_EQ(sound.bitsPerSample, 16);
  EXPECT_EQ(sound.frequency, 8000);
  EXPECT_EQ(sound.lengthMs, 100u);
  // 16-bit samples in 1-byte blocks, then a consistent chunk the decoder would ignore.
  std::ifstream stream(kFixtures / "bad/two_formats_first_odd.wav", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  EXPECT_EQ(DecodeWavBytes(bytes, sound), MediaFault::kBadStructure);
}

// What a sound may be, on every back end: 8,000 to 192,000 Hz, at most 8 channels, at most 64 MiB
// of samples once converted to 16-bit stereo at 44,100 Hz (8-bit mono at 8,000 Hz grows 22.05 times).
TEST(DecodeSoundTest, SoundsPastThePlayingLimitsAreRefused) {
  constexpr std::size_t kLongest8BitMono8000 = (std::size_t{64} << 20) / 4 * 8000 / 44100;
  const struct {
    std::uint16_t channels;
    std::uint32_t rate;
    std::size_t sampleBytes;  // 8-bit samples
    MediaFault fault;
  } cases[] = {
      {1, 8000, 8, MediaFault::kNone},
      {1, 7999, 8, MediaFault::kBadSampleRate},
      {1, 1, 8, MediaFault::kBadSampleRate},
      {1, 192000, 8, MediaFault::kNone},
      {1, 192001, 8, MediaFault::kBadSampleRate},
      {1, 0x7FFFFFFF, 8, MediaFault::kBadSampleRate},
      {8, 44100, 64, MediaFault::kNone},
      {9, 44100, 72, MediaFault::kTooManyChannels},
      {255, 44100, 255, MediaFault::kTooManyChannels},
      {1, 8000, kLongest8BitMono8000, MediaFault::kNone},
      {1, 8000, kLongest8BitMono8000 + 2, MediaFault::kSoundTooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate << " Hz, " << c.sampleBytes << " bytes");
    DecodedSound sound;
    sound.frequency = 7;
    const std::string bytes = WavBytes(kPcm, c.channels, c.channels, 8, c.rate, std::string(c.sampleBytes, '\x80'));
    EXPECT_EQ(DecodeWavBytes(bytes, sound), c.fault);
    EXPECT_EQ(sound.frequency, c.fault == MediaFault::kNone ? static_cast<int>(c.rate) : 7);
  }
}

TEST(DecodeSoundTest, EveryCutShortWavFails) {
  std::ifstream stream(kFixtures / "sounds/beep.wav", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  const fs::path cut = fs::temp_directory_path() / ("kestrovan-cut-" + std::to_string(::getpid()) + ".wav");
  // Every cut inside the 44 header bytes, then cuts through the samples, the last one byte short.
  constexpr std::size_t kHeaderBytes = 44;
  constexpr std::size_t kSampleCutStep = 61;
  std::vector<std::size_t> lengths;
  for (std::size_t length = 0; length <= kHeaderBytes; ++length) {
    lengths.push_back(length);
  }
  for (std::size_t length = kHeaderBytes + 1; length < bytes.size(); length += kSampleCutStep) {
    lengths.push_back(length);
  }
  lengths.push_back(bytes.size() - 1);
  for (const std::size_t length : lengths) {
    std::ofstream(cut, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(length));
    DecodedSound sound;
    EXPECT_FALSE(DecodeWavFile(cut, sound)) << "cut to " << length;
  }
  fs::remove(cut);
}

TEST(DecodeSoundTest, Mp3ProbeFindsTheFirstFrameAfterTheTag) {
  struct {
    const char* file;
    std::uint64_t firstFrameOffset;
    int sampleRate, bitrateKbps, channels;
    std::uint32_t lengthMs;  // from the audio bytes and bit rate, or from a Xing frame count
  } const cases[] = {
      {"sounds/tone.mp3", 10 + 15 + 20, 44100, 128, 2, 100 * 417 * 8 / 128},
      {"sounds/untagged.mp3", 0, 44100, 128, 2, 10 * 417 * 8 / 128},
      // Five frames whose Xing header announces more, each of 1152 samples (MPEG-1) or 576 (MPEG-2);
      // in mono the header follows 17 or 9 bytes of side information, not stereo's 32 or 17.
      {"sounds/xing.mp3", 0, 44100, 128, 2, 500 * 1152 * 1000 / 44100},
      {"sounds/mono_xing.mp3", 0, 44100, 128, 1, 300 * 1152 * 1000 / 44100},
      {"sounds/mono_xing_mpeg2.mp3", 0, 22050, 64, 1, 300 * 576 * 1000 / 22050},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    MusicFileInfo info;
    ASSERT_TRUE(ProbeMp3File(kFixtures / c.file, info));
    EXPECT_EQ(info.firstFrameOffset, c.firstFrameOffset);
    EXPECT_EQ(info.sampleRate, c.sampleRate);
    EXPECT_EQ(info.bitrateKbps, c.bitrateKbps);
    EXPECT_EQ(info.channels, c.channels);
    EXPECT_EQ(info.estimatedLengthMs, c.lengthMs);
  }
}

TEST(DecodeSoundTest, Mp3ProbeRefusesFilesWithoutAudioFrames) {
  const char* const files[] = {"bad/no_frames.mp3", "bad/lone_sync.mp3",        "bad/empty.png",
                               "sounds/beep.wav",   "sounds/no_such_music.mp3", "sounds"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    MusicFileInfo info;
    info.sampleRate = 7;
    EXPECT_FALSE(ProbeMp3File(kFixtures / file, info));
    EXPECT_EQ(info.sampleRate, 7);
  }
}

TEST(DecodeSoundTest, Mp3FrameChainMustBeWhole) {
  const struct {
    const char* file;
    MediaFault fault;
  } refused[] = {{"bad/cut_frame.mp3", MediaFault::kTruncated},     // cut inside the last frame
                 {"bad/broken_chain.mp3", MediaFault::kTruncated},  // a damaged header in the middle
                 {"bad/no_frames.mp3", MediaFault::kBadStructure},
                 {"bad/lone_sync.mp3", MediaFault::kBadStructure},
                 {"bad/rate_change.mp3", MediaFault::kBadStructure},     // 44,100 Hz, then 48,000 Hz
                 {"bad/mode_change.mp3", MediaFault::kBadStructure},     // stereo, then mono
                 {"bad/damaged_bodies.mp3", MediaFault::kBadStructure},  // whole frames the decoder complains of
                 {"bad/one_frame.mp3", MediaFault::kBadStructure}};      // a chain the decoder gives up on
  for (const auto& c : refused) {
    SCOPED_TRACE(c.file);
    std::ifstream stream(kFixtures / c.file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    MusicFileInfo info;
    EXPECT_EQ(ProbeMp3Bytes(bytes, info), c.fault);
  }
  // ID3v2 at the start, an APE tag and an ID3v1 tag at the end: the audio is the ten frames between.
  MusicFileInfo info;
  ASSERT_TRUE(ProbeMp3File(kFixtures / "sounds/end_tags.mp3", info));
  EXPECT_EQ(info.firstFrameOffset, 10u + 15u + 20u);
  EXPECT_EQ(info.estimatedLengthMs, 10u * 417u * 8u / 128u);
}

// The decode check itself, on frame chains the probe's own checks pass: the decoder's lines are
// dropped (standard error stays the terminal's for every other line) and decide the result.
TEST(DecodeSoundTest, Mp3DecodeCheckRefusesWhatTheDecoderComplainsOfAndPrintsNothing) {
  const struct {
    const char* file;
    MediaFault fault;
  } cases[] = {{"bad/damaged_bodies.mp3", MediaFault::kBadStructure},
               {"bad/one_frame.mp3", MediaFault::kBadStructure},
               {"sounds/tone.mp3", MediaFault::kNone},
               {"sounds/end_tags.mp3", MediaFault::kNone},
               {"sounds/mono_xing_mpeg2.mp3", MediaFault::kNone},
               {"sounds/beep.wav", MediaFault::kBadStructure}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream stream(kFixtures / c.file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    testing::internal::CaptureStderr();
    const MediaFault fault = CheckMp3Decodes(bytes);
    std::fputs("after the check\n", stderr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after the check\n");
    EXPECT_EQ(fault, c.fault);
  }
}

}  // namespace

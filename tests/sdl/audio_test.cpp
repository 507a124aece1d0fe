// Sound effects and music on SDL2_mixer, and the silent fallback when no sound device opens.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL2/SDL_mixer.h>

#include "platform/core/device.h"
#include "tests/sdl/sdl_fixture.h"

namespace {
constexpr int kSound = 3;
constexpr int kSampleRate = 22050;

// A mono 16-bit PCM WAV file of the given length: a saw wave rising by step per sample (0: silence).
std::filesystem::path WriteWav(const std::string& name, int milliseconds, std::uint16_t step = 500) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / name;
  std::ofstream out(file, std::ios::binary);
  // Writes the integer's bytes in memory order, which gives the little-endian fields a WAV file
  // needs on a little-endian machine.
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // Multiplies before dividing to keep the fraction of a second: 500 ms gives 22050 * 500 / 1000 =
  // 11025 samples. The 32-bit product holds for lengths up to about 194 seconds.
  std::uint32_t samples = static_cast<std::uint32_t>(kSampleRate) * static_cast<std::uint32_t>(milliseconds) / 1000;
  std::uint32_t dataBytes = samples * 2;
  out.write("RIFF", 4);
  // The RIFF size counts what follows its own 8 bytes: 36 bytes of remaining header plus the
  // samples.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  // The format chunk is 16 bytes: PCM (1), one channel, the sample rate, bytes per second, 2 bytes
  // per sample frame and 16 bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(kSampleRate);
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // The wave repeats every 50 samples, a 441 Hz tone, and climbs to 49 * step, which is 24500 at
  // the default step.
  for (std::uint32_t i = 0; i < samples; ++i)
    u16(static_cast<std::uint16_t>((i % 50) * step));
  return file;
}

// Puts a sound record of the samples decoded from `decoded` under a number as a load would (a
// file that does not decode gives an empty record), names `file` in it, and makes it playable.
bool LoadTestSound(int sound, const std::filesystem::path& decoded, const std::filesystem::path& file) {
  auto samples = std::make_shared<DecodedSound>();
  DecodeWavFile(decoded, *samples);
  // Taking the next serial gives each load its own number, even when the same sound slot is filled
  // again.
  Engine().sounds[static_cast<std::size_t>(sound)] = SoundRecord{"test.wav", file, samples, Engine().nextSerial++};
  return DeviceLoadSound(sound);
}

// The usual case, in which the record names the same file its samples were decoded from.
bool LoadTestSound(int sound, const std::filesystem::path& file) {
  return LoadTestSound(sound, file, file);
}

// The chunk the first sounding mixer channel plays; null when none sounds.
const Mix_Chunk* SoundingChunk() {
  // Goes through the effect channels in order and returns the mixer's own chunk, which the caller
  // reads but must not free.
  for (int channel = 0; channel < kSoundVoiceCount; ++channel) {
    if (Mix_Playing(channel) != 0)
      return Mix_GetChunk(channel);
  }
  return nullptr;
}

using Audio = SdlBackEndTest;

TEST_F(Audio, WithNoUsableDeviceItFallsBackToTheDummyDriverAndPlaysOn) {
  // The device has to be closed first: it is opened again by the next load, which then picks up
  // the driver named in the environment.
  ShutdownSdlBackEnd();
  setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1);
  ResetEngineState();
  std::filesystem::path file = WriteWav("kestrovan_fallback.wav", 500);
  bool loaded = LoadTestSound(kSound, file);
  // Restored before the assertion, because a failed ASSERT leaves the test at once and later tests
  // would inherit the unusable driver name.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(SdlAudioOpen());
  EXPECT_TRUE(SdlAudioFellBack());
  PlaySoundOnce(kSound);
  // Channel -1 asks the mixer for the number of channels playing, so this counts voices across all
  // sounds.
  EXPECT_EQ(Mix_Playing(-1), 1);
  StopSound(kSound);
  EXPECT_EQ(Mix_Playing(-1), 0);
  std::filesystem::remove(file);
}

// On a machine without a sound card, the ALSA library's own lines stay off standard error; our
// one line says that the game plays silently.
TEST_F(Audio, WithoutASoundCardOnlyTheLineAboutPlayingSilentlyIsWritten) {
  // With real sound devices ALSA could open one, and then there would be no fallback and no line
  // to check.
  if (std::filesystem::exists("/dev/snd"))
    GTEST_SKIP() << "this machine has sound devices";
  ShutdownSdlBackEnd();
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  ResetEngineState();
  std::filesystem::path file = WriteWav("kestrovan_no_card.wav", 100);
  // Capturing starts just before the load, since loading is what opens the device and writes the
  // line.
  testing::internal::CaptureStderr();
  bool loaded = LoadTestSound(kSound, file);
  const std::string written = testing::internal::GetCapturedStderr();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
  EXPECT_NE(written.find("playing silently"), std::string::npos) << written;
  // Exactly one newline means exactly one line, so any extra output fails here even if it does not
  // carry the ALSA prefix.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
  std::filesystem::remove(file);
}

TEST_F(Audio, OncePlaysOverlapAndStopSoundStopsThemAll) {
  std::filesystem::path file = WriteWav("kestrovan_overlap.wav", 2000);
  ASSERT_TRUE(LoadTestSound(kSound, file));
  EXPECT_FALSE(SdlAudioFellBack());
  PlaySoundOnce(kSound);
  PlaySoundOnce(kSound);
  PlaySoundOnce(kSound);
  EXPECT_EQ(Mix_Playing(-1), 3);
  // With the three plays above this makes 13 requests, and the number sounding must stop at
  // kMaxVoicesPerSound.
  for (int i = 0; i < 10; ++i)
    PlaySoundOnce(kSound);
  EXPECT_EQ(Mix_Playing(-1), kMaxVoicesPerSound) << "plays of one sound are capped";
  StopSound(kSound);
  EXPECT_EQ(Mix_Playing(-1), 0);
  std::filesystem::remove(file);
}

TEST_F(Audio, ALoopedPlayOfALoopingSoundRestartsIt) {
  std::filesystem::path file = WriteWav("kestrovan_loop.wav", 300);
  ASSERT_TRUE(LoadTestSound(kSound, file));
  PlaySoundLooped(kSound);
  PlaySoundLooped(kSound);
  EXPECT_EQ(Mix_Playing(-1), 1);
  // Longer than the 300 ms sound, so a single play would have ended by now.
  WaitMilliseconds(400);
  EXPECT_EQ(Mix_Playing(-1), 1) << "still looping past its length";
  StopSound(kSound);
  EXPECT_EQ(Mix_Playing(-1), 0);
  std::filesystem::remove(file);
}

TEST_F(Audio, AnUnreadableFileIsNotPlayable) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "kestrovan_corrupt.wav";
  std::ofstream(file, std::ios::binary) << "RIFF\x10\0\0\0WAVEjunk";
  EXPECT_FALSE(LoadTestSound(kSound, file));
  // Empties the slot, so the play below meets a number without a sound and must start nothing.
  Engine().sounds[kSound].reset();
  PlaySoundOnce(kSound);
  EXPECT_EQ(Mix_Playing(-1), 0);
  std::filesystem::remove(file);
}
TEST_F(Audio, TheDevicePlaysTheDecodedSamplesAndNeverReadsTheFileAgain) {
  // Both files last 400 ms and differ just in their sample values, so the content of the chunk
  // tells which of them was played.
  std::filesystem::path checked = WriteWav("kestrovan_checked.wav", 400, 0);
  std::filesystem::path swapped = WriteWav("kestrovan_swapped.wav", 400, 1000);
  ASSERT_TRUE(LoadTestSound(kSound, checked, swapped)) << "the record names a file swapped in after the check";
  PlaySoundOnce(kSound);
  const Mix_Chunk* chunk = SoundingChunk();
  ASSERT_NE(chunk, nullptr);
  // Without this check an empty chunk would pass as silent, because the loop below would have
  // nothing to look at.
  ASSERT_GT(chunk->alen, 0u);
  bool silent = true;
  for (Uint32 i = 0; i < chunk->alen; ++i)
    silent = silent && chunk->abuf[i] == 0;
  EXPECT_TRUE(silent) << "the checked file is silent; the swapped one is not";
  StopSound(kSound);

  std::filesystem::path missing = std::filesystem::temp_directory_path() / "kestrovan_no_such_sound.wav";
  EXPECT_TRUE(LoadTestSound(kSound, checked, missing)) << "the file is not opened by the device";
  std::filesystem::path corrupt = std::filesystem::temp_directory_path() / "kestrovan_corrupt_checked.wav";
  std::ofstream(corrupt, std::ios::binary) << "RIFF\x10\0\0\0WAVEjunk";
  // The reverse of the case above: the named file is a good one, but the record has no samples, so
  // loading fails.
  EXPECT_FALSE(LoadTestSound(kSound, corrupt, swapped)) << "no decoded samples: nothing plays, whatever the file holds";
  Engine().sounds[kSound].reset();
  // The missing file is left out because it was never written.
  for (const std::filesystem::path& file : {checked, swapped, corrupt})
    std::filesystem::remove(file);
}

// The converted samples fill a buffer of the bytes the core computes for them: one second at
// 8,000 Hz mono becomes one second at 44,100 Hz stereo, 16-bit.
TEST_F(Audio, ASoundIsConvertedIntoTheBytesItsSamplesNeed) {
  constexpr int kRate = 8000;
  std::filesystem::path file = std::filesystem::temp_directory_path() / "kestrovan_8000.wav";
  {
    // The stream lives in its own block so that it is flushed and closed before the file is
    // decoded.
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + kRate * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(kRate * 2);
    // The peak is 39 * 800 = 31200, which still fits a signed 16-bit sample.
    for (int i = 0; i < kRate; ++i)
      u16(static_cast<std::uint16_t>((i % 40) * 800));
  }
  ASSERT_TRUE(LoadTestSound(kSound, file));
  PlaySoundOnce(kSound);
  const Mix_Chunk* chunk = SoundingChunk();
  ASSERT_NE(chunk, nullptr);
  // One second at 44,100 Hz with 2 channels of 2 bytes comes to 44100 * 2 * 2 = 176400 bytes.
  const std::uint64_t expected = ConvertedSoundBytes(kRate, kRate, 44100, 2, 2);
  EXPECT_EQ(chunk->alen, expected) << "every converted sample, the last ones too, and no more";
  StopSound(kSound);
  std::filesystem::remove(file);
}

TEST_F(Audio, AnEmptySoundLoadsAndPlaysNothing) {
  // A length of 0 ms writes a complete header and no samples. Such a file loads successfully,
  // unlike an undecodable one, and yet starts no voice.
  std::filesystem::path file = WriteWav("kestrovan_empty.wav", 0);
  ASSERT_TRUE(LoadTestSound(kSound, file));
  PlaySoundOnce(kSound);
  EXPECT_EQ(Mix_Playing(-1), 0);
  std::filesystem::remove(file);
}
}  // namespace

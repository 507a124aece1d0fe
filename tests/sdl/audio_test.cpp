// Sound effects and music on SDL2_mixer, and the silent fallback when no sound device opens.
#include <fstream>
#include <filesystem>

#include <SDL2/SDL_mixer.h>

#include "platform/core/device.h"
#include "tests/sdl/sdl_fixture.h"

namespace {
constexpr int kSound = 3;
constexpr int kSampleRate = 22050;

// A mono 16-bit PCM WAV file of the given length.
std::filesystem::path WriteWav(const std::string& name, int milliseconds) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / name;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  std::uint32_t samples = static_cast<std::uint32_t>(kSampleRate) * static_cast<std::uint32_t>(milliseconds) / 1000;
  std::uint32_t dataBytes = samples * 2;
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(kSampleRate);
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 500));
  return file;
}

// Puts a sound record under a number as a load would, and makes it playable on the device.
bool LoadTestSound(int sound, const std::filesystem::path& file, std::uint32_t lengthMs) {
  auto decoded = std::make_shared<DecodedSound>();
  decoded->lengthMs = lengthMs;
  Engine().sounds[static_cast<std::size_t>(sound)] = SoundRecord{"test.wav", file, decoded, Engine().nextSerial++};
  return DeviceLoadSound(sound);
}

using Audio = SdlBackEndTest;

TEST_F(Audio, WithNoUsableDeviceItFallsBackToTheDummyDriverAndPlaysOn) {
  ShutdownSdlBackEnd();
  setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1);
  ResetEngineState();
  std::filesystem::path file = WriteWav("kestrovan_fallback.wav", 500);
  bool loaded = LoadTestSound(kSound, file, 500);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(SdlAudioOpen());
  EXPECT_TRUE(SdlAudioFellBack());
  PlaySoundOnce(kSound);
  EXPECT_EQ(Mix_Playing(-1), 1);
  StopSound(kSound);
  EXPECT_EQ(Mix_Playing(-1), 0);
  std::filesystem::remove(file);
}

TEST_F(Audio, OncePlaysOverlapAndStopSoundStopsThemAll) {
  std::filesystem::path file = WriteWav("kestrovan_overlap.wav", 2000);
  ASSERT_TRUE(LoadTestSound(kSound, file, 2000));
  EXPECT_FALSE(SdlAudioFellBack());
  PlaySoundOnce(kSound);
  PlaySoundOnce(kSound);
  PlaySoundOnce(kSound);
  EXPECT_EQ(Mix_Playing(-1), 3);
  for (int i = 0; i < 10; ++i) PlaySoundOnce(kSound);
  EXPECT_EQ(Mix_Playing(-1), kMaxVoicesPerSound) << "plays of one sound are capped";
  StopSound(kSound);
  EXPECT_EQ(Mix_Playing(-1), 0);
  std::filesystem::remove(file);
}

TEST_F(Audio, ALoopedPlayOfALoopingSoundRestartsIt) {
  std::filesystem::path file = WriteWav("kestrovan_loop.wav", 300);
  ASSERT_TRUE(LoadTestSound(kSound, file, 300));
  PlaySoundLooped(kSound);
  PlaySoundLooped(kSound);
  EXPECT_EQ(Mix_Playing(-1), 1);
  WaitMilliseconds(400);
  EXPECT_EQ(Mix_Playing(-1), 1) << "still looping past its length";
  StopSound(kSound);
  EXPECT_EQ(Mix_Playing(-1), 0);
  std::filesystem::remove(file);
}

TEST_F(Audio, AnUnreadableFileIsNotPlayable) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "kestrovan_corrupt.wav";
  std::ofstream(file, std::ios::binary) << "RIFF\x10\0\0\0WAVEjunk";
  EXPECT_FALSE(LoadTestSound(kSound, file, 100));
  Engine().sounds[kSound].reset();
  PlaySoundOnce(kSound);
  EXPECT_EQ(Mix_Playing(-1), 0);
  std::filesystem::remove(file);
}
}  // namespace

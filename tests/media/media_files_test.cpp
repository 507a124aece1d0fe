// Every file the game reads exists under its exact name, and pictures, sounds and music load
// through the engine with the sizes and lengths their use allows.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "media_fixture.h"
#include "media_list.h"
#include "platform/core/decoders/media_path.h"

namespace {

// Checks the media folder against the tables of media_list: names on disk, picture sizes and
// transparency, sound lengths and loudness, and music lengths. Each test starts with a fresh
// engine from MediaTest, loads files under the numbers the tables give, and then looks into the
// engine's records. A failed load is reported through errorWord, so it must be zero before a load
// and is asserted before a record is dereferenced.
constexpr std::size_t kGameMediaFiles = 175;
constexpr std::uint8_t kTransparent = 0;
constexpr std::uint8_t kOpaque = 255;
constexpr int kKeyRed = 255, kKeyGreen = 0, kKeyBlue = 255;
constexpr std::uint32_t kShortestEffectMs = 50;
constexpr std::uint32_t kLongestEffectMs = 4000;
constexpr std::uint32_t kShortestTrackMs = 10000;

// A power of two has one bit set, which n & (n - 1) clears: 256 & 255 is 0, while 96 & 95 is 64.
// Zero would pass that test too, so n > 0 keeps it out.
bool IsPowerOfTwo(int n) {
  return n > 0 && (n & (n - 1)) == 0;
}

std::vector<std::string> AllPaths() {
  std::vector<std::string> paths;
  for (const auto& p : Pictures())
    paths.push_back(p.path);
  for (const auto& m : Models())
    paths.push_back(m.path);
  for (const auto& s : Sounds())
    paths.push_back(s.path);
  for (const auto& t : MusicTracks())
    paths.push_back(t.path);
  return paths;
}

}  // namespace

TEST_F(MediaTest, EveryFileIsOnDiskUnderTheExactNameTheGameUses) {
  const std::vector<std::string> paths = AllPaths();
  // The set drops repeated paths, so a path listed twice makes the count fall short just as a
  // forgotten one does. Adding a file to the tables means raising kGameMediaFiles as well.
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), kGameMediaFiles);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(std::filesystem::is_regular_file(OnDisk(path)));
    const auto resolved = ResolveMediaPath(path);
    ASSERT_TRUE(resolved.has_value());
    // Compares the files themselves, not the spelling of the paths, so the resolver may return a
    // differently written path to the same file.
    EXPECT_TRUE(std::filesystem::equivalent(*resolved, OnDisk(path)));
  }
}

TEST_F(MediaTest, PicturesLoadWithTheSizesTheirUseAllows) {
  // The key colour acts on pictures loaded after it is set, so the ones the game loads without it
  // take the first pass. In a single pass they could not be checked under the conditions they are
  // used in.
  for (bool afterKey : {false, true}) {
    if (afterKey) {
      SetTransparentColour(kKeyRed, kKeyGreen, kKeyBlue);
    }
    for (const PictureEntry& p : Pictures()) {
      if (p.afterKey != afterKey) {
        continue;
      }
      SCOPED_TRACE(p.path);
      errorWord = 0;
      if (p.exact) {
        LoadImageFileMode(p.path.c_str(), p.image, kImageModeExact);
      } else {
        LoadImageFile(p.path.c_str(), p.image);
      }
      ASSERT_EQ(errorWord, kErrorNone);
      ASSERT_TRUE(ImageExists(p.image));
      // Some entries share an image number, such as white.png and black.png on 108, so a picture
      // has to be checked straight after its own load, before a later one takes the slot.
      const ImageRecord& record = *Engine().images[static_cast<std::size_t>(p.image)];
      const DecodedImage& pixels = *record.pixels;
      EXPECT_EQ(record.mode, p.exact ? ImageMode::kExact : ImageMode::kMipMapped);
      EXPECT_GE(pixels.width, p.minWidth);
      EXPECT_LE(pixels.width, p.maxWidth);
      EXPECT_GE(pixels.height, p.minHeight);
      EXPECT_LE(pixels.height, p.maxHeight);
      if (p.powerOfTwo) {
        EXPECT_TRUE(IsPowerOfTwo(pixels.width) && IsPowerOfTwo(pixels.height));
      }
      std::size_t transparent = 0, opaque = 0;
      // Pixels are four bytes in the order red, green, blue, alpha, so starting at 3 and stepping
      // by 4 visits the alpha bytes alone.
      for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) {
        transparent += pixels.rgba[i] == kTransparent;
        opaque += pixels.rgba[i] == kOpaque;
      }
      EXPECT_GT(opaque, 0u);
      if (p.keyed) {
        // The background (or a frame's window) is keyed out; the motif stays, with no pink fringe
        // of almost-key pixels that the key would miss.
        EXPECT_GT(transparent, 0u);
        std::size_t fringe = 0;
        for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
          const int r = pixels.rgba[i], g = pixels.rgba[i + 1], b = pixels.rgba[i + 2];
          // Counts visible pixels close to the key 255, 0, 255: 200, 60, 200 is fringe, while 200,
          // 120, 200 has too much green to count.
          fringe += pixels.rgba[i + 3] != kTransparent && r > 160 && b > 160 && g < 90;
        }
        EXPECT_EQ(fringe, 0u);
      } else {
        // No stray key colour punches holes into an opaque picture.
        EXPECT_EQ(transparent, 0u);
      }
    }
  }
}

TEST_F(MediaTest, SoundEffectsDecodeAsShortPcmSounds) {
  for (const SoundEntry& s : Sounds()) {
    SCOPED_TRACE(s.path);
    errorWord = 0;
    LoadSoundFile(s.path.c_str(), s.number);
    ASSERT_EQ(errorWord, kErrorNone);
    const SoundRecord& record = *Engine().sounds[static_cast<std::size_t>(s.number)];
    EXPECT_GT(record.sound->frequency, 0);
    EXPECT_EQ(record.sound->channels, 1);
    EXPECT_GE(record.sound->lengthMs, kShortestEffectMs);
    EXPECT_LE(record.sound->lengthMs, kLongestEffectMs);
    // Not silence: some sample is well away from zero.
    constexpr std::int16_t kAudible = 2000;
    const auto* samples = reinterpret_cast<const std::int16_t*>(record.sound->samples.data());
    // The buffer's size is in bytes, and a 16-bit sample takes two of them.
    const std::size_t count = record.sound->samples.size() / sizeof(std::int16_t);
    EXPECT_GT(*std::max_element(samples, samples + count), kAudible);
  }
}

TEST_F(MediaTest, TheBossHumLoopsWithoutAClick) {
  constexpr int kBossLoopSound = 6;  // looped while a boss lives
  LoadSoundFile("sound\\ボス通常.WAV", kBossLoopSound);
  ASSERT_EQ(errorWord, kErrorNone);
  const DecodedSound& sound = *Engine().sounds[kBossLoopSound]->sound;
  const auto* samples = reinterpret_cast<const std::int16_t*>(sound.samples.data());
  const std::size_t count = sound.samples.size() / sizeof(std::int16_t);
  int largestStep = 0;
  for (std::size_t i = 1; i < count; ++i) {
    // The samples are widened to int before the subtraction, so even a jump from -32768 to 32767
    // gives 65535 without overflow.
    largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
  }
  // Going round from the last sample to the first is no bigger a step than any inside the sound.
  EXPECT_LE(std::abs(samples[0] - samples[count - 1]), largestStep);
}

TEST_F(MediaTest, MusicTracksProbeAsMp3NoLongerThanTheGameTimesThem) {
  for (const MusicEntry& t : MusicTracks()) {
    SCOPED_TRACE(t.path);
    errorWord = 0;
    LoadMusicFile(t.path.c_str(), t.track);
    ASSERT_EQ(errorWord, kErrorNone);
    const MusicRecord& record = *Engine().music[static_cast<std::size_t>(t.track)];
    EXPECT_GT(record.info.sampleRate, 0);
    EXPECT_GE(record.info.estimatedLengthMs, kShortestTrackMs);
    // The game times a track by its table length, so a longer file would count as finished, and
    // could be started again, before its end.
    EXPECT_LE(record.info.estimatedLengthMs, static_cast<std::uint32_t>(t.tableLengthMs));
  }
}

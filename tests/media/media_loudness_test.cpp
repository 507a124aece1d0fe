// The mix: every effect a little louder than the music, and no effect over any music clips.
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "media_fixture.h"
#include "media_list.h"

namespace {

constexpr double kWindowSeconds = 0.25;  // an effect's loudness: its loudest quarter second
// The largest positive 16-bit sample, the ceiling that a mixed peak is held to.
constexpr double kFullScale = 32767.0;

struct Level {
  std::string path;
  int peak = 0;      // largest |sample|
  double rms = 0.0;  // effects: loudest window; music: the whole track
};

// The samples are widened to int first, so the lowest one, -32768, counts as 32768, which 16 bits
// cannot hold. No samples give 0.
int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t s : samples) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  return peak;
}

// Root mean square of `count` samples starting at `from`. The sum stops at the end of the data but
// is still divided by `count`, so callers pass ranges that lie inside the samples. A count of 0
// gives 0 instead of a division by zero.
double Rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
  double sum = 0.0;
  for (std::size_t i = from; i < from + count && i < samples.size(); ++i) {
    sum += static_cast<double>(samples[i]) * static_cast<double>(samples[i]);
  }
  return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

// Slides a quarter-second window over the sound and keeps the highest RMS, so silence or a long
// fade around a short hit does not pull its loudness down.
double LoudestWindowRms(const std::vector<std::int16_t>& samples, int sampleRate) {
  const auto window = static_cast<std::size_t>(kWindowSeconds * sampleRate);
  // A sound no longer than one window is measured whole, over its own length rather than a padded
  // one.
  if (samples.size() <= window) {
    return Rms(samples, 0, samples.size());
  }
  double loudest = 0.0;
  // Windows overlap by four fifths, so a burst cut by one window's edge falls more fully into a
  // neighbour. At 44100 Hz the window is 11025 samples and the step 2205.
  for (std::size_t from = 0; from + window <= samples.size(); from += window / 5) {
    loudest = std::max(loudest, Rms(samples, from, window));
  }
  return loudest;
}

// Decodes a whole MP3 file to its first channel.
std::vector<std::int16_t> DecodeMp3(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> out;
  hip_t decoder = hip_decode_init();
  constexpr std::size_t kChunk = 512;
  constexpr std::size_t kMostSamplesPerChunk = 1152 * 16;
  std::vector<short> left(kMostSamplesPerChunk), right(kMostSamplesPerChunk);
  // The decoder keeps its state between calls, so an MP3 frame may straddle two chunks; the chunks
  // must go in file order through the same decoder.
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    const std::size_t length = std::min(kChunk, bytes.size() - at);
    auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data() + at));
    const int decoded = hip_decode(decoder, data, length, left.data(), right.data());
    // Zero means that the decoder needs more input and a negative result is an error; neither adds
    // samples.
    if (decoded > 0) {
      out.insert(out.end(), left.begin(), left.begin() + decoded);
    }
  }
  hip_decode_exit(decoder);
  return out;
}

std::vector<Level> EffectLevels(int& errorWord) {
  std::vector<Level> levels;
  for (const SoundEntry& s : Sounds()) {
    // Cleared before each load, so that one file's failure is not blamed on the next.
    errorWord = 0;
    LoadSoundFile(s.path.c_str(), s.number);
    EXPECT_EQ(errorWord, kErrorNone) << s.path;
    // A failed load is already reported; skipping it keeps the engine's sound slot from being
    // dereferenced below.
    if (errorWord != kErrorNone) {
      continue;
    }
    const DecodedSound& sound = *Engine().sounds[static_cast<std::size_t>(s.number)]->sound;
    std::vector<std::int16_t> samples(sound.samples.size() / sizeof(std::int16_t));
    // The engine holds the sound as raw bytes; copying them reads them as 16-bit samples without
    // alignment or aliasing trouble.
    std::memcpy(samples.data(), sound.samples.data(), samples.size() * sizeof(std::int16_t));
    levels.push_back({s.path, Peak(samples), LoudestWindowRms(samples, sound.frequency)});
  }
  return levels;
}

std::vector<Level> MusicLevels() {
  std::vector<Level> levels;
  for (const MusicEntry& t : MusicTracks()) {
    const std::vector<std::int16_t> samples = DecodeMp3(OnDisk(t.path));
    // An undecodable track fails here but still gets a level, with peak and RMS 0.
    EXPECT_FALSE(samples.empty()) << t.path;
    levels.push_back({t.path, Peak(samples), Rms(samples, 0, samples.size())});
  }
  return levels;
}

}  // namespace

TEST_F(MediaTest, NoEffectOverAnyMusicClips) {
  const std::vector<Level> effects = EffectLevels(errorWord);
  const std::vector<Level> music = MusicLevels();
  // On an empty list max_element returns end(), which must not be dereferenced.
  ASSERT_FALSE(effects.empty());
  ASSERT_FALSE(music.empty());
  const auto byPeak = [](const Level& a, const Level& b) { return a.peak < b.peak; };
  const Level& loudestEffect = *std::max_element(effects.begin(), effects.end(), byPeak);
  const Level& loudestMusic = *std::max_element(music.begin(), music.end(), byPeak);
  // The largest sum of the two, at whatever moment the effect starts.
  EXPECT_LE(loudestEffect.peak + loudestMusic.peak, static_cast<int>(kFullScale))
      << loudestEffect.path << " over " << loudestMusic.path;
}

TEST_F(MediaTest, EveryEffectSitsALittleAboveTheLoudestMusic) {
  constexpr double kLeastLift = 1.1;  // about 1 dB
  constexpr double kMostLift = 2.0;   // 6 dB
  const std::vector<Level> effects = EffectLevels(errorWord);
  const std::vector<Level> music = MusicLevels();
  ASSERT_FALSE(music.empty());
  const auto byRms = [](const Level& a, const Level& b) { return a.rms < b.rms; };
  // Measuring against the loudest track puts the lower bound above the quieter tracks too. With a
  // loudest RMS of 3000, an effect must lie between 3300 and 6000.
  const double loudestMusic = std::max_element(music.begin(), music.end(), byRms)->rms;
  ASSERT_GT(loudestMusic, 0.0);
  for (const Level& effect : effects) {
    SCOPED_TRACE(effect.path);
    EXPECT_GE(effect.rms, kLeastLift * loudestMusic);
    EXPECT_LE(effect.rms, kMostLift * loudestMusic);
  }
}

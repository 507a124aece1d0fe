// The four music tracks of the game, sequenced from short synthesised tunes and encoded as MP3.
#include <string>
#include <vector>

#include "game/state/media_files.h"
#include "tools/mediagen/audio_encoders.h"
#include "tools/mediagen/sounds.h"
#include "tools/mediagen/synth.h"

namespace {

// Levels of the mix, on the -1 .. 1 scale: the RMS of a whole track, a little below the effects'
// loudness, and its peak, which leaves the effects' peak room below full scale (MP3 coding adds
// a little to the peak).
constexpr float kMusicLoudness = 0.0916f;
constexpr float kMusicPeak = 0.38f;

std::string Times(const std::string& bar, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += bar + " ";
  }
  return out;
}

// The title: a cheerful pop tune in C major.
Tune HappyPop() {
  return {.stepSeconds = 0.2f,
          .voices = {{.steps = "E5 - G5 - C6 - G5 - A5 - G5 E5 D5 - C5 - D5 - E5 - F5 - A5 - G5 - - - . . . . "
                               "E5 - G5 - C6 - D6 - E6 - D6 C6 A5 - G5 - F5 - A5 - G5 - D5 - C5 - - - . . . .",
                      .wave = Wave::kSquare,
                      .volume = 0.14f,
                      .release = 0.05f},
                     {.steps = "C3 . C3 . G2 . C3 . F2 . F2 . G2 . G2 . D3 . D3 . F2 . F2 . G2 . G2 . G2 . B2 . "
                               "C3 . C3 . G2 . C3 . A2 . A2 . E2 . E2 . F2 . F2 . G2 . G2 . C3 . G2 . C3 . . .",
                      .wave = Wave::kTriangle,
                      .volume = 0.3f,
                      .release = 0.03f}},
          .drums = Times("k . h . s . h .", 8),
          .drumVolume = 0.35f};
}

// The boss stage: a tense, fast tune in A minor.
Tune Tobuga() {
  return {.stepSeconds = 0.17f,
          .voices = {{.steps = "A4 - C5 - E5 - A5 G5 F5 - E5 - D5 - E5 - A4 - C5 - E5 - G5 - F5 E5 D5 C5 B4 - G#4 - "
                               "A4 - C5 - E5 - A5 B5 C6 - B5 - A5 - G5 - F5 - D5 - E5 - G#5 - A5 - - - . . . .",
                      .wave = Wave::kSaw,
                      .volume = 0.12f,
                      .release = 0.04f},
                     {.steps = "A2 A2 A2 A2 A2 A2 G2 G2 F2 F2 F2 F2 E2 E2 E2 E2 A2 A2 A2 A2 C3 C3 C3 C3 "
                               "D3 D3 D3 D3 E2 E2 E2 E2 A2 A2 A2 A2 A2 A2 G2 G2 F2 F2 F2 F2 E2 E2 E2 E2 "
                               "F2 F2 F2 F2 E2 E2 E2 E2 A2 A2 A2 A2 A2 . . .",
                      .wave = Wave::kSquare,
                      .volume = 0.16f,
                      .release = 0.02f}},
          .drums = Times("k h s h k k s h", 8),
          .drumVolume = 0.35f};
}

// The late stages: a driving tune in D dorian.
Tune Horaizon() {
  return {
      .stepSeconds = 0.18f,
      .voices = {{.steps = "D5 - - F5 E5 - D5 - C5 - A4 - C5 - D5 - F5 - - G5 A5 - G5 F5 E5 - - - C5 - - - "
                           "D5 - - F5 E5 - D5 - C5 - A4 - G4 - A4 - Bb4 - C5 - D5 - E5 - D5 - - - . . . .",
                  .wave = Wave::kSquare,
                  .volume = 0.13f,
                  .release = 0.06f},
                 {.steps = "D3 . D3 D3 . D3 C3 . C3 . C3 C3 . C3 A2 . Bb2 . Bb2 Bb2 . Bb2 G2 . C3 . C3 C3 . C3 E3 . "
                           "D3 . D3 D3 . D3 C3 . C3 . C3 C3 . C3 A2 . Bb2 . Bb2 . C3 . C3 . D3 . . . D3 . . .",
                  .wave = Wave::kTriangle,
                  .volume = 0.32f,
                  .release = 0.03f}},
      .drums = Times("k . h k s . h .", 8),
      .drumVolume = 0.32f};
}

// The results: a gentle, slow tune in F major.
Tune Pure() {
  return {.stepSeconds = 0.28f,
          .voices = {{.steps = "A4 - C5 - F5 - - - E5 - D5 - C5 - - - Bb4 - D5 - G5 - - - F5 - E5 - C5 - - - "
                               "A4 - C5 - F5 - A5 - G5 - F5 - E5 - D5 - C5 - Bb4 - A4 - G4 - F4 - - - - - . .",
                      .wave = Wave::kTriangle,
                      .volume = 0.3f,
                      .release = 0.15f},
                     {.steps = "F2 - - - C3 - - - C3 - - - A2 - - - Bb2 - - - G2 - - - C3 - - - C3 - - - "
                               "F2 - - - A2 - - - Bb2 - - - G2 - - - C3 - - - C3 - - - F2 - - - - - . .",
                      .wave = Wave::kSine,
                      .volume = 0.35f,
                      .release = 0.2f}},
          .drums = Times("k . . . h . . .", 8),
          .drumVolume = 0.2f};
}

struct Track {
  const char* file;
  Tune tune;
  int repeats;
};

}  // namespace

void WriteMusic(MediaFolder& folder) {
  const Track tracks[] = {
      {kFileStageCMusic, Horaizon(), 3},
      {kFileBossStageMusic, Tobuga(), 3},
      {kFileResultsMusic, Pure(), 2},
      {kFileTitleMusic, HappyPop(), 3},
  };
  std::uint32_t seed = 100;
  for (const Track& track : tracks) {
    std::vector<float> samples = RenderTune(track.tune, track.repeats, seed++);
    ScaleToLoudness(samples, Rms(samples), kMusicLoudness, kMusicPeak);
    folder.Write(track.file, EncodeMp3(samples, kSampleRate));
  }
}

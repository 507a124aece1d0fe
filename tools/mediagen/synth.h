// Sound synthesis: oscillators, noise, envelopes and a small note sequencer (mono, -1 .. 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kSampleRate = 22050;  // samples per second of every generated sound and track

enum class Wave { kSine, kSquare, kTriangle, kSaw, kNoise };

// Deterministic noise source (the same sequence every run).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float Next();  // -1 .. 1
 private:
  std::uint32_t state_;
};

// A buffer of `seconds` of silence.
std::vector<float> Silence(float seconds);

// One tone added into `out` from `start` seconds: frequency glides from `from` to `to` Hz
// (exponentially), volume decays by the envelope (attack and release in seconds).
struct Tone {
  Wave wave = Wave::kSine;
  float start = 0.0f;
  float length = 0.1f;
  float from = 440.0f;
  float to = 440.0f;
  float volume = 0.5f;
  float attack = 0.005f;
  float release = 0.05f;
  float decay = 0.0f;  // per second exponential fade during the tone (0: held)
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // fraction of the frequency
};
void AddTone(std::vector<float>& out, const Tone& tone, Noise& noise);

// Smooths with a one-pole low-pass of the cut-off in Hz (in place).
void LowPass(std::vector<float>& samples, float cutoffHz);
// Root mean square of all samples, and of the loudest stretch `windowSeconds` long (all samples
// when shorter), on the -1 .. 1 scale.
float Rms(const std::vector<float>& samples);
float LoudestWindowRms(const std::vector<float>& samples, float windowSeconds);
// Scales the samples, whose loudness is `measured`, to loudness `target`, or less where that
// would lift a sample above `peak`.
void ScaleToLoudness(std::vector<float>& samples, float measured, float target, float peak);

// A voice of a tune: notes in a line of space-separated steps. A step is a note ("C4", "F#5",
// "Bb3"), "-" (hold the previous note one more step) or "." (rest).
struct Voice {
  std::string steps;
  Wave wave = Wave::kSquare;
  float volume = 0.2f;
  float release = 0.04f;
  float decay = 0.0f;
};

// Drum line: steps "k" (kick), "s" (snare), "h" (hat) or "." (rest).
struct Tune {
  float stepSeconds = 0.125f;
  std::vector<Voice> voices;
  std::string drums;
  float drumVolume = 0.3f;
};

// Renders the tune `repeats` times in a row.
std::vector<float> RenderTune(const Tune& tune, int repeats, std::uint32_t seed);

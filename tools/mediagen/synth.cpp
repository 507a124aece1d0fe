// Sound synthesis: oscillators, noise, envelopes and a small note sequencer.
#include "tools/mediagen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace {

// Fills mono sample buffers by adding tones into them. RenderTune splits the lines of a tune into
// steps, turns note names into MIDI numbers and those into frequencies, and hands the notes to
// AddTone; drum steps reach AddTone through AddDrum. The noise wave draws on one generator passed
// along by reference, so the order of the calls decides which random values a sound gets. LowPass,
// the RMS measures and ScaleToLoudness work on a buffer already filled.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr std::uint32_t kLcgMultiplier = 1664525u;
constexpr std::uint32_t kLcgIncrement = 1013904223u;
constexpr float kA4Hz = 440.0f;
constexpr int kA4Midi = 69;
constexpr int kSemitonesPerOctave = 12;

// Only the fraction of the phase counts, so whole turns make no difference: 2.25 reads as 0.25,
// where the sine and square give 1, the triangle 0 and the saw -0.5. Only the noise wave advances
// the generator.
float Oscillator(Wave wave, float phase, Noise& noise) {
  const float p = phase - std::floor(phase);
  switch (wave) {
    case Wave::kSine:
      return std::sin(kTwoPi * p);
    case Wave::kSquare:
      return p < 0.5f ? 1.0f : -1.0f;
    case Wave::kTriangle:
      return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    case Wave::kSaw:
      return 2.0f * p - 1.0f;
    case Wave::kNoise:
      return noise.Next();
  }
  return 0.0f;
}

// MIDI note number of a name such as "C4", "F#5" or "Bb3".
int NoteNumber(const std::string& name) {
  // Counted up from C, because octave numbers change at C; that is why A and B hold the highest
  // values.
  static constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') {
    throw std::runtime_error("bad note " + name);
  }
  int semitone = kLetterSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (i < name.size() && name[i] == '#') {
    ++semitone;
    ++i;
  } else if (i < name.size() && name[i] == 'b') {
    --semitone;
    ++i;
  }
  // Throws when no number follows the letter and its accidental. "C4" gives (4 + 1) * 12 + 0 = 60
  // and "Bb3" gives (3 + 1) * 12 + 10 = 58.
  const int octave = std::stoi(name.substr(i));
  return (octave + 1) * kSemitonesPerOctave + semitone;
}

float NoteHz(int midi) {
  // Twelve semitones double the frequency: number 57 lies 12 below 69 and gives 220 Hz. Without
  // the cast, integer division would drop the semitones within an octave.
  return kA4Hz * std::pow(2.0f, static_cast<float>(midi - kA4Midi) / kSemitonesPerOctave);
}

std::vector<std::string> Steps(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> steps;
  for (std::string step; in >> step;) {
    steps.push_back(step);
  }
  return steps;
}

void AddDrum(std::vector<float>& out, char kind, float start, float volume, Noise& noise) {
  switch (kind) {
    case 'k':
      AddTone(out,
              {.wave = Wave::kSine,
               .start = start,
               .length = 0.18f,
               .from = 130.0f,
               .to = 45.0f,
               .volume = volume,
               .attack = 0.001f,
               .release = 0.05f,
               .decay = 12.0f},
              noise);
      break;
    case 's':
      AddTone(out,
              {.wave = Wave::kNoise,
               .start = start,
               .length = 0.14f,
               .volume = volume * 0.6f,
               .attack = 0.001f,
               .release = 0.05f,
               .decay = 20.0f},
              noise);
      AddTone(out,
              {.wave = Wave::kTriangle,
               .start = start,
               .length = 0.08f,
               .from = 220.0f,
               .to = 160.0f,
               .volume = volume * 0.4f,
               .attack = 0.001f,
               .release = 0.03f,
               .decay = 20.0f},
              noise);
      break;
    case 'h':
      AddTone(out,
              {.wave = Wave::kNoise,
               .start = start,
               .length = 0.04f,
               .volume = volume * 0.25f,
               .attack = 0.001f,
               .release = 0.02f,
               .decay = 60.0f},
              noise);
      break;
    default:
      break;
  }
}

}  // namespace

float Noise::Next() {
  state_ = state_ * kLcgMultiplier + kLcgIncrement;
  // Keeps the upper 24 bits, as the low bits of such a generator repeat in short cycles. Dividing
  // by 2^23 gives 0 to just under 2, so the result can be -1 but never 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
}

// Adds to what the buffer holds, so tones may overlap, and the sum can leave -1 .. 1 because
// nothing is clamped. The start must not be negative, and `from` must not be zero since it divides
// `to`. Samples past the end of the buffer are dropped.
void AddTone(std::vector<float>& out, const Tone& tone, Noise& noise) {
  const auto first = static_cast<std::size_t>(tone.start * kSampleRate);
  const auto count = static_cast<std::size_t>(tone.length * kSampleRate);
  if (count == 0) {
    return;
  }
  // The glide and the decay advance by a constant factor per sample.
  const double glideStep = std::pow(static_cast<double>(tone.to) / tone.from, 1.0 / static_cast<double>(count));
  const double decayStep = std::exp(-static_cast<double>(tone.decay) / kSampleRate);
  double hzGlide = tone.from;
  double decay = 1.0;
  double phase = 0.0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    double hz = hzGlide;
    if (tone.vibratoHz > 0.0f) {
      hz *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    }
    // Summing the frequency sample by sample keeps the wave continuous while glide and vibrato
    // change it.
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
    float envelope = std::min(1.0f, tone.attack > 0.0f ? t / tone.attack : 1.0f);
    const float left = tone.length - t;
    // Attack and release multiply, so a tone shorter than both together never reaches full level.
    // With a release of 0.04 s, a sample 0.01 s before the end is scaled by 0.25.
    if (tone.release > 0.0f && left < tone.release) {
      envelope *= std::max(0.0f, left / tone.release);
    }
    out[first + i] +=
        tone.volume * envelope * static_cast<float>(decay) * Oscillator(tone.wave, static_cast<float>(phase), noise);
    hzGlide *= glideStep;
    decay *= decayStep;
  }
}

void LowPass(std::vector<float>& samples, float cutoffHz) {
  const float dt = 1.0f / kSampleRate;
  const float rc = 1.0f / (kTwoPi * cutoffHz);
  const float alpha = dt / (rc + dt);
  float state = 0.0f;
  for (float& s : samples) {
    state += alpha * (s - state);
    s = state;
  }
}

float Rms(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float s : samples) {
    sum += static_cast<double>(s) * static_cast<double>(s);
  }
  return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float LoudestWindowRms(const std::vector<float>& samples, float windowSeconds) {
  const auto window = static_cast<std::size_t>(windowSeconds * static_cast<float>(kSampleRate));
  if (window == 0 || samples.size() <= window) {
    return Rms(samples);
  }
  constexpr std::size_t kStepsPerWindow = 5;
  double loudest = 0.0;
  for (std::size_t from = 0; from + window <= samples.size(); from += window / kStepsPerWindow) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + window; ++i) {
      sum += static_cast<double>(samples[i]) * static_cast<double>(samples[i]);
    }
    loudest = std::max(loudest, sum / static_cast<double>(window));
  }
  return static_cast<float>(std::sqrt(loudest));
}

void ScaleToLoudness(std::vector<float>& samples, float measured, float target, float peak) {
  float loudest = 0.0f;
  for (float s : samples) {
    loudest = std::max(loudest, std::fabs(s));
  }
  // Silence stays as it is; both divisions below need a divisor above zero.
  if (measured <= 0.0f || loudest <= 0.0f) {
    return;
  }
  // The smaller gain wins: measured 0.1, target 0.2, loudest 0.6 and peak 0.9 give min(2, 1.5) =
  // 1.5, so the loudness stops at 0.15.
  const float gain = std::min(target / measured, peak / loudest);
  for (float& s : samples) {
    s *= gain;
  }
}

std::vector<float> RenderTune(const Tune& tune, int repeats, std::uint32_t seed) {
  Noise noise(seed);
  std::size_t longest = Steps(tune.drums).size();
  for (const Voice& voice : tune.voices) {
    longest = std::max(longest, Steps(voice.steps).size());
  }
  const float loopSeconds = static_cast<float>(longest) * tune.stepSeconds;
  // The extra second leaves room for a drum that outlasts the last step, such as a 0.18 s kick on
  // a 0.125 s step.
  std::vector<float> out = Silence(loopSeconds * static_cast<float>(repeats) + 1.0f);
  for (int r = 0; r < repeats; ++r) {
    const float offset = loopSeconds * static_cast<float>(r);
    for (const Voice& voice : tune.voices) {
      const std::vector<std::string> steps = Steps(voice.steps);
      for (std::size_t i = 0; i < steps.size(); ++i) {
        // The note before a hold has already counted it below; a hold with no note before it acts
        // as a rest.
        if (steps[i] == "-" || steps[i] == ".") {
          continue;
        }
        std::size_t held = 1;
        while (i + held < steps.size() && steps[i + held] == "-") {
          ++held;
        }
        const float hz = NoteHz(NoteNumber(steps[i]));
        AddTone(out,
                {.wave = voice.wave,
                 .start = offset + static_cast<float>(i) * tune.stepSeconds,
                 .length = static_cast<float>(held) * tune.stepSeconds,
                 .from = hz,
                 .to = hz,
                 .volume = voice.volume,
                 .attack = 0.006f,
                 .release = voice.release,
                 .decay = voice.decay},
                noise);
      }
    }
    const std::vector<std::string> drums = Steps(tune.drums);
    for (std::size_t i = 0; i < drums.size(); ++i) {
      AddDrum(out, drums[i][0], offset + static_cast<float>(i) * tune.stepSeconds, tune.drumVolume, noise);
    }
  }
  return out;
}

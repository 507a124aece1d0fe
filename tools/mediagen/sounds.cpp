// The twelve sound effects of the game, synthesised: each sounds like what it marks.
#include "tools/mediagen/sounds.h"

#include <functional>
#include <vector>

#include "game/state/media_files.h"
#include "tools/mediagen/audio_encoders.h"
#include "tools/mediagen/synth.h"

namespace {

// Levels of the mix, on the -1 .. 1 scale. An effect's loudness is the RMS of its loudest
// quarter second; it sits about 2 dB above the music's (kMusicLoudness). The peaks of an effect
// and of a track add up to less than full scale, so no effect over any music clips.
constexpr float kEffectWindowSeconds = 0.25f;
constexpr float kEffectLoudness = 0.11f;
constexpr float kEffectPeak = 0.58f;

// A rising major arpeggio with a bell on top: the eyecatch picture appears.
std::vector<float> Eyecatch(Noise& noise) {
  std::vector<float> s = Silence(1.6f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int i = 0; i < 4; ++i) {
    AddTone(s,
            {.wave = Wave::kTriangle,
             .start = 0.09f * static_cast<float>(i),
             .length = 1.2f,
             .from = notes[i],
             .to = notes[i],
             .volume = 0.3f,
             .release = 0.4f,
             .decay = 2.5f},
            noise);
  }
  AddTone(s,
          {.wave = Wave::kSine,
           .start = 0.36f,
           .length = 1.2f,
           .from = 2093.0f,
           .to = 2093.0f,
           .volume = 0.25f,
           .release = 0.6f,
           .decay = 3.0f,
           .vibratoHz = 6.0f,
           .vibratoDepth = 0.004f},
          noise);
  return s;
}

// A slow falling minor phrase: the game is over.
std::vector<float> GameOver(Noise& noise) {
  std::vector<float> s = Silence(2.4f);
  const float notes[] = {392.0f, 369.99f, 349.23f, 311.13f};
  for (int i = 0; i < 4; ++i) {
    AddTone(s,
            {.wave = Wave::kSquare,
             .start = 0.4f * static_cast<float>(i),
             .length = i == 3 ? 1.0f : 0.38f,
             .from = notes[i],
             .to = i == 3 ? notes[i] * 0.94f : notes[i],
             .volume = 0.18f,
             .release = 0.1f,
             .vibratoHz = i == 3 ? 5.0f : 0.0f,
             .vibratoDepth = 0.01f},
            noise);
  }
  LowPass(s, 2500.0f);
  return s;
}

// A short airy swish: the sword wind of the player's shot.
std::vector<float> PlayerShot(Noise& noise) {
  std::vector<float> s = Silence(0.25f);
  AddTone(s, {.wave = Wave::kNoise, .length = 0.22f, .volume = 0.6f, .attack = 0.02f, .release = 0.12f}, noise);
  LowPass(s, 3000.0f);
  AddTone(s,
          {.wave = Wave::kSine,
           .length = 0.18f,
           .from = 1400.0f,
           .to = 500.0f,
           .volume = 0.2f,
           .attack = 0.01f,
           .release = 0.1f},
          noise);
  return s;
}

// An explosion: noise with a falling thump, `seconds` long, darker for larger blasts.
std::vector<float> Explosion(Noise& noise, float seconds, float thumpHz, float cutoffHz) {
  std::vector<float> s = Silence(seconds);
  AddTone(s,
          {.wave = Wave::kNoise,
           .length = seconds,
           .volume = 0.9f,
           .attack = 0.002f,
           .release = seconds * 0.5f,
           .decay = 3.0f / seconds},
          noise);
  LowPass(s, cutoffHz);
  AddTone(s,
          {.wave = Wave::kSine,
           .length = seconds * 0.6f,
           .from = thumpHz,
           .to = thumpHz * 0.3f,
           .volume = 0.7f,
           .attack = 0.002f,
           .release = seconds * 0.3f,
           .decay = 4.0f / seconds},
          noise);
  return s;
}

// A buzzing downward zap with vibrato: the boss's beam.
std::vector<float> BossLaser(Noise& noise) {
  std::vector<float> s = Silence(1.0f);
  AddTone(s,
          {.wave = Wave::kSaw,
           .length = 0.95f,
           .from = 1800.0f,
           .to = 300.0f,
           .volume = 0.35f,
           .release = 0.3f,
           .vibratoHz = 30.0f,
           .vibratoDepth = 0.05f},
          noise);
  AddTone(s, {.wave = Wave::kSine, .length = 0.95f, .from = 2400.0f, .to = 600.0f, .volume = 0.2f, .release = 0.3f},
          noise);
  LowPass(s, 6000.0f);
  return s;
}

// A low throbbing engine hum that loops seamlessly: every component runs whole periods over the
// loop, and the second of two passes is kept so that the filter is settled at both ends.
std::vector<float> BossLoop(Noise& noise) {
  constexpr float kLoopSeconds = 2.0f;
  std::vector<float> s = Silence(2.0f * kLoopSeconds);
  AddTone(s,
          {.wave = Wave::kSaw,
           .length = 2.0f * kLoopSeconds,
           .from = 55.0f,
           .to = 55.0f,
           .volume = 0.4f,
           .attack = 0.0f,
           .release = 0.0f,
           .vibratoHz = 2.0f,
           .vibratoDepth = 0.03f},
          noise);
  AddTone(s,
          {.wave = Wave::kSquare,
           .length = 2.0f * kLoopSeconds,
           .from = 82.5f,
           .to = 82.5f,
           .volume = 0.15f,
           .attack = 0.0f,
           .release = 0.0f},
          noise);
  LowPass(s, 500.0f);
  s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2));
  return s;
}

// A mechanical rising whine with clanks: the boss changes form.
std::vector<float> BossTransform(Noise& noise) {
  std::vector<float> s = Silence(2.0f);
  AddTone(s,
          {.wave = Wave::kSquare,
           .length = 1.9f,
           .from = 120.0f,
           .to = 900.0f,
           .volume = 0.2f,
           .attack = 0.05f,
           .release = 0.3f,
           .vibratoHz = 12.0f,
           .vibratoDepth = 0.04f},
          noise);
  for (int i = 0; i < 6; ++i) {
    AddTone(s,
            {.wave = Wave::kNoise,
             .start = 0.3f * static_cast<float>(i),
             .length = 0.08f,
             .volume = 0.5f,
             .attack = 0.001f,
             .release = 0.05f,
             .decay = 30.0f},
            noise);
  }
  LowPass(s, 4000.0f);
  return s;
}

// A sighing, voice-like fall ("it's hopeless"): two vowel-like tones sliding down.
std::vector<float> Hopeless(Noise& noise) {
  std::vector<float> s = Silence(1.4f);
  AddTone(s,
          {.wave = Wave::kSaw,
           .length = 0.5f,
           .from = 330.0f,
           .to = 300.0f,
           .volume = 0.3f,
           .attack = 0.03f,
           .release = 0.1f,
           .vibratoHz = 6.0f,
           .vibratoDepth = 0.02f},
          noise);
  AddTone(s,
          {.wave = Wave::kSaw,
           .start = 0.55f,
           .length = 0.8f,
           .from = 290.0f,
           .to = 180.0f,
           .volume = 0.3f,
           .attack = 0.03f,
           .release = 0.4f,
           .vibratoHz = 5.0f,
           .vibratoDepth = 0.03f},
          noise);
  LowPass(s, 1200.0f);
  return s;
}

// A short bright blip: an enemy bullet (also the menu click).
std::vector<float> EnemyShot(Noise& noise) {
  std::vector<float> s = Silence(0.14f);
  AddTone(s,
          {.wave = Wave::kSquare,
           .length = 0.12f,
           .from = 1200.0f,
           .to = 700.0f,
           .volume = 0.35f,
           .attack = 0.002f,
           .release = 0.05f},
          noise);
  return s;
}

struct Effect {
  const char* file;
  std::function<std::vector<float>(Noise&)> make;
};

}  // namespace

void WriteSoundEffects(MediaFolder& folder) {
  const Effect effects[] = {
      {kFileEyecatchSound, Eyecatch},
      {kFileGameOverSound, GameOver},
      {kFilePlayerShotSound, PlayerShot},
      {kFilePodDestroyedSound, [](Noise& n) { return Explosion(n, 0.7f, 160.0f, 3500.0f); }},
      {kFileBossLaserSound, BossLaser},
      {kFileBossLoopSound, BossLoop},
      {kFileBossExplosionSound, [](Noise& n) { return Explosion(n, 2.6f, 70.0f, 1200.0f); }},
      {kFileBossTransformSound, BossTransform},
      {kFileGiveUpSound, Hopeless},
      {kFileEnemyShotSound, EnemyShot},
      {kFileEnemyDestroyedSound, [](Noise& n) { return Explosion(n, 0.35f, 300.0f, 5000.0f); }},
      {kFileCoreDestroyedSound, [](Noise& n) { return Explosion(n, 1.6f, 90.0f, 2000.0f); }},
  };
  std::uint32_t seed = 1;
  for (const Effect& effect : effects) {
    Noise noise(seed++);
    std::vector<float> samples = effect.make(noise);
    ScaleToLoudness(samples, LoudestWindowRms(samples, kEffectWindowSeconds), kEffectLoudness, kEffectPeak);
    folder.Write(effect.file, EncodeWav(samples, kSampleRate));
  }
}

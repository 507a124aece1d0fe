// Sound effects on a fixed set of voices: overlapping once-plays, looped plays and stops.
#include <memory>

#include "platform/core/decoders/sound_file.h"
#include "platform/core/device.h"
#include "platform/core/engine_errors.h"
#include "platform/core/media_fault.h"
#include "platform/engine.h"

namespace {
// Nothing clears a once-play's record when it ends, so its voice counts as free once its length
// has passed. The unsigned subtraction survives clock wrap: a start at 4294967290 and a now of 10
// give 16 ms.
bool VoiceSounding(const SoundVoice& voice, std::uint32_t now) {
  if (voice.sound == 0)
    return false;
  return voice.looped || now - voice.startMs < voice.lengthMs;
}

// The voice a new play of the sound takes: a free one while the sound has fewer than
// kMaxVoicesPerSound sounding, else (and when none is free) the oldest sounding once-play of the
// sound, else of any sound. -1 when every voice loops.
int VoiceForPlay(const EngineState& engine, int sound, std::uint32_t now) {
  int free = -1;
  int oldestOwn = -1;
  int oldestAny = -1;
  int ownSounding = 0;
  for (int v = 0; v < kSoundVoiceCount; ++v) {
    const SoundVoice& voice = engine.voices[static_cast<std::size_t>(v)];
    if (!VoiceSounding(voice, now)) {
      if (free < 0)
        free = v;
      continue;
    }
    if (voice.sound == sound)
      ++ownSounding;
    if (voice.looped)
      continue;
    // Compares elapsed times rather than start times, so the order holds across a clock wrap.
    // Equal ages keep the lower voice number.
    auto older = [&](int other) {
      return other < 0 || now - voice.startMs > now - engine.voices[static_cast<std::size_t>(other)].startMs;
    };
    if (voice.sound == sound && older(oldestOwn))
      oldestOwn = v;
    if (older(oldestAny))
      oldestAny = v;
  }
  // The per-sound limit comes before the free voice: with four plays of one sound aged 900, 400,
  // 200 and 50 ms, a fifth takes over the 900 ms one even while other voices are free.
  if (ownSounding >= kMaxVoicesPerSound && oldestOwn >= 0)
    return oldestOwn;
  if (free >= 0)
    return free;
  return oldestOwn >= 0 ? oldestOwn : oldestAny;
}

void StartPlay(int sound, bool looped) {
  EngineState& engine = Engine();
  SoundRecord* record = FindRecord(engine.sounds, sound);
  if (record == nullptr)
    return;
  std::uint32_t now = DeviceClockMs();
  int voice = -1;
  if (looped) {
    // A repeated looped play restarts on the voice already looping this sound instead of layering
    // a second loop.
    for (int v = 0; v < kSoundVoiceCount; ++v) {
      const SoundVoice& playing = engine.voices[static_cast<std::size_t>(v)];
      if (playing.sound == sound && playing.looped)
        voice = v;
    }
  }
  if (voice < 0)
    voice = VoiceForPlay(engine, sound, now);
  if (voice < 0) {
    LeaveEngineError(kErrorDeviceFailure);
    return;
  }
  // The voice record is filled in first because the device call is given only the voice number.
  engine.voices[static_cast<std::size_t>(voice)] = SoundVoice{sound, looped, now, record->sound->lengthMs};
  DeviceStartVoice(voice);
  engine.frame.audio.push_back({looped ? AudioEventKind::kSoundLooped : AudioEventKind::kSoundOnce, sound});
}

void SilenceSound(EngineState& engine, int sound) {
  for (int v = 0; v < kSoundVoiceCount; ++v) {
    SoundVoice& voice = engine.voices[static_cast<std::size_t>(v)];
    if (voice.sound != sound)
      continue;
    DeviceStopVoice(v);
    voice = SoundVoice{};
  }
}
}  // namespace

void LoadSoundFile(const char* path, int sound) {
  EngineState& engine = Engine();
  std::optional<SoundRecord>* slot = SlotForNumber(engine.sounds, sound);
  if (slot == nullptr)
    return;
  OpenFile file;
  auto decoded = std::make_shared<DecodedSound>();
  // Decoding goes into a separate object, so a file that fails here leaves the earlier sound
  // loaded and its voices playing.
  if (!OpenMediaFileOrReport(path, file) || !DecodedOrReported(path, file, DecodeOpenWav(file, *decoded)))
    return;
  SilenceSound(engine, sound);
  std::optional<SoundRecord> earlier = std::move(*slot);
  *slot = SoundRecord{path, file.Path(), std::move(decoded), engine.nextSerial++};
  // The device gets only the sound number, so the new record must already be in its slot. A
  // refusal puts the earlier record back, but its voices stay silenced.
  if (!DeviceLoadSound(sound)) {
    *slot = std::move(earlier);
    ReportMediaFault(path, MediaFault::kDeviceRefused);
    LeaveEngineError(kErrorDeviceFailure);
  }
}

void PlaySoundOnce(int sound) {
  StartPlay(sound, false);
}

void PlaySoundLooped(int sound) {
  StartPlay(sound, true);
}

void StopSound(int sound) {
  EngineState& engine = Engine();
  if (FindRecord(engine.sounds, sound) == nullptr)
    return;
  SilenceSound(engine, sound);
  // The stop is logged even when no voice was playing the sound.
  engine.frame.audio.push_back({AudioEventKind::kSoundStopped, sound});
}

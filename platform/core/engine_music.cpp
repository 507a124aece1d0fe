// Music tracks: one sounds at a time, played once or looped, stopped and rewound.
#include <memory>
#include <string>
#include <utility>

#include "platform/core/decoders/sound_file.h"
#include "platform/core/device.h"
#include "platform/core/engine_errors.h"
#include "platform/core/media_fault.h"
#include "platform/engine.h"

namespace {
void StopPlaying(EngineState& engine) {
  // Track 0 stands for silence, which is free to use because valid numbers start at 1.
  if (engine.musicPlaying.track == 0)
    return;
  DeviceStopMusic(engine.musicPlaying.track);
  engine.musicPlaying = MusicState{};
}

void Play(int track, bool looped) {
  EngineState& engine = Engine();
  // Checked before stopping anything, so a bad or empty number leaves the current music sounding.
  if (FindRecord(engine.music, track) == nullptr)
    return;
  StopPlaying(engine);
  // Set before DevicePlayMusic, which reads the loop flag from here.
  engine.musicPlaying = MusicState{track, looped, DeviceClockMs()};
  DevicePlayMusic(track);
  engine.frame.audio.push_back({looped ? AudioEventKind::kMusicLooped : AudioEventKind::kMusicOnce, track});
}
}  // namespace

void LoadMusicFile(const char* path, int track) {
  EngineState& engine = Engine();
  std::optional<MusicRecord>* slot = SlotForNumber(engine.music, track);
  if (slot == nullptr)
    return;
  OpenFile file;
  MusicFileInfo info;
  auto bytes = std::make_shared<std::string>();
  if (!OpenMediaFileOrReport(path, file) || !DecodedOrReported(path, file, ProbeOpenMp3(file, info, *bytes)))
    return;
  // Reached only once the new file has been read and probed, so a bad file does not interrupt the
  // track. Music playing under another number carries on.
  if (engine.musicPlaying.track == track)
    StopPlaying(engine);
  // The new record must sit in the slot while DeviceLoadMusic runs, as the device takes the bytes
  // from there. The earlier one is held aside to be put back if the device refuses.
  std::optional<MusicRecord> earlier = std::move(*slot);
  *slot = MusicRecord{path, file.Path(), info, engine.nextSerial++, std::move(bytes)};
  if (!DeviceLoadMusic(track)) {
    *slot = std::move(earlier);
    ReportMediaFault(path, MediaFault::kDeviceRefused);
    LeaveEngineError(kErrorDeviceFailure);
  }
}

void PlayMusicOnce(int track) {
  Play(track, false);
}

void PlayMusicLooped(int track) {
  Play(track, true);
}

void StopMusicTrack(int track) {
  EngineState& engine = Engine();
  if (FindRecord(engine.music, track) == nullptr)
    return;
  if (engine.musicPlaying.track == track)
    StopPlaying(engine);
  // The stop is logged for a loaded track even when it was not the one playing.
  engine.frame.audio.push_back({AudioEventKind::kMusicStopped, track});
}

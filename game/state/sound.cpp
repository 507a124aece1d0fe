// Loading of the sound effects and music tracks, and the music track bookkeeping.
#include "game/state/sound.h"

#include "game/state/game_state.h"
#include "platform/engine.h"

// Loads the files the tables name, starts and stops tracks, and judges by the clock whether music
// is still playing, without asking the engine. PlayMusicTrack records the track and its start
// time, which IsMusicPlaying later checks against the table length.
int CurrentMusicTrack;
uint32_t MusicStartTime;

void ResetMusicState() {
  CurrentMusicTrack = 0;
  MusicStartTime = 0;
}

static bool IsMusicTrack(int track) {
  return track >= kMusicFirst && track <= kMusicLast;
}

int MusicTrackLength(int track) {
  return IsMusicTrack(track) ? kMusicTracks[track].lengthMs : 0;
}

void LoadSounds() {
  for (int track = kMusicFirst; track <= kMusicLast; ++track) {
    if (kMusicTracks[track].file != nullptr) {
      LoadMusicFile(kMusicTracks[track].file, track);
    }
  }
  for (int sound = kSoundFirst; sound <= kSoundLast; ++sound) {
    if (kSoundFiles[sound] != nullptr) {
      LoadSoundFile(kSoundFiles[sound], sound);
    }
  }
}

void StopAllMusic() {
  for (int track = kMusicFirst; track <= kMusicLast; ++track) {
    StopMusicTrack(track);
  }
}

void PlayMusicTrack(int track, bool loop) {
  if (!IsMusicTrack(track)) {
    return;
  }
  // Stopping every track first keeps the old one from sounding under the new.
  StopAllMusic();
  if (loop) {
    PlayMusicLooped(track);
  } else {
    PlayMusicOnce(track);
  }
  MusicStartTime = MillisecondClock();
  CurrentMusicTrack = track;
}

void PlayStageMusic() {
  if (StageIndex < 0 || StageIndex >= kStagesPerLoop) {
    return;
  }
  PlayMusicTrack(kStageMusic[StageIndex], false);
}

bool IsMusicPlaying() {
  if (!IsMusicTrack(CurrentMusicTrack)) {
    return false;
  }
  // The subtraction survives a clock wrap: start 0xFFFFFF00 and clock 0x00000100 give 512 ms.
  const int elapsedMs = static_cast<int>(MillisecondClock() - MusicStartTime);
  // A looped track also stops counting after one length, and StopAllMusic doesn't end the count
  // early.
  return elapsedMs < MusicTrackLength(CurrentMusicTrack);
}

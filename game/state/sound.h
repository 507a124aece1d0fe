// Sound effect and music numbering, their files and track lengths, and the music operations.
#pragma once

#include <cstdint>
#include <iterator>

#include "game/state/game_state.h"
#include "game/state/media_files.h"
#include "game/state/sound_numbers.h"

// Music tracks (engine track numbers).
constexpr int kMusicStageA = 1;     // stages 0..3 and 5..8
constexpr int kMusicStageB = 2;     // stages 10..13
constexpr int kMusicStageC = 3;     // stages 15..18
constexpr int kMusicLastStage = 4;  // stage 19
constexpr int kMusicBossStage = 5;  // stages 4, 9 and 14
constexpr int kMusicOpening = 6;
constexpr int kMusicEnding = 7;
constexpr int kMusicResults = 8;  // clear scene and bonus scene, started directly
constexpr int kMusicGallery = 9;
constexpr int kMusicTitle = 10;
constexpr int kMusicFirst = 1;
constexpr int kMusicLast = 10;

struct MusicTrackInfo {
  const char* file;  // nullptr: not loaded in this edition
  int lengthMs;      // how long the track counts as playing after its start
};

// Indexed by track number; row 0 is no track (length 0, never playing).
inline constexpr MusicTrackInfo kMusicTracks[] = {
    {.file = nullptr, .lengthMs = 0},                   // 0: no track
    {.file = nullptr, .lengthMs = 183000},              // 1
    {.file = nullptr, .lengthMs = 238000},              // 2
    {.file = kFileStageCMusic, .lengthMs = 208000},     // 3
    {.file = nullptr, .lengthMs = 205000},              // 4
    {.file = kFileBossStageMusic, .lengthMs = 122000},  // 5
    {.file = nullptr, .lengthMs = 242000},              // 6
    {.file = nullptr, .lengthMs = 262000},              // 7
    {.file = kFileResultsMusic, .lengthMs = 236000},    // 8
    {.file = nullptr, .lengthMs = 260000},              // 9
    {.file = kFileTitleMusic, .lengthMs = 137000},      // 10
};
static_assert(std::size(kMusicTracks) == kMusicLast + 1);

// Indexed by sound number; nullptr: nothing is loaded for that number.
inline constexpr const char* kSoundFiles[] = {
    nullptr,                   // 0: no sound
    kFileEyecatchSound,        // 1
    kFileGameOverSound,        // 2
    kFilePlayerShotSound,      // 3
    kFilePodDestroyedSound,    // 4
    kFileBossLaserSound,       // 5
    kFileBossLoopSound,        // 6
    kFileBossExplosionSound,   // 7
    kFileBossTransformSound,   // 8
    kFileGiveUpSound,          // 9
    kFileEnemyShotSound,       // 10
    kFileEnemyDestroyedSound,  // 11
    kFileCoreDestroyedSound,   // 12
    nullptr,                   // 13
};
static_assert(std::size(kSoundFiles) == kSoundLast + 1);

// Track of each stage index, played once by PlayStageMusic.
inline constexpr int kStageMusic[] = {
    kMusicStageA, kMusicStageA, kMusicStageA, kMusicStageA, kMusicBossStage,  // 0..4
    kMusicStageA, kMusicStageA, kMusicStageA, kMusicStageA, kMusicBossStage,  // 5..9
    kMusicStageB, kMusicStageB, kMusicStageB, kMusicStageB, kMusicBossStage,  // 10..14
    kMusicStageC, kMusicStageC, kMusicStageC, kMusicStageC, kMusicLastStage,  // 15..19
};
static_assert(std::size(kStageMusic) == kStagesPerLoop);

// Track bookkeeping, 0 at program start. Besides ResetMusicState, only PlayMusicTrack writes it.
extern int CurrentMusicTrack;    // the track last started by PlayMusicTrack
extern uint32_t MusicStartTime;  // millisecond clock when it was started
// Puts both back to their program-start value.
void ResetMusicState();

// Length of a track in ms; 0 for a number outside 1..10.
int MusicTrackLength(int track);

// Loads music tracks 3, 5, 8, 10, then sounds 1..12. Missing files leave their numbers empty.
void LoadSounds();

// Stops every track 1..10, starts `track` (looped or once) and records it with the clock.
// A track outside 1..10 does nothing at all.
void PlayMusicTrack(int track, bool loop);

// Stops (and rewinds) every track 1..10; leaves the bookkeeping alone.
void StopAllMusic();

// Plays the track of StageIndex once; a stage index outside 0..19 plays nothing.
void PlayStageMusic();

// True while the last track started by PlayMusicTrack is within its length: the
// unsigned clock difference, read as signed, is below the length. False for no track.
bool IsMusicPlaying();

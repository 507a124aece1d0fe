// Sound effects and music with SDL2_mixer: one mixing channel per engine voice, one music stream.
#include <cstdio>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/core/device.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_harness.h"

namespace {
constexpr int kMixFrequency = 44100;
constexpr int kMixChannels = 2;
constexpr int kMixChunkBytes = 1024;
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;
constexpr int kMusicPlayOnce = 1;
constexpr const char* kDummyDriver = "dummy";

bool audioOpen = false;
bool fellBack = false;
bool audioFailed = false;
std::vector<Mix_Chunk*> chunks;    // by sound number
std::vector<Mix_Music*> tracks;    // by track number
int trackPlaying = 0;

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kMixFrequency, MIX_DEFAULT_FORMAT, kMixChannels, kMixChunkBytes) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// Opens the mixer once; with no usable sound device, on SDL's dummy driver (silent).
bool EnsureAudio() {
  if (audioOpen) return true;
  if (audioFailed) return false;
  Mix_Init(MIX_INIT_MP3);
  if (!OpenDevice()) {
    std::fprintf(stderr, "sound device: %s; playing silently\n", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kDummyDriver, SDL_HINT_OVERRIDE);
    if (!OpenDevice()) {
      std::fprintf(stderr, "dummy sound device: %s\n", SDL_GetError());
      audioFailed = true;
      return false;
    }
    fellBack = true;
  }
  Mix_AllocateChannels(kSoundVoiceCount);
  chunks.assign(static_cast<std::size_t>(kSoundCapacity) + 1, nullptr);
  tracks.assign(static_cast<std::size_t>(kMusicCapacity) + 1, nullptr);
  audioOpen = true;
  return true;
}

bool ValidNumber(int number, std::size_t size) { return number >= 1 && static_cast<std::size_t>(number) < size; }
}  // namespace

bool DeviceLoadSound(int sound) {
  const EngineState& engine = Engine();
  if (!EnsureAudio() || !ValidNumber(sound, chunks.size())) return false;
  const std::optional<SoundRecord>& record = engine.sounds[static_cast<std::size_t>(sound)];
  if (!record) return false;
  Mix_Chunk* chunk = Mix_LoadWAV(record->file.string().c_str());
  if (chunk == nullptr) return false;
  Mix_Chunk*& slot = chunks[static_cast<std::size_t>(sound)];
  if (slot != nullptr) Mix_FreeChunk(slot);   // halts every channel still playing it
  slot = chunk;
  return true;
}

void DeviceStartVoice(int voice) {
  if (!audioOpen || voice < 0 || voice >= kSoundVoiceCount) return;
  const SoundVoice& play = Engine().voices[static_cast<std::size_t>(voice)];
  if (!ValidNumber(play.sound, chunks.size())) return;
  Mix_Chunk* chunk = chunks[static_cast<std::size_t>(play.sound)];
  if (chunk == nullptr) return;
  Mix_HaltChannel(voice);
  Mix_PlayChannel(voice, chunk, play.looped ? kLoopForever : kPlayOnce);
}

void DeviceStopVoice(int voice) {
  if (!audioOpen || voice < 0 || voice >= kSoundVoiceCount) return;
  Mix_HaltChannel(voice);
}

bool DeviceLoadMusic(int track) {
  const EngineState& engine = Engine();
  if (!EnsureAudio() || !ValidNumber(track, tracks.size())) return false;
  const std::optional<MusicRecord>& record = engine.music[static_cast<std::size_t>(track)];
  if (!record) return false;
  Mix_Music* music = Mix_LoadMUS(record->file.string().c_str());
  if (music == nullptr) return false;
  Mix_Music*& slot = tracks[static_cast<std::size_t>(track)];
  if (slot != nullptr) {
    if (trackPlaying == track) trackPlaying = 0;
    Mix_FreeMusic(slot);   // halts it when it is the one playing
  }
  slot = music;
  return true;
}

void DevicePlayMusic(int track) {
  if (!audioOpen || !ValidNumber(track, tracks.size())) return;
  Mix_Music* music = tracks[static_cast<std::size_t>(track)];
  if (music == nullptr) return;
  Mix_HaltMusic();
  bool looped = Engine().musicPlaying.looped;
  if (Mix_PlayMusic(music, looped ? kLoopForever : kMusicPlayOnce) == 0) trackPlaying = track;
}

void DeviceStopMusic(int track) {
  if (!audioOpen || track != trackPlaying) return;
  // A halted track starts from its beginning at its next play.
  Mix_HaltMusic();
  trackPlaying = 0;
}

bool SdlAudioOpen() { return audioOpen; }

bool SdlAudioFellBack() { return fellBack; }

void ShutdownSdlAudio() {
  if (audioOpen) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk*& chunk : chunks) {
      if (chunk != nullptr) Mix_FreeChunk(chunk);
      chunk = nullptr;
    }
    for (Mix_Music*& music : tracks) {
      if (music != nullptr) Mix_FreeMusic(music);
      music = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mix_Quit();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  audioOpen = fellBack = audioFailed = false;
  trackPlaying = 0;
}

// Sound effects and music with SDL2_mixer: one mixing channel per engine voice, one music stream.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/core/decoders/sound_file.h"
#include "platform/core/device.h"
#include "platform/sdl/alsa_messages.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_harness.h"

namespace {
// Input bytes handed to the converter at a time: its working buffers stay this size's multiple.
constexpr std::size_t kConversionPieceBytes = 64u << 10;
constexpr int kMaxSilenceRounds = 4;      // pieces of silence put after a sound's samples at most
constexpr Uint8 kUnsignedSilence = 0x80;  // the silent value of unsigned 8-bit samples
constexpr int kMixChunkBytes = 1024;
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 0;
constexpr int kMusicPlayOnce = 1;
constexpr const char* kDummyDriver = "dummy";

bool audioOpen = false;
bool fellBack = false;
bool audioFailed = false;
// A sound's samples converted to the mixer's format, and the chunk that plays them in place.
struct LoadedSound {
  Mix_Chunk* chunk = nullptr;
  std::vector<Uint8> samples;
};

// A track's file bytes and the music stream decoding them; the bytes outlive the stream.
struct LoadedTrack {
  Mix_Music* music = nullptr;
  std::shared_ptr<const std::string> bytes;
};

std::vector<LoadedSound> sounds;  // by sound number
std::vector<LoadedTrack> tracks;  // by track number
int trackPlaying = 0;

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return false;
  if (Mix_OpenAudio(kPlaybackRate, MIX_DEFAULT_FORMAT, kPlaybackChannels, kMixChunkBytes) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// Opens the mixer once; with no usable sound device, on SDL's dummy driver (silent).
bool EnsureAudio() {
  if (audioOpen)
    return true;
  if (audioFailed)
    return false;
  Mix_Init(MIX_INIT_MP3);
  SilenceAlsaMessages();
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
  sounds.assign(static_cast<std::size_t>(kSoundCapacity) + 1, LoadedSound{});
  tracks.assign(static_cast<std::size_t>(kMusicCapacity) + 1, LoadedTrack{});
  audioOpen = true;
  return true;
}

bool ValidNumber(int number, std::size_t size) {
  return number >= 1 && static_cast<std::size_t>(number) < size;
}

// Appends what the stream has converted to converted, up to `limit` bytes in all (the rest is
// dropped); false when SDL fails.
bool DrainStream(SDL_AudioStream* stream, std::size_t limit, std::vector<Uint8>& converted) {
  const int available = SDL_AudioStreamAvailable(stream);
  if (available <= 0)
    return available == 0;
  const std::size_t before = converted.size();
  const std::size_t wanted = std::min(static_cast<std::size_t>(available), limit - before);
  converted.resize(before + wanted);
  const int got = wanted == 0 ? 0 : SDL_AudioStreamGet(stream, converted.data() + before, static_cast<int>(wanted));
  if (got < 0)
    return false;
  converted.resize(before + static_cast<std::size_t>(got));
  return true;
}

// The decoded samples (whole sample frames only) in the format the mixer opened with, converted
// piece by piece into a buffer of the converted bytes the core computes (and allows); false when
// SDL cannot convert that format or those bytes pass what the core allows a sound.
bool ConvertForMixer(const DecodedSound& sound, std::vector<Uint8>& converted) {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0)
    return false;
  if (sound.frequency <= 0 || sound.channels <= 0 || sound.channels > kMaxSoundChannels || sound.bitsPerSample <= 0)
    return false;
  const std::size_t frameBytes =
      static_cast<std::size_t>(sound.channels) * static_cast<std::size_t>(sound.bitsPerSample / 8);
  if (frameBytes == 0)
    return false;
  const std::size_t frames = sound.samples.size() / frameBytes;
  const std::uint64_t expected =
      ConvertedSoundBytes(frames, sound.frequency, frequency, channels, SDL_AUDIO_BITSIZE(format) / 8);
  if (expected > kMaxConvertedSoundBytes)
    return false;
  SDL_AudioStream* stream = SDL_NewAudioStream(sound.sampleFormat, static_cast<Uint8>(sound.channels), sound.frequency,
                                               format, static_cast<Uint8>(channels), frequency);
  if (stream == nullptr)
    return false;
  const auto limit = static_cast<std::size_t>(expected);
  converted.clear();
  converted.reserve(limit);
  const std::size_t pieceBytes = kConversionPieceBytes / frameBytes * frameBytes;
  const std::size_t length = frames * frameBytes;
  bool converting = true;
  for (std::size_t at = 0; converting && at < length; at += pieceBytes) {
    const int piece = static_cast<int>(std::min(pieceBytes, length - at));
    converting =
        SDL_AudioStreamPut(stream, sound.samples.data() + at, piece) == 0 && DrainStream(stream, limit, converted);
  }
  // The resampler holds the last frames back until more input follows: silence follows the
  // samples until their converted bytes are all out, and what comes after them is dropped.
  const std::vector<Uint8> silence(pieceBytes, sound.sampleFormat == AUDIO_U8 ? kUnsignedSilence : 0);
  for (int round = 0; converting && converted.size() < limit && round < kMaxSilenceRounds; ++round) {
    converting = SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
                 DrainStream(stream, limit, converted);
  }
  SDL_FreeAudioStream(stream);
  return converting;
}

void FreeSound(LoadedSound& loaded) {
  if (loaded.chunk != nullptr)
    Mix_FreeChunk(loaded.chunk);  // halts every channel still playing it
  loaded = LoadedSound{};
}

void FreeTrack(LoadedTrack& loaded) {
  if (loaded.music != nullptr)
    Mix_FreeMusic(loaded.music);  // halts it when it is the one playing
  loaded = LoadedTrack{};
}
}  // namespace

bool DeviceLoadSound(int sound) {
  const EngineState& engine = Engine();
  if (!EnsureAudio() || !ValidNumber(sound, sounds.size()))
    return false;
  const std::optional<SoundRecord>& record = engine.sounds[static_cast<std::size_t>(sound)];
  if (!record || !record->sound)
    return false;
  // The samples the core decoded from the file it checked: the file is not opened again here.
  LoadedSound loaded;
  if (!ConvertForMixer(*record->sound, loaded.samples))
    return false;
  // An empty sound still gets a chunk (of no bytes) over a buffer that is not null.
  loaded.samples.reserve(1);
  loaded.chunk = Mix_QuickLoad_RAW(loaded.samples.data(), static_cast<Uint32>(loaded.samples.size()));
  if (loaded.chunk == nullptr)
    return false;
  LoadedSound& slot = sounds[static_cast<std::size_t>(sound)];
  FreeSound(slot);
  slot = std::move(loaded);  // the moved buffer keeps its address: the chunk still points into it
  return true;
}

void DeviceStartVoice(int voice) {
  if (!audioOpen || voice < 0 || voice >= kSoundVoiceCount)
    return;
  const SoundVoice& play = Engine().voices[static_cast<std::size_t>(voice)];
  if (!ValidNumber(play.sound, sounds.size()))
    return;
  Mix_Chunk* chunk = sounds[static_cast<std::size_t>(play.sound)].chunk;
  if (chunk == nullptr)
    return;
  Mix_HaltChannel(voice);
  Mix_PlayChannel(voice, chunk, play.looped ? kLoopForever : kPlayOnce);
}

void DeviceStopVoice(int voice) {
  if (!audioOpen || voice < 0 || voice >= kSoundVoiceCount)
    return;
  Mix_HaltChannel(voice);
}

bool DeviceLoadMusic(int track) {
  const EngineState& engine = Engine();
  if (!EnsureAudio() || !ValidNumber(track, tracks.size()))
    return false;
  const std::optional<MusicRecord>& record = engine.music[static_cast<std::size_t>(track)];
  if (!record || !record->bytes || record->bytes->size() > static_cast<std::size_t>(INT_MAX))
    return false;
  // The bytes the core read from the file it checked, streamed from memory: the file is not
  // opened again here. The stream frees its reader; the bytes stay while the track is loaded.
  LoadedTrack loaded;
  loaded.bytes = record->bytes;
  SDL_RWops* source = SDL_RWFromConstMem(loaded.bytes->data(), static_cast<int>(loaded.bytes->size()));
  if (source == nullptr)
    return false;
  loaded.music = Mix_LoadMUSType_RW(source, MUS_MP3, SDL_TRUE);
  if (loaded.music == nullptr)
    return false;
  LoadedTrack& slot = tracks[static_cast<std::size_t>(track)];
  if (slot.music != nullptr && trackPlaying == track)
    trackPlaying = 0;
  FreeTrack(slot);
  slot = std::move(loaded);
  return true;
}

void DevicePlayMusic(int track) {
  if (!audioOpen || !ValidNumber(track, tracks.size()))
    return;
  Mix_Music* music = tracks[static_cast<std::size_t>(track)].music;
  if (music == nullptr)
    return;
  Mix_HaltMusic();
  bool looped = Engine().musicPlaying.looped;
  if (Mix_PlayMusic(music, looped ? kLoopForever : kMusicPlayOnce) == 0)
    trackPlaying = track;
}

void DeviceStopMusic(int track) {
  if (!audioOpen || track != trackPlaying)
    return;
  // A halted track starts from its beginning at its next play.
  Mix_HaltMusic();
  trackPlaying = 0;
}

bool SdlAudioOpen() {
  return audioOpen;
}

bool SdlAudioFellBack() {
  return fellBack;
}

void ShutdownSdlAudio() {
  if (audioOpen) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (LoadedSound& loaded : sounds)
      FreeSound(loaded);
    for (LoadedTrack& loaded : tracks)
      FreeTrack(loaded);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mix_Quit();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  audioOpen = fellBack = audioFailed = false;
  trackPlaying = 0;
}

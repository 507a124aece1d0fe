// Tests of the sound and music numbering, the music operations and the track bookkeeping.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game_state.h"
#include "game/state/sound.h"
#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"
#include "tests/game/media_folder.h"

namespace {

// Checks that sounds and music load under fixed numbers, that starting a track first stops all
// ten, and that "playing" is worked out from bookkeeping instead of from the audio output. The
// tests put files into the media folder, call the game's functions, then read the engine's slots
// and the audio events of the current frame. CurrentMusicTrack and MusicStartTime are the shared
// state: PlayMusicTrack and PlayStageMusic write them, IsMusicPlaying weighs them against the
// clock, and StopAllMusic and PlayMusicOnce leave them as they were.
constexpr const char* kSoundEffectFiles[] = {
    "sound\\アイキャッチ.WAV", "sound\\ゲームオーバー.WAV", "sound\\ポキルショット.wav", "sound\\ベース砲台破壊.WAV",
    "sound\\ボスレーザー.wav", "sound\\ボス通常.WAV",       "sound\\ボス爆発.wav",       "sound\\ボス変形.wav",
    "sound\\もうだめだ.wav",   "sound\\敵弾発射.WAV",       "sound\\敵破壊.wav",         "sound\\ベースコア破壊.wav",
};
constexpr const char* kMusicFiles[] = {
    "sound\\horaizon.mp3",
    "sound\\tobuga.mp3",
    "sound\\pure.mp3",
    "sound\\happypop.mp3",
};
constexpr int kFixtureTrackFile = 0;  // index into kMusicFiles used to fill every track number

// The audio events since the last frame call, in call order.
const std::vector<AudioEvent>& AudioSoFar() {
  // This is a reference to the live list, not a copy, so a result held across a clear or a later
  // play shows the new contents.
  return Engine().frame.audio;
}

class SoundTest : public ::testing::Test {
 protected:
  // The track, its start time and the stage are game globals, so they are zeroed by hand beside
  // the engine reset; a track left by an earlier test could otherwise count as playing.
  void SetUp() override {
    HarnessReset();
    CurrentMusicTrack = 0;
    MusicStartTime = 0;
    StageIndex = 0;
  }
  // Every track 1..10 holds music, so that each stop and start is recorded.
  void FillEveryTrack() {
    media.AddAll(kMusicFiles);
    for (int track = 1; track <= 10; ++track)
      LoadMusicFile(kMusicFiles[kFixtureTrackFile], track);
    // Starts the tests from an empty event list, so that their counts and indexes begin at the
    // first play.
    Engine().frame.audio.clear();
  }

  MediaFolder media;
};

TEST_F(SoundTest, LoadsTheFourMusicFilesAndTwelveSoundsUnderTheirNumbers) {
  media.AddAll(kSoundEffectFiles);
  media.AddAll(kMusicFiles);
  LoadSounds();
  for (int sound = 1; sound <= 12; ++sound) {
    ASSERT_TRUE(Engine().sounds[static_cast<std::size_t>(sound)]) << sound;
    // The order of kSoundEffectFiles is the numbering: sound 1 must come from entry 0 and sound 12
    // from entry 11.
    EXPECT_EQ(Engine().sounds[static_cast<std::size_t>(sound)]->gamePath, kSoundEffectFiles[sound - 1]);
  }
  EXPECT_FALSE(Engine().sounds[13]);
  const struct {
    int track;
    const char* file;
  } loaded[] = {
      {3, "sound\\horaizon.mp3"}, {5, "sound\\tobuga.mp3"}, {8, "sound\\pure.mp3"}, {10, "sound\\happypop.mp3"}};
  for (const auto& c : loaded) {
    ASSERT_TRUE(Engine().music[static_cast<std::size_t>(c.track)]) << c.track;
    EXPECT_EQ(Engine().music[static_cast<std::size_t>(c.track)]->gamePath, c.file);
  }
  for (int track : {1, 2, 4, 6, 7, 9})
    EXPECT_FALSE(Engine().music[static_cast<std::size_t>(track)]) << track;
}

// Numbers end up empty for three reasons here: a truncated WAV, an MP3 without frames, and files
// that were not added at all. The one good file, pure.mp3, shows that the bad ones do not cost it
// its number.
TEST_F(SoundTest, MissingOrCorruptFilesLeaveTheirNumbersEmpty) {
  media.AddFixture("sound\\ポキルショット.wav", "bad/truncated.wav");
  media.AddFixture("sound\\tobuga.mp3", "bad/no_frames.mp3");
  media.Add("sound\\pure.mp3");
  LoadSounds();
  for (int sound = 1; sound <= 13; ++sound)
    EXPECT_FALSE(Engine().sounds[static_cast<std::size_t>(sound)]) << sound;
  EXPECT_FALSE(Engine().music[5]);
  EXPECT_TRUE(Engine().music[8]);
  // Plays of the empty numbers are silent no-ops.
  PlayMusicTrack(5, false);
  EXPECT_EQ(Engine().musicPlaying.track, 0);
  // The bookkeeping names the track that was asked for, even though slot 5 is empty and nothing
  // sounds.
  EXPECT_EQ(CurrentMusicTrack, 5);
}

TEST_F(SoundTest, PlayingATrackStopsEveryTrackFirstThenStartsAndStampsIt) {
  FillEveryTrack();
  PlayMusicTrack(5, false);
  const std::vector<AudioEvent>& audio = AudioSoFar();
  // Ten stops in track order and one start make eleven events, so index track - 1 is that track's
  // stop and index 10 is the start.
  ASSERT_EQ(audio.size(), 11u);
  for (int track = 1; track <= 10; ++track) {
    EXPECT_EQ(audio[static_cast<std::size_t>(track - 1)].kind, AudioEventKind::kMusicStopped);
    EXPECT_EQ(audio[static_cast<std::size_t>(track - 1)].number, track);
  }
  EXPECT_EQ(audio[10].kind, AudioEventKind::kMusicOnce);
  EXPECT_EQ(audio[10].number, 5);
  EXPECT_EQ(CurrentMusicTrack, 5);
  EXPECT_EQ(MusicStartTime, MillisecondClock());

  // The same track again: stopped (and so rewound) too, then started looped.
  Engine().frame.audio.clear();
  WaitMilliseconds(500);
  PlayMusicTrack(5, true);
  ASSERT_EQ(AudioSoFar().size(), 11u);
  EXPECT_EQ(AudioSoFar()[4].kind, AudioEventKind::kMusicStopped);
  EXPECT_EQ(AudioSoFar()[10].kind, AudioEventKind::kMusicLooped);
  EXPECT_EQ(MusicStartTime, MillisecondClock());
  EXPECT_TRUE(Engine().musicPlaying.looped);
}

TEST_F(SoundTest, ATrackOutsideOneToTenDoesNothingAtAll) {
  FillEveryTrack();
  PlayMusicTrack(3, true);
  const std::uint32_t started = MusicStartTime;
  Engine().frame.audio.clear();
  WaitMilliseconds(100);
  // A number out of range has to be turned down before the stops, or a bad call would silence
  // track 3, which is still running.
  for (int track : {0, 11, -1, 63})
    PlayMusicTrack(track, false);
  EXPECT_TRUE(AudioSoFar().empty());
  EXPECT_EQ(CurrentMusicTrack, 3);
  EXPECT_EQ(MusicStartTime, started);
  EXPECT_EQ(Engine().musicPlaying.track, 3);
}

TEST_F(SoundTest, StoppingAllMusicLeavesTheBookkeeping) {
  FillEveryTrack();
  PlayMusicTrack(10, true);
  const std::uint32_t started = MusicStartTime;
  Engine().frame.audio.clear();
  StopAllMusic();
  ASSERT_EQ(AudioSoFar().size(), 10u);
  for (const AudioEvent& event : AudioSoFar())
    EXPECT_EQ(event.kind, AudioEventKind::kMusicStopped);
  EXPECT_EQ(Engine().musicPlaying.track, 0);
  EXPECT_EQ(CurrentMusicTrack, 10);
  EXPECT_EQ(MusicStartTime, started);
  EXPECT_TRUE(IsMusicPlaying());  // it still answers for the track and its start
}

TEST_F(SoundTest, EachStagePlaysItsTrackOnce) {
  FillEveryTrack();
  // Indexed by the zero-based stage: 4, 9 and 14 play track 5, and 19 alone plays track 4.
  constexpr int kTrackOfStage[20] = {1, 1, 1, 1, 5, 1, 1, 1, 1, 5, 2, 2, 2, 2, 5, 3, 3, 3, 3, 4};
  for (int stage = 0; stage < 20; ++stage) {
    StageIndex = stage;
    Engine().frame.audio.clear();
    PlayStageMusic();
    EXPECT_EQ(CurrentMusicTrack, kTrackOfStage[stage]) << "stage " << stage;
    // Calling back() on an empty vector is undefined, so the test has to end here if nothing was
    // recorded.
    ASSERT_FALSE(AudioSoFar().empty());
    EXPECT_EQ(AudioSoFar().back().kind, AudioEventKind::kMusicOnce) << "stage " << stage;
    EXPECT_EQ(AudioSoFar().back().number, kTrackOfStage[stage]) << "stage " << stage;
  }
  for (int stage : {20, 21, -1}) {
    StageIndex = stage;
    Engine().frame.audio.clear();
    PlayStageMusic();
    EXPECT_TRUE(AudioSoFar().empty()) << "stage " << stage;
    // Track 4 is left over from stage 19, the last pass of the loop above, which shows that an
    // unlisted stage changes nothing.
    EXPECT_EQ(CurrentMusicTrack, 4) << "stage " << stage;
  }
}

TEST_F(SoundTest, ATrackCountsAsPlayingForItsLengthFromItsStart) {
  const struct {
    int track;
    int lengthMs;
  } tracks[] = {{1, 183000}, {2, 238000}, {3, 208000}, {4, 205000}, {5, 122000},
                {6, 242000}, {7, 262000}, {8, 236000}, {9, 260000}, {10, 137000}};
  for (const auto& t : tracks) {
    CurrentMusicTrack = t.track;
    MusicStartTime = MillisecondClock();
    EXPECT_TRUE(IsMusicPlaying()) << t.track;
    // The span leaves out its end: track 1 still counts 182999 ms after its start and no longer
    // does at 183000.
    MusicStartTime = MillisecondClock() - static_cast<std::uint32_t>(t.lengthMs - 1);
    EXPECT_TRUE(IsMusicPlaying()) << t.track;
    MusicStartTime = MillisecondClock() - static_cast<std::uint32_t>(t.lengthMs);
    EXPECT_FALSE(IsMusicPlaying()) << t.track;
    EXPECT_EQ(MusicTrackLength(t.track), t.lengthMs);
  }
}

TEST_F(SoundTest, NoTrackOrAnUnknownOneNeverCountsAsPlaying) {
  for (int track : {0, 11, -1, 1000}) {
    CurrentMusicTrack = track;
    MusicStartTime = MillisecondClock();
    EXPECT_FALSE(IsMusicPlaying()) << track;
    // Read as signed, the elapsed time is -1000, which is below the zero length of an unknown
    // track, so a bare signed comparison would report it as playing.
    MusicStartTime = MillisecondClock() + 1000;  // a start ahead of the clock
    EXPECT_FALSE(IsMusicPlaying()) << track;
    EXPECT_EQ(MusicTrackLength(track), 0);
  }
}

TEST_F(SoundTest, TheLengthHoldsAcrossTheClocksWrap) {
  FillEveryTrack();
  // Puts the start 60001 ms before the wrap. After 100000 ms the clock is near 40000, yet the
  // unsigned difference is still 100000, under track 5's 122000.
  HarnessSetClockStart(0xFFFFFFFFu - 60000u);
  PlayMusicTrack(5, false);
  WaitMilliseconds(100000);  // the clock has wrapped past 0
  ASSERT_LT(MillisecondClock(), MusicStartTime);
  EXPECT_TRUE(IsMusicPlaying());
  // 100000 + 21999 is 121999, the last millisecond that counts; the next wait reaches the full
  // length.
  WaitMilliseconds(21999);
  EXPECT_TRUE(IsMusicPlaying());
  WaitMilliseconds(1);
  EXPECT_FALSE(IsMusicPlaying());
}

TEST_F(SoundTest, TheStageTrackIsStartedAgainOnceItsLengthHasPassed) {
  FillEveryTrack();
  // Stage index 14 plays track 5, whose length is 122000 ms, so the two waits below end exactly on
  // it.
  StageIndex = 14;
  PlayStageMusic();
  ASSERT_EQ(CurrentMusicTrack, 5);
  const std::uint32_t firstStart = MusicStartTime;
  WaitMilliseconds(121999);
  EXPECT_TRUE(IsMusicPlaying());
  WaitMilliseconds(1);
  ASSERT_FALSE(IsMusicPlaying());
  Engine().frame.audio.clear();
  PlayStageMusic();  // what the stage frame does when the track has run out
  EXPECT_EQ(MusicStartTime, firstStart + 122000u);
  EXPECT_EQ(AudioSoFar().back().kind, AudioEventKind::kMusicOnce);
  EXPECT_EQ(AudioSoFar().back().number, 5);
  EXPECT_TRUE(IsMusicPlaying());
}

TEST_F(SoundTest, MusicStartedDirectlyLeavesTheBookkeepingNamingTheEarlierTrack) {
  FillEveryTrack();
  StageIndex = 14;
  PlayStageMusic();
  const std::uint32_t started = MusicStartTime;
  StopAllMusic();
  PlayMusicOnce(kMusicResults);  // how the clear scene starts its music
  EXPECT_EQ(CurrentMusicTrack, 5);
  EXPECT_EQ(MusicStartTime, started);
  // True because of track 5's start and length, although that track has been stopped; the answer
  // tells nothing about the music started directly.
  EXPECT_TRUE(IsMusicPlaying());
}

}  // namespace

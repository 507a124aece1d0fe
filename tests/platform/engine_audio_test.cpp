// Sound voices (overlap with a cap, stop all, looped restart), one music track at a time, music that will not decode.
#include <algorithm>
#include <string>

#include "engine_fixture.h"
#include "platform/core/decoders/media_path.h"

namespace {

constexpr int kBeep = 10;  // 100 ms
constexpr int kHum = 6;

// Compares only the sound number stored in a voice, not whether its playing time has run out, so a
// count taken after a wait need not mean sounding voices.
int VoicesOf(int sound) {
  const auto& voices = Engine().voices;
  return static_cast<int>(
      std::count_if(voices.begin(), voices.end(), [sound](const SoundVoice& v) { return v.sound == sound; }));
}

class AudioTest : public EngineTest {
 protected:
  // The base SetUp comes first because it resets the engine, sets the media folder and hooks up
  // errorWord. Both sound loads name one file in different letter case, so the check at the end
  // also covers the path lookup; if it fails, the test body does not run.
  void SetUp() override {
    EngineTest::SetUp();
    LoadSoundFile("sounds\\beep.wav", kBeep);
    LoadSoundFile("SOUNDS\\BEEP.WAV", kHum);
    LoadMusicFile("sounds\\tone.mp3", 3);
    LoadMusicFile("sounds\\untagged.mp3", 5);
    ASSERT_EQ(errorWord, kErrorNone);
  }
};

}  // namespace

TEST_F(AudioTest, OncePlaysOverlapUpToACapAndStopSoundStopsThemAll) {
  PlaySoundOnce(kBeep);
  // 20 ms is shorter than the 100 ms beep, so the first play is still sounding and the second
  // needs a voice of its own.
  WaitMilliseconds(20);
  PlaySoundOnce(kBeep);
  EXPECT_EQ(VoicesOf(kBeep), 2);
  for (int i = 0; i < 6; ++i)
    PlaySoundOnce(kBeep);
  EXPECT_EQ(VoicesOf(kBeep), kMaxVoicesPerSound);
  ShowFrame();
  const FrameRecord& frame = *HarnessLastFrame();
  // The frame lists a play event for each of the 1 + 1 + 6 = 8 calls, whatever the cap did to the
  // voices.
  EXPECT_EQ(std::count_if(frame.audio.begin(), frame.audio.end(),
                          [](const AudioEvent& e) { return e.kind == AudioEventKind::kSoundOnce; }),
            8);
  StopSound(kBeep);
  EXPECT_EQ(VoicesOf(kBeep), 0);
  ShowFrame();
  EXPECT_TRUE(HarnessLastFrame()->HasAudio(AudioEventKind::kSoundStopped, kBeep));
}

TEST_F(AudioTest, FinishedOncePlaysFreeTheirVoices) {
  // No time passes between these calls, so the voices share one start time, and a voice that is
  // taken again stands out by a different one.
  for (int i = 0; i < kMaxVoicesPerSound; ++i)
    PlaySoundOnce(kBeep);
  const std::uint32_t firstStart = Engine().voices[0].startMs;
  WaitMilliseconds(100);
  PlaySoundOnce(kBeep);  // every earlier play has ended: the first free voice takes it
  EXPECT_NE(Engine().voices[0].startMs, firstStart);
  EXPECT_EQ(Engine().voices[1].startMs, firstStart);
}

TEST_F(AudioTest, SecondLoopedPlayRestartsTheLoop) {
  PlaySoundLooped(kHum);
  WaitMilliseconds(500);
  PlaySoundLooped(kHum);
  EXPECT_EQ(VoicesOf(kHum), 1);
  // The beep is a once play, so it must be missing from loopingSounds, and stopping the hum must
  // leave its voice alone.
  PlaySoundOnce(kBeep);
  ShowFrame();
  EXPECT_EQ(HarnessLastFrame()->loopingSounds, std::vector<int>{kHum});
  StopSound(kHum);
  ShowFrame();
  EXPECT_TRUE(HarnessLastFrame()->loopingSounds.empty());
  EXPECT_EQ(VoicesOf(kBeep), 1);
}

TEST_F(AudioTest, EmptySoundNumbersPlayNothing) {
  PlaySoundLooped(13);
  PlaySoundOnce(13);
  ShowFrame();
  EXPECT_TRUE(HarnessLastFrame()->audio.empty());
  EXPECT_EQ(errorWord, kErrorNumberEmpty);
}

TEST_F(AudioTest, OneTrackPlaysAtATimeAndStopRewinds) {
  PlayMusicLooped(3);
  EXPECT_EQ(Engine().musicPlaying.track, 3);
  EXPECT_TRUE(Engine().musicPlaying.looped);
  WaitMilliseconds(100);
  // Track 3 is not stopped first: starting track 5 replaces it, and the start time is the present
  // clock, 100 ms after track 3 began.
  PlayMusicOnce(5);
  EXPECT_EQ(Engine().musicPlaying.track, 5);
  EXPECT_FALSE(Engine().musicPlaying.looped);
  EXPECT_EQ(Engine().musicPlaying.startMs, MillisecondClock());
  StopMusicTrack(3);  // not playing: nothing changes
  EXPECT_EQ(Engine().musicPlaying.track, 5);
  StopMusicTrack(5);
  // Track 0 stands for no music playing.
  EXPECT_EQ(Engine().musicPlaying.track, 0);
  ShowFrame();
  const FrameRecord& frame = *HarnessLastFrame();
  EXPECT_TRUE(frame.HasAudio(AudioEventKind::kMusicLooped, 3));
  EXPECT_TRUE(frame.HasAudio(AudioEventKind::kMusicOnce, 5));
  EXPECT_TRUE(frame.HasAudio(AudioEventKind::kMusicStopped, 5));
  PlayMusicOnce(8);  // empty track
  EXPECT_EQ(errorWord, kErrorNumberEmpty);
  EXPECT_EQ(Engine().musicPlaying.track, 0);
}

// Music whose frames the decoder complains of, or gives up on, is refused at load with one line
// naming it (the decoder's own lines reach no terminal); the track held at that number stays.
TEST_F(AudioTest, MusicThatWillNotDecodeIsRefusedAtLoadWithOneLine) {
  for (const char* name : {"damaged_bodies.mp3", "one_frame.mp3"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string("bad\\") + name;
    // Cleared on each round, or the code left by the first file would satisfy the check for the
    // second.
    ClearError();
    testing::internal::CaptureStderr();
    // Number 3 already holds tone.mp3 and number 4 is free, so the two loads show both outcomes of
    // a refusal: the held track stays and the free number stays free. Together they write one
    // line.
    LoadMusicFile(path.c_str(), 3);
    LoadMusicFile(path.c_str(), 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("media file \"bad/") + name + "\" (looked for in " +
                                                          MediaRoot().string() + "): bad structure\n");
    EXPECT_EQ(errorWord, kErrorFileUnreadable);
    ASSERT_TRUE(Engine().music[3].has_value());
    EXPECT_EQ(Engine().music[3]->gamePath, "sounds\\tone.mp3");
    EXPECT_FALSE(Engine().music[4].has_value());
  }
}

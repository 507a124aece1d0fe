// Resource numbers: calls on empty or out-of-range numbers do nothing, leave a code, getters give 0.
#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

// Feeds the engine's numbered resources numbers that hold nothing, and checks the code left behind
// and that nothing is drawn, played or created. A table pairs each operation with a lambda that
// fixes its other arguments, so one loop can cross the operations with the bad numbers; the name
// serves the failure messages. Codes are read in up to three places: the fixture's errorWord,
// connected through SetEngineErrorRecord, the engine's own copy, and the record of the frame that
// ShowFrame completes. A code outlives later successful calls, so tests call ClearError before a
// step whose code matters.
struct NumberCase {
  const char* name;
  std::function<void(int)> call;
};

// Every operation that acts on one number of a kind, called with that number.
const std::vector<NumberCase>& CallsOnNumbers() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. A
  // new operation on a numbered resource needs an entry here to be covered by the loop over bad
  // numbers.
  static const std::vector<NumberCase> cases = {
      {"RemoveImage", [](int n) { RemoveImage(n); }},
      {"DrawImageAt", [](int n) { DrawImageAt(n, 0, 0); }},
      {"DrawImageAtKeyed", [](int n) { DrawImageAtKeyed(n, 0, 0, kPasteKeyed); }},
      {"RemoveSprite", [](int n) { RemoveSprite(n); }},
      {"ShowSpriteNumber", [](int n) { ShowSpriteNumber(n); }},
      {"HideSpriteNumber", [](int n) { HideSpriteNumber(n); }},
      {"SetSpriteImageNumber", [](int n) { SetSpriteImageNumber(n, 1); }},
      {"SetSpriteAlphaValue", [](int n) { SetSpriteAlphaValue(n, 10); }},
      {"SetSpriteDrawOrder", [](int n) { SetSpriteDrawOrder(n, 1); }},
      {"SetSpriteHandle", [](int n) { SetSpriteHandle(n, 1, 1); }},
      {"SetSpriteAngle", [](int n) { SetSpriteAngle(n, 1.0f); }},
      {"ScaleSpriteUniform", [](int n) { ScaleSpriteUniform(n, 50.0f); }},
      {"StretchSpriteXY", [](int n) { StretchSpriteXY(n, 50, 50); }},
      {"SetSpriteModes", [](int n) { SetSpriteModes(n, 1, 1); }},
      {"SetSpriteTint", [](int n) { SetSpriteTint(n, 0xFF000000u); }},
      {"RemoveObject", [](int n) { RemoveObject(n); }},
      {"DuplicateObject", [](int n) { DuplicateObject(1, n); }},
      {"ApplyImageToObject", [](int n) { ApplyImageToObject(n, 1); }},
      {"SetObjectSampling", [](int n) { SetObjectSampling(n, kAddressingWrap, kMipFilterOff); }},
      {"SetObjectBlendMode", [](int n) { SetObjectBlendMode(n, kBlendAlpha); }},
      {"SetObjectLighting", [](int n) { SetObjectLighting(n, kLightingOff); }},
      {"EnableObjectGhost", [](int n) { EnableObjectGhost(n); }},
      {"DisableObjectGhost", [](int n) { DisableObjectGhost(n); }},
      {"TintObject", [](int n) { TintObject(n, 0xFFFF0000u); }},
      {"SetObjectOpacity", [](int n) { SetObjectOpacity(n, 50.0f); }},
      {"SetObjectShown", [](int n) { SetObjectShown(n); }},
      {"SetObjectHidden", [](int n) { SetObjectHidden(n); }},
      {"SetObjectPos", [](int n) { SetObjectPos(n, 1, 2, 3); }},
      {"SetObjectAngles", [](int n) { SetObjectAngles(n, 1, 2, 3); }},
      {"SetObjectAngleX", [](int n) { SetObjectAngleX(n, 1); }},
      {"SetObjectAngleZ", [](int n) { SetObjectAngleZ(n, 1); }},
      {"SetObjectScalePercent", [](int n) { SetObjectScalePercent(n, 1, 2, 3); }},
      {"UseSphereCollision", [](int n) { UseSphereCollision(n); }},
      {"EnableObjectCollision", [](int n) { EnableObjectCollision(n); }},
      {"StartObjectAnimRange", [](int n) { StartObjectAnimRange(n, 0, 10); }},
      {"StartObjectAnim", [](int n) { StartObjectAnim(n); }},
      {"LoopObjectAnimRange", [](int n) { LoopObjectAnimRange(n, 0, 10); }},
      {"LoopObjectAnim", [](int n) { LoopObjectAnim(n); }},
      {"StopObjectAnim", [](int n) { StopObjectAnim(n); }},
      {"JumpObjectToFrame", [](int n) { JumpObjectToFrame(n, 3); }},
      {"SetObjectAnimRate", [](int n) { SetObjectAnimRate(n, 50); }},
      {"PlacePointLight", [](int n) { PlacePointLight(n, 1, 2, 3); }},
      {"PlaceParticleEmitter", [](int n) { PlaceParticleEmitter(n, 1, 2, 3); }},
      {"RotateParticleEmitter", [](int n) { RotateParticleEmitter(n, 1, 2, 3); }},
      {"SetParticleColour", [](int n) { SetParticleColour(n, 1, 2, 3); }},
      {"SetParticleLaunchSpeed", [](int n) { SetParticleLaunchSpeed(n, 1); }},
      {"SetParticleSpawnCount", [](int n) { SetParticleSpawnCount(n, 1); }},
      {"SetParticleTimeStep", [](int n) { SetParticleTimeStep(n, 1); }},
      {"SetParticleLifetime", [](int n) { SetParticleLifetime(n, 1); }},
      {"SetParticleGravity", [](int n) { SetParticleGravity(n, 1); }},
      {"ShowParticleEmitter", [](int n) { ShowParticleEmitter(n); }},
      {"RemoveParticleEmitter", [](int n) { RemoveParticleEmitter(n); }},
      {"PlaySoundOnce", [](int n) { PlaySoundOnce(n); }},
      {"PlaySoundLooped", [](int n) { PlaySoundLooped(n); }},
      {"StopSound", [](int n) { StopSound(n); }},
      {"PlayMusicOnce", [](int n) { PlayMusicOnce(n); }},
      {"PlayMusicLooped", [](int n) { PlayMusicLooped(n); }},
      {"StopMusicTrack", [](int n) { StopMusicTrack(n); }},
  };
  return cases;
}

// Numbers that hold nothing: empty, zero, negative and past every capacity.
constexpr int kEmptyNumbers[] = {5, 0, -1, kObjectCapacity + 1, 1 << 30};

}  // namespace

TEST_F(EngineTest, CallsOnEmptyNumbersDoNothingAndLeaveACode) {
  for (const NumberCase& c : CallsOnNumbers()) {
    for (int number : kEmptyNumbers) {
      // Each pair of operation and number starts from a fresh engine, so nothing carries over from
      // the call before. The record is connected and cleared after the reset and before the call,
      // so a code found afterwards comes from this call.
      HarnessReset();
      SetEngineErrorRecord(&errorWord);
      ClearError();
      c.call(number);
      // Checks for any code, not a particular one, because the list mixes kinds: 5 is within the
      // capacity but empty, while kObjectCapacity + 1 is past it.
      // ErrorCodesTellOutOfRangeFromEmpty tells the two codes apart.
      EXPECT_NE(errorWord, kErrorNone) << c.name << "(" << number << ")";
      EXPECT_EQ(Engine().errorWord, errorWord) << c.name;
      // The frame must be completed before HarnessLastFrame can show what the call would have
      // drawn or played.
      ShowFrame();
      const FrameRecord* frame = HarnessLastFrame();
      ASSERT_NE(frame, nullptr);
      EXPECT_TRUE(frame->sprites.empty()) << c.name;
      EXPECT_TRUE(frame->draws.empty()) << c.name;
      EXPECT_TRUE(frame->audio.empty()) << c.name;
      // DuplicateObject is the entry that could create object 1: its first argument is the target
      // and the bad number is the source.
      EXPECT_FALSE(HasObject(1)) << c.name;
    }
  }
}

TEST_F(EngineTest, GettersOnEmptyNumbersGiveZero) {
  for (int number : kEmptyNumbers) {
    // Needed on each pass, since the getters at the end of the previous pass leave a code and the
    // existence queries below must be seen to leave none.
    ClearError();
    EXPECT_FALSE(HasObject(number));
    EXPECT_FALSE(ImageExists(number));
    EXPECT_FALSE(SpriteExists(number));
    EXPECT_EQ(errorWord, kErrorNone) << "existence queries leave no code";
    EXPECT_FALSE(IsObjectShown(number));
    EXPECT_FALSE(IsObjectOnScreen(number));
    EXPECT_EQ(GetObjectAnimFrame(number), 0.0f);
    EXPECT_EQ(GetObjectAngleX(number), 0.0f);
    EXPECT_EQ(GetObjectAngleY(number), 0.0f);
    EXPECT_EQ(GetObjectAngleZ(number), 0.0f);
    EXPECT_EQ(GetObjectPosZ(number), 0.0f);
    EXPECT_EQ(GetSpriteY(number), 0);
    EXPECT_EQ(GetSpriteWidth(number), 0);
    EXPECT_EQ(GetSpriteHeight(number), 0);
    EXPECT_EQ(GetSpriteImageNumber(number), 0);
    // Checked once after the whole group, so the code may come from any of the getters above.
    EXPECT_NE(errorWord, kErrorNone);
  }
}

TEST_F(EngineTest, ErrorCodesTellOutOfRangeFromEmpty) {
  SetObjectShown(kObjectCapacity + 1);
  EXPECT_EQ(errorWord, kErrorNumberOutOfRange);
  // Object 7 is within the capacity but was never created. No ClearError is needed between these
  // steps, because each expects a different code from the one before, and the newer code replaces
  // the older.
  SetObjectShown(7);
  EXPECT_EQ(errorWord, kErrorNumberEmpty);
  LoadImageFile("no such file.png", 3);
  EXPECT_EQ(errorWord, kErrorFileMissing);
  LoadImageFile("bad\\corrupt.png", 3);
  EXPECT_EQ(errorWord, kErrorFileUnreadable);
  EXPECT_FALSE(ImageExists(3));
}

TEST_F(EngineTest, RemovingEverySpriteOfTheResultsChangesNothingElse) {
  constexpr int kImage = 4;
  LoadImageFile("images\\pattern.png", kImage);
  ASSERT_TRUE(ImageExists(kImage));
  // 108 and 109 sit on either side of the last number removed below. Each sprite's x equals its
  // number, so a surviving record can be matched to its sprite by position too.
  for (int sprite : {3, 108, 109, 500})
    PlaceSprite(sprite, sprite, 7, kImage);
  // Gives a survivor a setting of its own, to show that removing its neighbours leaves it alone.
  SetSpriteAlphaValue(109, 40);
  ClearError();
  for (int sprite = 1; sprite <= 108; ++sprite)
    RemoveSprite(sprite);
  // The last call removes sprite 108, which exists, yet the code from the earlier empty numbers is
  // still there: success does not clear it.
  EXPECT_EQ(errorWord, kErrorNumberEmpty) << "the empty numbers among them leave their code";
  EXPECT_FALSE(SpriteExists(3));
  EXPECT_FALSE(SpriteExists(108));
  EXPECT_TRUE(ImageExists(kImage));
  ShowFrame();
  const FrameRecord* frame = HarnessLastFrame();
  ASSERT_NE(frame, nullptr);
  // 109 and 500 remain, and the checks below rely on the frame listing them in that order.
  ASSERT_EQ(frame->sprites.size(), 2u);
  EXPECT_EQ(frame->sprites[0].number, 109);
  EXPECT_EQ(frame->sprites[1].number, 500);
  EXPECT_EQ(frame->sprites[0].x, 109);
  EXPECT_EQ(frame->sprites[0].alpha, 40);
  EXPECT_EQ(frame->sprites[1].image, kImage);
}

TEST_F(EngineTest, ErrorsReachTheFrameRecordAndTheEngineWithoutARecord) {
  // With no record connected, the fixture's variable stays untouched while the engine still keeps
  // the code itself.
  SetEngineErrorRecord(nullptr);
  HideSpriteNumber(9);
  EXPECT_EQ(errorWord, kErrorNone);
  EXPECT_EQ(Engine().errorWord, kErrorNumberEmpty);
  ShowFrame();
  // A frame's list holds the codes raised since the frame before, so the second ShowFrame, with no
  // failing call in between, gives an empty one.
  EXPECT_EQ(HarnessLastFrame()->errors, std::vector<int>{kErrorNumberEmpty});
  ShowFrame();
  EXPECT_TRUE(HarnessLastFrame()->errors.empty());
}

TEST_F(EngineTest, QueryListEntriesOutsideTheListGiveEmptyText) {
  // The pads must be scripted before ListGameControllers, which fills the query list from them.
  HarnessScriptControllers(0, {"Pad A", "Pad B"});
  ListGameControllers();
  ASSERT_EQ(GetQueryListCount(), 2);
  EXPECT_STREQ(GetQueryListString(1), "Pad A");
  EXPECT_STREQ(GetQueryListString(2), "Pad B");
  EXPECT_EQ(errorWord, kErrorNone);
  // Entries count from 1, so with two pads 0 and 3 are the nearest numbers outside the list.
  // EXPECT_STREQ tells a null pointer from "", so the result has to be a real empty string.
  EXPECT_STREQ(GetQueryListString(0), "");
  EXPECT_STREQ(GetQueryListString(3), "");
  EXPECT_EQ(errorWord, kErrorNumberOutOfRange);
}

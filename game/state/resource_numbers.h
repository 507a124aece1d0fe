// The engine resource numbers of the game (images, sprites, 3D objects, emitters, camera, light).
// The media file behind each is named in media_files.h.
#pragma once

#include "game/state/media_files.h"

// ---------------------------------------------------------------------------------------------
// Images. "exact" = loaded with kImageModeExact (one level, the file's size, unfiltered);
// "mip" = loaded with kImageModeMip (mip-mapped).
// ---------------------------------------------------------------------------------------------

constexpr int kImageGround = 1;              // "bg.bmp", mip: texture of ground object 1
constexpr int kImageExplosionFirst = 2;      // 2..18 explosion frames 0..16, mip
constexpr int kImageDebris = 19;             // debris sphere texture, mip
constexpr int kImagePanel = 20;              // heads-up panel, exact
constexpr int kImageBullet = 21;             // bullet texture, mode 0 (mip)
constexpr int kImageBeamHead = 22;           // beam segment 0, mip
constexpr int kImageBeamMiddle = 23;         // beam segments 1..8, mip
constexpr int kImageBeamTail = 24;           // beam segment 9, mip
constexpr int kImageDigitFirst = 30;         // 30..39 digits 0..9, exact
constexpr int kImageLoadingIcon = 40;        // loading-screen icon, loaded at start-up
constexpr int kImageTitleCursor = 41;        // title cursor, loaded at start-up
constexpr int kImageSpinningIcon = 42;       // icon of the game-over picture and the picture stories
constexpr int kImageLampFirst = 43;          // 43..48 condition lamp pictures, exact
constexpr int kImageClearBanner = 49;        // exact
constexpr int kImageLastMessageBanner = 50;  // exact
constexpr int kImageStartBanner = 51;        // exact
constexpr int kImageGameOverBanner = 52;     // exact
constexpr int kImageTimeUpBanner = 53;       // exact
constexpr int kImageWhiteBmp = 54;           // exact; no scene draws it
constexpr int kImagePowerIcon = 55;          // exact
constexpr int kImageLoadingPicture = 56;     // exact; lives only while the loading screen runs
constexpr int kImageMissile = 58;            // texture of missile copies 222..250, exact
constexpr int kImageFullScreen = 59;         // title, eyecatch or game-over picture on sprite 1
constexpr int kImageResultFirst = 60;        // 60..70 results captions and signs, exact
constexpr int kImageResultHeading = 60;      // "result.png"
constexpr int kImageResultStageTime = 61;
constexpr int kImageResultMelonPanBonus = 62;
constexpr int kImageResultNoMissBonus = 63;
constexpr int kImageResultStageScore = 64;
constexpr int kImageResultTotalScore = 65;
constexpr int kImageResultMelonPanTotal = 66;
constexpr int kImageResultPictureUnlocked = 67;  // "cgget.png"
constexpr int kImageResultTimesSign = 68;        // "x.png"
constexpr int kImageResultEqualsSign = 69;       // "=.png"
constexpr int kImageResultAllClear = 70;         // "allclear.png"
constexpr int kImageStoryFrameFirst = 71;        // 71..73 picture-story frames
constexpr int kImageStoryBackgroundFirst = 74;   // 74..79 page backgrounds
constexpr int kImageStoryTextFirst = 80;         // 80..91 text lines of the pages
constexpr int kImageGalleryBackground = 92;
constexpr int kImageGalleryThumbFirst = 93;   // 93..97
constexpr int kImageGalleryLetterFirst = 98;  // 98..105
constexpr int kImageGalleryExit = 106;
constexpr int kImageViewedPicture = 107;
constexpr int kImageCover = 108;      // "white.png" (or "black.png"): fades on sprite 106
constexpr int kImageLogo = 109;       // "quv.png"
constexpr int kImageTrialInfo = 110;  // "taikeninfo.png"

// ---------------------------------------------------------------------------------------------
// Sprites.
// ---------------------------------------------------------------------------------------------

constexpr int kSpriteFullScreen = 1;   // full-screen picture (image 59), results caption
constexpr int kSpriteResultFirst = 2;  // 2..80 results rows
constexpr int kSpriteResultLast = 80;
constexpr int kSpriteStoryFrame = 81;  // 81 frame, 82..84 text lines, 85 icon, 86 background
constexpr int kSpriteStoryTextFirst = 82;
constexpr int kSpriteSpinningIcon = 85;
constexpr int kSpriteStoryBackground = 86;
constexpr int kSpriteGalleryFirst = 88;  // 88..104 gallery
constexpr int kSpriteGalleryBackground = 88;
constexpr int kSpriteGalleryThumbFirst = 89;   // 89..93
constexpr int kSpriteGalleryLetterFirst = 94;  // 94..102
constexpr int kGalleryLetterSpriteCount = 9;
constexpr int kSpriteGalleryExit = 103;
constexpr int kSpriteGalleryPicture = 104;
constexpr int kSpriteGalleryLast = 104;
constexpr int kSpriteTitleCursor = 105;
constexpr int kSpriteCover = 106;  // white or black cover for fades
constexpr int kSpriteLogo = 107;
constexpr int kSpriteTrialInfo = 108;
constexpr int kSpriteLast = 108;  // every sprite the game uses lies in 1..108

// ---------------------------------------------------------------------------------------------
// 3D objects.
// ---------------------------------------------------------------------------------------------

constexpr int kObjectGround = 1;  // flat 3000 x 3000, image 1 (stage start)
constexpr int kObjectPlayer = 2;
constexpr int kObjectGruntFirst = 3;  // 3..12 grunts and wingmen
constexpr int kGruntObjectCount = 10;
constexpr int kObjectScout = 13;
constexpr int kObjectLeader = 14;
constexpr int kObjectGruntBFirst = 15;  // 15..19
constexpr int kGruntBObjectCount = 5;
constexpr int kObjectGruntC = 20;

constexpr int kFortressSetCount = 10;      // sets k = 0..9
constexpr int kFortressSetsAtLoading = 2;  // sets 0 and 1 come from the loading screen
constexpr int kObjectCoreFirst = 21;       // core of set k: 21 + k
constexpr int kObjectPodFirst = 31;        // pod of type t, set k: 31 + 10 (t - 3) + k
constexpr int kPodTypeFirst = 3;           // pod types 3..8
constexpr int kWreckObjectOffset = 70;     // wreck = core or pod object + 70
constexpr int kMarkerObjectOffset = 140;   // marker = core object + 140
constexpr int kObjectShotFirst = 171;      // 171..200
constexpr int kShotObjectCount = 30;
constexpr int kObjectBulletFirst = 201;  // 201..220
constexpr int kBulletObjectCount = 20;
constexpr int kObjectMissileFirst = 221;  // 221 loaded; 222..250 copies of 221
constexpr int kMissileObjectCount = 30;
constexpr int kObjectBillboardFirst = 251;  // 251 + 17 slot + frame
constexpr int kExplosionSlotCount = 20;
constexpr int kObjectBossFirst = 591;  // boss copy c (1..3): 590 + c
constexpr int kBossCopyCount = 3;
constexpr int kObjectBossPartFirst = 594;  // 594..603: created by nothing
constexpr int kObjectDebrisFirst = 606;    // ten per boss copy: 606 + 10 (c - 1) + i
constexpr int kDebrisPerBoss = 10;
constexpr int kLargeDebrisPerBoss = 2;  // the first two of each ten are the large spheres
constexpr float kLargeDebrisDiameter = 120.0f;
constexpr float kSmallDebrisDiameter = 20.0f;
constexpr int kObjectBeamFirst = 636;  // 636 + 10 chain + segment
constexpr int kBeamChainCount = 24;
constexpr int kBeamSegmentCount = 10;
constexpr int kObjectBossCoreFirst = 876;  // core of boss copy c: 875 + c
constexpr int kObjectMelonPanBoss = 881;
constexpr int kObjectMelonPanItem = 882;
constexpr int kObjectClearBanner = 883;
constexpr int kObjectLastMessageBanner = 884;
constexpr int kObjectStartBanner = 885;
constexpr int kObjectGameOverBanner = 886;
constexpr int kObjectTimeUpBanner = 887;
constexpr int kObjectLast = 887;

// Number formulas. Arguments are not range-checked: callers pass numbers within the tables.
constexpr int CoreObject(int set) {
  return kObjectCoreFirst + set;
}
constexpr int PodObject(int podType, int set) {
  return kObjectPodFirst + kFortressSetCount * (podType - kPodTypeFirst) + set;
}
constexpr int WreckObject(int object) {
  return object + kWreckObjectOffset;
}
constexpr int MarkerObject(int coreObject) {
  return coreObject + kMarkerObjectOffset;
}
constexpr int BillboardObject(int slot, int frame) {
  return kObjectBillboardFirst + kExplosionFrameCount * slot + frame;
}
constexpr int ExplosionImage(int frame) {
  return kImageExplosionFirst + frame;
}
constexpr int BossObject(int copy) {
  return kObjectBossFirst + copy - 1;
}
constexpr int BossCoreObject(int copy) {
  return kObjectBossCoreFirst + copy - 1;
}
constexpr int DebrisObject(int copy, int index) {
  return kObjectDebrisFirst + kDebrisPerBoss * (copy - 1) + index;
}
constexpr float DebrisDiameter(int index) {
  return index < kLargeDebrisPerBoss ? kLargeDebrisDiameter : kSmallDebrisDiameter;
}
constexpr int BeamObject(int chain, int segment) {
  return kObjectBeamFirst + kBeamSegmentCount * chain + segment;
}
constexpr int BeamImage(int segment) {
  return segment == 0 ? kImageBeamHead : segment == kBeamSegmentCount - 1 ? kImageBeamTail : kImageBeamMiddle;
}

static_assert(kImageResultAllClear == kImageResultFirst + kResultImageCount - 1);
static_assert(kSpriteGalleryLetterFirst + kGalleryLetterSpriteCount == kSpriteGalleryExit);
static_assert(kSpriteGalleryPicture == kSpriteGalleryLast);
static_assert(PodObject(8, kFortressSetCount - 1) == 90);
static_assert(WreckObject(PodObject(8, 9)) == 160);
static_assert(MarkerObject(CoreObject(9)) == 170);
static_assert(kObjectShotFirst + kShotObjectCount - 1 == 200);
static_assert(kObjectBulletFirst + kBulletObjectCount - 1 == 220);
static_assert(kObjectMissileFirst + kMissileObjectCount - 1 == 250);
static_assert(BillboardObject(kExplosionSlotCount - 1, kExplosionFrameCount - 1) == 590);
static_assert(DebrisObject(kBossCopyCount, kDebrisPerBoss - 1) == 635);
static_assert(BeamObject(kBeamChainCount - 1, kBeamSegmentCount - 1) == 875);
static_assert(BossCoreObject(kBossCopyCount) == 878);

// ---------------------------------------------------------------------------------------------
// Other resources.
// ---------------------------------------------------------------------------------------------

constexpr int kEmitterFirst = 1;  // particle emitter of explosion slot s: s + 1 (1..20)
constexpr int kEmitterCount = 20;
constexpr int ExplosionEmitter(int slot) {
  return kEmitterFirst + slot;
}
constexpr int kCameraMain = 0;  // the engine's default camera
constexpr int kLightMain = 2;   // point light at the camera

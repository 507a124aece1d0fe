// The loading screen and the per-stage preload.
#include "game/stage/loading.h"

#include <cstdio>
#include <iterator>

#include "game/entities/entity_models.h"
#include "game/entities/entity_table.h"
#include "game/state/debug_print.h"
#include "game/state/game_clock.h"
#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "platform/engine.h"

namespace {

// Builds what play needs from model and image files, skipping object and image numbers already in
// use, so a repeated run adds only what is missing. LoadAllResources walks a table of steps and
// draws the loading picture with progress icons after each one. The small set-up helpers carry the
// shared rule: create once, then set visibility or place in every run. PreloadStageModels uses the
// same fortress and boss helpers to add the sets that later stages need. An image has to be loaded
// before the step that applies it to objects, so the order of the table matters.
constexpr float kBannerPitch = 0.0f, kBannerYaw = 180.0f, kBannerRoll = 0.0f;
constexpr float kPlayerDepth = -10.0f;
constexpr float kBannerDepth = -20.0f;
constexpr int kPlayerAnimRate = 50;  // percent: half speed
constexpr float kMelonPanItemScale = 200.0f;
constexpr float kBulletWidth = 8.0f, kBulletHeight = 21.5f;
constexpr float kBillboardSize = 30.0f;
constexpr float kBeamBoxWidth = 10.0f, kBeamBoxHeight = 10.0f, kBeamBoxDepth = 0.1f;
constexpr float kStartBannerWidth = 99.9f, kStartBannerHeight = 23.49f;
constexpr float kBannerWidth = 148.77f, kBannerHeight = 18.9f;
constexpr int kIconLeft = 23, kIconSpacing = 110, kIconTopRow = 26, kIconBottomRow = 485;
constexpr int kPathBufferSize = 128;

// Written at the start of LoadAllResources and read by PrintLoadingTime, so the times printed
// count from the start of the latest run.
int LoadingStartTime = 0;  // game-clock ms at the start of the loading screen

using ObjectExtras = void (*)(int object);

void LoadImageIfFree(const char* file, int image) {
  if (!ImageExists(image)) {
    LoadImageFile(file, image);
  }
}

void LoadExactImageIfFree(const char* file, int image) {
  if (!ImageExists(image)) {
    LoadImageFileMode(file, image, kImageModeExact);
  }
}

// Model set-up: load when free, extras, angles (90, 180, 0), after-angle extras; always hide.
void SetUpModel(int object, const char* file, ObjectExtras before = nullptr, ObjectExtras after = nullptr) {
  // The file load, both extras and the angles belong to creation alone. An object that already
  // exists keeps its present settings and is only hidden. `before` runs ahead of the turn and
  // `after` follows it; either may be null.
  if (!HasObject(object)) {
    LoadObjectFile(file, object);
    if (before != nullptr) {
      before(object);
    }
    SetObjectAngles(object, kModelPitch, kModelYaw, kModelRoll);
    if (after != nullptr) {
      after(object);
    }
  }
  SetObjectHidden(object);
}

// Load when free without angles; always hide.
void SetUpUnturnedModel(int object, const char* file) {
  // The object keeps whatever angles it has after loading; the boss cores use this in place of
  // SetUpModel.
  if (!HasObject(object)) {
    LoadObjectFile(file, object);
  }
  SetObjectHidden(object);
}

void BlendAlpha(int object) {
  SetObjectBlendMode(object, kBlendAlpha);
}

// Passed as the `after` extra in StepShots, so the collision is set up when the model already has
// its angles.
void ShotCollision(int object) {
  UseSphereCollision(object);
  EnableObjectCollision(object);
}

void MelonPanBossExtras(int object) {
  SetObjectBlendMode(object, kBlendAlpha);
  SetObjectLighting(object, kLightingOff);
}

void MelonPanItemExtras(int object) {
  SetObjectLighting(object, kLightingOn);
  // Scales are in percent, so 200 on each axis doubles the item's size.
  SetObjectScalePercent(object, kMelonPanItemScale, kMelonPanItemScale, kMelonPanItemScale);
}

// Shape set-up of a flat: build when free, texture, alpha blending; always hide.
void SetUpFlat(int object, float width, float height, int image) {
  // The image is applied only when the flat is built, so the caller must have loaded `image`
  // first. A later call with another size or image changes nothing but the visibility.
  if (!HasObject(object)) {
    BuildFlatObject(object, width, height);
    ApplyImageToObject(object, image);
    SetObjectBlendMode(object, kBlendAlpha);
  }
  SetObjectHidden(object);
}

// Banner rule: build when free, texture, blending, full brightness; always at (0, 0, -20).
void SetUpBanner(int object, float width, float height, int image) {
  if (!HasObject(object)) {
    BuildFlatObject(object, width, height);
    ApplyImageToObject(object, image);
    SetObjectBlendMode(object, kBlendAlpha);
    SetObjectLighting(object, kLightingOff);
  }
  // Visibility is left to the caller: StepStartBanner shows its banner, SetUpHiddenBanner hides
  // the others.
  SetObjectPos(object, 0.0f, 0.0f, kBannerDepth);
}

// Spheres of one boss copy, with a diameter that depends on the index. The debris image must be in
// place first; StepFirstDebris loads it for all three groups.
void SetUpDebrisGroup(int copy) {
  for (int index = 0; index < kDebrisPerBoss; ++index) {
    const int object = DebrisObject(copy, index);
    if (!HasObject(object)) {
      BuildSphereObject(object, DebrisDiameter(index));
      SetObjectBlendMode(object, kBlendAlpha);
      ApplyImageToObject(object, kImageDebris);
      SetObjectSampling(object, kAddressingWrap, kMipFilterOff);
    }
    SetObjectHidden(object);
  }
}

void SetUpBoss(int copy) {
  SetUpModel(BossObject(copy), kFileBossModel, BlendAlpha);
  SetUpUnturnedModel(BossCoreObject(copy), kFileBossCoreModel);
}

// One set is a core and its pods. Each pod's object number comes from its type and the set, while
// its model file is picked by the pod's index alone, so every set looks the same.
void SetUpFortressCoreAndPods(int set) {
  SetUpModel(CoreObject(set), kFileCoreModel);
  for (int pod = 0; pod < kPodCount; ++pod) {
    SetUpModel(PodObject(kPodTypeFirst + pod, set), kFilePodModels[pod]);
  }
}

void SetUpFortressWrecks(int set) {
  // Wreck numbers are derived from the number of the intact object, so each core and pod has its
  // own wreck, ready to be used when needed.
  SetUpModel(WreckObject(CoreObject(set)), kFileCoreWreckModel);
  for (int pod = 0; pod < kPodCount; ++pod) {
    SetUpModel(WreckObject(PodObject(kPodTypeFirst + pod, set)), kFilePodWreckModels[pod]);
  }
}

void SetUpFortressMarker(int set) {
  SetUpModel(MarkerObject(CoreObject(set)), kFileMarkerModel);
}

void PrintLoadingTime(const char* format) {
  // `format` must hold exactly one int conversion, which receives the milliseconds since
  // LoadingStartTime.
  DebugPrint(format, static_cast<int>(GetGameTime()) - LoadingStartTime);
}

// ---- the 33 steps ----

void StepGroundImage() {
  LoadImageIfFree(kFileGroundImage, kImageGround);
}

void StepPlayer() {
  LoadPlayerModel();
}

void StepGrunts() {
  for (int i = 0; i < kGruntObjectCount; ++i) {
    SetUpModel(kObjectGruntFirst + i, kFileGruntModel);
  }
}

void StepGruntsB() {
  for (int i = 0; i < kGruntBObjectCount; ++i) {
    SetUpModel(kObjectGruntBFirst + i, kFileGruntBModel);
  }
}

void StepGruntC() {
  SetUpModel(kObjectGruntC, kFileGruntCModel);
}
void StepScout() {
  SetUpModel(kObjectScout, kFileScoutModel);
}
void StepLeader() {
  SetUpModel(kObjectLeader, kFileLeaderModel);
}

void StepFortressCores() {
  for (int set = 0; set < kFortressSetsAtLoading; ++set) {
    SetUpFortressCoreAndPods(set);
  }
}

void StepFortressWrecks() {
  for (int set = 0; set < kFortressSetsAtLoading; ++set) {
    SetUpFortressWrecks(set);
  }
}

void StepFortressMarkers() {
  for (int set = 0; set < kFortressSetsAtLoading; ++set) {
    SetUpFortressMarker(set);
  }
}

void StepShots() {
  for (int i = 0; i < kShotObjectCount; ++i) {
    SetUpModel(kObjectShotFirst + i, kFileShotModel, BlendAlpha, ShotCollision);
  }
}

void StepBullets() {
  if (!ImageExists(kImageBullet)) {
    // This image is loaded in mip mode, unlike the others here, and must come before the loop that
    // applies it to the bullet flats.
    LoadImageFileMode(kFileBulletImage, kImageBullet, kImageModeMip);
  }
  for (int i = 0; i < kBulletObjectCount; ++i) {
    SetUpFlat(kObjectBulletFirst + i, kBulletWidth, kBulletHeight, kImageBullet);
  }
}

void StepMissiles() {
  // The first missile is the only one read from file; the others are duplicated from it. It is
  // created before the loop so that a source exists even when only some copies are missing.
  const int source = kObjectMissileFirst;
  if (!HasObject(source)) {
    LoadObjectFile(kFileMissileModel, source);
    SetObjectAngles(source, kModelPitch, kModelYaw, kModelRoll);
  }
  LoadExactImageIfFree(kFileMissileImage, kImageMissile);
  // Starts at 1 because number 0 is the source itself. Only the copies get the missile image; the
  // source is left with the look of its model file.
  for (int i = 1; i < kMissileObjectCount; ++i) {
    const int object = kObjectMissileFirst + i;
    if (!HasObject(object)) {
      DuplicateObject(object, source);
      ApplyImageToObject(object, kImageMissile);
      SetObjectAngles(object, kModelPitch, kModelYaw, kModelRoll);
    }
    SetObjectHidden(object);
  }
  SetObjectHidden(source);
}

void StepExplosionImages() {
  char path[kPathBufferSize];
  for (int frame = 0; frame < kExplosionFrameCount; ++frame) {
    // File numbers start at 1 while frames start at 0: frame 0 reads the file numbered 1 but goes
    // to ExplosionImage(0).
    std::snprintf(path, sizeof path, kFileExplosionImageFormat, frame + 1);
    LoadImageIfFree(path, ExplosionImage(frame));
  }
}

void StepBillboards() {
  // Every explosion slot owns one flat per animation frame, each textured with that frame's image.
  // The images come from StepExplosionImages, which therefore has to run earlier.
  for (int slot = 0; slot < kExplosionSlotCount; ++slot) {
    for (int frame = 0; frame < kExplosionFrameCount; ++frame) {
      SetUpFlat(BillboardObject(slot, frame), kBillboardSize, kBillboardSize, ExplosionImage(frame));
    }
  }
}

void StepFirstBoss() {
  PrintLoadingTime("init time r2=%8d\n");
  SetUpBoss(1);
}

// Fills a place in the table without loading anything. Its frame is still shown, so the step count
// and the progress icons keep their pace.
void StepNothing() {}

void StepFirstDebris() {
  PrintLoadingTime("init time r1=%8d\n");
  LoadImageIfFree(kFileDebrisImage, kImageDebris);
  SetUpDebrisGroup(1);
}

void StepSecondDebris() {
  SetUpDebrisGroup(2);
}
void StepThirdDebris() {
  SetUpDebrisGroup(3);
}

void StepMelonPanBoss() {
  SetUpModel(kObjectMelonPanBoss, kFileMelonPanBossModel, MelonPanBossExtras);
}

void StepMelonPanItem() {
  SetUpModel(kObjectMelonPanItem, kFileMelonPanItemModel, MelonPanItemExtras);
}

void StepPowerIcon() {
  LoadExactImageIfFree(kFilePowerIconImage, kImagePowerIcon);
}

void StepBeamImages() {
  LoadImageIfFree(kFileBeamHeadImage, kImageBeamHead);
  LoadImageIfFree(kFileBeamMiddleImage, kImageBeamMiddle);
  LoadImageIfFree(kFileBeamTailImage, kImageBeamTail);
}

void StepBeamBoxes() {
  for (int chain = 0; chain < kBeamChainCount; ++chain) {
    for (int segment = 0; segment < kBeamSegmentCount; ++segment) {
      const int object = BeamObject(chain, segment);
      if (!HasObject(object)) {
        BuildBoxObject(object, kBeamBoxWidth, kBeamBoxHeight, kBeamBoxDepth);
        SetObjectBlendMode(object, kBlendAlpha);
      }
      // Applied outside the creation check, so boxes that already exist get their image again on
      // each run. StepBeamImages must have run before this.
      ApplyImageToObject(object, BeamImage(segment));
      SetObjectHidden(object);
    }
  }
}

void StepPanel() {
  LoadExactImageIfFree(kFilePanelImage, kImagePanel);
}

void StepStartBanner() {
  LoadExactImageIfFree(kFileStartBannerImage, kImageStartBanner);
  SetUpBanner(kObjectStartBanner, kStartBannerWidth, kStartBannerHeight, kImageStartBanner);
  SetObjectAngles(kObjectStartBanner, kBannerPitch, kBannerYaw, kBannerRoll);
  // Shown on every run, even when the banner existed already. PlayStageFrame allows no running or
  // firing while it is visible, and RunStartBanner hides it when its closing is done.
  SetObjectShown(kObjectStartBanner);
}

void SetUpHiddenBanner(const char* file, int image, int object) {
  LoadExactImageIfFree(file, image);
  SetUpBanner(object, kBannerWidth, kBannerHeight, image);
  SetObjectHidden(object);
}

void StepClearBanners() {
  SetUpHiddenBanner(kFileClearBannerImage, kImageClearBanner, kObjectClearBanner);
  SetUpHiddenBanner(kFileLastMessageBannerImage, kImageLastMessageBanner, kObjectLastMessageBanner);
}

void StepEndBanners() {
  SetUpHiddenBanner(kFileGameOverBannerImage, kImageGameOverBanner, kObjectGameOverBanner);
  SetUpHiddenBanner(kFileTimeUpBannerImage, kImageTimeUpBanner, kObjectTimeUpBanner);
}

void StepDigits() {
  char path[kPathBufferSize];
  for (int digit = 0; digit < kDigitCount; ++digit) {
    // Digit files are numbered from 0, so no offset is added here, unlike the explosion frames.
    std::snprintf(path, sizeof path, kFileDigitImageFormat, digit);
    LoadExactImageIfFree(path, kImageDigitFirst + digit);
  }
}

void StepLamps() {
  for (int i = 0; i < kLampImageCount; ++i) {
    LoadExactImageIfFree(kFileLampImages[i], kImageLampFirst + i);
  }
  LoadExactImageIfFree(kFileWhiteBmpImage, kImageWhiteBmp);
}

void StepResultImages() {
  for (int i = 0; i < kResultImageCount; ++i) {
    LoadExactImageIfFree(kFileResultImages[i], kImageResultFirst + i);
  }
}

using LoadingStep = void (*)();

// The work of each step, in order; a frame follows each.
constexpr LoadingStep kLoadingSteps[] = {
    StepGroundImage,      // 0
    StepPlayer,           // 1
    StepGrunts,           // 2
    StepGruntsB,          // 3
    StepGruntC,           // 4
    StepScout,            // 5
    StepLeader,           // 6
    StepFortressCores,    // 7
    StepFortressWrecks,   // 8
    StepFortressMarkers,  // 9
    StepShots,            // 10
    StepBullets,          // 11
    StepMissiles,         // 12
    StepExplosionImages,  // 13
    StepBillboards,       // 14
    StepFirstBoss,        // 15
    StepNothing,          // 16
    StepNothing,          // 17
    StepFirstDebris,      // 18
    StepSecondDebris,     // 19
    StepThirdDebris,      // 20
    StepMelonPanBoss,     // 21
    StepMelonPanItem,     // 22
    StepPowerIcon,        // 23
    StepBeamImages,       // 24
    StepBeamBoxes,        // 25
    StepPanel,            // 26
    StepStartBanner,      // 27
    StepClearBanners,     // 28
    StepEndBanners,       // 29
    StepDigits,           // 30
    StepLamps,            // 31
    StepResultImages,     // 32
};
// The loop in LoadAllResources and the icon formula both use kLoadingStepCount. A shorter table
// would be read past its end, and a longer one would lose its last steps.
static_assert(std::size(kLoadingSteps) == kLoadingStepCount);

// Redraws the whole picture before the icons, so nothing from the previous frame has to be kept.
// The count grows with the step: step 2 gives 14 x 2 / 32 = 0 icons, step 16 gives 7 and step 32
// all 14.
void ShowLoadingFrame(int iconCount) {
  // Selected again for each frame, so the drawing does not depend on what the step before left
  // selected.
  SelectDrawingBitmap(kScreenBitmap);
  DrawImageAt(kImageLoadingPicture, 0, 0);
  for (int icon = 1; icon <= iconCount; ++icon) {
    const ScreenPoint at = LoadingIconPosition(icon);
    DrawImageAtKeyed(kImageLoadingIcon, at.x, at.y, kPasteKeyed);
  }
  ShowFrame();
}

// Own preload work of each stage index.
constexpr int kNoWork = -1;
// Both fields default to kNoWork, so an empty row does nothing and a row names only what it needs.
// The marker is -1 because 0 is a valid fortress set.
struct StagePreload {
  int fortressSet = kNoWork;
  int extraBoss = kNoWork;
};
// The row's position is the stage index, so rows must not be reordered or left out, even empty
// ones.
constexpr StagePreload kStagePreloads[] = {
    {},                  // 0: sets 0, 1 and boss copy 1 come from the loading screen
    {.fortressSet = 2},  // 1
    {.fortressSet = 3},  // 2
    {.fortressSet = 4},  // 3
    {},                  // 4
    {},                  // 5
    {.fortressSet = 5},  // 6
    {.fortressSet = 6},  // 7
    {.fortressSet = 7},  // 8
    {.extraBoss = 2},    // 9
    {.fortressSet = 8},  // 10
    {},                  // 11
    {.fortressSet = 9},  // 12
    {},                  // 13
    {.extraBoss = 3},    // 14
    {},                  // 15
    {},                  // 16
    {},                  // 17
    {},                  // 18
    {},                  // 19
};
constexpr int kPreloadStageCount = static_cast<int>(std::size(kStagePreloads));
// PreloadStageModels checks its index against this count, so the table must have one row for each
// stage of a loop.
static_assert(kPreloadStageCount == kStagesPerLoop);

void RunStagePreload(int stageIndex) {
  // No range check here; PreloadStageModels lets through only indices that have a row.
  const StagePreload& work = kStagePreloads[stageIndex];
  if (work.fortressSet != kNoWork) {
    LoadFortressSet(work.fortressSet);
  }
  if (work.extraBoss != kNoWork) {
    LoadExtraBoss(work.extraBoss);
  }
}

}  // namespace

ScreenPoint LoadingIconPosition(int icon) {
  // Icons count from 1, hence the subtraction. Icon 7 lands in column 6 at x = 23 + 110 x 6 = 683
  // in the top row; icon 8 is back in column 0 at x = 23, in the bottom row at y = 485.
  const int column = (icon - 1) % kLoadingIconsPerRow;
  const bool topRow = icon <= kLoadingIconsPerRow;
  return {.x = kIconLeft + kIconSpacing * column, .y = topRow ? kIconTopRow : kIconBottomRow};
}

void LoadAllResources() {
  LoadingStartTime = static_cast<int>(GetGameTime());
  SelectAutoRefresh();
  // Loaded without asking whether the number is free, since each run removes this picture again at
  // its end.
  LoadImageFileMode(kFileLoadingPicture, kImageLoadingPicture, kImageModeExact);
  SelectDrawingBitmap(kScreenBitmap);
  DrawImageAt(kImageLoadingPicture, 0, 0);
  for (int frame = 0; frame < kLoadingFramesBeforeSteps; ++frame) {
    ShowFrame();
  }
  for (int step = 0; step < kLoadingStepCount; ++step) {
    // The step runs first and its frame follows, so the icons on screen count work already done.
    kLoadingSteps[step]();
    ShowLoadingFrame(LoadingIconCount(step));
  }
  // Undoes the SelectAutoRefresh above, so the caller goes on in manual refresh.
  SelectManualRefresh();
  RemoveImage(kImageLoadingPicture);
}

void LoadPlayerModel() {
  // Angles and animation rate are set only on creation. A later call keeps them and just puts the
  // player back in place, hidden.
  if (!HasObject(kObjectPlayer)) {
    LoadObjectFile(kFilePlayerModel, kObjectPlayer);
    SetObjectAngles(kObjectPlayer, kModelPitch, kModelYaw, kModelRoll);
    SetObjectAnimRate(kObjectPlayer, kPlayerAnimRate);
  }
  SetObjectPos(kObjectPlayer, 0.0f, 0.0f, kPlayerDepth);
  SetObjectHidden(kObjectPlayer);
}

void LoadFortressSet(int set) {
  // Sets count from 0, so the count itself is already out of range. Rejecting bad sets here keeps
  // the helpers from deriving object numbers outside the fortress ranges.
  if (set < 0 || set >= kFortressSetCount) {
    return;
  }
  SetUpFortressCoreAndPods(set);
  SetUpFortressWrecks(set);
  SetUpFortressMarker(set);
}

void LoadExtraBoss(int copy) {
  constexpr int kFirstExtraCopy = 2;
  // Copies count from 1, so kBossCopyCount itself is a valid copy. Copy 1 is turned away because
  // StepFirstBoss creates it on the loading screen.
  if (copy < kFirstExtraCopy || copy > kBossCopyCount) {
    return;
  }
  SetUpBoss(copy);
}

void PreloadStageModels(int stageIndex, bool onlyThisStage) {
  // Index 0 is refused too: its row is empty, as the loading screen already covers that stage.
  if (stageIndex < 1 || stageIndex >= kPreloadStageCount) {
    return;
  }
  if (onlyThisStage) {
    RunStagePreload(stageIndex);
    return;
  }
  // Gathers the work of all earlier stages as well, for play that has not passed through them.
  // From index 9 it creates boss copy 2 and then fortress sets 7 down to 2; anything already
  // present is only hidden.
  for (int index = stageIndex; index >= 1; --index) {
    RunStagePreload(index);
  }
}

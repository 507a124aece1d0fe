// The clear scene: banner timeline, the results page and its tally, the closing eyecatch and white fade.
#include "game/clear_scene.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "game/condition_lamp.h"
#include "game/ending_results.h"
#include "game/entity_table.h"
#include "game/explosions.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/hud.h"
#include "game/resource_numbers.h"
#include "game/scene.h"
#include "game/sound.h"
#include "platform/engine.h"

unsigned TallyFrame = 0;
std::uint8_t TallyDone = 0;
std::uint8_t AllClearDone = 0;
std::uint8_t AllClearStarted = 0;
int TallyDoneTime = 0;
int ClearFireHeld = 0;
int EyecatchIndex = 0;
int TimeBonus = 0;
int MelonPanBonus = 0;
int NoMissAward = 0;
int TallyTotal = 0;
int RowStartFrames[kResultRowCount] = {};

namespace {

// ---- Scene timing (ms of the millisecond clock since the scene began, or since the tally ended)

constexpr int kLastStageIndex = kStagesPerLoop - 1;
constexpr std::int32_t kBannerPhaseMs = 4000;       // the results never start earlier
constexpr std::int32_t kAutoCloseMs = 17000;        // without fire the scene closes after this
constexpr std::int32_t kCloseWaitMs = 3000;         // the page stays at least this long when done
constexpr std::int32_t kLastStageDoneAgoMs = 4000;  // last stage, first pass: "done" long ago

// ---- Banner timeline (BannerProgress, percent-like steps)

constexpr float kBannerFastStep = 3.0f;
constexpr float kBannerHoldStep = 0.83f;
constexpr float kSlideEnd = 100.0f;         // 0..100: the CLEAR banner slides down into place
constexpr float kHoldEnd = 200.0f;          // 100..200: hold
constexpr float kVanishEnd = 300.0f;        // 200..300: it grows and fades, or flattens
constexpr float kMessageOpenEnd = 400.0f;   // last stage, first pass: the message opens ...
constexpr float kMessageHoldEnd = 500.0f;   // ... holds ...
constexpr float kMessageVanishEnd = 600.0f; // ... and grows and fades; then both are hidden
constexpr float kBannerSlideHeight = 3.2f;  // engine y per unit of progress left
constexpr float kFullPercent = 100.0f;

// ---- Results page

constexpr int kImageTimesSign = kImageResultFirst + 8;     // "x.png"
constexpr int kImageEqualsSign = kImageResultFirst + 9;    // "=.png"
constexpr int kSpriteCgGet = kSpriteResultLast;            // the picture-unlocked caption
constexpr int kTimesCellA = 3;          // cells of the factor rows holding signs
constexpr int kTimesCellB = 6;
constexpr int kEqualsCell = 10;
constexpr int kClearSceneFrames = 20;   // frames per element
constexpr int kBonusSceneFrames = 10;
constexpr int kBonusSceneShiftX = 100;
constexpr int kViewWidth = 600;
constexpr int kScreenWidth = 800;
constexpr int kHiddenPercent = 0;
constexpr int kDecimalBase = 10;

constexpr int kClearRowStarts[kResultRowCount] = {40, 100, 160, 220, 280, 340, 400};
constexpr int kBonusRowStarts[kResultRowCount] = {40, 70, 100, 130, 160, 190, 210};

// One row of the page: its caption sprite and, for digit rows, its cells.
struct ResultRow {
    int captionSprite;
    int captionImage;
    int captionX;       // clear-scene position; the results after the ending add TallyShiftX
    int captionY;
    int firstCell;      // 0: no cells
    int cellCount;
    int cellX;          // x of cell 0; cell i lies kDigitCellWidth * i further right
    int cellY;
    bool signs;         // the factor rows: times signs at cells 3 and 6, equals sign at cell 10
    const int* bonus;   // added to Score when the row's cells start opening; null: none
};

constexpr ResultRow kResultRows[kResultRowCount + 1] = {
    // heading "result.png"
    {.captionSprite = 1, .captionImage = 60, .captionX = 188, .captionY = 20, .firstCell = 0,
     .cellCount = 0, .cellX = 0, .cellY = 0, .signs = false, .bonus = nullptr},
    // 1: stage time: seconds x stage x pass = time bonus
    {.captionSprite = 2, .captionImage = 61, .captionX = 188, .captionY = 100, .firstCell = 3,
     .cellCount = 18, .cellX = 92, .cellY = 135, .signs = true, .bonus = &TimeBonus},
    // 2: melon-pans x stage x pass = melon-pan bonus
    {.captionSprite = 21, .captionImage = 62, .captionX = 188, .captionY = 180, .firstCell = 22,
     .cellCount = 18, .cellX = 92, .cellY = 215, .signs = true, .bonus = &MelonPanBonus},
    // 3: no-miss bonus
    {.captionSprite = 40, .captionImage = 63, .captionX = 188, .captionY = 260, .firstCell = 41,
     .cellCount = 6, .cellX = 236, .cellY = 295, .signs = false, .bonus = &NoMissAward},
    // 4: stage score
    {.captionSprite = 56, .captionImage = 64, .captionX = 188, .captionY = 330, .firstCell = 57,
     .cellCount = 7, .cellX = 236, .cellY = 365, .signs = false, .bonus = nullptr},
    // 5: total score
    {.captionSprite = 64, .captionImage = 65, .captionX = 188, .captionY = 400, .firstCell = 65,
     .cellCount = 8, .cellX = 236, .cellY = 435, .signs = false, .bonus = nullptr},
    // 6: melon-pans of the game
    {.captionSprite = 75, .captionImage = 66, .captionX = 120, .captionY = 470, .firstCell = 76,
     .cellCount = 4, .cellX = 284, .cellY = 505, .signs = false, .bonus = nullptr},
    // 7: "cgget.png", shown only when this tally unlocks a picture
    {.captionSprite = kSpriteCgGet, .captionImage = 67, .captionX = 89, .captionY = 550,
     .firstCell = 0, .cellCount = 0, .cellX = 0, .cellY = 0, .signs = false, .bonus = nullptr},
};
static_assert(kResultRows[kResultRowCount].captionSprite == kSpriteResultLast);

// Cells of the factor rows (offsets from the row's first cell).
constexpr int kSecondsCells = 3;
constexpr int kStageCellsAt = 4;
constexpr int kStageCells = 2;
constexpr int kPassCellsAt = 7;
constexpr int kPassCells = 3;
constexpr int kProductCellsAt = 11;
constexpr int kProductCells = 7;

// MelonPanTotal that unlocks gallery picture 1..5.
constexpr int kPictureThresholds[] = {10, 30, 70, 150, 310};
constexpr int kPictureCount = static_cast<int>(std::size(kPictureThresholds));

// ---- Closing

constexpr int kEyecatchCount = 5;           // "a1a.png" .. "a5a.png"
constexpr const char* kEyecatchFormat = "a%1da.png";
constexpr int kSceneSpriteFirst = 1;        // every sprite of the results and the eyecatch
constexpr int kSceneSpriteLast = 108;
constexpr int kAlphaClear = 0;
constexpr int kAlphaOpaque = 255;
constexpr int kFadeStep = 3;                // 86 frames 0..255

int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int PassNumber()
{
    return LoopCount > 0 ? ClampToInt(static_cast<std::int64_t>(LoopCount) + 1) : 1;
}

// stage x count x pass, saturating at INT_MAX.
int FactorBonus(std::int64_t count)
{
    const std::int64_t stageNumber = static_cast<std::int64_t>(StageIndex) + 1;
    const int stageTimesCount = ClampToInt(stageNumber * count);
    return ClampToInt(static_cast<std::int64_t>(stageTimesCount) * PassNumber());
}

bool IsLastStageFirstPass()
{
    return StageIndex == kLastStageIndex && LoopCount == 0;
}

bool FireDown()
{
    return SpaceBarDown() != 0 || JoystickButton0Down() != 0;
}

int RowStart(int row)
{
    return row == 0 ? 0 : RowStartFrames[row - 1];
}

void PlaceRowHidden(const ResultRow& row, int shiftX)
{
    PlaceSprite(row.captionSprite, row.captionX + shiftX, row.captionY, row.captionImage);
    StretchSpriteXY(row.captionSprite, kFullPercent, kHiddenPercent);
    for (int i = 0; i < row.cellCount; ++i) {
        const int image = !row.signs ? kImageDigitFirst
                        : (i == kTimesCellA || i == kTimesCellB) ? kImageTimesSign
                        : i == kEqualsCell ? kImageEqualsSign
                        : kImageDigitFirst;
        const int cell = row.firstCell + i;
        PlaceSprite(cell, row.cellX + kDigitCellWidth * i + shiftX, row.cellY, image);
        StretchSpriteXY(cell, kFullPercent, kHiddenPercent);
    }
}

void SetFactorRow(const ResultRow& row, int count, int product)
{
    SetDigitSprites(row.firstCell, kSecondsCells, count);
    SetDigitSprites(row.firstCell + kStageCellsAt, kStageCells, ClampToInt(StageIndex + std::int64_t{1}));
    SetDigitSprites(row.firstCell + kPassCellsAt, kPassCells, PassNumber());
    SetDigitSprites(row.firstCell + kProductCellsAt, kProductCells, product);
}

void SetCentredRow(const ResultRow& row, int value)
{
    SetDigitSprites(row.firstCell, row.cellCount, value);
    CenterDigitRow(row.firstCell, row.cellCount);
}

void SetUpTally()
{
    const int* starts = SceneCode == SceneBonus ? kBonusRowStarts : kClearRowStarts;
    std::copy(starts, starts + kResultRowCount, RowStartFrames);
    for (const ResultRow& row : kResultRows) {
        PlaceRowHidden(row, TallyShiftX());
    }

    const int seconds = ClampToInt(ClearSecondsLeft);
    TimeBonus = FactorBonus(ClearSecondsLeft);
    SetFactorRow(kResultRows[1], seconds, TimeBonus);
    MelonPanBonus = FactorBonus(StageMelonPans);
    SetFactorRow(kResultRows[2], StageMelonPans, MelonPanBonus);

    if (NoMissFlag) {
        NoMissAward = NoMissBonus;
        NoMissBonus = ClampToInt(static_cast<std::int64_t>(NoMissBonus) + kFirstNoMissBonus);
    } else {
        NoMissAward = 0;
        NoMissBonus = kFirstNoMissBonus;
    }
    SetCentredRow(kResultRows[3], NoMissAward);

    const std::int64_t total = static_cast<std::int64_t>(Score) + TimeBonus + MelonPanBonus + NoMissAward;
    SetCentredRow(kResultRows[4], ClampToInt(total - StageStartScore));
    TallyTotal = ClampToInt(total);
    SetCentredRow(kResultRows[5], TallyTotal);
    SetCentredRow(kResultRows[6], MelonPanTotal);

    const bool unlocks = UnlockedPictures >= 0 && UnlockedPictures < kPictureCount &&
                         MelonPanTotal >= kPictureThresholds[UnlockedPictures];
    if (unlocks) {
        ShowSpriteNumber(kSpriteCgGet);
        ++UnlockedPictures;
    } else {
        HideSpriteNumber(kSpriteCgGet);
    }
}

void AddToScore(int bonus)
{
    Score = ClampToInt(static_cast<std::int64_t>(Score) + bonus);
}

// Opens the element whose frames hold tally frame d; true when d completes the tally.
bool RevealFrame(int d)
{
    const int frames = TallyElementFrames();
    const int step = static_cast<int>(kFullPercent) / frames;
    for (int r = 0; r <= kResultRowCount; ++r) {
        const ResultRow& row = kResultRows[r];
        const int captionStart = RowStart(r);
        if (d > captionStart && d <= captionStart + frames) {
            RevealSprites(row.captionSprite, row.captionSprite, (d - captionStart) * step);
            return false;
        }
        const int cellsStart = captionStart + frames;
        if (row.cellCount > 0 && d > cellsStart && d <= cellsStart + frames) {
            const int k = d - cellsStart;
            RevealSprites(row.firstCell, row.firstCell + row.cellCount - 1, k * step);
            if (k == 1 && row.bonus != nullptr) {
                AddToScore(*row.bonus);
            }
            return false;
        }
    }
    if (d == RowStart(kResultRowCount) + frames + 1) {
        TallyDone = 1;
        TallyDoneTime = static_cast<int>(MillisecondClock());
        return true;
    }
    return false;
}

void SkipTally()
{
    TallyFrame = static_cast<unsigned>(RowStart(kResultRowCount) + TallyElementFrames() + 2);
    TallyDone = 1;
    TallyDoneTime = static_cast<int>(MillisecondClock());
    Score = TallyTotal;
    for (const ResultRow& row : kResultRows) {
        RevealSprites(row.captionSprite, row.captionSprite, static_cast<int>(kFullPercent));
        if (row.cellCount > 0) {
            RevealSprites(row.firstCell, row.firstCell + row.cellCount - 1, static_cast<int>(kFullPercent));
        }
    }
}

void RemoveSceneSprites()
{
    for (int sprite = kSceneSpriteFirst; sprite <= kSceneSpriteLast; ++sprite) {
        RemoveSprite(sprite);
    }
}

// One frame of the banner timeline.
void AdvanceBanner(bool lastStageFirstPass)
{
    float& progress = BannerProgress;
    if (progress < kSlideEnd) {
        progress = std::min(progress + kBannerFastStep, kSlideEnd);
        SetObjectPos(kObjectClearBanner, 0.0f, (kSlideEnd - progress) * kBannerSlideHeight,
                     GetObjectPosZ(kObjectClearBanner));
    } else if (progress < kHoldEnd) {
        progress = std::min(progress + kBannerHoldStep, kHoldEnd);
    } else if (progress < kVanishEnd) {
        progress = std::min(progress + kBannerFastStep, kVanishEnd);
        const float gone = progress - kHoldEnd;
        if (lastStageFirstPass) {
            SetObjectScalePercent(kObjectClearBanner, kFullPercent, kFullPercent - gone, kFullPercent);
        } else {
            const float scale = gone / 2.0f + kFullPercent;
            SetObjectScalePercent(kObjectClearBanner, scale, scale, kFullPercent);
            SetObjectOpacity(kObjectClearBanner, kFullPercent - gone);
        }
    } else if (!lastStageFirstPass) {
        if (progress < kMessageOpenEnd) {
            progress = kMessageHoldEnd;
        } else if (progress < kMessageVanishEnd) {
            progress = kMessageVanishEnd;
        } else {
            SetObjectHidden(kObjectClearBanner);
            SetObjectHidden(kObjectLastMessageBanner);
        }
    } else if (progress < kMessageOpenEnd) {
        progress = std::min(progress + kBannerFastStep, kMessageOpenEnd);
        SetObjectShown(kObjectLastMessageBanner);
        SetObjectOpacity(kObjectLastMessageBanner, kFullPercent);   // a previous fade left it at 0
        SetObjectScalePercent(kObjectLastMessageBanner, kFullPercent, progress - kVanishEnd, kFullPercent);
    } else if (progress < kMessageHoldEnd) {
        progress = std::min(progress + kBannerHoldStep, kMessageHoldEnd);
        SetObjectScalePercent(kObjectClearBanner, kFullPercent, 0.0f, kFullPercent);
        SetObjectScalePercent(kObjectLastMessageBanner, kFullPercent, kFullPercent, kFullPercent);
    } else if (progress < kMessageVanishEnd) {
        progress = std::min(progress + kBannerFastStep, kMessageVanishEnd);
        const float gone = progress - kMessageHoldEnd;
        const float scale = gone / 2.0f + kFullPercent;
        SetObjectScalePercent(kObjectLastMessageBanner, scale, scale, kFullPercent);
        SetObjectOpacity(kObjectLastMessageBanner, kFullPercent - gone);
    } else {
        SetObjectHidden(kObjectClearBanner);
        SetObjectHidden(kObjectLastMessageBanner);
    }
}

// The eyecatch picture (not after the last stage's first pass), the white fade, the title.
void CloseScene(bool lastStageFirstPass)
{
    const bool eyecatch = !lastStageFirstPass;
    if (eyecatch) {
        RemoveSceneSprites();
        EyecatchIndex = (EyecatchIndex % kEyecatchCount + kEyecatchCount) % kEyecatchCount;
        char path[24];              // "a1a.png" .. "a5a.png"; room for any int the compiler sees
        std::snprintf(path, sizeof path, kEyecatchFormat, EyecatchIndex + 1);
        LoadImageFile(path, kImageFullScreen);
        EyecatchIndex = (EyecatchIndex + 1) % kEyecatchCount;
        PlaceSprite(kSpriteFullScreen, 0, 0, kImageFullScreen);
        ShowFrame();
        StopMusicTrack(kMusicResults);
        PlaySoundOnce(kSoundEyecatch);
    }
    KillAllEntities();

    LoadImageFile(kFileWhiteCover, kImageCover);
    PlaceSprite(kSpriteCover, 0, 0, kImageCover);
    SetSpriteAlphaValue(kSpriteCover, kAlphaClear);     // a new sprite is opaque
    ShowFrame();
    for (int alpha = kAlphaClear; alpha <= kAlphaOpaque; alpha += kFadeStep) {
        SetSpriteAlphaValue(kSpriteCover, alpha);
        ShowFrame();
    }
    if (eyecatch) {
        StopSound(kSoundEyecatch);  // it sounds over the fade, not into the title
    }

    RemoveSceneSprites();
    RemoveImage(kImageCover);
    RemoveImage(kImageFullScreen);
    SetScene(SceneTitle);
}

// The results phase of one frame; true when the scene has closed (no frame end follows).
bool RunResultsPhase(bool freshFire, std::int32_t elapsed, bool lastStageFirstPass)
{
    if (!TallyDone) {
        RunResultTally(0);
    } else if (!AllClearDone) {
        RunAllClearTally(0);
    }
    // Only the last stage has all-clear rows: a fire press in the frame the tally completes
    // must not meet them.
    if (StageIndex != kLastStageIndex && TallyDone) {
        AllClearDone = 1;
    }
    const std::int32_t sinceDone = SignedClockSince(MillisecondClock(), TallyDoneTime);
    if (TallyDone && !AllClearDone && sinceDone >= kCloseWaitMs && !AllClearStarted) {
        TallyFrame = 0;
    }

    if (!TallyDone) {
        if (freshFire) {
            RunResultTally(1);
        }
    } else if (!AllClearDone) {
        if (freshFire && PressAllClearRows()) {
            RemoveSceneSprites();
        }
    } else if ((freshFire || elapsed >= kAutoCloseMs) && sinceDone >= kCloseWaitMs) {
        CloseScene(lastStageFirstPass);
        return true;
    }
    return false;
}

}  // namespace

int TallyElementFrames()
{
    return SceneCode == SceneBonus ? kBonusSceneFrames : kClearSceneFrames;
}

int TallyShiftX()
{
    return SceneCode == SceneBonus ? kBonusSceneShiftX : 0;
}

void RevealSprites(int first, int last, int percent)
{
    for (int sprite = first; sprite <= last; ++sprite) {
        StretchSpriteXY(sprite, static_cast<int>(kFullPercent), percent);
    }
}

void RunClearScene()
{
    const bool fire = FireDown();
    const bool freshFire = fire && ClearFireHeld == 0;
    ClearFireHeld = fire ? 1 : 0;

    std::int32_t elapsed = static_cast<std::int32_t>(MillisecondClock() - SceneStartTime);
    const bool lastStageFirstPass = IsLastStageFirstPass();
    if (lastStageFirstPass) {
        elapsed = kAutoCloseMs;
        TallyDone = 1;
        AllClearDone = 1;
        TallyDoneTime = static_cast<int>(MillisecondClock() - static_cast<std::uint32_t>(kLastStageDoneAgoMs));
    } else if (StageIndex != kLastStageIndex && TallyDone) {
        AllClearDone = 1;
    }

    if (elapsed < kBannerPhaseMs || IsObjectShown(kObjectClearBanner) ||
        IsObjectShown(kObjectLastMessageBanner)) {
        AdvanceBanner(lastStageFirstPass);
    } else if (RunResultsPhase(freshFire, elapsed, lastStageFirstPass)) {
        return;
    }

    DrawHud();
    UpdateCondition();
    UpdateExplosions();
    ShowFrame();
}

void RunResultTally(int skip)
{
    if (TallyFrame == 0) {
        SetUpTally();
    }
    bool completed = false;
    if (TallyFrame >= 1 && TallyFrame <= static_cast<unsigned>(INT_MAX)) {
        completed = RevealFrame(static_cast<int>(TallyFrame));
    }
    if (completed) {
        return;
    }
    if (skip == 1) {
        SkipTally();
    } else {
        ++TallyFrame;
    }
}

void SetDigitSprites(int firstSprite, int count, int value)
{
    int rest = std::max(value, 0);
    for (int i = count - 1; i >= 0; --i) {
        SetSpriteImageNumber(firstSprite + i, kImageDigitFirst + rest % kDecimalBase);
        rest /= kDecimalBase;
    }
}

void CenterDigitRow(int firstSprite, int count)
{
    if (count <= 0) {
        return;
    }
    const int width = SceneCode == SceneBonus ? kScreenWidth : kViewWidth;
    const int y = GetSpriteY(firstSprite);
    int hidden = 0;
    while (hidden < count - 1 && GetSpriteImageNumber(firstSprite + hidden) == kImageDigitFirst) {
        HideSpriteNumber(firstSprite + hidden);
        ++hidden;
    }
    const int shown = count - hidden;
    const int x0 = (width - kDigitCellWidth * shown) / 2;
    for (int j = 0; j < shown; ++j) {
        const int cell = firstSprite + hidden + j;
        PlaceSprite(cell, x0 + kDigitCellWidth * j, y, GetSpriteImageNumber(cell));
    }
}

// The results after the ending: the fast results tally, then the all-clear rows, then the next stage.
#include "game/ending_results.h"

#include <climits>
#include <cstdint>

#include "game/clear_scene.h"
#include "game/entity_table.h"
#include "game/game_clock.h"
#include "game/game_state.h"
#include "game/loading.h"
#include "game/player_input.h"
#include "game/resource_numbers.h"
#include "game/scene.h"
#include "game/sound.h"
#include "platform/engine.h"

// Runs the score pages after the ending one frame at a time: RunBonusScene steps the results
// tally, waits, steps the all-clear rows, waits again and starts the next stage. TallyFrame drives
// both tallies, and setting it to 0 makes the next RunAllClearTally build the two rows. TallyDone,
// AllClearStarted and AllClearDone tell which phase is running, and TallyDoneTime is the start of
// the wait in progress. The bonus reaches Score through the reveal or through a skip, with the
// same final total.
int BonusFireHeld = 0;
int AllClearBonus = 0;
int AllClearTotal = 0;
int AllClearRowStart = 0;

namespace {

constexpr std::int32_t kAllClearStartWaitMs = 3000;   // after the results rows complete
constexpr std::int32_t kNextStageWaitMs = 3500;       // after the all-clear rows complete
constexpr int kBonusPerPass = 100000;
constexpr int kRowStartBonusScene = 30;
constexpr int kRowStartClearScene = 60;
constexpr unsigned kSkipFramesAfterRowStart = 41;
constexpr int kDigitCount = 8;
constexpr int kFullPercent = 100;
constexpr int kHiddenPercent = 0;
constexpr int kLastSceneSprite = kSpriteCover - 1;     // the set-up clears the sprites below the cover

// One all-clear row: caption sprite, image and position, eight digit cells at cellY.
struct AllClearRow {
    int captionSprite;
    int captionImage;
    int captionX;
    int captionY;
    int firstCell;
    int cellY;
};
constexpr AllClearRow kBonusRow = {40, kImageResultAllClear, 140, 300, 41, 335};
constexpr AllClearRow kTotalRow = {64, kImageResultTotalScore, 188, 400, 65, 435};
constexpr int kCellX = 236;

// a + b for non-negative b, at most INT_MAX.
int SaturatingAdd(int a, int b)
{
    return a > INT_MAX - b ? INT_MAX : a + b;
}

// Worked out in 64 bits so that the cap is tested before narrowing: loop count 0 gives 100000,
// 21473 gives 2147400000, and 21474 would give 2147500000 and is held at INT_MAX. A negative
// product becomes 0, which keeps b non-negative for SaturatingAdd.
int BonusForPass(int loopCount)
{
    const long long bonus = (static_cast<long long>(loopCount) + 1) * kBonusPerPass;
    return bonus > INT_MAX ? INT_MAX : bonus < 0 ? 0 : static_cast<int>(bonus);
}

int LastCell(const AllClearRow& row) { return row.firstCell + kDigitCount - 1; }

void SetUpRow(const AllClearRow& row, int shiftX, int value)
{
    PlaceSprite(row.captionSprite, shiftX + row.captionX, row.captionY, row.captionImage);
    StretchSpriteXY(row.captionSprite, kFullPercent, kHiddenPercent);
    for (int i = 0; i < kDigitCount; ++i) {
        const int cell = row.firstCell + i;
        PlaceSprite(cell, shiftX + kCellX + kDigitCellWidth * i, row.cellY, kImageDigitFirst);
        StretchSpriteXY(cell, kFullPercent, kHiddenPercent);
    }
    // Must follow the loop, which gives each cell the first digit image and would overwrite the
    // digits of the value.
    SetDigitSprites(row.firstCell, kDigitCount, value);
    CenterDigitRow(row.firstCell, kDigitCount);
}

void SetUpAllClearRows()
{
    AllClearRowStart = SceneCode == SceneBonus ? kRowStartBonusScene : kRowStartClearScene;
    AllClearStarted = 1;
    for (int sprite = 1; sprite <= kLastSceneSprite; ++sprite) {
        if (SpriteExists(sprite)) {
            RemoveSprite(sprite);
        }
    }
    const int shiftX = TallyShiftX();
    AllClearBonus = BonusForPass(LoopCount);
    SetUpRow(kBonusRow, shiftX, AllClearBonus);
    // Taken before the reveal adds the bonus to Score, so a skip can assign this total whether or
    // not the bonus has gone in yet.
    AllClearTotal = SaturatingAdd(Score, AllClearBonus);
    SetUpRow(kTotalRow, shiftX, AllClearTotal);
}

void CompleteAllClearRows()
{
    AllClearDone = 1;
    TallyDoneTime = static_cast<int>(MillisecondClock());
}

// Opens the part of the rows that tally frame d belongs to.
void RevealAllClearRows(int d)
{
    const int frames = TallyElementFrames();
    // Whole percent per frame, so a frame count that divides 100 ends exactly at full height. With
    // 10 frames and a second row at 30 the step is 10: bonus caption on frames 1 to 10, its digits
    // on 11 to 20, a pause up to 30, total caption on 31 to 40, its digits on 41 to 50, completion
    // on 51.
    const int step = kFullPercent / frames;
    const int secondRow = AllClearRowStart;
    if (d <= frames) {
        RevealSprites(kBonusRow.captionSprite, kBonusRow.captionSprite, d * step);
    } else if (d <= 2 * frames) {
        const int k = d - frames;
        RevealSprites(kBonusRow.firstCell, LastCell(kBonusRow), k * step);
        if (k == 1) {
            Score = SaturatingAdd(Score, AllClearBonus);
        }
    } else if (d > secondRow && d <= secondRow + frames) {
        RevealSprites(kTotalRow.captionSprite, kTotalRow.captionSprite, (d - secondRow) * step);
    } else if (d > secondRow + frames && d <= secondRow + 2 * frames) {
        RevealSprites(kTotalRow.firstCell, LastCell(kTotalRow), (d - secondRow - frames) * step);
    } else if (d == secondRow + 2 * frames + 1) {
        CompleteAllClearRows();
    }
}

void StartNextStage()
{
    KillAllEntities();
    for (int sprite = 1; sprite <= kSpriteLast; ++sprite) {
        RemoveSprite(sprite);
    }
    RemoveImage(kImageCover);
    RemoveImage(kImageLogo);
    LoadAllResources();
    SetScene(SceneStage);
    PlayStageMusic();
}

}  // namespace

void RunAllClearTally(int skip)
{
    if (TallyFrame == 0) {
        SetUpAllClearRows();
    } else if (TallyFrame <= static_cast<unsigned>(INT_MAX)) {
        RevealAllClearRows(static_cast<int>(TallyFrame));
    }
    if (skip == 1) {
        TallyFrame = static_cast<unsigned>(AllClearRowStart) + kSkipFramesAfterRowStart;
        CompleteAllClearRows();
        Score = AllClearTotal;
        for (const AllClearRow& row : {kBonusRow, kTotalRow}) {
            RevealSprites(row.captionSprite, row.captionSprite, kFullPercent);
            RevealSprites(row.firstCell, LastCell(row), kFullPercent);
        }
    }
    ++TallyFrame;
}

bool PressAllClearRows()
{
    // AllClearStarted decides here, not TallyFrame, because during the wait TallyFrame still holds
    // a count left over from the results tally.
    if (AllClearStarted) {
        RunAllClearTally(1);
        return false;
    }
    TallyFrame = 0;
    return true;
}

void RunBonusScene()
{
    const bool fire = IsFireDown();
    const bool freshFire = fire && BonusFireHeld == 0;
    BonusFireHeld = fire ? 1 : 0;

    if (!TallyDone) {
        RunResultTally(0);
    } else if (!AllClearDone) {
        RunAllClearTally(0);
    }
    // Read after the step above, because completing the rows moves TallyDoneTime. If the results
    // finished at 10000 ms and the rows at 14000 ms, an earlier reading would give 4000 and skip
    // the 3500 ms wait. The flags are tested again below for the same reason.
    const std::int32_t sinceDone = SignedClockSince(MillisecondClock(), TallyDoneTime);
    if (TallyDone && !AllClearDone && sinceDone >= kAllClearStartWaitMs && !AllClearStarted) {
        TallyFrame = 0;
    }

    if (!TallyDone) {
        if (freshFire) {
            RunResultTally(1);
        }
    } else if (!AllClearDone) {
        if (freshFire) {
            PressAllClearRows();
        }
    } else if (sinceDone >= kNextStageWaitMs) {
        StartNextStage();
        return;
    }
    ShowFrame();
}

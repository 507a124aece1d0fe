// The results tally shared by the clear scene and the bonus scene: the results page with its
// digit rows, and the all-clear rows of the last stage.
#include "game/scenes/results_tally.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <span>

#include "game/state/game_state.h"
#include "game/state/resource_numbers.h"
#include "platform/engine.h"

unsigned TallyFrame;
std::uint8_t TallyDone;
std::uint8_t AllClearDone;
std::uint8_t AllClearStarted;
int TallyDoneTime;
int TimeBonus;
int MelonPanBonus;
int NoMissAward;
int TallyTotal;
int RowStartFrames[kResultRowCount];
int AllClearBonus;
int AllClearTotal;
int AllClearRowStart;

namespace {

constexpr int kHiddenPercent = 0;

// ---- Results page

constexpr int kSpriteCgGet = kSpriteResultLast;  // the picture-unlocked caption
constexpr int kTimesCellA = 3;                   // cells of the factor rows holding signs
constexpr int kTimesCellB = 6;
constexpr int kEqualsCell = 10;
constexpr int kDecimalBase = 10;

// One row of the results page or of the all-clear rows: its caption sprite and, for digit rows,
// its cells.
struct ResultRow {
  int captionSprite;
  int captionImage;
  int captionX;  // clear-scene position; a layout adds its shiftX
  int captionY;
  int firstCell;  // 0: no cells
  int cellCount;
  int cellX;  // x of cell 0; cell i lies kDigitCellWidth * i further right
  int cellY;
  bool signs;        // the factor rows: times signs at cells 3 and 6, equals sign at cell 10
  const int* bonus;  // added to Score when the row's cells start opening; null: none
};

constexpr ResultRow kResultRows[kResultRowCount + 1] = {
    // heading "result.png"
    {.captionSprite = 1,
     .captionImage = kImageResultHeading,
     .captionX = 188,
     .captionY = 20,
     .firstCell = 0,
     .cellCount = 0,
     .cellX = 0,
     .cellY = 0,
     .signs = false,
     .bonus = nullptr},
    // 1: stage time: seconds x stage x pass = time bonus
    {.captionSprite = 2,
     .captionImage = kImageResultStageTime,
     .captionX = 188,
     .captionY = 100,
     .firstCell = 3,
     .cellCount = 18,
     .cellX = 92,
     .cellY = 135,
     .signs = true,
     .bonus = &TimeBonus},
    // 2: melon-pans x stage x pass = melon-pan bonus
    {.captionSprite = 21,
     .captionImage = kImageResultMelonPanBonus,
     .captionX = 188,
     .captionY = 180,
     .firstCell = 22,
     .cellCount = 18,
     .cellX = 92,
     .cellY = 215,
     .signs = true,
     .bonus = &MelonPanBonus},
    // 3: no-miss bonus
    {.captionSprite = 40,
     .captionImage = kImageResultNoMissBonus,
     .captionX = 188,
     .captionY = 260,
     .firstCell = 41,
     .cellCount = 6,
     .cellX = 236,
     .cellY = 295,
     .signs = false,
     .bonus = &NoMissAward},
    // 4: stage score
    {.captionSprite = 56,
     .captionImage = kImageResultStageScore,
     .captionX = 188,
     .captionY = 330,
     .firstCell = 57,
     .cellCount = 7,
     .cellX = 236,
     .cellY = 365,
     .signs = false,
     .bonus = nullptr},
    // 5: total score
    {.captionSprite = 64,
     .captionImage = kImageResultTotalScore,
     .captionX = 188,
     .captionY = 400,
     .firstCell = 65,
     .cellCount = 8,
     .cellX = 236,
     .cellY = 435,
     .signs = false,
     .bonus = nullptr},
    // 6: melon-pans of the game
    {.captionSprite = 75,
     .captionImage = kImageResultMelonPanTotal,
     .captionX = 120,
     .captionY = 470,
     .firstCell = 76,
     .cellCount = 4,
     .cellX = 284,
     .cellY = 505,
     .signs = false,
     .bonus = nullptr},
    // 7: "cgget.png", shown only when this tally unlocks a picture
    {.captionSprite = kSpriteCgGet,
     .captionImage = kImageResultPictureUnlocked,
     .captionX = 89,
     .captionY = 550,
     .firstCell = 0,
     .cellCount = 0,
     .cellX = 0,
     .cellY = 0,
     .signs = false,
     .bonus = nullptr},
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

// ---- All-clear rows

constexpr int kBonusPerPass = 100000;
constexpr unsigned kSkipFramesAfterRowStart = 41;
constexpr int kAllClearDigitCount = 8;
constexpr int kLastAllClearSprite = kSpriteCover - 1;  // the set-up clears the sprites below the cover
// A press up to this tally frame completes the rows (setting them up first at frame 0); after it,
// rows still waiting start at once.
constexpr unsigned kLastCompletingPressFrame = 100;

constexpr ResultRow kAllClearRows[] = {
    // the all-clear bonus
    {.captionSprite = 40,
     .captionImage = kImageResultAllClear,
     .captionX = 140,
     .captionY = 300,
     .firstCell = 41,
     .cellCount = kAllClearDigitCount,
     .cellX = 236,
     .cellY = 335,
     .signs = false,
     .bonus = &AllClearBonus},
    // the total with the bonus
    {.captionSprite = 64,
     .captionImage = kImageResultTotalScore,
     .captionX = 188,
     .captionY = 400,
     .firstCell = 65,
     .cellCount = kAllClearDigitCount,
     .cellX = 236,
     .cellY = 435,
     .signs = false,
     .bonus = nullptr},
};

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int PassNumber() {
  return LoopCount > 0 ? ClampToInt(static_cast<std::int64_t>(LoopCount) + 1) : 1;
}

// stage x count x pass, saturating at INT_MAX.
int FactorBonus(std::int64_t count) {
  const std::int64_t stageNumber = static_cast<std::int64_t>(StageIndex) + 1;
  const int stageTimesCount = ClampToInt(stageNumber * count);
  return ClampToInt(static_cast<std::int64_t>(stageTimesCount) * PassNumber());
}

void PlaceRowHidden(const ResultRow& row, int shiftX) {
  PlaceSprite(row.captionSprite, row.captionX + shiftX, row.captionY, row.captionImage);
  StretchSpriteXY(row.captionSprite, kNaturalSizePercent, kHiddenPercent);
  for (int i = 0; i < row.cellCount; ++i) {
    const int image = !row.signs                               ? kImageDigitFirst
                      : (i == kTimesCellA || i == kTimesCellB) ? kImageResultTimesSign
                      : i == kEqualsCell                       ? kImageResultEqualsSign
                                                               : kImageDigitFirst;
    const int cell = row.firstCell + i;
    PlaceSprite(cell, row.cellX + kDigitCellWidth * i + shiftX, row.cellY, image);
    StretchSpriteXY(cell, kNaturalSizePercent, kHiddenPercent);
  }
}

void SetFactorRow(const ResultRow& row, int count, int product) {
  SetDigitSprites(row.firstCell, kSecondsCells, count);
  SetDigitSprites(row.firstCell + kStageCellsAt, kStageCells, ClampToInt(StageIndex + std::int64_t{1}));
  SetDigitSprites(row.firstCell + kPassCellsAt, kPassCells, PassNumber());
  SetDigitSprites(row.firstCell + kProductCellsAt, kProductCells, product);
}

void SetCentredRow(const TallyLayout& layout, const ResultRow& row, int value) {
  SetDigitSprites(row.firstCell, row.cellCount, value);
  CenterDigitRow(layout, row.firstCell, row.cellCount);
}

void SetUpTally(const TallyLayout& layout) {
  std::copy(std::begin(layout.rowStarts), std::end(layout.rowStarts), RowStartFrames);
  for (const ResultRow& row : kResultRows) {
    PlaceRowHidden(row, layout.shiftX);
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
  SetCentredRow(layout, kResultRows[3], NoMissAward);

  const std::int64_t total = static_cast<std::int64_t>(Score) + TimeBonus + MelonPanBonus + NoMissAward;
  SetCentredRow(layout, kResultRows[4], ClampToInt(total - StageStartScore));
  TallyTotal = ClampToInt(total);
  SetCentredRow(layout, kResultRows[5], TallyTotal);
  SetCentredRow(layout, kResultRows[6], MelonPanTotal);

  const bool unlocks = UnlockedPictures >= 0 && UnlockedPictures < kPictureCount &&
                       MelonPanTotal >= kPictureThresholds[UnlockedPictures];
  if (unlocks) {
    ShowSpriteNumber(kSpriteCgGet);
    ++UnlockedPictures;
  } else {
    HideSpriteNumber(kSpriteCgGet);
  }
}

void AddToScore(int bonus) {
  Score = ClampToInt(static_cast<std::int64_t>(Score) + bonus);
}

// Opens the element of `rows` whose frames hold tally frame d, row r's caption opening over the
// elementFrames frames after starts[r] and its cells over the next ones; a row's bonus goes into
// Score as its cells start. True when d is the frame after the last row has opened.
bool OpenRows(const TallyLayout& layout, std::span<const ResultRow> rows, std::span<const int> starts, int d) {
  const int frames = layout.elementFrames;
  const int step = kNaturalSizePercent / frames;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const ResultRow& row = rows[r];
    const int captionStart = starts[r];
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
  const ResultRow& last = rows.back();
  return d == starts.back() + (last.cellCount > 0 ? 2 : 1) * frames + 1;
}

// Opens every caption and cell of `rows` at once.
void OpenRowsAtOnce(std::span<const ResultRow> rows) {
  for (const ResultRow& row : rows) {
    RevealSprites(row.captionSprite, row.captionSprite, kNaturalSizePercent);
    if (row.cellCount > 0) {
      RevealSprites(row.firstCell, row.firstCell + row.cellCount - 1, kNaturalSizePercent);
    }
  }
}

// Tally frame d of the results page; true when d completes the tally.
bool RevealFrame(const TallyLayout& layout, int d) {
  int starts[kResultRowCount + 1] = {};
  std::copy(std::begin(RowStartFrames), std::end(RowStartFrames), starts + 1);
  if (!OpenRows(layout, kResultRows, starts, d)) {
    return false;
  }
  TallyDone = 1;
  TallyDoneTime = static_cast<int>(MillisecondClock());
  return true;
}

void SkipTally(const TallyLayout& layout) {
  TallyFrame = static_cast<unsigned>(RowStartFrames[kResultRowCount - 1] + layout.elementFrames + 2);
  TallyDone = 1;
  TallyDoneTime = static_cast<int>(MillisecondClock());
  Score = TallyTotal;
  OpenRowsAtOnce(kResultRows);
}

// a + b for non-negative b, at most INT_MAX.
int SaturatingAdd(int a, int b) {
  return a > INT_MAX - b ? INT_MAX : a + b;
}

int BonusForPass(int loopCount) {
  const long long bonus = (static_cast<long long>(loopCount) + 1) * kBonusPerPass;
  return bonus > INT_MAX ? INT_MAX : bonus < 0 ? 0 : static_cast<int>(bonus);
}

void SetUpRow(const TallyLayout& layout, const ResultRow& row, int value) {
  PlaceRowHidden(row, layout.shiftX);
  SetCentredRow(layout, row, value);
}

void SetUpAllClearRows(const TallyLayout& layout) {
  AllClearRowStart = layout.allClearRowStart;
  AllClearStarted = 1;
  for (int sprite = 1; sprite <= kLastAllClearSprite; ++sprite) {
    if (SpriteExists(sprite)) {
      RemoveSprite(sprite);
    }
  }
  AllClearBonus = BonusForPass(LoopCount);
  SetUpRow(layout, kAllClearRows[0], AllClearBonus);
  AllClearTotal = SaturatingAdd(Score, AllClearBonus);
  SetUpRow(layout, kAllClearRows[1], AllClearTotal);
}

void CompleteAllClearRows() {
  AllClearDone = 1;
  TallyDoneTime = static_cast<int>(MillisecondClock());
}

// Opens the part of the rows that tally frame d belongs to.
void RevealAllClearRows(const TallyLayout& layout, int d) {
  const int starts[] = {0, AllClearRowStart};
  if (OpenRows(layout, kAllClearRows, starts, d)) {
    CompleteAllClearRows();
  }
}

}  // namespace

void ResetTallyState() {
  ResetTallyProgress();
  TallyDoneTime = 0;
  TimeBonus = 0;
  MelonPanBonus = 0;
  NoMissAward = 0;
  TallyTotal = 0;
  std::fill(std::begin(RowStartFrames), std::end(RowStartFrames), 0);
  AllClearBonus = 0;
  AllClearTotal = 0;
  AllClearRowStart = 0;
}

void ResetTallyProgress() {
  TallyFrame = 0;
  TallyDone = 0;
  AllClearDone = 0;
  AllClearStarted = 0;
}

void RevealSprites(int first, int last, int percent) {
  for (int sprite = first; sprite <= last; ++sprite) {
    StretchSpriteXY(sprite, kNaturalSizePercent, percent);
  }
}
void RunResultTally(const TallyLayout& layout, int skip) {
  if (TallyFrame == 0) {
    SetUpTally(layout);
  }
  bool completed = false;
  if (TallyFrame >= 1 && TallyFrame <= static_cast<unsigned>(INT_MAX)) {
    completed = RevealFrame(layout, static_cast<int>(TallyFrame));
  }
  if (completed) {
    return;
  }
  if (skip == 1) {
    SkipTally(layout);
  } else {
    ++TallyFrame;
  }
}

void SetDigitSprites(int firstSprite, int count, int value) {
  int rest = std::max(value, 0);
  for (int i = count - 1; i >= 0; --i) {
    SetSpriteImageNumber(firstSprite + i, kImageDigitFirst + rest % kDecimalBase);
    rest /= kDecimalBase;
  }
}

void CenterDigitRow(const TallyLayout& layout, int firstSprite, int count) {
  if (count <= 0) {
    return;
  }
  const int width = layout.centreWidth;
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

void RunAllClearTally(const TallyLayout& layout, int skip) {
  if (TallyFrame == 0) {
    SetUpAllClearRows(layout);
  } else if (TallyFrame <= static_cast<unsigned>(INT_MAX)) {
    RevealAllClearRows(layout, static_cast<int>(TallyFrame));
  }
  if (skip == 1) {
    TallyFrame = static_cast<unsigned>(AllClearRowStart) + kSkipFramesAfterRowStart;
    CompleteAllClearRows();
    Score = AllClearTotal;
    OpenRowsAtOnce(kAllClearRows);
  }
  ++TallyFrame;
}

bool PressAllClearRows(const TallyLayout& layout) {
  if (TallyFrame <= kLastCompletingPressFrame || AllClearStarted) {
    RunAllClearTally(layout, 1);
    return false;
  }
  TallyFrame = 0;
  return true;
}

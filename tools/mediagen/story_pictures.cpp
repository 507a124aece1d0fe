// Pictures of the opening and ending stories and of the picture gallery and its viewer.
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "game/state/media_files.h"
#include "platform/engine.h"
#include "tools/mediagen/pictures.h"

namespace {

// The frame picture covers the screen, centred on it; it zooms in from 130 percent.
constexpr int kFrameWidth = kScreenWidth;
constexpr int kFrameHeight = kScreenHeight;
constexpr int kLineWidth = 640;  // text lines at x 80, 37 pixels apart
constexpr int kLineHeight = 34;
constexpr int kThumbSize = 100;  // thumbnails end 110 pixels apart
constexpr int kLetterSize = 72;  // letters end 78 pixels apart
constexpr int kExitWidth = 110;  // at (682, 537)
constexpr int kExitHeight = 56;
constexpr int kSmallWidth = 640;  // centred in the viewer
constexpr int kSmallHeight = 480;
constexpr int kLargeWidth = 1000;  // scrolled in the viewer
constexpr int kLargeHeight = 800;
constexpr Colour kInk{40, 30, 60, 255};

// A picture frame round the page: a moulding with a darker inner lip, beads along it and a
// melon-pan at each corner; the page shows through the keyed window. The lines of text (from
// x 80, y 384) and the icon stay inside the window.
Canvas Frame(int style) {
  // `style` indexes this table directly, so it must be 0 .. 2. WriteStoryPictures passes the index
  // of the file in kFileStoryFrames, so a fourth frame file needs a fourth colour here.
  static constexpr Colour kBorders[3] = {{250, 200, 120, 255}, {150, 210, 250, 255}, {240, 160, 200, 255}};
  constexpr int kBorder = 24;
  constexpr int kLip = 4;
  constexpr int kBeads = 16;
  constexpr float kBeadRadius = 5.0f;
  constexpr float kCornerRadius = 17.0f;
  const Colour moulding = kBorders[style];
  Canvas c(kFrameWidth, kFrameHeight, moulding);
  c.VerticalGradient(0, kFrameHeight, Mix(moulding, {255, 255, 255, 255}, 0.25f), Mix(moulding, {0, 0, 0, 255}, 0.15f));
  c.FrameRect(0, 0, kFrameWidth, kFrameHeight, 2, Mix(moulding, {0, 0, 0, 255}, 0.4f));
  // Inset by 20 pixels and 4 thick, the lip fills the strip from 20 to 24 and ends just where the
  // window begins.
  c.FrameRect(kBorder - kLip, kBorder - kLip, kFrameWidth - 2 * (kBorder - kLip), kFrameHeight - 2 * (kBorder - kLip),
              kLip, Mix(moulding, {0, 0, 0, 255}, 0.35f));
  // Must follow the gradient, which covers the full height and would otherwise paint over the
  // window.
  c.FillRect(kBorder, kBorder, kFrameWidth - 2 * kBorder, kFrameHeight - 2 * kBorder, kKeyColour);
  c.SetKeyed(true);
  // The middle of the 20-pixel moulding outside the lip. A bead of radius 5 centred at 10 covers 5
  // .. 15 and so touches neither the outer line nor the lip.
  const float half = (kBorder - kLip) / 2.0f;
  const Colour bead = Mix(moulding, {255, 255, 255, 255}, 0.55f);
  // Starts at 1 and stops before kBeads, leaving the corners free for the melon-pans.
  for (int i = 1; i < kBeads; ++i) {
    const float x = static_cast<float>(kFrameWidth) * static_cast<float>(i) / kBeads;
    c.FillEllipse(x, half, kBeadRadius, kBeadRadius, bead);
    c.FillEllipse(x, kFrameHeight - half, kBeadRadius, kBeadRadius, bead);
  }
  // Twelve steps down against sixteen across give the beads equal spacing on a 4 : 3 screen.
  for (int i = 1; i < kBeads * 3 / 4; ++i) {
    const float y = static_cast<float>(kFrameHeight) * static_cast<float>(i) / (kBeads * 3 / 4);
    c.FillEllipse(half, y, kBeadRadius, kBeadRadius, bead);
    c.FillEllipse(kFrameWidth - half, y, kBeadRadius, kBeadRadius, bead);
  }
  // Drawn after the window is cut, so the parts that reach past the border are not erased by the
  // key colour.
  for (const auto& [x, y] : {std::pair{kCornerRadius, kCornerRadius},
                             {kFrameWidth - kCornerRadius, kCornerRadius},
                             {kCornerRadius, kFrameHeight - kCornerRadius},
                             {kFrameWidth - kCornerRadius, kFrameHeight - kCornerRadius}}) {
    DrawMelonPan(c, x, y, kCornerRadius);
  }
  return c;
}

// Builds a story page from its index alone, so neighbouring pages differ in small steps. Opening
// skies go from day blue at index 0 to dark violet at index 5; ending pages all share one warm
// gradient.
Canvas Page(int index, bool ending) {
  const Colour top = ending ? Colour{255, 180, 120, 255} : Mix({130, 190, 255, 255}, {40, 30, 90, 255}, index / 5.0f);
  const Colour bottom = ending ? Colour{255, 240, 200, 255} : Colour{230, 240, 255, 255};
  Canvas c(kScreenWidth, kScreenHeight, top);
  c.VerticalGradient(0, kScreenHeight, top, bottom);
  // Painted over the lower part of the gradient, from y 360 down, to give the separately saved
  // text lines a plain pale ground.
  c.FillRect(0, 360, kScreenWidth, 240, {250, 250, 240, 255});  // the text area under the lines
  // The figure stands 60 pixels further right on each page: x is 250 at index 0 and 370 at index
  // 2. The last argument is true only for the opening page with index 2.
  DrawPokiru(c, 250.0f + 60.0f * static_cast<float>(index), 230.0f, 170.0f, !ending && index == 2);
  // Draws one to three melon-pans in a repeating cycle: index 2 gives three, index 3 gives one
  // again.
  for (int i = 0; i <= index % 3; ++i) {
    DrawMelonPan(c, 560.0f + 60.0f * static_cast<float>(i), 280.0f, 30.0f);
  }
  return c;
}

Canvas TextLine(TextPainter& text, const std::string& line) {
  Canvas c(kLineWidth, kLineHeight, kKeyColour);
  c.SetKeyed(true);
  constexpr int kIndent = 24;
  constexpr int kSideMargin = 3;  // pixels kept clear at the right
  // The text starts at the indent, so the width allowed is 640 - 24 - 3 = 613 pixels. Fitting
  // against the whole canvas width would let a long line run off the right edge.
  text.Draw(c, line, kIndent, 2, text.FittedTo(line, {.size = 28, .fill = kInk}, kLineWidth - kIndent - kSideMargin));
  return c;
}

Canvas Thumbnail(int index) {
  // The background shifts from warm to blue in quarters, reaching the blue end at index 4.
  Canvas c(kThumbSize, kThumbSize, Mix({255, 220, 160, 255}, {160, 200, 255, 255}, index / 4.0f));
  c.FrameRect(0, 0, kThumbSize, kThumbSize, 4, {255, 255, 255, 255});
  DrawPokiru(c, kThumbSize / 2.0f, kThumbSize / 2.0f + 4.0f, 70.0f, false);
  return c;
}

Canvas Letter(TextPainter& text, const std::string& letter) {
  Canvas c(kLetterSize, kLetterSize, kKeyColour);
  c.SetKeyed(true);
  // A disc of radius 34 in a 72-pixel square leaves 2 pixels of key colour at each side, so the
  // letter appears on a round badge.
  c.FillEllipse(kLetterSize / 2.0f, kLetterSize / 2.0f, kLetterSize / 2.0f - 2.0f, kLetterSize / 2.0f - 2.0f,
                {255, 160, 60, 255});
  text.Draw(c, letter, kLetterSize / 2, 10, {.size = 50, .fill = {255, 255, 255, 255}, .align = TextAlign::kCentre});
  return c;
}

// Draws the same scene at any size: positions are fractions of the width and height, and sizes
// scale with the height. The small and the large version of a picture therefore match, though
// their proportions differ.
Canvas Picture(int index, int width, int height) {
  Canvas c(width, height, {0, 0, 0, 255});
  c.VerticalGradient(0, height, Mix({255, 200, 140, 255}, {120, 160, 255, 255}, index / 4.0f), {250, 250, 230, 255});
  // 1 for the small picture and 800 / 480, about 1.67, for the large one, where the figure's size
  // becomes about 433 instead of 260.
  const float scale = static_cast<float>(height) / kSmallHeight;
  DrawPokiru(c, width * 0.4f, height * 0.5f, 260.0f * scale, false);
  // Picture `index` shows index + 1 melon-pans in rows of three, stacked upwards: index 4 gives
  // three below and two in the row above.
  for (int i = 0; i <= index; ++i) {
    DrawMelonPan(c, width * 0.65f + 50.0f * scale * static_cast<float>(i % 3),
                 height * 0.6f - 60.0f * scale * static_cast<float>(i / 3), 30.0f * scale);
  }
  // Comes last so that nothing drawn before covers the white border, which is 6 pixels wide at
  // both sizes.
  c.FrameRect(0, 0, width, height, 6, {255, 255, 255, 255});
  return c;
}

// The words of each text line, in the order of the line files.
constexpr const char* kOpeningWords[] = {
    "ここはメロンパンの国。",
    "ぽきるは焼きたてのメロンパンが大好き。",
    "ある日、国じゅうのメロンパンが消えてしまった！",
    "空には見たこともない要塞が…",
    "メロンパンを奪ったのはあいつらだ！",
    "ぽきるは剣を手に立ち上がった。",
    "「ぼくがメロンパンを取り返す！」",
    "要塞を壊して、",
    "メロンパンを集めよう。",
    "さあ、出発だ！",
};
// Read row by row, left to right: the position in this list decides which file a line goes to.
constexpr const char* kEndingWords[] = {
    "最後の要塞が崩れ落ちた。",       "空からメロンパンが降ってくる。", "国じゅうに甘い香りが戻ってきた。",
    "みんながぽきるにお礼を言った。", "「ありがとう、ぽきる！」",       "ぽきるは照れくさそうに笑った。",
    "そして、焼きたてをひとくち。",   "「やっぱりメロンパンは最高！」", "こうして国に平和が戻った。",
    "でも、空の向こうには…",          "まだ新しい要塞があるらしい。",   "ぽきるの冒険はつづく！",
};
// The loops in WriteStoryPictures run over the file lists and use the same index for the words, so
// a shorter word list would be read past its end. These checks stop the build instead.
static_assert(std::size(kOpeningWords) == std::size(kFileOpeningTexts));
static_assert(std::size(kEndingWords) == std::size(kFileEndingTexts));

// The letter each gallery heading picture shows, in the order of the letter files.
constexpr const char* kGalleryLetterWords[] = {"シ", "ー", "ク", "レ", "ッ", "ト", "フ", "ォ"};
// Guards the shared index in WriteGalleryPictures in the same way.
static_assert(std::size(kGalleryLetterWords) == std::size(kFileGalleryLetters));

}  // namespace

// Each loop takes its length from the file list, so a new background file gets a page without
// further changes, whereas a new text file also needs its words above.
void WriteStoryPictures(MediaFolder& folder, TextPainter& text) {
  for (std::size_t i = 0; i < std::size(kFileStoryFrames); ++i) {
    SavePicture(folder, kFileStoryFrames[i], Frame(static_cast<int>(i)));
  }
  for (std::size_t i = 0; i < std::size(kFileOpeningBackgrounds); ++i) {
    SavePicture(folder, kFileOpeningBackgrounds[i], Page(static_cast<int>(i), false));
  }
  for (std::size_t i = 0; i < std::size(kFileEndingBackgrounds); ++i) {
    SavePicture(folder, kFileEndingBackgrounds[i], Page(static_cast<int>(i), true));
  }
  for (std::size_t i = 0; i < std::size(kFileOpeningTexts); ++i) {
    SavePicture(folder, kFileOpeningTexts[i], TextLine(text, kOpeningWords[i]));
  }
  for (std::size_t i = 0; i < std::size(kFileEndingTexts); ++i) {
    SavePicture(folder, kFileEndingTexts[i], TextLine(text, kEndingWords[i]));
  }
}

void WriteGalleryPictures(MediaFolder& folder, TextPainter& text) {
  Canvas back(kScreenWidth, kScreenHeight, {255, 240, 220, 255});
  back.VerticalGradient(0, kScreenHeight, {255, 230, 200, 255}, {255, 250, 240, 255});
  // Twelve melon-pans 66 pixels apart, from x 40 to 766, make a row along the bottom.
  for (int i = 0; i < 12; ++i) {
    DrawMelonPan(back, 40.0f + 66.0f * static_cast<float>(i), 580.0f, 14.0f);
  }
  SavePicture(folder, kFileGalleryBackground, back);
  for (std::size_t i = 0; i < std::size(kFileGalleryThumbs); ++i) {
    SavePicture(folder, kFileGalleryThumbs[i], Thumbnail(static_cast<int>(i)));
  }
  for (std::size_t i = 0; i < std::size(kFileGalleryLetters); ++i) {
    SavePicture(folder, kFileGalleryLetters[i], Letter(text, kGalleryLetterWords[i]));
  }
  // Unlike the letters, the button is not keyed: it stays a solid rectangle with a white border.
  Canvas exit(kExitWidth, kExitHeight, {90, 120, 200, 255});
  exit.FrameRect(0, 0, kExitWidth, kExitHeight, 3, {255, 255, 255, 255});
  text.Draw(exit, "もどる", kExitWidth / 2, 12,
            {.size = 28, .fill = {255, 255, 255, 255}, .align = TextAlign::kCentre});
  SavePicture(folder, kFileGalleryExit, exit);
  // The gallery pictures are counted by the thumbnail list, so adding a thumbnail file also adds
  // its small and large picture.
  for (std::size_t i = 0; i < std::size(kFileGalleryThumbs); ++i) {  // one picture behind each thumbnail
    const int picture = static_cast<int>(i);
    char name[64];
    // The format takes the picture number, counted from 1, and then the size letter. The buffer is
    // reused for the large picture, so the small one has to be saved before the second snprintf.
    std::snprintf(name, sizeof name, kFileGalleryPictureFormat, picture + 1, kGallerySmallLetter);
    SavePicture(folder, name, Picture(picture, kSmallWidth, kSmallHeight));
    std::snprintf(name, sizeof name, kFileGalleryPictureFormat, picture + 1, kGalleryLargeLetter);
    SavePicture(folder, name, Picture(picture, kLargeWidth, kLargeHeight));
  }
}

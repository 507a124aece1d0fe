// Every media file the game reads, with the number it loads into and what it must be.
#include "media_list.h"

#include <cstdio>

#include "platform/engine.h"

namespace {

// Builds the tables of pictures, models, sounds and music, pairing paths with the numbers they
// load into and the limits they must meet. FullScreen, Sized and Texture fill in the limits for
// one kind of picture, and Lettered marks an entry that is already built; fields they do not name
// keep the defaults of PictureEntry. The lists are built anew on each call, so a caller may change
// its copy. Numbers may repeat where pictures take turns in one slot, but paths must be unique,
// because the file count is taken over distinct paths.
PictureEntry FullScreen(std::string path, int image, bool exact, bool afterKey = true) {
  return {.path = std::move(path),
          .image = image,
          .exact = exact,
          .afterKey = afterKey,
          .minWidth = kScreenWidth,
          .maxWidth = kScreenWidth,
          .minHeight = kScreenHeight,
          .maxHeight = kScreenHeight};
}

// Sets upper limits only, so a smaller picture passes; the minimums stay at their defaults.
PictureEntry Sized(std::string path, int image, bool exact, int maxWidth, int maxHeight, bool keyed) {
  return {.path = std::move(path),
          .image = image,
          .exact = exact,
          .maxWidth = maxWidth,
          .maxHeight = maxHeight,
          .keyed = keyed};
}

// Takes the entry by value and returns the marked copy, so it can be wrapped around another
// helper's result inside a push_back.
PictureEntry Lettered(PictureEntry entry) {
  entry.lettered = true;
  return entry;
}

// Restricts the shape instead of the size: both sides must be powers of two, but they need not be
// equal, so 256 x 64 meets that rule.
PictureEntry Texture(std::string path, int image, bool exact, bool keyed) {
  return {.path = std::move(path), .image = image, .exact = exact, .powerOfTwo = true, .keyed = keyed};
}

// The format must hold exactly one int conversion, since one int is all that is passed. Text
// beyond 127 bytes is cut, and the Japanese names take several bytes a character.
std::string Format(const char* format, int value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::vector<PictureEntry> Pictures() {
  std::vector<PictureEntry> list;
  // Splash, before the colour key: the white cover, the logo and the trial notice at (0, 0).
  list.push_back(FullScreen("white.png", 108, false, false));
  list.push_back(FullScreen("quv.png", 109, false, false));
  list.push_back(FullScreen("taikeninfo.png", 110, false, false));
  // Loading icon (110 pixels apart) and title cursor; exact.
  list.push_back(Sized("score\\melonpan.png", 40, true, 110, 100, true));
  list.push_back(Sized("op\\melonpan2.png", 41, true, 64, 53, true));
  list.push_back(FullScreen("loading.bmp", 56, true));
  list.push_back(Texture("bg.bmp", 1, false, false));
  list.push_back(Texture("laser\\laser256.tga", 21, false, true));
  list.push_back(Texture("ミサイル\\ミサイル統合.tga", 58, true, false));
  for (int i = 1; i <= 17; ++i) {  // explosion frames on 30 x 30 flats
    // Frame i goes to image 1 + i, so the 17 frames fill images 2 to 18, between bg.bmp on 1 and
    // the texture on 19.
    PictureEntry frame = Texture(Format("爆発０１\\爆発０２%02d.png", i), 1 + i, false, true);
    list.push_back(frame);
  }
  list.push_back(Texture("爆発テクスチャー01.tga", 19, false, false));
  list.push_back(Texture("ビームテクスチャ\\ビームテクスチャー02A.TGA", 22, false, true));
  list.push_back(Texture("ビームテクスチャ\\ビームテクスチャー02B.TGA", 23, false, true));
  list.push_back(Texture("ビームテクスチャ\\ビームテクスチャー02C.TGA", 24, false, true));
  list.push_back(Sized("mppm.png", 55, true, 40, 40, true));  // power icon at (605, 446), digits at 742
  // Equal minimum and maximum pin the size: exactly 200 pixels wide and as high as the screen.
  list.push_back({.path = "panel.bmp",
                  .image = 20,
                  .exact = true,
                  .minWidth = 200,
                  .maxWidth = 200,
                  .minHeight = kScreenHeight,
                  .maxHeight = kScreenHeight});
  // Banners on flats of 148.77 x 18.9 (about 7.9 : 1) and 99.9 x 23.49 (about 4.25 : 1).
  for (const auto& [path, image] :
       {std::pair{"clear.png", 49}, {"lastmesse.png", 50}, {"gameover.png", 52}, {"timeup.png", 53}}) {
    // The minimum of 256 works together with the power-of-two rule: widths of 256 and 512 pass,
    // 128 and 300 do not.
    list.push_back(
        Lettered({.path = path, .image = image, .exact = true, .minWidth = 256, .powerOfTwo = true, .keyed = true}));
  }
  list.push_back(
      Lettered({.path = "start.png", .image = 51, .exact = true, .minWidth = 256, .powerOfTwo = true, .keyed = true}));
  for (int d = 0; d <= 9; ++d) {  // digits 24 and 26 pixels apart
    // Digit d loads into image 30 + d, so the ten digits fill 30 to 39 and a digit's value gives
    // its image directly.
    list.push_back(Lettered(Sized(Format("score\\%1d.png", d), 30 + d, true, 24, 40, true)));
  }
  const char* const lamps[] = {"score\\red01.bmp",    "score\\red02.bmp",   "score\\yellow01.bmp",
                               "score\\yellow02.bmp", "score\\green01.bmp", "score\\green02.bmp"};
  for (int i = 0; i < 6; ++i) {  // at (611, 201): inside the panel, above the radar at y 258
    // The limits come from the position: 611 + 189 reaches x 800, and 201 + 57 reaches the radar
    // at y 258. The six lamps take images 43 to 48.
    list.push_back(Lettered(Sized(lamps[i], 43 + i, true, 189, 57, true)));
  }
  list.push_back(Sized("white.bmp", 54, true, 4096, 4096, false));
  // Results captions (sprites at x 188 and below rows 35 pixels further down) and signs (24-pixel cells).
  const char* const captions[] = {"result.png",      "stagetime.png",  "melonpanpower.png",
                                  "nomissbonus.png", "stagescore.png", "totalscore.png"};
  for (int i = 0; i < 6; ++i) {
    // The width limit works out at 224 pixels. Only the first caption may be 80 high; the other
    // five are held to the 35-pixel row distance, so that they do not run into the next row.
    list.push_back(Lettered(Sized(captions[i], 60 + i, true, 2 * (300 - 188), i == 0 ? 80 : 35, true)));
  }
  list.push_back(Lettered(Sized("mpptotal.png", 66, true, 2 * (300 - 120), 35, true)));
  list.push_back(Lettered(Sized("cgget.png", 67, true, 2 * (300 - 89), 50, true)));
  list.push_back(Lettered(Sized("x.png", 68, true, 24, 40, true)));
  list.push_back(Lettered(Sized("=.png", 69, true, 24, 40, true)));
  list.push_back(Lettered(Sized("allclear.png", 70, true, 2 * (400 - 240), 35, true)));
  // Scene pictures.
  list.push_back(FullScreen("pokirutitle.png", 59, true));
  for (int i = 1; i <= 5; ++i) {
    // These five and a0a.png share image 59 with the title picture, so loading one takes the place
    // of another.
    list.push_back(FullScreen(Format("a%1da.png", i), 59, false));
  }
  list.push_back(FullScreen("a0a.png", 59, false));
  list.push_back(Sized("op\\melonpan3.png", 42, true, 20, 20, true));  // turned about (10, 10)
  // Picture stories: the frame is placed at (400, 300) with its handle at (400, 300), so only a
  // screen-sized picture is centred on the screen; keyed window.
  for (int i = 1; i <= 3; ++i) {
    // Frames 1 to 3 go to images 71 to 73, just below the story pages.
    PictureEntry frame = FullScreen(Format("op\\waku%02d.png", i), 70 + i, true);
    frame.keyed = true;
    list.push_back(frame);
  }
  const char* const pages[] = {"op\\op_a.bmp", "op\\op_b.bmp", "op\\op_c.bmp", "op\\op_d.bmp",
                               "op\\op_e.bmp", "op\\op_f.bmp", "op\\ed_a.bmp", "op\\ed_b.bmp"};
  for (int i = 0; i < 8; ++i) {
    // The remainder wraps the numbers: the six op pages take 74 to 79, and ed_a and ed_b come
    // round to 74 and 75 again.
    list.push_back(FullScreen(pages[i], 74 + i % 6, true));
  }
  const char* const lines[] = {"op\\o_a_01.png", "op\\o_b_01.png", "op\\o_c_01.png", "op\\o_d_01.png",
                               "op\\o_d_02.png", "op\\o_e_01.png", "op\\o_e_02.png", "op\\o_f_01.png",
                               "op\\o_f_02.png", "op\\o_f_03.png"};
  for (int i = 0; i < 10; ++i) {  // lines at x 80, 37 pixels apart
    list.push_back(Lettered(Sized(lines[i], 80 + i, true, kScreenWidth - 80, 37, true)));
  }
  for (int i = 1; i <= 8; ++i) {
    // Here i starts at 1, so 79 + i gives 80 to 87, numbers the ten lines above use too. The four
    // e_b lines go on from 88 to 91, ending just before the gallery's 92.
    list.push_back(Lettered(Sized(Format("op\\e_a_%02d.png", i), 79 + i, true, kScreenWidth - 80, 37, true)));
  }
  for (int i = 1; i <= 4; ++i) {
    list.push_back(Lettered(Sized(Format("op\\e_b_%02d.png", i), 87 + i, true, kScreenWidth - 80, 37, true)));
  }
  // Shares image 108 with white.png but is loaded after the key colour is set, as FullScreen's
  // default for afterKey says.
  list.push_back(FullScreen("black.png", 108, false));
  // Gallery: thumbnails end 110 pixels apart, letters 78, the exit button at (682, 537).
  list.push_back(FullScreen("cg\\cgback.png", 92, false));
  for (int i = 1; i <= 5; ++i) {
    list.push_back(Sized(Format("cg\\cg%1d.png", i), 92 + i, false, 110, 200, false));
  }
  const char* const letters[] = {"cg\\シ.png", "cg\\ー.png", "cg\\ク.png", "cg\\レ.png",
                                 "cg\\ッ.png", "cg\\ト.png", "cg\\フ.png", "cg\\ォ.png"};
  for (int i = 0; i < 8; ++i) {
    // The letters take images 98 to 105, which follow the thumbnails on 93 to 97 and leave 106 to
    // the exit button.
    list.push_back(Sized(letters[i], 98 + i, false, 78, 100, true));
  }
  // The limit is the room left between the button's corner and the right and bottom edges of the
  // screen.
  list.push_back(Sized("cg\\cgexit.png", 106, false, kScreenWidth - 682, kScreenHeight - 537, false));
  for (int i = 1; i <= 5; ++i) {  // the small one is centred, the large one scrolls
    // Limits one pixel under the screen size make the small picture strictly smaller both ways.
    list.push_back({.path = Format("cg\\pokiru%1ds.png", i),
                    .image = 107,
                    .exact = true,
                    .maxWidth = kScreenWidth - 1,
                    .maxHeight = kScreenHeight - 1});
    // One pixel over the screen size both ways leaves the large picture room to scroll in either
    // direction. All ten pictures of this loop share image 107.
    list.push_back({.path = Format("cg\\pokiru%1dl.png", i),
                    .image = 107,
                    .exact = true,
                    .minWidth = kScreenWidth + 1,
                    .minHeight = kScreenHeight + 1});
  }
  return list;
}

std::vector<ModelEntry> Models() {
  // Rows with three values leave the remaining fields to the defaults of ModelEntry; only the
  // rings on 161 and the last row set more.
  std::vector<ModelEntry> list = {
      {"ぽきるx\\ぽきる走り攻撃やられ00テクスチャ統合.x", 2, 65},
      {"ザコTypeA\\ザコTypeA01.x", 3, 1},
      {"ザコ2\\ザコTypeA01.x", 15, 1},
      {"ザコTypeC\\ザコTypeC.x", 20, 1},
      {"スカウト\\スカウト歩き変形戻り01.x", 13, 70},
      {"リーダー\\リーダーテクスチャ統合.x", 14, 1},
      {"要塞テクスチャ統合\\要塞新中央テクスチャ統合.x", 21, 149},
      {"要塞テクスチャ統合\\要塞コア残骸テクスチャ統合.x", 91, 0},
      {"要塞コア大\\要塞新コア大1.x", 161, 0, 100, false},  // rings spun about every axis round a core
      {"剣風x\\剣風.x", 171, 29},
      {"ミサイル\\ミサイル01a.x", 221, 29},
      {"ボスTypeC\\ボス_TypeC.x", 591, 860},
      {"コア\\ボス_TypeCコア01.x", 876, 0},
      {"メロンパン\\メロンパンボスやられ総合.x", 881, 40},
      {"メロンパン\\メロンパン.x", 882, 0, 200},
  };
  for (int k = 1; k <= 6; ++k) {
    // The step of ten gives models 31, 41 and so on to 81 here, and 101 to 151 on the next line,
    // which fit between the single rows on 21, 91 and 161.
    list.push_back({Format("要塞テクスチャ統合\\要塞テクスチャ統合%1d.x", k), 21 + 10 * k, 119});
    list.push_back({Format("要塞テクスチャ統合\\残骸テクスチャ統合%1d.x", k), 91 + 10 * k, 0});
  }
  return list;
}

std::vector<SoundEntry> Sounds() {
  // The numbers run from 1 to 12 without a gap and must agree with those LoadSounds gives the same
  // paths, so a renumbering has to be made on both sides.
  return {{"sound\\アイキャッチ.WAV", 1},   {"sound\\ゲームオーバー.WAV", 2}, {"sound\\ポキルショット.wav", 3},
          {"sound\\ベース砲台破壊.WAV", 4}, {"sound\\ボスレーザー.wav", 5},   {"sound\\ボス通常.WAV", 6},
          {"sound\\ボス爆発.wav", 7},       {"sound\\ボス変形.wav", 8},       {"sound\\もうだめだ.wav", 9},
          {"sound\\敵弾発射.WAV", 10},      {"sound\\敵破壊.wav", 11},        {"sound\\ベースコア破壊.wav", 12}};
}

std::vector<MusicEntry> MusicTracks() {
  // The last value is the length in milliseconds the game times the track by, such as 122000 for
  // track 5. It has to stay equal to what MusicTrackLength returns, or the length check would
  // measure the files against the wrong limit.
  return {{"sound\\horaizon.mp3", 3, 208000},
          {"sound\\tobuga.mp3", 5, 122000},
          {"sound\\pure.mp3", 8, 236000},
          {"sound\\happypop.mp3", 10, 137000}};
}

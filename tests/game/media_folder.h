// Fixture media for the game tests: a fresh working folder per test, filled with small files under the game's names.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "platform/headless/harness.h"

// A model file the decoder takes: one triangle, no material.
inline constexpr const char* kTriangleModel =
    "xof 0303txt 0032\n"
    "Mesh Plate {\n"
    " 3;\n"
    " 0.000000;0.000000;0.000000;,\n"
    " 1.000000;0.000000;0.000000;,\n"
    " 0.000000;1.000000;0.000000;;\n"
    " 1;\n"
    " 3;0,1,2;;\n"
    "}\n";

// Every file the loading screen reads, as the game names them.
inline constexpr const char* kLoadingScreenFiles[] = {
    "loading.bmp",
    "bg.bmp",
    "ぽきるx\\ぽきる走り攻撃やられ00テクスチャ統合.x",
    "ザコTypeA\\ザコTypeA01.x",
    "ザコ2\\ザコTypeA01.x",
    "ザコTypeC\\ザコTypeC.x",
    "スカウト\\スカウト歩き変形戻り01.x",
    "リーダー\\リーダーテクスチャ統合.x",
    "要塞テクスチャ統合\\要塞新中央テクスチャ統合.x",
    "要塞テクスチャ統合\\要塞テクスチャ統合1.x",
    "要塞テクスチャ統合\\要塞テクスチャ統合2.x",
    "要塞テクスチャ統合\\要塞テクスチャ統合3.x",
    "要塞テクスチャ統合\\要塞テクスチャ統合4.x",
    "要塞テクスチャ統合\\要塞テクスチャ統合5.x",
    "要塞テクスチャ統合\\要塞テクスチャ統合6.x",
    "要塞テクスチャ統合\\要塞コア残骸テクスチャ統合.x",
    "要塞テクスチャ統合\\残骸テクスチャ統合1.x",
    "要塞テクスチャ統合\\残骸テクスチャ統合2.x",
    "要塞テクスチャ統合\\残骸テクスチャ統合3.x",
    "要塞テクスチャ統合\\残骸テクスチャ統合4.x",
    "要塞テクスチャ統合\\残骸テクスチャ統合5.x",
    "要塞テクスチャ統合\\残骸テクスチャ統合6.x",
    "要塞コア大\\要塞新コア大1.x",
    "剣風x\\剣風.x",
    "laser\\laser256.tga",
    "ミサイル\\ミサイル01a.x",
    "ミサイル\\ミサイル統合.tga",
    "爆発０１\\爆発０２01.png",
    "爆発０１\\爆発０２02.png",
    "爆発０１\\爆発０２03.png",
    "爆発０１\\爆発０２04.png",
    "爆発０１\\爆発０２05.png",
    "爆発０１\\爆発０２06.png",
    "爆発０１\\爆発０２07.png",
    "爆発０１\\爆発０２08.png",
    "爆発０１\\爆発０２09.png",
    "爆発０１\\爆発０２10.png",
    "爆発０１\\爆発０２11.png",
    "爆発０１\\爆発０２12.png",
    "爆発０１\\爆発０２13.png",
    "爆発０１\\爆発０２14.png",
    "爆発０１\\爆発０２15.png",
    "爆発０１\\爆発０２16.png",
    "爆発０１\\爆発０２17.png",
    "ボスTypeC\\ボス_TypeC.x",
    "コア\\ボス_TypeCコア01.x",
    "爆発テクスチャー01.tga",
    "メロンパン\\メロンパンボスやられ総合.x",
    "メロンパン\\メロンパン.x",
    "mppm.png",
    "ビームテクスチャ\\ビームテクスチャー02A.TGA",
    "ビームテクスチャ\\ビームテクスチャー02B.TGA",
    "ビームテクスチャ\\ビームテクスチャー02C.TGA",
    "panel.bmp",
    "start.png",
    "clear.png",
    "lastmesse.png",
    "gameover.png",
    "timeup.png",
    "score\\0.png",
    "score\\1.png",
    "score\\2.png",
    "score\\3.png",
    "score\\4.png",
    "score\\5.png",
    "score\\6.png",
    "score\\7.png",
    "score\\8.png",
    "score\\9.png",
    "score\\red01.bmp",
    "score\\red02.bmp",
    "score\\yellow01.bmp",
    "score\\yellow02.bmp",
    "score\\green01.bmp",
    "score\\green02.bmp",
    "white.bmp",
    "result.png",
    "stagetime.png",
    "melonpanpower.png",
    "nomissbonus.png",
    "stagescore.png",
    "totalscore.png",
    "mpptotal.png",
    "cgget.png",
    "x.png",
    "=.png",
    "allclear.png",
};

// Pictures of the start-up that the loading screen and the title use, and the title's own.
inline constexpr const char* kTitleFiles[] = {
    "score\\melonpan.png",
    "op\\melonpan2.png",
    "pokirutitle.png",
    "white.png",
};

// A working folder under the system's temporary folder, set as the media root; removed at the end.
class MediaFolder {
 public:
  // The process id keeps parallel test runs apart and the serial keeps the folders of one run
  // apart: process 1234 gets kestrovan-game-1234-1, then kestrovan-game-1234-2. A folder left
  // behind by an earlier process with the same id is emptied first, so a test starts without
  // files. The media root is set last, once the folder exists.
  MediaFolder() {
    static int serial = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("kestrovan-game-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    HarnessSetMediaRoot(root_);
  }
  // The error_code overload reports a failed removal without throwing, because an exception
  // leaving a destructor would end the program. The harness's media root is not changed here, so
  // another one has to be set before media is loaded again.
  ~MediaFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // The object owns its folder; a copy would delete the same folder a second time, under the feet
  // of the other.
  MediaFolder(const MediaFolder&) = delete;
  MediaFolder& operator=(const MediaFolder&) = delete;

  // Writes a small valid file of the name's kind (picture, model, sound) under the game path.
  void Add(const std::string& gamePath) {
    const std::filesystem::path file = DiskPath(gamePath);
    std::filesystem::create_directories(file.parent_path());
    // The kind is chosen by the lower-case extension, since the game's names mix cases: a .TGA
    // beam texture takes the same fixture as a .tga one.
    const std::string extension = LowerExtension(gamePath);
    // Models are written from the text above instead of being copied, so this branch returns
    // before the fixture lookup.
    if (extension == ".x") {
      std::ofstream(file, std::ios::binary) << kTriangleModel;
      return;
    }
    const char* fixture = extension == ".png"   ? "images/pattern.png"
                          : extension == ".bmp" ? "images/pattern.bmp"
                          : extension == ".tga" ? "images/pattern.tga"
                          : extension == ".wav" ? "sounds/beep.wav"
                          : extension == ".mp3" ? "sounds/tone.mp3"
                                                : nullptr;
    // A fatal assertion returns from this function alone: the test is marked as failed but goes
    // on, without the file. It also requires Add to return void.
    ASSERT_NE(fixture, nullptr) << gamePath;
    AddFixture(gamePath, fixture);
  }
  // Copies a fixture file (relative to the fixtures folder) under the game path.
  void AddFixture(const std::string& gamePath, const char* fixture) {
    const std::filesystem::path file = DiskPath(gamePath);
    std::filesystem::create_directories(file.parent_path());
    // Overwriting lets a test add the same name twice, or replace a file placed by Add with a
    // particular fixture.
    std::filesystem::copy_file(std::filesystem::path(KESTROVAN_FIXTURES) / fixture, file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Takes a range whose elements convert to const char*, such as the two file arrays above.
  template <typename List>
  void AddAll(const List& gamePaths) {
    for (const char* path : gamePaths) {
      Add(path);
    }
  }
  // Removing a file that is not there is no error; the folders made for it stay.
  void Remove(const std::string& gamePath) { std::filesystem::remove(DiskPath(gamePath)); }

 private:
  // Game paths use backslashes, which are ordinary name characters on the platform these tests run
  // on, so score\0.png has to become score/0.png below the root. The path is taken by value
  // because it is edited in place. Replacing single bytes leaves the Japanese names whole, as
  // UTF-8 does not use the backslash byte inside a longer character.
  std::filesystem::path DiskPath(std::string gamePath) const {
    std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
    return root_ / std::filesystem::path(gamePath);
  }
  // The name must contain a dot, because substr throws when find_last_of finds none. The dot stays
  // in the result: panel.BMP gives .bmp.
  static std::string LowerExtension(const std::string& gamePath) {
    std::string extension = gamePath.substr(gamePath.find_last_of('.'));
    for (char& c : extension) {
      // std::tolower is defined for unsigned char values and EOF, so a plain char that may be
      // negative is converted first.
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
  }

  std::filesystem::path root_;
};

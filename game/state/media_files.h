// The media files the game reads, by the names it reads them under. The game and the media
// generator both include this table, so it holds names and the sizes of their families only.
// Paths are relative to the working folder; '\' separates folders; names are UTF-8. A texture
// that only a model names (beside the model's own file) is not the game's and is not listed.
#pragma once

// ---------------------------------------------------------------------------------------------
// Pictures of the loading screen and of play.
// ---------------------------------------------------------------------------------------------

constexpr int kExplosionFrameCount = 17;
constexpr int kDigitCount = 10;
constexpr int kLampImageCount = 6;
constexpr int kResultImageCount = 11;

inline constexpr const char* kFileGroundImage = "bg.bmp";
inline constexpr const char* kFileExplosionImageFormat = "爆発０１\\爆発０２%02d.png";  // 01..17
inline constexpr const char* kFileDebrisImage = "爆発テクスチャー01.tga";
inline constexpr const char* kFilePanelImage = "panel.bmp";
inline constexpr const char* kFileBulletImage = "laser\\laser256.tga";
inline constexpr const char* kFileBeamHeadImage = "ビームテクスチャ\\ビームテクスチャー02A.TGA";
inline constexpr const char* kFileBeamMiddleImage = "ビームテクスチャ\\ビームテクスチャー02B.TGA";
inline constexpr const char* kFileBeamTailImage = "ビームテクスチャ\\ビームテクスチャー02C.TGA";
inline constexpr const char* kFileDigitImageFormat = "score\\%1d.png";  // 0..9
inline constexpr const char* kFileLampImages[kLampImageCount] = {
    "score\\red01.bmp",    "score\\red02.bmp",   "score\\yellow01.bmp",
    "score\\yellow02.bmp", "score\\green01.bmp", "score\\green02.bmp",
};
inline constexpr const char* kFileClearBannerImage = "clear.png";
inline constexpr const char* kFileLastMessageBannerImage = "lastmesse.png";
inline constexpr const char* kFileStartBannerImage = "start.png";
inline constexpr const char* kFileGameOverBannerImage = "gameover.png";
inline constexpr const char* kFileTimeUpBannerImage = "timeup.png";
inline constexpr const char* kFileWhiteBmpImage = "white.bmp";
inline constexpr const char* kFilePowerIconImage = "mppm.png";
inline constexpr const char* kFileLoadingPicture = "loading.bmp";
inline constexpr const char* kFileMissileImage = "ミサイル\\ミサイル統合.tga";  // also the missile model's texture
inline constexpr const char* kFileResultImages[kResultImageCount] = {
    "result.png",     "stagetime.png",  "melonpanpower.png", "nomissbonus.png",
    "stagescore.png", "totalscore.png", "mpptotal.png",      "cgget.png",
    "x.png",          "=.png",          "allclear.png",
};

// ---------------------------------------------------------------------------------------------
// Pictures of single scenes, loaded and deleted by those scenes.
// ---------------------------------------------------------------------------------------------

constexpr int kEyecatchCount = 5;

inline constexpr const char* kFileTitlePicture = "pokirutitle.png";
inline constexpr const char* kFileWhiteCover = "white.png";
inline constexpr const char* kFileLoadingIconImage = "score\\melonpan.png";
inline constexpr const char* kFileTitleCursorImage = "op\\melonpan2.png";
inline constexpr const char* kFileBlackCover = "black.png";
inline constexpr const char* kFileLogoImage = "quv.png";
inline constexpr const char* kFileTrialInfoImage = "taikeninfo.png";
inline constexpr const char* kFileGameOverPicture = "a0a.png";
inline constexpr const char* kFileSpinningIconImage = "op\\melonpan3.png";  // game over and picture stories
inline constexpr const char* kFileEyecatchFormat = "a%1da.png";             // 1..5

// Picture stories: the frames cycle; each story has its page backgrounds, then its text lines.
inline constexpr const char* kFileStoryFrames[] = {
    "op\\waku01.png",
    "op\\waku02.png",
    "op\\waku03.png",
};
inline constexpr const char* kFileOpeningBackgrounds[] = {
    "op\\op_a.bmp", "op\\op_b.bmp", "op\\op_c.bmp", "op\\op_d.bmp", "op\\op_e.bmp", "op\\op_f.bmp",
};
inline constexpr const char* kFileOpeningTexts[] = {
    "op\\o_a_01.png", "op\\o_b_01.png", "op\\o_c_01.png", "op\\o_d_01.png", "op\\o_d_02.png",
    "op\\o_e_01.png", "op\\o_e_02.png", "op\\o_f_01.png", "op\\o_f_02.png", "op\\o_f_03.png",
};
inline constexpr const char* kFileEndingBackgrounds[] = {
    "op\\ed_a.bmp",
    "op\\ed_b.bmp",
};
inline constexpr const char* kFileEndingTexts[] = {
    "op\\e_a_01.png", "op\\e_a_02.png", "op\\e_a_03.png", "op\\e_a_04.png", "op\\e_a_05.png", "op\\e_a_06.png",
    "op\\e_a_07.png", "op\\e_a_08.png", "op\\e_b_01.png", "op\\e_b_02.png", "op\\e_b_03.png", "op\\e_b_04.png",
};

// Picture gallery: one thumbnail per picture, the letters of its heading, and each picture in a
// small and a large size (the format takes the picture 1..5 and the size letter).
inline constexpr const char* kFileGalleryBackground = "cg\\cgback.png";
inline constexpr const char* kFileGalleryThumbs[] = {
    "cg\\cg1.png", "cg\\cg2.png", "cg\\cg3.png", "cg\\cg4.png", "cg\\cg5.png",
};
inline constexpr const char* kFileGalleryLetters[] = {
    "cg\\シ.png", "cg\\ー.png", "cg\\ク.png", "cg\\レ.png", "cg\\ッ.png", "cg\\ト.png", "cg\\フ.png", "cg\\ォ.png",
};
inline constexpr const char* kFileGalleryExit = "cg\\cgexit.png";
inline constexpr const char* kFileGalleryPictureFormat = "cg\\pokiru%1d%c.png";
constexpr char kGalleryLargeLetter = 'l';
constexpr char kGallerySmallLetter = 's';

// ---------------------------------------------------------------------------------------------
// Models.
// ---------------------------------------------------------------------------------------------

constexpr int kPodCount = 6;  // pod types 3..8, one model and one wreck each

inline constexpr const char* kFilePlayerModel = "ぽきるx\\ぽきる走り攻撃やられ00テクスチャ統合.x";
inline constexpr const char* kFileGruntModel = "ザコTypeA\\ザコTypeA01.x";
inline constexpr const char* kFileScoutModel = "スカウト\\スカウト歩き変形戻り01.x";
inline constexpr const char* kFileLeaderModel = "リーダー\\リーダーテクスチャ統合.x";
inline constexpr const char* kFileGruntBModel = "ザコ2\\ザコTypeA01.x";
inline constexpr const char* kFileGruntCModel = "ザコTypeC\\ザコTypeC.x";
inline constexpr const char* kFileCoreModel = "要塞テクスチャ統合\\要塞新中央テクスチャ統合.x";
inline constexpr const char* kFilePodModels[kPodCount] = {
    // pod types 3..8
    "要塞テクスチャ統合\\要塞テクスチャ統合1.x", "要塞テクスチャ統合\\要塞テクスチャ統合2.x",
    "要塞テクスチャ統合\\要塞テクスチャ統合3.x", "要塞テクスチャ統合\\要塞テクスチャ統合4.x",
    "要塞テクスチャ統合\\要塞テクスチャ統合5.x", "要塞テクスチャ統合\\要塞テクスチャ統合6.x",
};
inline constexpr const char* kFileCoreWreckModel = "要塞テクスチャ統合\\要塞コア残骸テクスチャ統合.x";
inline constexpr const char* kFilePodWreckModels[kPodCount] = {
    // pod types 3..8
    "要塞テクスチャ統合\\残骸テクスチャ統合1.x", "要塞テクスチャ統合\\残骸テクスチャ統合2.x",
    "要塞テクスチャ統合\\残骸テクスチャ統合3.x", "要塞テクスチャ統合\\残骸テクスチャ統合4.x",
    "要塞テクスチャ統合\\残骸テクスチャ統合5.x", "要塞テクスチャ統合\\残骸テクスチャ統合6.x",
};
inline constexpr const char* kFileMarkerModel = "要塞コア大\\要塞新コア大1.x";
inline constexpr const char* kFileShotModel = "剣風x\\剣風.x";
inline constexpr const char* kFileMissileModel = "ミサイル\\ミサイル01a.x";
inline constexpr const char* kFileBossModel = "ボスTypeC\\ボス_TypeC.x";
inline constexpr const char* kFileBossCoreModel = "コア\\ボス_TypeCコア01.x";
inline constexpr const char* kFileMelonPanBossModel = "メロンパン\\メロンパンボスやられ総合.x";
inline constexpr const char* kFileMelonPanItemModel = "メロンパン\\メロンパン.x";

// ---------------------------------------------------------------------------------------------
// Sound effects and music.
// ---------------------------------------------------------------------------------------------

inline constexpr const char* kFileEyecatchSound = "sound\\アイキャッチ.WAV";
inline constexpr const char* kFileGameOverSound = "sound\\ゲームオーバー.WAV";
inline constexpr const char* kFilePlayerShotSound = "sound\\ポキルショット.wav";
inline constexpr const char* kFilePodDestroyedSound = "sound\\ベース砲台破壊.WAV";
inline constexpr const char* kFileBossLaserSound = "sound\\ボスレーザー.wav";
inline constexpr const char* kFileBossLoopSound = "sound\\ボス通常.WAV";
inline constexpr const char* kFileBossExplosionSound = "sound\\ボス爆発.wav";
inline constexpr const char* kFileBossTransformSound = "sound\\ボス変形.wav";
inline constexpr const char* kFileGiveUpSound = "sound\\もうだめだ.wav";
inline constexpr const char* kFileEnemyShotSound = "sound\\敵弾発射.WAV";
inline constexpr const char* kFileEnemyDestroyedSound = "sound\\敵破壊.wav";
inline constexpr const char* kFileCoreDestroyedSound = "sound\\ベースコア破壊.wav";

inline constexpr const char* kFileStageCMusic = "sound\\horaizon.mp3";
inline constexpr const char* kFileBossStageMusic = "sound\\tobuga.mp3";
inline constexpr const char* kFileResultsMusic = "sound\\pure.mp3";
inline constexpr const char* kFileTitleMusic = "sound\\happypop.mp3";

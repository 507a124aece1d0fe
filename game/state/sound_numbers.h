// Sound effect numbers: the engine sound number of each effect.
#pragma once

constexpr int kSoundEyecatch = 1;       // clear scene's eyecatch picture
constexpr int kSoundGameOver = 2;       // entering the game-over scene
constexpr int kSoundPlayerShot = 3;     // each player fire
constexpr int kSoundPodDestroyed = 4;   // a fortress pod destroyed
constexpr int kSoundBossLaser = 5;      // a beam head spawned
constexpr int kSoundBossLoop = 6;       // looped while a boss lives
constexpr int kSoundBossExplosion = 7;  // a boss or the melon-pan boss destroyed
constexpr int kSoundBossTransform = 8;  // a boss's change of form
constexpr int kSoundGiveUp = 9;         // game-over scene's eyecatch picture
constexpr int kSoundEnemyShot = 10;     // enemy bullet spawned; title menu click
constexpr int kSoundMenuClick = kSoundEnemyShot;
constexpr int kSoundEnemyDestroyed = 11;    // a small enemy destroyed
constexpr int kSoundCoreDestroyed = 12;     // a fortress core destroyed
constexpr int kSoundMelonPanBossLoop = 13;  // has no file: never loaded, silent
constexpr int kSoundFirst = 1;
constexpr int kSoundLast = 13;

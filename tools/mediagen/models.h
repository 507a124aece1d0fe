// The ".x" models of the game and the textures beside them.
#pragma once

#include "tools/mediagen/media_folder.h"

void WriteCharacterModels(MediaFolder& media);  // player, grunts, scout, leader
void WriteFortressModels(MediaFolder& media);   // core, pods, wrecks, marker
void WriteWeaponModels(MediaFolder& media);     // player shot, missile
void WriteBossModels(MediaFolder& media);       // boss, boss core, melon-pan boss and item

inline void WriteModels(MediaFolder& media) {
  WriteCharacterModels(media);
  WriteFortressModels(media);
  WriteWeaponModels(media);
  WriteBossModels(media);
}

// The sound effects and music tracks of the game, synthesised.
#pragma once

#include "tools/mediagen/media_folder.h"

void WriteSoundEffects(MediaFolder& folder);  // twelve PCM WAV files under "sound\"
void WriteMusic(MediaFolder& folder);         // four MP3 files under "sound\"

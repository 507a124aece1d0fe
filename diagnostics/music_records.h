// Records of the music setup and its ports.
#pragma once

#include <cstdint>

#include "diagnostics/com.h"
#include "diagnostics/record_list.h"

namespace diagnostics {

// One port; read in declaration order.
struct MusicPortRecord {
  char szGuid[300]{};
  BOOL bSoftware{};
  BOOL bKernelMode{};
  BOOL bUsesDLS{};
  BOOL bExternal{};
  std::uint32_t dwMaxAudioChannels{};
  std::uint32_t dwMaxChannelGroups{};
  BOOL bDefaultPort{};
  BOOL bOutputPort{};
  char szDescription[300]{};
};

// The music section; read in declaration order, then its ports.
struct MusicSetupRecord {
  BOOL bDMusicInstalled{};
  char szGMFilePath[260]{};
  char szGMFileVersion[100]{};
  BOOL bAccelerationEnabled{};
  BOOL bAccelerationExists{};
  char szNotesLocalized[3000]{};
  char szNotesEnglish[3000]{};
  char szRegHelpText[3000]{};
  char szTestResultLocalized[3000]{};
  char szTestResultEnglish[3000]{};
  RecordList<MusicPortRecord> ports;
};

}  // namespace diagnostics

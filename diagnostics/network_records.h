// Records of the network setup: lobby applications, service providers, adapters, voice codecs.
#pragma once

#include <cstdint>

#include "diagnostics/com.h"
#include "diagnostics/record_list.h"

namespace diagnostics {

// One lobby application, in the read order of kLobbyAppFields. A text array keeps its last byte
// for the terminator, so szName[200] holds at most 199 characters.
struct LobbyAppRecord {
  char szName[200]{};
  char szGuid[100]{};
  char szExeFile[100]{};
  char szExePath[260]{};
  char szExeVersionLocalized[50]{};
  char szExeVersionEnglish[50]{};
  char szLauncherFile[100]{};
  char szLauncherPath[260]{};
  char szLauncherVersionLocalized[50]{};
  char szLauncherVersionEnglish[50]{};
  BOOL bRegistryOK{};
  BOOL bProblem{};
  BOOL bFileMissing{};
  std::uint32_t dwDXVer{};
};

// One service provider, read in declaration order. The BOOL members are stored as 0 or 1, whatever
// nonzero value the provider's flag had.
struct NetProviderRecord {
  char szNameLocalized[200]{};
  char szNameEnglish[200]{};
  char szGuid[100]{};
  char szFile[100]{};
  char szPath[260]{};
  char szVersionLocalized[50]{};
  char szVersionEnglish[50]{};
  BOOL bRegistryOK{};
  BOOL bProblem{};
  BOOL bFileMissing{};
  BOOL bInstalled{};
  std::uint32_t dwDXVer{};
};

// One adapter, read in declaration order; here the English provider name comes before the
// localized one, unlike the other localized pairs in these records.
struct NetAdapterRecord {
  char szAdapterName[200]{};
  char szSPNameEnglish[200]{};
  char szSPNameLocalized[200]{};
  char szGuid[100]{};
  std::uint32_t dwFlags{};
};

// One voice codec, read in declaration order; both numbers must arrive as unsigned 32-bit values.
struct VoiceCodecRecord {
  char szName[200]{};
  char szGuid[100]{};
  char szDescription[500]{};
  std::uint32_t dwFlags{};
  std::uint32_t dwMaxBitsPerSecond{};  // bits per second
};

// The network section. Its lists are filled lobby applications first, then service
// providers, adapters, voice codecs.
struct NetworkSetupRecord {
  // The texts from here to the lists are read first, in this order; if one fails, those after it
  // stay empty and no list is filled.
  char szNetworkNotesLocalized[3000]{};
  char szNetworkNotesEnglish[3000]{};
  char szRegHelpText[3000]{};
  char szTestResultLocalized[3000]{};
  char szTestResultEnglish[3000]{};
  char szVoiceWizardFullDuplexTestLocalized[200]{};
  char szVoiceWizardHalfDuplexTestLocalized[200]{};
  char szVoiceWizardMicTestLocalized[200]{};
  char szVoiceWizardFullDuplexTestEnglish[200]{};
  char szVoiceWizardHalfDuplexTestEnglish[200]{};
  char szVoiceWizardMicTestEnglish[200]{};
  // The declaration order of the four lists differs from their fill order, which ReadNetworkSetup
  // sets.
  RecordList<NetProviderRecord> serviceProviders;
  RecordList<LobbyAppRecord> lobbyApps;
  RecordList<VoiceCodecRecord> voiceCodecs;
  RecordList<NetAdapterRecord> adapters;
};

}  // namespace diagnostics

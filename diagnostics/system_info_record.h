// The record of the provider's system-information container.
#pragma once

#include <cstdint>

#include "diagnostics/com.h"

namespace diagnostics {

// Holds what ReadSystemInfoRecord reads: the named properties first, then a table of processor
// feature words. The two constants size that table and also bound the loops that fill it, so a
// change here alters which property names are requested.
constexpr int kExtendedCpuFunctionCount = 16;    // functions 0x80000009 to 0x80000018
// Word 2, for example, holds bits 64 to 95; four words make up 128 bits per function. The suffix
// table in system_info.cpp must have one entry for each word.
constexpr int kExtendedCpuWordsPerFunction = 4;  // word w holds bits 32w to 32w + 31

// Fields in declaration order are read in that order; flags hold 1 or 0.
struct SystemInfoRecord {
  std::uint32_t dwOSMajorVersion{};
  std::uint32_t dwOSMinorVersion{};
  std::uint32_t dwOSBuildNumber{};
  std::uint32_t dwOSPlatformID{};
  std::uint32_t dwDirectXVersionMajor{};
  std::uint32_t dwDirectXVersionMinor{};
  // Room for one letter and the terminator.
  char szDirectXVersionLetter[2]{};
  BOOL bDebug{};
  BOOL bNECPC98{};
  // 64 bits wide because 4 GiB already exceeds what a 32-bit byte count can hold.
  std::uint64_t ullPhysicalMemory{};  // bytes
  std::uint64_t ullUsedPageFile{};
  std::uint64_t ullAvailPageFile{};
  BOOL bNetMeetingRunning{};
  BOOL bIsD3D8DebugRuntimeAvailable{};
  BOOL bIsD3DDebugRuntime{};
  BOOL bIsDInput8DebugRuntimeAvailable{};
  BOOL bIsDInput8DebugRuntime{};
  BOOL bIsDMusicDebugRuntimeAvailable{};
  BOOL bIsDMusicDebugRuntime{};
  BOOL bIsDDrawDebugRuntime{};
  BOOL bIsDPlayDebugRuntime{};
  BOOL bIsDSoundDebugRuntime{};
  // The debug levels are signed and are read through DIAG_I32 rows.
  std::int32_t nD3DDebugLevel{};
  std::int32_t nDDrawDebugLevel{};
  std::int32_t nDIDebugLevel{};
  std::int32_t nDMusicDebugLevel{};
  std::int32_t nDPlayDebugLevel{};
  std::int32_t nDSoundDebugLevel{};
  std::int32_t nDShowDebugLevel{};
  // The size counts the terminator, which leaves 259 characters for the path.
  char szWindowsDir[260]{};
  char szBuildLab[100]{};
  char szDxDiagVersion[100]{};
  char szSetupParamEnglish[100]{};
  char szProcessorEnglish[200]{};
  char szSystemManufacturerEnglish[200]{};
  char szSystemModelEnglish[200]{};
  char szBIOSEnglish[200]{};
  char szPhysicalMemoryEnglish[100]{};
  char szCSDVersion[200]{};
  char szDirectXVersionEnglish[100]{};
  char szDirectXVersionLongEnglish[100]{};
  char szMachineNameLocalized[200]{};
  char szOSLocalized[100]{};
  char szOSExLocalized[100]{};
  char szOSExLongLocalized[300]{};
  char szLanguagesLocalized[200]{};
  char szPageFileLocalized[100]{};
  char szTimeLocalized[100]{};
  char szMachineNameEnglish[200]{};
  char szOSEnglish[100]{};
  char szOSExEnglish[100]{};
  char szOSExLongEnglish[300]{};
  char szLanguagesEnglish[200]{};
  char szPageFileEnglish[100]{};
  char szTimeEnglish[100]{};
  // Row r: extended processor function 0x80000009 + r.
  std::uint32_t extendedCpuFeatureWords[kExtendedCpuFunctionCount][kExtendedCpuWordsPerFunction]{};
};

}  // namespace diagnostics

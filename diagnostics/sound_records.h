// Records of sound playback and capture devices.
#pragma once

#include <cstdint>

#include "diagnostics/com.h"

namespace diagnostics {

// One playback device; read in declaration order.
struct SoundOutputRecord {
  // Order and types match the rows of kSoundOutputFields, so a member that is moved or retyped
  // needs its row changed too. The empty braces zero each member, so one that has not been read
  // holds 0 or an empty text.
  std::uint32_t dwDevnode{};
  // Array sizes in this record count the terminating zero: 100 chars leave room for 99 characters
  // of text.
  char szGuidDeviceID[100]{};
  char szHardwareID[200]{};
  char szRegKey[200]{};
  char szManufacturerID[100]{};
  char szProductID[100]{};
  char szDescription[200]{};
  char szDriverName[200]{};
  // Room for 260 characters and the terminator.
  char szDriverPath[261]{};
  char szDriverVersion[100]{};
  char szDriverLanguageEnglish[100]{};
  char szDriverLanguageLocalized[100]{};
  char szDriverAttributes[100]{};
  char szDriverDateEnglish[60]{};
  char szDriverDateLocalized[60]{};
  char szOtherDrivers[200]{};
  char szProvider[200]{};
  char szType[100]{};
  std::int32_t lNumBytes{};  // bytes
  // BOOL is the Win32 integer type, not C++ bool, so a flag takes four bytes.
  BOOL bDriverBeta{};
  BOOL bDriverDebug{};
  BOOL bDriverSigned{};
  BOOL bDriverSignedValid{};
  std::int32_t lAccelerationLevel{};
  BOOL bDefaultSoundPlayback{};
  BOOL bDefaultVoicePlayback{};
  BOOL bVoiceManager{};
  BOOL bEAX20Listener{};
  BOOL bEAX20Source{};
  BOOL bI3DL2Listener{};
  BOOL bI3DL2Source{};
  BOOL bZoomFX{};
  std::uint32_t dwFlags{};
  std::uint32_t dwMinSecondarySampleRate{};  // Hz
  std::uint32_t dwMaxSecondarySampleRate{};  // Hz
  std::uint32_t dwPrimaryBuffers{};
  std::uint32_t dwMaxHwMixingAllBuffers{};
  std::uint32_t dwMaxHwMixingStaticBuffers{};
  std::uint32_t dwMaxHwMixingStreamingBuffers{};
  std::uint32_t dwFreeHwMixingAllBuffers{};
  std::uint32_t dwFreeHwMixingStaticBuffers{};
  std::uint32_t dwFreeHwMixingStreamingBuffers{};
  std::uint32_t dwMaxHw3DAllBuffers{};
  std::uint32_t dwMaxHw3DStaticBuffers{};
  std::uint32_t dwMaxHw3DStreamingBuffers{};
  std::uint32_t dwFreeHw3DAllBuffers{};
  std::uint32_t dwFreeHw3DStaticBuffers{};
  std::uint32_t dwFreeHw3DStreamingBuffers{};
  std::uint32_t dwTotalHwMemBytes{};
  std::uint32_t dwFreeHwMemBytes{};
  std::uint32_t dwMaxContigFreeHwMemBytes{};
  std::uint32_t dwUnlockTransferRateHwBuffers{};
  std::uint32_t dwPlayCpuOverheadSwBuffers{};
  // The five texts from here on take 15,000 bytes per record. RecordList holds records by pointer,
  // so a growing list moves pointers and not these buffers.
  char szNotesLocalized[3000]{};
  char szNotesEnglish[3000]{};
  char szRegHelpText[3000]{};
  char szTestResultLocalized[3000]{};
  char szTestResultEnglish[3000]{};
};

// One capture device; read in declaration order.
struct SoundInputRecord {
  // Order and types match the rows of kSoundInputFields.
  char szDescription[200]{};
  char szGuidDeviceID[100]{};
  char szDriverName[200]{};
  char szDriverPath[261]{};
  char szDriverVersion[100]{};
  char szDriverLanguageEnglish[100]{};
  char szDriverLanguageLocalized[100]{};
  char szDriverAttributes[100]{};
  char szDriverDateEnglish[60]{};
  char szDriverDateLocalized[60]{};
  // Signed, unlike the dw members, and therefore read through a DIAG_I32 row.
  std::int32_t lNumBytes{};  // bytes
  BOOL bDriverBeta{};
  BOOL bDriverDebug{};
  BOOL bDefaultSoundRecording{};
  BOOL bDefaultVoiceRecording{};
  std::uint32_t dwFlags{};
  std::uint32_t dwFormats{};
};

}  // namespace diagnostics

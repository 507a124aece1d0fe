// Records of display adapters and their deinterlace modes.
#pragma once

#include <cstdint>

#include "diagnostics/com.h"
#include "diagnostics/record_list.h"

namespace diagnostics {

// One child of an adapter's "DXVADeinterlaceCaps" child.
struct DeinterlaceModeRecord {
  // The array size includes the terminator: ReadTextProperty cuts at size - 1 bytes, so 100 bytes
  // hold at most 99 characters. The braces zero the array, so a text that was never read is an
  // empty string.
  char szD3DInputFormat[100]{};
  char szD3DOutputFormat[100]{};
  char szGuid[100]{};
  char szCaps[100]{};
  // Zero is also the value before reading, so a 0 here does not tell whether the property was
  // read.
  std::uint32_t dwNumPreviousOutputFrames{};
  std::uint32_t dwNumForwardRefSamples{};
  std::uint32_t dwNumBackwardRefSamples{};
};

// One child of the display-devices container. Its read order differs from this declaration
// (szDeviceIdentifier and szDriverSignDate come before dwDDIVersion; the deinterlace list last).
struct DisplayAdapterRecord {
  char szDeviceName[100]{};
  char szDescription[200]{};
  char szKeyDeviceID[200]{};
  char szKeyDeviceKey[200]{};
  char szManufacturer[200]{};
  char szChipType[100]{};
  char szDACType[100]{};
  char szRevision[100]{};
  char szDisplayMemoryLocalized[100]{};
  char szDisplayMemoryEnglish[100]{};
  char szDisplayModeLocalized[100]{};
  char szDisplayModeEnglish[100]{};
  std::uint32_t dwWidth{};        // pixels
  std::uint32_t dwHeight{};       // pixels
  std::uint32_t dwBpp{};          // bits per pixel
  std::uint32_t dwRefreshRate{};  // Hz
  char szMonitorName[100]{};
  char szMonitorMaxRes[100]{};
  char szDriverName[100]{};
  char szDriverVersion[100]{};
  char szDriverAttributes[100]{};
  char szDriverLanguageEnglish[100]{};
  char szDriverLanguageLocalized[100]{};
  char szDriverDateEnglish[100]{};
  char szDriverDateLocalized[100]{};
  std::int32_t lDriverSize{};  // bytes
  char szMiniVdd[100]{};
  char szMiniVddDateLocalized[100]{};
  char szMiniVddDateEnglish[100]{};
  std::int32_t lMiniVddSize{};  // bytes
  char szVdd[100]{};
  // Flags hold 0 or 1, since ReadFlagProperty stores 1 for any non-zero value; a VARIANT_TRUE,
  // which is -1, becomes 1.
  BOOL bCanRenderWindow{};
  BOOL bDriverBeta{};
  BOOL bDriverDebug{};
  BOOL bDriverSigned{};
  BOOL bDriverSignedValid{};
  std::uint32_t dwDDIVersion{};
  char szDDIVersionEnglish[100]{};
  char szDDIVersionLocalized[100]{};
  std::uint32_t iAdapter{};
  char szVendorId[50]{};
  char szDeviceId[50]{};
  char szSubSysId[50]{};
  char szRevisionId[50]{};
  std::uint32_t dwWHQLLevel{};
  char szDeviceIdentifier[100]{};
  char szDriverSignDate[50]{};
  BOOL bNoHardware{};
  BOOL bDDAccelerationEnabled{};
  BOOL b3DAccelerationExists{};
  BOOL b3DAccelerationEnabled{};
  BOOL bAGPEnabled{};
  BOOL bAGPExists{};
  BOOL bAGPExistenceValid{};
  char szDXVAModes[100]{};
  // Filled only after all 72 properties have been read. It is empty when one of them failed or
  // when the adapter has no such child, so an empty list is not an error sign.
  RecordList<DeinterlaceModeRecord> deinterlaceModes;
  char szDDStatusLocalized[100]{};
  char szDDStatusEnglish[100]{};
  char szD3DStatusLocalized[100]{};
  char szD3DStatusEnglish[100]{};
  char szAGPStatusLocalized[100]{};
  char szAGPStatusEnglish[100]{};
  // The eleven 3000-byte texts from here on take 33,000 bytes per adapter. WalkChildren creates
  // each record on the heap, which keeps that off the stack; a local copy would not.
  char szNotesLocalized[3000]{};
  char szNotesEnglish[3000]{};
  char szRegHelpText[3000]{};
  char szTestResultDDLocalized[3000]{};
  char szTestResultDDEnglish[3000]{};
  char szTestResultD3D7Localized[3000]{};
  char szTestResultD3D7English[3000]{};
  char szTestResultD3D8Localized[3000]{};
  char szTestResultD3D8English[3000]{};
  char szTestResultD3D9Localized[3000]{};
  char szTestResultD3D9English[3000]{};
};

}  // namespace diagnostics

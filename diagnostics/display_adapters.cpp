// The display adapters, each with its deinterlace modes.
#include <iterator>

#include "diagnostics/container_walk.h"
#include "diagnostics/dxdiag_reader.h"
#include "diagnostics/record_fields.h"

namespace diagnostics {
namespace {

using Adapter = DisplayAdapterRecord;
using Mode = DeinterlaceModeRecord;

// Read order: szDeviceIdentifier and szDriverSignDate come before dwDDIVersion.
constexpr Field<Adapter> kDisplayAdapterFields[] = {
    DIAG_TEXT(Adapter, szDeviceName),
    DIAG_TEXT(Adapter, szDescription),
    DIAG_TEXT(Adapter, szKeyDeviceID),
    DIAG_TEXT(Adapter, szKeyDeviceKey),
    DIAG_TEXT(Adapter, szManufacturer),
    DIAG_TEXT(Adapter, szChipType),
    DIAG_TEXT(Adapter, szDACType),
    DIAG_TEXT(Adapter, szRevision),
    DIAG_TEXT(Adapter, szDisplayMemoryLocalized),
    DIAG_TEXT(Adapter, szDisplayMemoryEnglish),
    DIAG_TEXT(Adapter, szDisplayModeLocalized),
    DIAG_TEXT(Adapter, szDisplayModeEnglish),
    DIAG_U32(Adapter, dwWidth),
    DIAG_U32(Adapter, dwHeight),
    DIAG_U32(Adapter, dwBpp),
    DIAG_U32(Adapter, dwRefreshRate),
    DIAG_TEXT(Adapter, szMonitorName),
    DIAG_TEXT(Adapter, szMonitorMaxRes),
    DIAG_TEXT(Adapter, szDriverName),
    DIAG_TEXT(Adapter, szDriverVersion),
    DIAG_TEXT(Adapter, szDriverAttributes),
    DIAG_TEXT(Adapter, szDriverLanguageEnglish),
    DIAG_TEXT(Adapter, szDriverLanguageLocalized),
    DIAG_TEXT(Adapter, szDriverDateEnglish),
    DIAG_TEXT(Adapter, szDriverDateLocalized),
    DIAG_I32(Adapter, lDriverSize),
    DIAG_TEXT(Adapter, szMiniVdd),
    DIAG_TEXT(Adapter, szMiniVddDateLocalized),
    DIAG_TEXT(Adapter, szMiniVddDateEnglish),
    DIAG_I32(Adapter, lMiniVddSize),
    DIAG_TEXT(Adapter, szVdd),
    DIAG_FLAG(Adapter, bCanRenderWindow),
    DIAG_FLAG(Adapter, bDriverBeta),
    DIAG_FLAG(Adapter, bDriverDebug),
    DIAG_FLAG(Adapter, bDriverSigned),
    DIAG_FLAG(Adapter, bDriverSignedValid),
    DIAG_TEXT(Adapter, szDeviceIdentifier),
    DIAG_TEXT(Adapter, szDriverSignDate),
    DIAG_U32(Adapter, dwDDIVersion),
    DIAG_TEXT(Adapter, szDDIVersionEnglish),
    DIAG_TEXT(Adapter, szDDIVersionLocalized),
    DIAG_U32(Adapter, iAdapter),
    DIAG_TEXT(Adapter, szVendorId),
    DIAG_TEXT(Adapter, szDeviceId),
    DIAG_TEXT(Adapter, szSubSysId),
    DIAG_TEXT(Adapter, szRevisionId),
    DIAG_U32(Adapter, dwWHQLLevel),
    DIAG_FLAG(Adapter, bNoHardware),
    DIAG_FLAG(Adapter, bDDAccelerationEnabled),
    DIAG_FLAG(Adapter, b3DAccelerationExists),
    DIAG_FLAG(Adapter, b3DAccelerationEnabled),
    DIAG_FLAG(Adapter, bAGPEnabled),
    DIAG_FLAG(Adapter, bAGPExists),
    DIAG_FLAG(Adapter, bAGPExistenceValid),
    DIAG_TEXT(Adapter, szDXVAModes),
    DIAG_TEXT(Adapter, szDDStatusLocalized),
    DIAG_TEXT(Adapter, szDDStatusEnglish),
    DIAG_TEXT(Adapter, szD3DStatusLocalized),
    DIAG_TEXT(Adapter, szD3DStatusEnglish),
    DIAG_TEXT(Adapter, szAGPStatusLocalized),
    DIAG_TEXT(Adapter, szAGPStatusEnglish),
    DIAG_TEXT(Adapter, szNotesLocalized),
    DIAG_TEXT(Adapter, szNotesEnglish),
    DIAG_TEXT(Adapter, szRegHelpText),
    DIAG_TEXT(Adapter, szTestResultDDLocalized),
    DIAG_TEXT(Adapter, szTestResultDDEnglish),
    DIAG_TEXT(Adapter, szTestResultD3D7Localized),
    DIAG_TEXT(Adapter, szTestResultD3D7English),
    DIAG_TEXT(Adapter, szTestResultD3D8Localized),
    DIAG_TEXT(Adapter, szTestResultD3D8English),
    DIAG_TEXT(Adapter, szTestResultD3D9Localized),
    DIAG_TEXT(Adapter, szTestResultD3D9English),
};
// DisplayAdapterRecord has 73 members. The one without a row is deinterlaceModes, which is a list
// and is read separately, so 72 rows cover the rest. A new member needs both a row and a new count
// here.
static_assert(std::size(kDisplayAdapterFields) == 72, "every one of the 72 adapter properties");

// These rows follow the declaration order of DeinterlaceModeRecord, unlike the adapter table
// above.
constexpr Field<Mode> kDeinterlaceModeFields[] = {
    DIAG_TEXT(Mode, szD3DInputFormat),
    DIAG_TEXT(Mode, szD3DOutputFormat),
    DIAG_TEXT(Mode, szGuid),
    DIAG_TEXT(Mode, szCaps),
    DIAG_U32(Mode, dwNumPreviousOutputFrames),
    DIAG_U32(Mode, dwNumForwardRefSamples),
    DIAG_U32(Mode, dwNumBackwardRefSamples),
};
static_assert(std::size(kDeinterlaceModeFields) == 7, "every one of the 7 deinterlace-mode properties");

}  // namespace

// Works on an adapter container that the caller keeps open, and appends to modes without emptying
// it. An adapter without the child gives the failure from OpenList and leaves modes as it was.
// Each record is appended before its container is opened, so when the second of three modes fails,
// modes has gained two records: the first complete, the second zeroed or partly filled.
HRESULT DxDiagReader::ReadDeinterlaceModes(IDxDiagContainer* adapter, RecordList<DeinterlaceModeRecord>& modes) {
  return ReadList(adapter, u"DXVADeinterlaceCaps", modes, [](Mode& mode, IDxDiagContainer* container) {
    return ReadFields<Mode>(container, mode, kDeinterlaceModeFields);
  });
}

HRESULT DxDiagReader::ReadDisplayAdapters() {
  // Checked first because the walk below needs the root container. Without it OpenList would
  // answer E_POINTER instead of the E_INVALIDARG that the area readers give when nothing is open.
  if (!IsOpen())
    return E_INVALIDARG;
  // The adapter record is already in displayAdapters_ when the lambda runs, so an adapter that
  // fails part way stays in the list as its last record. Calling this again appends to the records
  // of the earlier call.
  return ReadList(rootContainer_.Get(), u"DxDiag_DisplayDevices", displayAdapters_,
                  [](Adapter& adapter, IDxDiagContainer* container) {
                    // Kept in its own variable because it is returned after the modes have been
                    // read, whatever their result.
                    const HRESULT hr = ReadFields<Adapter>(container, adapter, kDisplayAdapterFields);
                    // A failed property ends the walk: if the second of three adapters fails here,
                    // the list holds two records, the second has no modes, and the third adapter
                    // is not opened.
                    if (FAILED(hr))
                      return hr;
                    // Modes are read as far as they go; their result does not end the walk.
                    ReadDeinterlaceModes(container, adapter.deinterlaceModes);
                    // This is the result of the properties alone. An adapter without
                    // "DXVADeinterlaceCaps" therefore still counts as read and the walk goes on to
                    // the next one, whereas a system device without "Drivers" ends its walk.
                    return hr;
                  });
}

}  // namespace diagnostics

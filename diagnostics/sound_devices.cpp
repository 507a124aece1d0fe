// The sound playback and capture devices.
#include <iterator>

#include "diagnostics/container_walk.h"
#include "diagnostics/dxdiag_reader.h"
#include "diagnostics/record_fields.h"

namespace diagnostics {
namespace {

using Output = SoundOutputRecord;
using Input = SoundInputRecord;

// Fills the reader's two sound lists from the DxDiag container tree. Each table lists the members
// of one record type, in the record's own order, and ReadSoundEndpoints passes the matching table
// to ReadFields from the callback it gives ReadList. Playback devices come first and capture
// devices second, with the first failed HRESULT ending the read. Each row's macro has to suit the
// member's declared type: DIAG_U32 for std::uint32_t, DIAG_I32 for std::int32_t, DIAG_FLAG for
// BOOL and DIAG_TEXT for a char array.
constexpr Field<Output> kSoundOutputFields[] = {
    DIAG_U32(Output, dwDevnode),
    DIAG_TEXT(Output, szGuidDeviceID),
    DIAG_TEXT(Output, szHardwareID),
    DIAG_TEXT(Output, szRegKey),
    DIAG_TEXT(Output, szManufacturerID),
    DIAG_TEXT(Output, szProductID),
    DIAG_TEXT(Output, szDescription),
    DIAG_TEXT(Output, szDriverName),
    DIAG_TEXT(Output, szDriverPath),
    DIAG_TEXT(Output, szDriverVersion),
    DIAG_TEXT(Output, szDriverLanguageEnglish),
    DIAG_TEXT(Output, szDriverLanguageLocalized),
    DIAG_TEXT(Output, szDriverAttributes),
    DIAG_TEXT(Output, szDriverDateEnglish),
    DIAG_TEXT(Output, szDriverDateLocalized),
    DIAG_TEXT(Output, szOtherDrivers),
    DIAG_TEXT(Output, szProvider),
    DIAG_TEXT(Output, szType),
    DIAG_I32(Output, lNumBytes),
    DIAG_FLAG(Output, bDriverBeta),
    DIAG_FLAG(Output, bDriverDebug),
    DIAG_FLAG(Output, bDriverSigned),
    DIAG_FLAG(Output, bDriverSignedValid),
    DIAG_I32(Output, lAccelerationLevel),
    DIAG_FLAG(Output, bDefaultSoundPlayback),
    DIAG_FLAG(Output, bDefaultVoicePlayback),
    DIAG_FLAG(Output, bVoiceManager),
    DIAG_FLAG(Output, bEAX20Listener),
    DIAG_FLAG(Output, bEAX20Source),
    DIAG_FLAG(Output, bI3DL2Listener),
    DIAG_FLAG(Output, bI3DL2Source),
    DIAG_FLAG(Output, bZoomFX),
    DIAG_U32(Output, dwFlags),
    DIAG_U32(Output, dwMinSecondarySampleRate),
    DIAG_U32(Output, dwMaxSecondarySampleRate),
    DIAG_U32(Output, dwPrimaryBuffers),
    DIAG_U32(Output, dwMaxHwMixingAllBuffers),
    DIAG_U32(Output, dwMaxHwMixingStaticBuffers),
    DIAG_U32(Output, dwMaxHwMixingStreamingBuffers),
    DIAG_U32(Output, dwFreeHwMixingAllBuffers),
    DIAG_U32(Output, dwFreeHwMixingStaticBuffers),
    DIAG_U32(Output, dwFreeHwMixingStreamingBuffers),
    DIAG_U32(Output, dwMaxHw3DAllBuffers),
    DIAG_U32(Output, dwMaxHw3DStaticBuffers),
    DIAG_U32(Output, dwMaxHw3DStreamingBuffers),
    DIAG_U32(Output, dwFreeHw3DAllBuffers),
    DIAG_U32(Output, dwFreeHw3DStaticBuffers),
    DIAG_U32(Output, dwFreeHw3DStreamingBuffers),
    DIAG_U32(Output, dwTotalHwMemBytes),
    DIAG_U32(Output, dwFreeHwMemBytes),
    DIAG_U32(Output, dwMaxContigFreeHwMemBytes),
    DIAG_U32(Output, dwUnlockTransferRateHwBuffers),
    DIAG_U32(Output, dwPlayCpuOverheadSwBuffers),
    DIAG_TEXT(Output, szNotesLocalized),
    DIAG_TEXT(Output, szNotesEnglish),
    DIAG_TEXT(Output, szRegHelpText),
    DIAG_TEXT(Output, szTestResultLocalized),
    DIAG_TEXT(Output, szTestResultEnglish),
};
// A new property needs a record member, a row at the same position and a new count here. The check
// sees only the number of rows, not their order, nor a member that has no row.
static_assert(std::size(kSoundOutputFields) == 58, "every one of the 58 playback-device properties");

// Rows follow SoundInputRecord, which starts with the description and not with a device node as
// the playback table does, so rows cannot be copied across by position.
constexpr Field<Input> kSoundInputFields[] = {
    DIAG_TEXT(Input, szDescription),
    DIAG_TEXT(Input, szGuidDeviceID),
    DIAG_TEXT(Input, szDriverName),
    DIAG_TEXT(Input, szDriverPath),
    DIAG_TEXT(Input, szDriverVersion),
    DIAG_TEXT(Input, szDriverLanguageEnglish),
    DIAG_TEXT(Input, szDriverLanguageLocalized),
    DIAG_TEXT(Input, szDriverAttributes),
    DIAG_TEXT(Input, szDriverDateEnglish),
    DIAG_TEXT(Input, szDriverDateLocalized),
    DIAG_I32(Input, lNumBytes),
    DIAG_FLAG(Input, bDriverBeta),
    DIAG_FLAG(Input, bDriverDebug),
    DIAG_FLAG(Input, bDefaultSoundRecording),
    DIAG_FLAG(Input, bDefaultVoiceRecording),
    DIAG_U32(Input, dwFlags),
    DIAG_U32(Input, dwFormats),
};
static_assert(std::size(kSoundInputFields) == 17, "every one of the 17 capture-device properties");

}  // namespace

HRESULT DxDiagReader::ReadSoundEndpoints() {
  // Tested before rootContainer_ is used, so a call on a reader that is not open leaves both lists
  // as they were.
  if (!IsOpen())
    return E_INVALIDARG;
  // A failure among the playback devices leaves the capture devices unread.
  const HRESULT hr = ReadList(rootContainer_.Get(), u"DxDiag_DirectSound.DxDiag_SoundDevices", soundOutputs_,
                              [](Output& output, IDxDiagContainer* container) {
                                // The lambda needs no capture because the table is a namespace
                                // constant; the HRESULT of the field read goes back to ReadList.
                                return ReadFields<Output>(container, output, kSoundOutputFields);
                              });
  // FAILED is true only for negative codes, so a success code other than S_OK still goes on to the
  // capture devices.
  if (FAILED(hr))
    return hr;
  // The capture result becomes the result of the whole call. If it fails, soundOutputs_ is not
  // cleared here, so a failed call can still leave playback records behind.
  return ReadList(
      rootContainer_.Get(), u"DxDiag_DirectSound.DxDiag_SoundCaptureDevices", soundInputs_,
      [](Input& input, IDxDiagContainer* container) { return ReadFields<Input>(container, input, kSoundInputFields); });
}

}  // namespace diagnostics

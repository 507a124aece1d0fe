// The music setup and its ports.
#include <iterator>

#include "diagnostics/container_walk.h"
#include "diagnostics/dxdiag_reader.h"
#include "diagnostics/record_fields.h"

namespace diagnostics {
namespace {

using Music = MusicSetupRecord;
using Port = MusicPortRecord;

// The section's own properties only; the ports are a separate list read afterwards. A failure in
// any row here means that no port is read.
constexpr Field<Music> kMusicSetupFields[] = {
    DIAG_FLAG(Music, bDMusicInstalled),      DIAG_TEXT(Music, szGMFilePath),
    DIAG_TEXT(Music, szGMFileVersion),       DIAG_FLAG(Music, bAccelerationEnabled),
    DIAG_FLAG(Music, bAccelerationExists),   DIAG_TEXT(Music, szNotesLocalized),
    DIAG_TEXT(Music, szNotesEnglish),        DIAG_TEXT(Music, szRegHelpText),
    DIAG_TEXT(Music, szTestResultLocalized), DIAG_TEXT(Music, szTestResultEnglish),
};
// Counts table rows, not record members; the ports list has no row and is not part of the 10.
static_assert(std::size(kMusicSetupFields) == 10, "every one of the 10 music section properties");

// Each port is read through this table into its own record, flags as 0 or 1.
constexpr Field<Port> kMusicPortFields[] = {
    DIAG_TEXT(Port, szGuid),
    DIAG_FLAG(Port, bSoftware),
    DIAG_FLAG(Port, bKernelMode),
    DIAG_FLAG(Port, bUsesDLS),
    DIAG_FLAG(Port, bExternal),
    DIAG_U32(Port, dwMaxAudioChannels),
    DIAG_U32(Port, dwMaxChannelGroups),
    DIAG_FLAG(Port, bDefaultPort),
    DIAG_FLAG(Port, bOutputPort),
    DIAG_TEXT(Port, szDescription),
};
static_assert(std::size(kMusicPortFields) == 10, "every one of the 10 port properties");

}  // namespace

// Reads the section and then its ports, both starting from the root container, so the reader must
// be open.
HRESULT DxDiagReader::ReadMusicSetup() {
  if (!IsOpen())
    return E_INVALIDARG;
  // Drops the earlier result first; when a later step fails, musicSetup_ keeps the fields read so
  // far and the rest stay zero.
  musicSetup_ = std::make_unique<MusicSetupRecord>();
  MusicSetupRecord& music = *musicSetup_;
  {
    // Scoped so that the section container is released before the port list is opened.
    ComPtr<IDxDiagContainer> section;
    if (const HRESULT hr = OpenSection(rootContainer_.Get(), u"DxDiag_DirectMusic", section); FAILED(hr))
      return hr;
    if (const HRESULT hr = ReadFields<Music>(section.Get(), music, kMusicSetupFields); FAILED(hr))
      return hr;
  }
  return ReadList(
      rootContainer_.Get(), u"DxDiag_DirectMusic.DxDiag_DirectMusicPorts", music.ports,
      [](Port& port, IDxDiagContainer* container) { return ReadFields<Port>(container, port, kMusicPortFields); });
}

}  // namespace diagnostics

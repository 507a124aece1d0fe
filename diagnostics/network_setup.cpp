// The network setup: its section texts and four lists.
#include <iterator>

#include "diagnostics/container_walk.h"
#include "diagnostics/dxdiag_reader.h"
#include "diagnostics/record_fields.h"

namespace diagnostics {
namespace {

using Network = NetworkSetupRecord;
using App = LobbyAppRecord;
using Provider = NetProviderRecord;
using Adapter = NetAdapterRecord;
using Codec = VoiceCodecRecord;

// Holds the 11 texts of the section itself; the four lists are opened by their own paths and have
// no rows here.
constexpr Field<Network> kNetworkSetupFields[] = {
    DIAG_TEXT(Network, szNetworkNotesLocalized),
    DIAG_TEXT(Network, szNetworkNotesEnglish),
    DIAG_TEXT(Network, szRegHelpText),
    DIAG_TEXT(Network, szTestResultLocalized),
    DIAG_TEXT(Network, szTestResultEnglish),
    DIAG_TEXT(Network, szVoiceWizardFullDuplexTestLocalized),
    DIAG_TEXT(Network, szVoiceWizardHalfDuplexTestLocalized),
    DIAG_TEXT(Network, szVoiceWizardMicTestLocalized),
    DIAG_TEXT(Network, szVoiceWizardFullDuplexTestEnglish),
    DIAG_TEXT(Network, szVoiceWizardHalfDuplexTestEnglish),
    DIAG_TEXT(Network, szVoiceWizardMicTestEnglish),
};
// Guards the number of rows only: a swapped or repeated row would still compile, so compare the
// table with the record when editing it.
static_assert(std::size(kNetworkSetupFields) == 11, "every one of the 11 network section properties");

// The first failing row ends an application's reading, so dwDXVer, the last row, is set only when
// the 13 before it succeeded.
constexpr Field<App> kLobbyAppFields[] = {
    DIAG_TEXT(App, szName),
    DIAG_TEXT(App, szGuid),
    DIAG_TEXT(App, szExeFile),
    DIAG_TEXT(App, szExePath),
    DIAG_TEXT(App, szExeVersionLocalized),
    DIAG_TEXT(App, szExeVersionEnglish),
    DIAG_TEXT(App, szLauncherFile),
    DIAG_TEXT(App, szLauncherPath),
    DIAG_TEXT(App, szLauncherVersionLocalized),
    DIAG_TEXT(App, szLauncherVersionEnglish),
    DIAG_FLAG(App, bRegistryOK),
    DIAG_FLAG(App, bProblem),
    DIAG_FLAG(App, bFileMissing),
    DIAG_U32(App, dwDXVer),
};
static_assert(std::size(kLobbyAppFields) == 14, "every one of the 14 lobby-application properties");

// Localized texts come before their English twins in this table, as in NetProviderRecord.
constexpr Field<Provider> kNetProviderFields[] = {
    DIAG_TEXT(Provider, szNameLocalized),  DIAG_TEXT(Provider, szNameEnglish), DIAG_TEXT(Provider, szGuid),
    DIAG_TEXT(Provider, szFile),           DIAG_TEXT(Provider, szPath),        DIAG_TEXT(Provider, szVersionLocalized),
    DIAG_TEXT(Provider, szVersionEnglish), DIAG_FLAG(Provider, bRegistryOK),   DIAG_FLAG(Provider, bProblem),
    DIAG_FLAG(Provider, bFileMissing),     DIAG_FLAG(Provider, bInstalled),    DIAG_U32(Provider, dwDXVer),
};
static_assert(std::size(kNetProviderFields) == 12, "every one of the 12 service-provider properties");

// The English provider name is requested before the localized one, matching NetAdapterRecord.
constexpr Field<Adapter> kNetAdapterFields[] = {
    DIAG_TEXT(Adapter, szAdapterName), DIAG_TEXT(Adapter, szSPNameEnglish), DIAG_TEXT(Adapter, szSPNameLocalized),
    DIAG_TEXT(Adapter, szGuid),        DIAG_U32(Adapter, dwFlags),
};
static_assert(std::size(kNetAdapterFields) == 5, "every one of the 5 network-adapter properties");

// The two numbers use DIAG_U32, so a signed value from the provider is refused, not converted.
constexpr Field<Codec> kVoiceCodecFields[] = {
    DIAG_TEXT(Codec, szName),
    DIAG_TEXT(Codec, szGuid),
    DIAG_TEXT(Codec, szDescription),
    DIAG_U32(Codec, dwFlags),
    DIAG_U32(Codec, dwMaxBitsPerSecond),
};
static_assert(std::size(kVoiceCodecFields) == 5, "every one of the 5 voice-codec properties");

// Reads one list below the root whose elements are property records only.
template <class Record>
HRESULT ReadPlainList(IDxDiagContainer* root, const WCHAR* path, RecordList<Record>& records,
                      std::span<const Field<Record>> fields) {
  // The span is captured by value, but it is only a view: the rows must outlive the walk, which
  // the constexpr tables at namespace scope do.
  return ReadList(root, path, records, [fields](Record& record, IDxDiagContainer* container) {
    // Record is deduced here because fields is already a span; a caller that passes a plain array
    // has to name the record type, as in ReadFields<Network>.
    return ReadFields(container, record, fields);
  });
}

}  // namespace

// Reads the section texts, then applications, service providers, adapters and codecs. Each step
// runs only if the one before succeeded, so a failure at the adapters leaves the first two lists
// filled and the codecs empty.
HRESULT DxDiagReader::ReadNetworkSetup() {
  if (!IsOpen())
    return E_INVALIDARG;
  // Replaces the previous result before reading; a failure leaves this new record in networkSetup_
  // with what was read up to then.
  networkSetup_ = std::make_unique<NetworkSetupRecord>();
  NetworkSetupRecord& network = *networkSetup_;
  IDxDiagContainer* root = rootContainer_.Get();
  {
    // The section container is needed for the texts only and is released at the end of this block,
    // before the lists are opened from the root.
    ComPtr<IDxDiagContainer> section;
    if (const HRESULT hr = OpenSection(root, u"DxDiag_DirectPlay", section); FAILED(hr))
      return hr;
    if (const HRESULT hr = ReadFields<Network>(section.Get(), network, kNetworkSetupFields); FAILED(hr))
      return hr;
  }
  // The record type is spelled out because an array of fields does not deduce to a span; with App
  // given, the table converts implicitly.
  HRESULT hr = ReadPlainList<App>(root, u"DxDiag_DirectPlay.DxDiag_DirectPlayApps", network.lobbyApps, kLobbyAppFields);
  if (FAILED(hr))
    return hr;
  hr = ReadPlainList<Provider>(root, u"DxDiag_DirectPlay.DxDiag_DirectPlaySPs", network.serviceProviders,
                               kNetProviderFields);
  if (FAILED(hr))
    return hr;
  hr =
      ReadPlainList<Adapter>(root, u"DxDiag_DirectPlay.DxDiag_DirectPlayAdapters", network.adapters, kNetAdapterFields);
  if (FAILED(hr))
    return hr;
  // The last list's code is the result of the whole reading.
  return ReadPlainList<Codec>(root, u"DxDiag_DirectPlay.DxDiag_DirectPlayVoiceCodecs", network.voiceCodecs,
                              kVoiceCodecFields);
}

}  // namespace diagnostics

// The reader object: opening the provider, collecting every area, freeing and destruction.
#include "diagnostics/dxdiag_reader.h"

namespace diagnostics {

DxDiagReader::~DxDiagReader() {
  // Provider objects go before any record, and before the apartment is left.
  rootContainer_.Reset();
  provider_.Reset();
  systemInfo_.reset();
  FreePnpDevices(pnpDevices_);
  FreeDirectXFiles(directXFiles_);
  FreeDisplayAdapters(displayAdapters_);
  FreeInputSetup(inputSetup_);
  FreeMusicSetup(musicSetup_);
  FreeNetworkSetup(networkSetup_);
  FreeSoundOutputs(soundOutputs_);
  FreeSoundInputs(soundInputs_);
  FreeMediaFilters(mediaFilters_);
  logicalDrives_.clear();
  // Balances the one successful CoInitialize of this reader. S_FALSE counts as a success too and
  // needs its CoUninitialize just the same.
  if (comInitialized_)
    CoUninitialize();
}

HRESULT DxDiagReader::OpenDiagnosticsProvider(BOOL allowWhqlChecks) {
  // Dropping the root first means that a failure further down leaves the reader closed, as IsOpen
  // needs both pointers. Records from an earlier opening are kept.
  rootContainer_.Reset();
  provider_.Reset();
  // A failure is not returned: creation is still tried, and the flag stays false so that the
  // destructor does not undo an initialisation this reader never made. The next call tries again.
  if (!comInitialized_)
    comInitialized_ = SUCCEEDED(CoInitialize(nullptr));

  void* created = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_DxDiagProvider, nullptr, CLSCTX_INPROC_SERVER, IID_IDxDiagProvider, &created);
  if (FAILED(hr))
    return hr;
  // Adopts the reference that CoCreateInstance handed out, without another AddRef. The cast relies
  // on the interface id passed above matching this type.
  provider_ = ComPtr<IDxDiagProvider>(static_cast<IDxDiagProvider*>(created));
  if (!provider_)
    return E_POINTER;

  DXDIAG_INIT_PARAMS params{};
  // The size includes padding: with 8-byte pointers the three 4-byte fields are followed by 4
  // unused bytes, giving 24 rather than 20.
  params.dwSize = sizeof(DXDIAG_INIT_PARAMS);
  params.dwDxDiagHeaderVersion = DXDIAG_DXDIAG_HEADER_VERSION;
  params.bAllowWHQLChecks = allowWhqlChecks;
  params.pReserved = nullptr;
  hr = provider_->Initialize(&params);
  if (FAILED(hr))
    return hr;

  hr = provider_->GetRootContainer(rootContainer_.Put());
  if (FAILED(hr)) {
    rootContainer_.Reset();
    return hr;
  }
  return rootContainer_ ? hr : E_POINTER;
}

HRESULT DxDiagReader::CollectAllDiagnostics() {
  if (!IsOpen())
    return E_INVALIDARG;
  // Each area keeps what it read before a failure; the results are not reported.
  ReadSystemInfoRecord();
  ReadPnpDevices();
  ReadDirectXFiles();
  ReadDisplayAdapters();
  ReadSoundEndpoints();
  ReadMusicSetup();
  ReadInputSetup();
  ReadNetworkSetup();
  ReadMediaFilters();
  ReadLogicalDrives();
  // S_OK says only that the reader was open. A caller that needs the result of one area must call
  // its reader directly.
  return S_OK;
}

void DxDiagReader::FreePnpDevices(RecordList<PnpDeviceRecord>& devices) {
  // The temporary takes over the old records and destroys them at the end of the statement,
  // leaving the caller's list empty.
  RecordList<PnpDeviceRecord>().swap(devices);
}

void DxDiagReader::FreeDisplayAdapters(RecordList<DisplayAdapterRecord>& adapters) {
  RecordList<DisplayAdapterRecord>().swap(adapters);
}

void DxDiagReader::FreeSoundOutputs(RecordList<SoundOutputRecord>& outputs) {
  RecordList<SoundOutputRecord>().swap(outputs);
}

void DxDiagReader::FreeSoundInputs(RecordList<SoundInputRecord>& inputs) {
  RecordList<SoundInputRecord>().swap(inputs);
}

void DxDiagReader::FreeInputBusNodes(RecordList<InputBusNodeRecord>& nodes) {
  // Depth first; the depth is bounded by the reading.
  for (std::unique_ptr<InputBusNodeRecord>& node : nodes) {
    // Children go before their parent's list is dropped, so the recursion goes no deeper than the
    // tree itself.
    if (!node->children.empty())
      FreeInputBusNodes(node->children);
    FreeDriverFileList(node->driverFiles);
  }
  RecordList<InputBusNodeRecord>().swap(nodes);
}

void DxDiagReader::FreeDriverFileList(RecordList<DriverFileRecord>& files) {
  RecordList<DriverFileRecord>().swap(files);
}

void DxDiagReader::FreeDirectXFiles(std::unique_ptr<DirectXFilesRecord>& record) {
  record.reset();
}

void DxDiagReader::FreeInputSetup(std::unique_ptr<InputSetupRecord>& record) {
  // The destructor also comes here when the input area was never read, and the lines below
  // dereference the record.
  if (!record)
    return;
  RecordList<InputDeviceRecord>().swap(record->devices);
  FreeInputBusNodes(record->gamePorts);
  FreeInputBusNodes(record->usbRoot);
  FreeInputBusNodes(record->ps2Devices);
  record.reset();
}

void DxDiagReader::FreeMusicSetup(std::unique_ptr<MusicSetupRecord>& record) {
  record.reset();
}

void DxDiagReader::FreeNetworkSetup(std::unique_ptr<NetworkSetupRecord>& record) {
  record.reset();
}

void DxDiagReader::FreeMediaFilters(std::unique_ptr<MediaFilterListRecord>& record) {
  record.reset();
}

}  // namespace diagnostics

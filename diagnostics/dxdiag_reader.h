// The diagnostics reader: opens the provider and copies its containers into owned records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "diagnostics/com.h"
#include "diagnostics/com_ptr.h"
#include "diagnostics/device_records.h"
#include "diagnostics/display_records.h"
#include "diagnostics/dxdiag.h"
#include "diagnostics/input_records.h"
#include "diagnostics/media_filter_records.h"
#include "diagnostics/music_records.h"
#include "diagnostics/network_records.h"
#include "diagnostics/record_list.h"
#include "diagnostics/sound_records.h"
#include "diagnostics/system_info_record.h"

namespace diagnostics {

// Use: construct, OpenDiagnosticsProvider, CollectAllDiagnostics (or single area readers),
// read the records through the accessors, destroy. One thread: the one that opened it.
// The reader owns every record until it is destroyed. An allocation failure leaves as
// std::bad_alloc; the records appended before it stay and are freed by the destructor.
class DxDiagReader {
 public:
  DxDiagReader() = default;
  ~DxDiagReader();
  DxDiagReader(const DxDiagReader&) = delete;
  DxDiagReader& operator=(const DxDiagReader&) = delete;

  // S_OK; CoCreateInstance's, Initialize's or GetRootContainer's failure unchanged;
  // E_POINTER when no provider or no root came back with success. A second call first
  // releases what the first held and initialises COM only when not yet done.
  HRESULT OpenDiagnosticsProvider(BOOL allowWhqlChecks);
  // E_INVALIDARG before a successful opening, else reads every area and gives S_OK.
  HRESULT CollectAllDiagnostics();

  // Area readers. Each gives E_INVALIDARG without provider and root, the first failing
  // call's code, or S_OK; E_FAIL where no container came back. Single-record areas store a
  // fresh record in place of the old one before opening anything; list areas append.
  HRESULT ReadSystemInfoRecord();  // E_FAIL when "DxDiag_SystemInfo" cannot be opened
  HRESULT ReadPnpDevices();        // a device without "Drivers" ends the walk with that code
  HRESULT ReadDirectXFiles();      // first opening: E_FAIL for any failure; second: its code or E_FAIL
  HRESULT ReadDisplayAdapters();   // deinterlace modes never change the result
  HRESULT ReadSoundEndpoints();    // a playback failure leaves the capture devices unread
  HRESULT ReadMusicSetup();        // E_FAIL for the section, the code for the ports
  HRESULT ReadInputSetup();        // bus trees keep what they read; their failures are not reported
  HRESULT ReadNetworkSetup();      // E_FAIL for the section, the code for each of its lists
  HRESULT ReadMediaFilters();      // the opening's failure code; E_FAIL when no container came back
  HRESULT ReadLogicalDrives();     // as the system devices

  // Sub-list readers on a container the caller holds and keeps: S_OK, E_FAIL where no
  // container came back, E_POINTER for a null container, or the failing call's code.
  static HRESULT ReadDeviceDriverFiles(IDxDiagContainer* container, RecordList<DriverFileRecord>& files);
  static HRESULT ReadDriverFileProperties(DriverFileRecord& file, IDxDiagContainer* container);
  static HRESULT ReadDeinterlaceModes(IDxDiagContainer* adapter, RecordList<DeinterlaceModeRecord>& modes);
  // Reads one node and its subtree; a tree is cut with E_FAIL below kMaxInputTreeDepth nodes.
  static HRESULT ReadInputBusNode(InputBusNodeRecord& node, IDxDiagContainer* container);
  // Appends a file record only once the file's container is open.
  static HRESULT ReadInputNodeDriverFiles(InputBusNodeRecord& node, IDxDiagContainer* drivers);

  // Typed property readers: S_OK; GetProp's failure unchanged; E_INVALIDARG for another type
  // tag. The destination is written only on S_OK. E_POINTER for a null argument.
  // Text: Latin-1 narrowing, cut before the first unit above U+00FF and at size - 1 bytes,
  // zero-terminated there; byte size - 1 is zero as well. E_INVALIDARG for size 0.
  static HRESULT ReadTextProperty(IDxDiagContainer* container, const WCHAR* name, char* destination, std::size_t size);
  static HRESULT ReadUnsignedProperty(IDxDiagContainer* container, const WCHAR* name, std::uint32_t* destination);
  static HRESULT ReadSignedProperty(IDxDiagContainer* container, const WCHAR* name, std::int32_t* destination);
  // Stores 1 for any non-zero value, else 0.
  static HRESULT ReadFlagProperty(IDxDiagContainer* container, const WCHAR* name, BOOL* destination);
  // Decimal text; a negative value is stored as its two's complement, beyond 64 bits saturates.
  static HRESULT ReadWideNumberProperty(IDxDiagContainer* container, const WCHAR* name, std::uint64_t* destination);

  // Freeing: empties the list (with every record below it) or drops the record.
  static void FreePnpDevices(RecordList<PnpDeviceRecord>& devices);
  static void FreeDisplayAdapters(RecordList<DisplayAdapterRecord>& adapters);
  static void FreeSoundOutputs(RecordList<SoundOutputRecord>& outputs);
  static void FreeSoundInputs(RecordList<SoundInputRecord>& inputs);
  static void FreeInputBusNodes(RecordList<InputBusNodeRecord>& nodes);
  static void FreeDriverFileList(RecordList<DriverFileRecord>& files);
  static void FreeDirectXFiles(std::unique_ptr<DirectXFilesRecord>& record);
  static void FreeInputSetup(std::unique_ptr<InputSetupRecord>& record);
  static void FreeMusicSetup(std::unique_ptr<MusicSetupRecord>& record);
  static void FreeNetworkSetup(std::unique_ptr<NetworkSetupRecord>& record);
  static void FreeMediaFilters(std::unique_ptr<MediaFilterListRecord>& record);

  // Nodes of an input bus tree, the root counted as depth 1.
  static constexpr int kMaxInputTreeDepth = 64;

  IDxDiagProvider* provider() const { return provider_.Get(); }
  IDxDiagContainer* rootContainer() const { return rootContainer_.Get(); }
  bool comInitialized() const { return comInitialized_; }
  const SystemInfoRecord* systemInfo() const { return systemInfo_.get(); }
  const RecordList<PnpDeviceRecord>& pnpDevices() const { return pnpDevices_; }
  const DirectXFilesRecord* directXFiles() const { return directXFiles_.get(); }
  const RecordList<DisplayAdapterRecord>& displayAdapters() const { return displayAdapters_; }
  const RecordList<SoundOutputRecord>& soundOutputs() const { return soundOutputs_; }
  const RecordList<SoundInputRecord>& soundInputs() const { return soundInputs_; }
  const MusicSetupRecord* musicSetup() const { return musicSetup_.get(); }
  const InputSetupRecord* inputSetup() const { return inputSetup_.get(); }
  const NetworkSetupRecord* networkSetup() const { return networkSetup_.get(); }
  const MediaFilterListRecord* mediaFilters() const { return mediaFilters_.get(); }
  const RecordList<LogicalDriveRecord>& logicalDrives() const { return logicalDrives_; }

 private:
  bool IsOpen() const { return provider_ && rootContainer_; }
  static HRESULT ReadInputBusNodeAt(InputBusNodeRecord& node, IDxDiagContainer* container, int depth);

  ComPtr<IDxDiagProvider> provider_;
  ComPtr<IDxDiagContainer> rootContainer_;
  bool comInitialized_ = false;
  std::unique_ptr<SystemInfoRecord> systemInfo_;
  RecordList<PnpDeviceRecord> pnpDevices_;
  std::unique_ptr<DirectXFilesRecord> directXFiles_;
  RecordList<DisplayAdapterRecord> displayAdapters_;
  RecordList<SoundOutputRecord> soundOutputs_;
  RecordList<SoundInputRecord> soundInputs_;
  std::unique_ptr<MusicSetupRecord> musicSetup_;
  std::unique_ptr<InputSetupRecord> inputSetup_;
  std::unique_ptr<NetworkSetupRecord> networkSetup_;
  std::unique_ptr<MediaFilterListRecord> mediaFilters_;
  RecordList<LogicalDriveRecord> logicalDrives_;
};

}  // namespace diagnostics

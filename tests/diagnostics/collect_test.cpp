// Collecting every area from the full provider tree: order, completeness and values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics/text_conversion.h"
#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

using CollectTest = ReaderTest;

// Runs the reader over an in-memory provider tree without faults. The tests check that each area
// succeeds when read alone and leaves no property of the tree unasked, that a full collection
// opens the containers in a fixed order, and that values arrive in the matching record fields.
// Expected values are mostly taken from the tree nodes themselves, so apart from list sizes and a
// few literals the checks follow the tree. Each test calls Open before it uses the reader.
TEST_F(CollectTest, EveryAreaReadsTheFullTreeWhole) {
  Open();
  EXPECT_EQ(reader->ReadSystemInfoRecord(), S_OK);
  EXPECT_EQ(reader->ReadPnpDevices(), S_OK);
  EXPECT_EQ(reader->ReadDirectXFiles(), S_OK);
  EXPECT_EQ(reader->ReadDisplayAdapters(), S_OK);
  EXPECT_EQ(reader->ReadSoundEndpoints(), S_OK);
  EXPECT_EQ(reader->ReadMusicSetup(), S_OK);
  EXPECT_EQ(reader->ReadInputSetup(), S_OK);
  EXPECT_EQ(reader->ReadNetworkSetup(), S_OK);
  EXPECT_EQ(reader->ReadMediaFilters(), S_OK);
  EXPECT_EQ(reader->ReadLogicalDrives(), S_OK);
  // Every name asked for exists, and every property of the tree was asked for.
  EXPECT_EQ(host.state().misses, std::vector<std::string>{});
  EXPECT_EQ(host.UnfetchedProperties(), std::vector<std::string>{});
  EXPECT_EQ(host.liveContainers(), 1);  // only the root stays held
}

// Compares the logged openings with a complete list, so an added, dropped or moved opening fails
// the test as surely as a failed one.
TEST_F(CollectTest, CollectOpensTheAreasInItsOrder) {
  Open();
  EXPECT_EQ(reader->CollectAllDiagnostics(), S_OK);
  // DxDiag_DirectXFiles stands twice because it is opened once for its notes and again for its
  // list of files. The sound lists are reached by their dotted path, so DxDiag_DirectSound has no
  // entry of its own.
  const std::vector<std::string> expected = {
      "DxDiag_SystemInfo",
      "DxDiag_SystemDevices",
      "DxDiag_DirectXFiles",
      "DxDiag_DirectXFiles",
      "DxDiag_DisplayDevices",
      "DxDiag_DirectSound.DxDiag_SoundDevices",
      "DxDiag_DirectSound.DxDiag_SoundCaptureDevices",
      "DxDiag_DirectMusic",
      "DxDiag_DirectMusic.DxDiag_DirectMusicPorts",
      "DxDiag_DirectInput",
      "DxDiag_DirectInput.DxDiag_DirectInputDevices",
      "DxDiag_DirectInput.DxDiag_DirectInputGameports",
      "DxDiag_DirectInput.DxDiag_DirectInputUSBRoot",
      "DxDiag_DirectInput.DxDiag_DirectInputPS2Devices",
      "DxDiag_DirectPlay",
      "DxDiag_DirectPlay.DxDiag_DirectPlayApps",
      "DxDiag_DirectPlay.DxDiag_DirectPlaySPs",
      "DxDiag_DirectPlay.DxDiag_DirectPlayAdapters",
      "DxDiag_DirectPlay.DxDiag_DirectPlayVoiceCodecs",
      "DxDiag_DirectShowFilters",
      "DxDiag_LogicalDisks",
  };
  // The matches are area and list paths only; opened items such as DxDiag_SystemDevices.0 are not
  // among them.
  EXPECT_EQ(Logged("child >"), expected);
  EXPECT_EQ(host.UnfetchedProperties(), std::vector<std::string>{});
}

// Samples fields of each kind from each area, often from the last item of a list, where a reader
// that stopped early or reused the first item would show. Sizes are asserted before indexing, so a
// short list ends the test instead of reading past its end.
TEST_F(CollectTest, ValuesLandInTheirFields) {
  Open();
  ASSERT_EQ(reader->CollectAllDiagnostics(), S_OK);

  MemoryNode& system = Node(u"DxDiag_SystemInfo");
  const SystemInfoRecord& info = *reader->systemInfo();
  EXPECT_EQ(info.dwOSBuildNumber, system.Property(u"dwOSBuildNumber").u32);
  EXPECT_STREQ(info.szDirectXVersionLetter, "c");
  // The tree holds this 64-bit number as decimal text, so the expected value is parsed from the
  // text before comparing.
  EXPECT_EQ(info.ullAvailPageFile,
            static_cast<std::uint64_t>(ParseDecimal64(system.Property(u"ullAvailPageFile").text.c_str())));
  // A value above 32 bits shows that the upper half survives the conversion.
  EXPECT_GT(info.ullPhysicalMemory, 0xFFFFFFFFull);
  EXPECT_EQ(info.nDShowDebugLevel, system.Property(u"nDShowDebugLevel").i32);
  // The record holds 0 or 1 whatever non-zero value the flag has; a VARIANT_TRUE of -1 would
  // arrive as 1.
  EXPECT_EQ(info.bDebug, system.Property(u"bDebug").flag != 0 ? 1 : 0);
  EXPECT_EQ(info.szTimeEnglish, system.Text(u"szTimeEnglish"));
  // The first index is the hexadecimal number in the name minus 0x80000009, the second the first
  // bit divided by 32. So 0x8000000a with bits 64 to 95 is [1][2], and 0x80000018 with bits 96 to
  // 127 is [15][3].
  EXPECT_EQ(info.extendedCpuFeatureWords[0][0],
            system.Property(u"ExtendedCPUFunctionBitmasks_0x80000009_bits0_31").u32);
  EXPECT_EQ(info.extendedCpuFeatureWords[1][2],
            system.Property(u"ExtendedCPUFunctionBitmasks_0x8000000a_bits64_95").u32);
  EXPECT_EQ(info.extendedCpuFeatureWords[15][3],
            system.Property(u"ExtendedCPUFunctionBitmasks_0x80000018_bits96_127").u32);

  ASSERT_EQ(reader->pnpDevices().size(), 2u);
  ASSERT_EQ(reader->pnpDevices()[0]->driverFiles.size(), 2u);
  EXPECT_EQ(reader->pnpDevices()[0]->driverFiles[1]->szPath, Node(u"DxDiag_SystemDevices.0.Drivers.1").Text(u"szPath"));
  EXPECT_EQ(reader->pnpDevices()[1]->szDeviceID, Node(u"DxDiag_SystemDevices.1").Text(u"szDeviceID"));
  // One driver file here against two for the first device, so files put under the wrong device
  // would change a count.
  EXPECT_EQ(reader->pnpDevices()[1]->driverFiles.size(), 1u);

  const DirectXFilesRecord& directX = *reader->directXFiles();
  ASSERT_EQ(directX.files.size(), 3u);
  // The path of a DirectX file stays empty although the name beside it is filled in.
  EXPECT_TRUE(IsEmpty(directX.files[2]->szPath));
  EXPECT_EQ(directX.files[2]->szName, Node(u"DxDiag_DirectXFiles.2").Text(u"szName"));
  EXPECT_EQ(directX.szDXFileNotesEnglish, Node(u"DxDiag_DirectXFiles").Text(u"szDXFileNotesEnglish"));

  ASSERT_EQ(reader->displayAdapters().size(), 2u);
  const DisplayAdapterRecord& adapter = *reader->displayAdapters()[1];
  MemoryNode& adapterNode = Node(u"DxDiag_DisplayDevices.1");
  EXPECT_EQ(adapter.iAdapter, adapterNode.Property(u"iAdapter").u32);
  EXPECT_EQ(adapter.szDriverSignDate, adapterNode.Text(u"szDriverSignDate"));
  EXPECT_EQ(adapter.szTestResultD3D9English, adapterNode.Text(u"szTestResultD3D9English"));
  ASSERT_EQ(adapter.deinterlaceModes.size(), 2u);
  EXPECT_EQ(adapter.deinterlaceModes[1]->dwNumBackwardRefSamples,
            Node(u"DxDiag_DisplayDevices.1.DXVADeinterlaceCaps.1").Property(u"dwNumBackwardRefSamples").u32);

  // Outputs and inputs come from two separate containers; their different sizes would reveal lists
  // that were swapped.
  ASSERT_EQ(reader->soundOutputs().size(), 2u);
  ASSERT_EQ(reader->soundInputs().size(), 1u);
  EXPECT_EQ(reader->soundOutputs()[1]->dwPlayCpuOverheadSwBuffers,
            Node(u"DxDiag_DirectSound.DxDiag_SoundDevices.1").Property(u"dwPlayCpuOverheadSwBuffers").u32);
  EXPECT_EQ(reader->soundInputs()[0]->dwFormats,
            Node(u"DxDiag_DirectSound.DxDiag_SoundCaptureDevices.0").Property(u"dwFormats").u32);

  const MusicSetupRecord& music = *reader->musicSetup();
  ASSERT_EQ(music.ports.size(), 3u);
  EXPECT_EQ(music.ports[2]->szDescription,
            Node(u"DxDiag_DirectMusic.DxDiag_DirectMusicPorts.2").Text(u"szDescription"));

  const InputSetupRecord& input = *reader->inputSetup();
  ASSERT_EQ(input.devices.size(), 2u);
  EXPECT_EQ(input.devices[1]->dwJoystickID,
            Node(u"DxDiag_DirectInput.DxDiag_DirectInputDevices.1").Property(u"dwJoystickID").u32);
  EXPECT_EQ(input.gamePorts.size(), 1u);
  ASSERT_EQ(input.usbRoot.size(), 1u);
  ASSERT_EQ(input.ps2Devices.size(), 2u);
  // Driver files hang below the individual input node, one level deeper than the device lists.
  EXPECT_EQ(input.ps2Devices[0]->driverFiles.size(), 1u);

  const NetworkSetupRecord& network = *reader->networkSetup();
  EXPECT_EQ(network.lobbyApps.size(), 1u);
  EXPECT_EQ(network.serviceProviders.size(), 2u);
  EXPECT_EQ(network.adapters.size(), 1u);
  ASSERT_EQ(network.voiceCodecs.size(), 2u);
  EXPECT_EQ(network.voiceCodecs[1]->dwMaxBitsPerSecond,
            Node(u"DxDiag_DirectPlay.DxDiag_DirectPlayVoiceCodecs.1").Property(u"dwMaxBitsPerSecond").u32);

  ASSERT_EQ(reader->mediaFilters()->filters.size(), 2u);
  EXPECT_EQ(reader->mediaFilters()->filters[1]->ClsidCat, Node(u"DxDiag_DirectShowFilters.1").Text(u"ClsidCat"));

  ASSERT_EQ(reader->logicalDrives().size(), 2u);
  EXPECT_EQ(reader->logicalDrives()[1]->dwHardDriveIndex,
            Node(u"DxDiag_LogicalDisks.1").Property(u"dwHardDriveIndex").u32);
  ASSERT_EQ(reader->logicalDrives()[1]->driverFiles.size(), 1u);
  // Compared through the signed member of the property, unlike the unsigned dword fields above.
  EXPECT_EQ(reader->logicalDrives()[1]->driverFiles[0]->lNumBytes,
            Node(u"DxDiag_LogicalDisks.1.Drivers.0").Property(u"lNumBytes").i32);
}

}  // namespace
}  // namespace diagnostics::testing

// Every container the reader opens, made to fail: the area's result and what its records hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

// Breaks one container at a time, in three ways, and checks what the reader makes of it. Each
// table row names the container, the area method that opens it, how its failure is reported and
// what the records must hold afterwards. The rows are combined with the opening modes, and both
// tests run on each pair: one calls the single area and checks its result, the other runs the
// whole collection and checks that later areas are still read. This fault code differs from
// E_FAIL, so a code passed on can be told from one that was mapped.
constexpr HRESULT kOpenFault = MakeFailure(0x80070002u);

using Area = HRESULT (DxDiagReader::*)();
using Check = std::function<void(const DxDiagReader&)>;

// What an opening failure becomes: sections map every failure to E_FAIL, lists pass the
// code on, and the deinterlace modes do not change the area's result.
enum class Mapping { Section, List, Ignored };

enum class OpenMode {
  FailWithCode,       // the call fails and gives no container
  FailWithContainer,  // the call fails yet hands out a container, which must still be released
  SucceedWithNull,    // the call succeeds without a container
};

// One broken container. The check runs after the single area and after a full collection, and for
// each opening mode, so it may only state what holds in all of these; the result code is left to
// ExpectedResult.
struct MissingCase {
  const char* label;
  const char16_t* path;
  Area area;
  Mapping mapping;
  Check check;
};

// The rows cover sections, lists and containers nested below an item. Where an area reads several
// lists, the checks also fix their order: lists before the broken one are filled, those after it
// stay empty.
const MissingCase kCases[] = {
    {"SystemInfo", u"DxDiag_SystemInfo", &DxDiagReader::ReadSystemInfoRecord, Mapping::Section,
     [](const DxDiagReader& r) {
       // The record exists even though its section could not be opened, with its fields at zero or
       // empty.
       ASSERT_NE(r.systemInfo(), nullptr);
       EXPECT_EQ(r.systemInfo()->dwOSMajorVersion, 0u);
       EXPECT_TRUE(IsEmpty(r.systemInfo()->szTimeEnglish));
       // This is the last word of the table, so the zeros are checked to its far end.
       EXPECT_EQ(r.systemInfo()->extendedCpuFeatureWords[15][3], 0u);
     }},
    {"SystemDevices", u"DxDiag_SystemDevices", &DxDiagReader::ReadPnpDevices, Mapping::List,
     [](const DxDiagReader& r) { EXPECT_TRUE(r.pnpDevices().empty()); }},
    {"DeviceDrivers", u"DxDiag_SystemDevices.0.Drivers", &DxDiagReader::ReadPnpDevices, Mapping::List,
     [](const DxDiagReader& r) {
       ASSERT_EQ(r.pnpDevices().size(), 1u);  // no later device is read
       // The device's own properties are read before its drivers are opened, so they survive the
       // failure.
       EXPECT_FALSE(IsEmpty(r.pnpDevices()[0]->szDeviceID));
       EXPECT_TRUE(r.pnpDevices()[0]->driverFiles.empty());
     }},
    {"DirectXFiles", u"DxDiag_DirectXFiles", &DxDiagReader::ReadDirectXFiles, Mapping::Section,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.directXFiles(), nullptr);
       EXPECT_TRUE(IsEmpty(r.directXFiles()->szDXFileNotesLocalized));
       EXPECT_TRUE(r.directXFiles()->files.empty());
     }},
    {"DisplayDevices", u"DxDiag_DisplayDevices", &DxDiagReader::ReadDisplayAdapters, Mapping::List,
     [](const DxDiagReader& r) { EXPECT_TRUE(r.displayAdapters().empty()); }},
    {"DeinterlaceCaps", u"DxDiag_DisplayDevices.0.DXVADeinterlaceCaps", &DxDiagReader::ReadDisplayAdapters,
     Mapping::Ignored,
     [](const DxDiagReader& r) {
       // Unlike failing device drivers, failing deinterlace modes do not stop the walk: the first
       // adapter is kept without modes and the second is read whole.
       ASSERT_EQ(r.displayAdapters().size(), 2u);
       EXPECT_TRUE(r.displayAdapters()[0]->deinterlaceModes.empty());
       EXPECT_EQ(r.displayAdapters()[1]->deinterlaceModes.size(), 2u);
     }},
    {"SoundDevices", u"DxDiag_DirectSound.DxDiag_SoundDevices", &DxDiagReader::ReadSoundEndpoints, Mapping::List,
     [](const DxDiagReader& r) {
       // Outputs are opened first, so their failure also keeps the inputs from being read.
       EXPECT_TRUE(r.soundOutputs().empty());
       EXPECT_TRUE(r.soundInputs().empty());
     }},
    {"SoundCaptureDevices", u"DxDiag_DirectSound.DxDiag_SoundCaptureDevices", &DxDiagReader::ReadSoundEndpoints,
     Mapping::List,
     [](const DxDiagReader& r) {
       // In the reverse case the outputs already read are kept.
       EXPECT_EQ(r.soundOutputs().size(), 2u);
       EXPECT_TRUE(r.soundInputs().empty());
     }},
    {"DirectMusic", u"DxDiag_DirectMusic", &DxDiagReader::ReadMusicSetup, Mapping::Section,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.musicSetup(), nullptr);
       EXPECT_TRUE(IsEmpty(r.musicSetup()->szGMFilePath));
       EXPECT_TRUE(r.musicSetup()->ports.empty());
     }},
    {"DirectMusicPorts", u"DxDiag_DirectMusic.DxDiag_DirectMusicPorts", &DxDiagReader::ReadMusicSetup, Mapping::List,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.musicSetup(), nullptr);
       // Filled text shows that the section's own properties were read before the port list was
       // opened.
       EXPECT_FALSE(IsEmpty(r.musicSetup()->szTestResultEnglish));
       EXPECT_TRUE(r.musicSetup()->ports.empty());
     }},
    {"DirectInput", u"DxDiag_DirectInput", &DxDiagReader::ReadInputSetup, Mapping::Section,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.inputSetup(), nullptr);
       EXPECT_TRUE(IsEmpty(r.inputSetup()->szInputNotesLocalized));
       // The lists below the section are not tried once the section itself is missing.
       EXPECT_TRUE(r.inputSetup()->devices.empty());
       EXPECT_TRUE(r.inputSetup()->usbRoot.empty());
     }},
    {"DirectInputDevices", u"DxDiag_DirectInput.DxDiag_DirectInputDevices", &DxDiagReader::ReadInputSetup,
     Mapping::List,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.inputSetup(), nullptr);
       // The section's text is there, yet the first list failed, so none of the lists after it is
       // read.
       EXPECT_FALSE(IsEmpty(r.inputSetup()->szRegHelpText));
       EXPECT_TRUE(r.inputSetup()->devices.empty());
       EXPECT_TRUE(r.inputSetup()->gamePorts.empty());
       EXPECT_TRUE(r.inputSetup()->usbRoot.empty());
     }},
    {"DirectInputGameports", u"DxDiag_DirectInput.DxDiag_DirectInputGameports", &DxDiagReader::ReadInputSetup,
     Mapping::List,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.inputSetup(), nullptr);
       // Devices come before game ports and are kept; the USB root and PS/2 lists come after and
       // stay empty.
       EXPECT_EQ(r.inputSetup()->devices.size(), 2u);
       EXPECT_TRUE(r.inputSetup()->gamePorts.empty());
       EXPECT_TRUE(r.inputSetup()->usbRoot.empty());
       EXPECT_TRUE(r.inputSetup()->ps2Devices.empty());
     }},
    {"DirectInputUSBRoot", u"DxDiag_DirectInput.DxDiag_DirectInputUSBRoot", &DxDiagReader::ReadInputSetup,
     Mapping::List,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.inputSetup(), nullptr);
       EXPECT_EQ(r.inputSetup()->gamePorts.size(), 1u);
       EXPECT_TRUE(r.inputSetup()->usbRoot.empty());
       EXPECT_TRUE(r.inputSetup()->ps2Devices.empty());
     }},
    {"DirectInputPS2Devices", u"DxDiag_DirectInput.DxDiag_DirectInputPS2Devices", &DxDiagReader::ReadInputSetup,
     Mapping::List,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.inputSetup(), nullptr);
       // The PS/2 list is the last one of this area, so its failure costs nothing but itself.
       EXPECT_EQ(r.inputSetup()->usbRoot.size(), 1u);
       EXPECT_TRUE(r.inputSetup()->ps2Devices.empty());
     }},
    {"DirectPlay", u"DxDiag_DirectPlay", &DxDiagReader::ReadNetworkSetup, Mapping::Section,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.networkSetup(), nullptr);
       EXPECT_TRUE(IsEmpty(r.networkSetup()->szNetworkNotesLocalized));
       EXPECT_TRUE(r.networkSetup()->lobbyApps.empty());
       EXPECT_TRUE(r.networkSetup()->voiceCodecs.empty());
     }},
    {"DirectPlayApps", u"DxDiag_DirectPlay.DxDiag_DirectPlayApps", &DxDiagReader::ReadNetworkSetup, Mapping::List,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.networkSetup(), nullptr);
       // The section's properties are complete before the first of its four lists is opened.
       EXPECT_FALSE(IsEmpty(r.networkSetup()->szVoiceWizardMicTestEnglish));
       EXPECT_TRUE(r.networkSetup()->lobbyApps.empty());
       EXPECT_TRUE(r.networkSetup()->serviceProviders.empty());
       EXPECT_TRUE(r.networkSetup()->adapters.empty());
       EXPECT_TRUE(r.networkSetup()->voiceCodecs.empty());
     }},
    {"DirectPlaySPs", u"DxDiag_DirectPlay.DxDiag_DirectPlaySPs", &DxDiagReader::ReadNetworkSetup, Mapping::List,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.networkSetup(), nullptr);
       // The lists follow in the order apps, service providers, adapters, voice codecs; breaking
       // the second keeps the first and loses the last two.
       EXPECT_EQ(r.networkSetup()->lobbyApps.size(), 1u);
       EXPECT_TRUE(r.networkSetup()->serviceProviders.empty());
       EXPECT_TRUE(r.networkSetup()->adapters.empty());
       EXPECT_TRUE(r.networkSetup()->voiceCodecs.empty());
     }},
    {"DirectPlayAdapters", u"DxDiag_DirectPlay.DxDiag_DirectPlayAdapters", &DxDiagReader::ReadNetworkSetup,
     Mapping::List,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.networkSetup(), nullptr);
       EXPECT_EQ(r.networkSetup()->serviceProviders.size(), 2u);
       EXPECT_TRUE(r.networkSetup()->adapters.empty());
       EXPECT_TRUE(r.networkSetup()->voiceCodecs.empty());
     }},
    {"DirectPlayVoiceCodecs", u"DxDiag_DirectPlay.DxDiag_DirectPlayVoiceCodecs", &DxDiagReader::ReadNetworkSetup,
     Mapping::List,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.networkSetup(), nullptr);
       EXPECT_EQ(r.networkSetup()->adapters.size(), 1u);
       EXPECT_TRUE(r.networkSetup()->voiceCodecs.empty());
     }},
    {"DirectShowFilters", u"DxDiag_DirectShowFilters", &DxDiagReader::ReadMediaFilters, Mapping::List,
     [](const DxDiagReader& r) {
       ASSERT_NE(r.mediaFilters(), nullptr);  // the list record exists before the opening
       EXPECT_TRUE(r.mediaFilters()->filters.empty());
     }},
    {"LogicalDisks", u"DxDiag_LogicalDisks", &DxDiagReader::ReadLogicalDrives, Mapping::List,
     [](const DxDiagReader& r) { EXPECT_TRUE(r.logicalDrives().empty()); }},
    {"DriveDrivers", u"DxDiag_LogicalDisks.1.Drivers", &DxDiagReader::ReadLogicalDrives, Mapping::List,
     [](const DxDiagReader& r) {
       // The broken drivers belong to the second drive, so the first is complete and the second
       // keeps its own properties but no files.
       ASSERT_EQ(r.logicalDrives().size(), 2u);
       EXPECT_EQ(r.logicalDrives()[0]->driverFiles.size(), 1u);
       EXPECT_NE(r.logicalDrives()[1]->dwHardDriveIndex, 0u);
       EXPECT_TRUE(r.logicalDrives()[1]->driverFiles.empty());
     }},
};

// Gives the result the area method must return. The mode matters for lists alone: a failed call
// has a code to pass on, whereas success without a container has none and becomes E_FAIL.
HRESULT ExpectedResult(Mapping mapping, OpenMode mode) {
  switch (mapping) {
    case Mapping::Section:
      return E_FAIL;
    case Mapping::Ignored:
      return S_OK;
    case Mapping::List:
      return mode == OpenMode::SucceedWithNull ? E_FAIL : kOpenFault;
  }
  // No Mapping enumerator gets here; each one returns inside the switch.
  return S_OK;
}

// The parameter is a pair of row index and opening mode. An index rather than the row itself is
// carried, and Case looks the row up in kCases.
class ContainerMissingTest : public ReaderTest,
                             public ::testing::WithParamInterface<std::tuple<std::size_t, OpenMode>> {
 protected:
  const MissingCase& Case() const { return kCases[std::get<0>(GetParam())]; }
  // Plants the fault in the tree node of the current row. Both tests do this before Open, so the
  // reader meets the fault at its first try.
  void BreakContainer() {
    MemoryNode& node = Node(Case().path);
    switch (std::get<1>(GetParam())) {
      case OpenMode::FailWithCode:
        node.FailOpen(kOpenFault);
        break;
      case OpenMode::FailWithContainer:
        // The second argument makes the failing call hand out a container as well; the live count
        // in the test shows whether the reader released it.
        node.FailOpen(kOpenFault, true);
        break;
      case OpenMode::SucceedWithNull:
        node.OpenGivesNull();
        break;
    }
  }
};

// The live count catches a container that was kept after the failure, whichever mode caused it.
TEST_P(ContainerMissingTest, AreaGivesItsCodeAndKeepsWhatItRead) {
  BreakContainer();
  Open();
  // The area is a pointer to a member function, so the reader is dereferenced first and the call
  // needs its own parentheses.
  EXPECT_EQ(((*reader).*Case().area)(), ExpectedResult(Case().mapping, std::get<1>(GetParam())));
  Case().check(*reader);
  EXPECT_EQ(host.liveContainers(), 1);  // only the root
}

// The collection succeeds as a whole even when an area fails, so the failure shows only in the
// records.
TEST_P(ContainerMissingTest, CollectGoesOnWithTheLaterAreas) {
  BreakContainer();
  Open();
  EXPECT_EQ(reader->CollectAllDiagnostics(), S_OK);
  Case().check(*reader);
  // The drives are the last area opened, so this entry proves the collection reached its end. It
  // is logged even in the rows where that very opening fails.
  EXPECT_TRUE(WasLogged("child >DxDiag_LogicalDisks"));
  EXPECT_NE(reader->mediaFilters(), nullptr);
}

// Builds names such as SystemInfo_FailWithCode. GoogleTest wants them unique and made of letters,
// digits and underscores, which binds the labels in kCases too.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<std::size_t, OpenMode>>& info) {
  // Indexed by the numeric value of OpenMode, so the order must match the enumerators:
  // FailWithContainer is 1 and takes the second name.
  static constexpr const char* kModes[] = {"FailWithCode", "FailWithContainer", "SucceedWithNull"};
  return std::string(kCases[std::get<0>(info.param)].label) + "_" + kModes[static_cast<int>(std::get<1>(info.param))];
}

// Range leaves out its end, so the indexes run from 0 to the last row. The 23 rows times 3 modes
// give 69 pairs, each run by both tests, and a new row in kCases joins by itself.
INSTANTIATE_TEST_SUITE_P(EveryContainer, ContainerMissingTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kCases)),
                                            ::testing::Values(OpenMode::FailWithCode, OpenMode::FailWithContainer,
                                                              OpenMode::SucceedWithNull)),
                         CaseName);

}  // namespace
}  // namespace diagnostics::testing

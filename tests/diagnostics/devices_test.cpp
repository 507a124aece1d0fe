// System devices, driver files, the DirectX files and logical drives.
#include <gtest/gtest.h>

#include <string>

#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

// Covers the walks over devices, drives and their files when something below them is empty, broken
// or too long. Faults are planted in the tree before the reader runs, and the records left behind
// show how far it got: a record joins its list before its properties are read, so a failure leaves
// it partly filled and ends the walk. The last test calls the list readers directly, without a
// tree.
constexpr HRESULT kDeviceFault = MakeFailure(0x80070020u);
constexpr const char16_t* kDirectX = u"DxDiag_DirectXFiles";

using DevicesTest = ReaderTest;

// A drivers container that opens but holds nothing is no failure, unlike one that cannot be
// opened.
TEST_F(DevicesTest, DriversWithoutChildrenGoOnWithTheNextDevice) {
  Node(u"DxDiag_SystemDevices.0.Drivers").ClearChildren();
  Open();
  EXPECT_EQ(reader->ReadPnpDevices(), S_OK);
  ASSERT_EQ(reader->pnpDevices().size(), 2u);
  EXPECT_TRUE(reader->pnpDevices()[0]->driverFiles.empty());
  EXPECT_EQ(reader->pnpDevices()[1]->driverFiles.size(), 1u);
}

// The file's failure travels up through the device to the area's result, so the second device is
// never added.
TEST_F(DevicesTest, FailingPathLeavesTheFileEmptyAndEndsBothWalks) {
  Node(u"DxDiag_SystemDevices.0.Drivers.0").FailProperty(u"szPath", kDeviceFault);
  Open();
  EXPECT_EQ(reader->ReadPnpDevices(), kDeviceFault);
  ASSERT_EQ(reader->pnpDevices().size(), 1u);
  ASSERT_EQ(reader->pnpDevices()[0]->driverFiles.size(), 1u);
  EXPECT_TRUE(IsAllZero(*reader->pnpDevices()[0]->driverFiles[0]));  // the path is read before the name
  EXPECT_FALSE(WasLogged("child >DxDiag_SystemDevices.1"));
}

TEST_F(DevicesTest, DirectXFilesNeverAskForAPath) {
  Open();
  EXPECT_EQ(reader->ReadDirectXFiles(), S_OK);
  for (const std::string& name : Logged("prop DxDiag_DirectXFiles.")) {
    EXPECT_EQ(name.find("szPath"), std::string::npos) << name;
  }
  ASSERT_EQ(reader->directXFiles()->files.size(), 3u);
  EXPECT_TRUE(IsEmpty(reader->directXFiles()->files[0]->szPath));
  EXPECT_FALSE(IsEmpty(reader->directXFiles()->files[0]->szName));
}

// The localized notes are read before the English ones and are kept. The failure comes before the
// container is opened again for its files, hence a single logged opening.
TEST_F(DevicesTest, DirectXNotesFailureSkipsTheSecondOpening) {
  Node(kDirectX).FailProperty(u"szDXFileNotesEnglish", kDeviceFault);
  Open();
  EXPECT_EQ(reader->ReadDirectXFiles(), kDeviceFault);
  EXPECT_FALSE(IsEmpty(reader->directXFiles()->szDXFileNotesLocalized));
  EXPECT_EQ(Logged("child >DxDiag_DirectXFiles").size(), 1u);
  EXPECT_TRUE(reader->directXFiles()->files.empty());
}

TEST_F(DevicesTest, DirectXSecondOpeningFailureKeepsTheNotes) {
  struct SecondOpening {
    const char* label;
    void (*breakOpening)(MemoryNode&);
    HRESULT expected;
  };
  const SecondOpening cases[] = {
      // A list opening: its failure is not turned into E_FAIL.
      {"failure", [](MemoryNode& n) { n.FailOpen(kDeviceFault); }, kDeviceFault},
      {"success without a container", [](MemoryNode& n) { n.OpenGivesNull(); }, E_FAIL},
  };
  for (const SecondOpening& c : cases) {
    SCOPED_TRACE(c.label);
    // The previous reader goes before the tree is changed for the next case.
    reader.reset();
    Node(kDirectX).ClearFaults();
    c.breakOpening(Node(kDirectX));
    // Lets one opening pass and applies the fault to the next: the notes are read through the
    // first, and the file list fails on the second.
    Node(kDirectX).DelayOpenFault(1);
    Open();
    EXPECT_EQ(reader->ReadDirectXFiles(), c.expected);
    EXPECT_EQ(reader->directXFiles()->szDXFileNotesEnglish, Node(kDirectX).Text(u"szDXFileNotesEnglish"));
    EXPECT_TRUE(reader->directXFiles()->files.empty());
  }
}

// Tests both sides of the limit: 64 letters lose the last one, while 63 arrive whole.
TEST_F(DevicesTest, DriveLetterIsCutTo63Characters) {
  Node(u"DxDiag_LogicalDisks.0").SetText(u"szDriveLetter", Repeated(64, u'C'));
  Node(u"DxDiag_LogicalDisks.1").SetText(u"szDriveLetter", Repeated(63, u'D'));
  Open();
  EXPECT_EQ(reader->ReadLogicalDrives(), S_OK);
  EXPECT_EQ(std::string(reader->logicalDrives()[0]->szDriveLetter), std::string(63, 'C'));
  EXPECT_EQ(std::string(reader->logicalDrives()[1]->szDriveLetter), std::string(63, 'D'));
}

TEST_F(DevicesTest, DriveFileFailureEndsTheDriveWalk) {
  // A property the tree lacks ends the file just as a failing one does, and the area returns
  // kNotFound.
  Node(u"DxDiag_LogicalDisks.0.Drivers.0").RemoveProperty(u"bObsolete");
  Open();
  EXPECT_EQ(reader->ReadLogicalDrives(), kNotFound);
  ASSERT_EQ(reader->logicalDrives().size(), 1u);
  const DriverFileRecord& file = *reader->logicalDrives()[0]->driverFiles[0];
  EXPECT_EQ(file.bDebug, Node(u"DxDiag_LogicalDisks.0.Drivers.0").Property(u"bDebug").flag != 0 ? 1 : 0);
  EXPECT_FALSE(IsEmpty(file.szAttributes));
  // Fields before the missing property hold their values; this one and the later bProblem keep
  // their zero.
  EXPECT_EQ(file.bObsolete, 0);
  EXPECT_EQ(file.bProblem, 0);
}

// These readers are called without a reader object. A null container gives E_POINTER before
// anything is added, so the lists passed in stay empty.
TEST(SubListReaders, RefuseANullContainer) {
  RecordList<DriverFileRecord> files;
  RecordList<DeinterlaceModeRecord> modes;
  DriverFileRecord file;
  InputBusNodeRecord node;
  EXPECT_EQ(DxDiagReader::ReadDeviceDriverFiles(nullptr, files), E_POINTER);
  EXPECT_EQ(DxDiagReader::ReadDriverFileProperties(file, nullptr), E_POINTER);
  EXPECT_EQ(DxDiagReader::ReadDeinterlaceModes(nullptr, modes), E_POINTER);
  EXPECT_EQ(DxDiagReader::ReadInputBusNode(node, nullptr), E_POINTER);
  EXPECT_EQ(DxDiagReader::ReadInputNodeDriverFiles(node, nullptr), E_POINTER);
  EXPECT_TRUE(files.empty());
  EXPECT_TRUE(modes.empty());
  EXPECT_TRUE(node.driverFiles.empty());
}

}  // namespace
}  // namespace diagnostics::testing

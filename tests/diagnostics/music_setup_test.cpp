// The music setup and its ports.
#include <gtest/gtest.h>

#include <string>

#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

// Each test alters the fixture's tree through Node, calls Open, runs ReadMusicSetup and inspects
// the record that is left. Together they show that the section's own properties are read before
// the ports, that reading stops at the first failure and returns its code, and that what was
// filled before it stays.
constexpr HRESULT kMusicFault = MakeFailure(0x80070017u);
constexpr const char16_t* kPorts = u"DxDiag_DirectMusic.DxDiag_DirectMusicPorts";

using MusicSetupTest = ReaderTest;

TEST_F(MusicSetupTest, SectionPropertyFailureReadsNoPort) {
  Node(u"DxDiag_DirectMusic").FailProperty(u"szRegHelpText", kMusicFault);
  Open();
  EXPECT_EQ(reader->ReadMusicSetup(), kMusicFault);
  EXPECT_FALSE(IsEmpty(reader->musicSetup()->szNotesEnglish));
  EXPECT_TRUE(IsEmpty(reader->musicSetup()->szTestResultLocalized));
  EXPECT_TRUE(reader->musicSetup()->ports.empty());
  // The log shows that the port list was not even requested.
  EXPECT_FALSE(WasLogged("child >DxDiag_DirectMusic.DxDiag_DirectMusicPorts"));
}

TEST_F(MusicSetupTest, SecondPortWithoutExternalFlagEndsTheList) {
  MemoryNode& second = Node(std::u16string(kPorts) + u".1");
  for (const char16_t* flag : {u"bSoftware", u"bKernelMode", u"bUsesDLS"})
    second.SetFlag(flag, VARIANT_TRUE);
  // bExternal is read after the three flags and before dwMaxAudioChannels, so its loss leaves a
  // half-filled record, which still stays in the list.
  second.RemoveProperty(u"bExternal");
  Open();
  EXPECT_EQ(reader->ReadMusicSetup(), kNotFound);
  const RecordList<MusicPortRecord>& ports = reader->musicSetup()->ports;
  ASSERT_EQ(ports.size(), 2u);
  EXPECT_FALSE(IsEmpty(ports[0]->szDescription));
  const MusicPortRecord& port = *ports[1];
  EXPECT_EQ(port.szGuid, second.Text(u"szGuid"));
  EXPECT_EQ(port.bSoftware, 1);
  EXPECT_EQ(port.bKernelMode, 1);
  EXPECT_EQ(port.bUsesDLS, 1);
  EXPECT_EQ(port.bExternal, 0);
  EXPECT_EQ(port.dwMaxAudioChannels, 0u);
  EXPECT_TRUE(IsEmpty(port.szDescription));
}

TEST_F(MusicSetupTest, GmPathIsCutTo259Characters) {
  // The field holds 260 bytes, one of them the terminator, so 41 of the 300 characters are lost.
  Node(u"DxDiag_DirectMusic").SetText(u"szGMFilePath", Repeated(300, u'g'));
  Open();
  EXPECT_EQ(reader->ReadMusicSetup(), S_OK);
  EXPECT_EQ(std::string(reader->musicSetup()->szGMFilePath), std::string(259, 'g'));
}

TEST_F(MusicSetupTest, NoPortsIsSuccess) {
  Node(kPorts).ClearChildren();
  Open();
  EXPECT_EQ(reader->ReadMusicSetup(), S_OK);
  EXPECT_TRUE(reader->musicSetup()->ports.empty());
}

}  // namespace
}  // namespace diagnostics::testing

// Sound playback and capture devices.
#include <gtest/gtest.h>

#include <string>

#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

// Checks how ReadSoundEndpoints handles its two device lists, playback first and capture second.
// Each test alters the tree, opens the reader and reads. An empty playback list lets the capture
// read go ahead, while a failure in it ends the call.
constexpr const char16_t* kPlayback = u"DxDiag_DirectSound.DxDiag_SoundDevices";

using SoundDevicesTest = ReaderTest;

TEST_F(SoundDevicesTest, NoPlaybackDevicesStillReadsCapture) {
  Node(kPlayback).ClearChildren();
  Open();
  EXPECT_EQ(reader->ReadSoundEndpoints(), S_OK);
  EXPECT_TRUE(reader->soundOutputs().empty());
  EXPECT_EQ(reader->soundInputs().size(), 1u);
}

TEST_F(SoundDevicesTest, PlaybackFailureLeavesCaptureUnread) {
  // Fields are read in a fixed order, so a missing property splits the record: those before it are
  // filled, those after it stay zero.
  Node(u"DxDiag_DirectSound.DxDiag_SoundDevices.0").RemoveProperty(u"szRegKey");
  Open();
  EXPECT_EQ(reader->ReadSoundEndpoints(), kNotFound);
  // The half-filled record stays in the list.
  ASSERT_EQ(reader->soundOutputs().size(), 1u);
  const SoundOutputRecord& output = *reader->soundOutputs()[0];
  EXPECT_NE(output.dwDevnode, 0u);
  EXPECT_FALSE(IsEmpty(output.szGuidDeviceID));
  EXPECT_FALSE(IsEmpty(output.szHardwareID));
  EXPECT_TRUE(IsEmpty(output.szRegKey));
  EXPECT_TRUE(IsEmpty(output.szManufacturerID));
  EXPECT_EQ(output.dwPlayCpuOverheadSwBuffers, 0u);
  EXPECT_TRUE(reader->soundInputs().empty());
  // An empty list could also come from an empty container. The log shows that the capture
  // container was not even requested.
  EXPECT_FALSE(WasLogged("child >DxDiag_DirectSound.DxDiag_SoundCaptureDevices"));
}

TEST_F(SoundDevicesTest, DriverPathKeeps260Characters) {
  Node(u"DxDiag_DirectSound.DxDiag_SoundDevices.1").SetText(u"szDriverPath", Repeated(300, u'p'));
  Node(u"DxDiag_DirectSound.DxDiag_SoundCaptureDevices.0").SetText(u"szDriverPath", Repeated(300, u'q'));
  Open();
  EXPECT_EQ(reader->ReadSoundEndpoints(), S_OK);
  // The 300 characters are cut to 260, and the terminator takes one byte more.
  EXPECT_EQ(std::string(reader->soundOutputs()[1]->szDriverPath), std::string(260, 'p'));
  EXPECT_EQ(std::string(reader->soundInputs()[0]->szDriverPath), std::string(260, 'q'));
}

}  // namespace
}  // namespace diagnostics::testing

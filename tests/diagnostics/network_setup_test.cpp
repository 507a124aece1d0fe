// The network setup: section texts and its four lists, filled in their reading order.
#include <gtest/gtest.h>

#include <string>

#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

// These tests change one part of the fixture's tree, open it, run ReadNetworkSetup and check how
// far the record was filled. The section's texts come first, then the lobby applications, then the
// other lists; a failure ends the whole read with its code and keeps what was already stored.
constexpr HRESULT kNetworkFault = MakeFailure(0x80070040u);

using NetworkSetupTest = ReaderTest;

TEST_F(NetworkSetupTest, SectionTextFailureReadsNoList) {
  // The localized voice texts are read before the English ones, so the half-duplex text is in
  // place and the English microphone text is not.
  Node(u"DxDiag_DirectPlay").FailProperty(u"szVoiceWizardMicTestLocalized", kNetworkFault);
  Open();
  EXPECT_EQ(reader->ReadNetworkSetup(), kNetworkFault);
  const NetworkSetupRecord& network = *reader->networkSetup();
  EXPECT_FALSE(IsEmpty(network.szVoiceWizardHalfDuplexTestLocalized));
  EXPECT_TRUE(IsEmpty(network.szVoiceWizardMicTestLocalized));
  EXPECT_TRUE(IsEmpty(network.szVoiceWizardMicTestEnglish));
  EXPECT_TRUE(network.lobbyApps.empty());
  EXPECT_FALSE(WasLogged("child >DxDiag_DirectPlay.DxDiag_DirectPlayApps"));
}

TEST_F(NetworkSetupTest, LobbyAppWithoutVersionLeavesTheLaterListsEmpty) {
  MemoryNode& app = Node(u"DxDiag_DirectPlay.DxDiag_DirectPlayApps.0");
  app.SetFlag(u"bFileMissing", VARIANT_TRUE);
  // dwDXVer is the application's last property, so everything before it is filled and the record
  // stays in the list.
  app.RemoveProperty(u"dwDXVer");
  Open();
  EXPECT_EQ(reader->ReadNetworkSetup(), kNotFound);
  const NetworkSetupRecord& network = *reader->networkSetup();
  ASSERT_EQ(network.lobbyApps.size(), 1u);
  EXPECT_EQ(network.lobbyApps[0]->szLauncherVersionEnglish, app.Text(u"szLauncherVersionEnglish"));
  EXPECT_EQ(network.lobbyApps[0]->bFileMissing, 1);
  EXPECT_EQ(network.lobbyApps[0]->dwDXVer, 0u);
  EXPECT_TRUE(network.serviceProviders.empty());
  EXPECT_TRUE(network.adapters.empty());
  EXPECT_TRUE(network.voiceCodecs.empty());
}

TEST_F(NetworkSetupTest, NoCodecsIsSuccess) {
  // The container stays and only its children go: an empty list is not an error, unlike a missing
  // property.
  Node(u"DxDiag_DirectPlay.DxDiag_DirectPlayVoiceCodecs").ClearChildren();
  Open();
  EXPECT_EQ(reader->ReadNetworkSetup(), S_OK);
  const NetworkSetupRecord& network = *reader->networkSetup();
  EXPECT_TRUE(network.voiceCodecs.empty());
  EXPECT_EQ(network.lobbyApps.size(), 1u);
  EXPECT_EQ(network.serviceProviders.size(), 2u);
  EXPECT_EQ(network.adapters.size(), 1u);
}

TEST_F(NetworkSetupTest, CodecDescriptionIsCutTo499Characters) {
  // Child 1 becomes element 1 of voiceCodecs; 499 characters and a terminator fill its 500 bytes.
  Node(u"DxDiag_DirectPlay.DxDiag_DirectPlayVoiceCodecs.1").SetText(u"szDescription", Repeated(600, u'd'));
  Open();
  EXPECT_EQ(reader->ReadNetworkSetup(), S_OK);
  EXPECT_EQ(std::string(reader->networkSetup()->voiceCodecs[1]->szDescription), std::string(499, 'd'));
}

}  // namespace
}  // namespace diagnostics::testing

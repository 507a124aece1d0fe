// Display adapters: read order, deinterlace modes whose failures do not count, text sizes.
#include <gtest/gtest.h>

#include <string>

#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

// These tests change one thing in the provider tree, open the reader, run ReadDisplayAdapters and
// compare the records with the tree. A failing adapter property becomes the result of the whole
// read, and the partly filled record stays in the list. A failing deinterlace mode ends that
// adapter's mode list but leaves the result at S_OK. The tree has to be changed before the read,
// since the records are filled during it.
constexpr HRESULT kAdapterFault = MakeFailure(0x8007001Eu);
constexpr const char16_t* kAdapter0 = u"DxDiag_DisplayDevices.0";

using DisplayAdaptersTest = ReaderTest;

TEST_F(DisplayAdaptersTest, DeviceIdentifierFailureLeavesTheFieldsDeclaredBeforeItZero) {
  Node(kAdapter0).FailProperty(u"szDeviceIdentifier", kAdapterFault);
  Open();
  EXPECT_EQ(reader->ReadDisplayAdapters(), kAdapterFault);
  ASSERT_EQ(reader->displayAdapters().size(), 1u);  // no later adapter
  const DisplayAdapterRecord& adapter = *reader->displayAdapters()[0];
  MemoryNode& node = Node(kAdapter0);
  // Reads 1 to 36 are in.
  EXPECT_EQ(adapter.szDeviceName, node.Text(u"szDeviceName"));
  EXPECT_EQ(adapter.lMiniVddSize, node.Property(u"lMiniVddSize").i32);
  EXPECT_EQ(adapter.szVdd, node.Text(u"szVdd"));
  // VARIANT_TRUE is -1 while the record holds 0 or 1, so the raw flag is normalised before
  // comparing.
  EXPECT_EQ(adapter.bDriverSignedValid, node.Property(u"bDriverSignedValid").flag != 0 ? 1 : 0);
  // Declared 37 to 45, read after the failing one: still zero.
  EXPECT_EQ(adapter.dwDDIVersion, 0u);
  EXPECT_TRUE(IsEmpty(adapter.szDDIVersionEnglish));
  EXPECT_EQ(adapter.iAdapter, 0u);
  EXPECT_TRUE(IsEmpty(adapter.szRevisionId));
  EXPECT_EQ(adapter.dwWHQLLevel, 0u);
  EXPECT_TRUE(IsEmpty(adapter.szDeviceIdentifier));
  EXPECT_TRUE(IsEmpty(adapter.szDriverSignDate));
  EXPECT_TRUE(IsEmpty(adapter.szDXVAModes));
  EXPECT_TRUE(IsEmpty(adapter.szTestResultD3D9English));
  EXPECT_TRUE(adapter.deinterlaceModes.empty());  // modes come after every property
}

TEST_F(DisplayAdaptersTest, FailingModeStaysAndTheNextAdapterIsRead) {
  // Of this mode's properties szGuid is read before szCaps and dwNumPreviousOutputFrames after it,
  // so the half-filled mode shows where reading stopped.
  Node(u"DxDiag_DisplayDevices.0.DXVADeinterlaceCaps.0").RemoveProperty(u"szCaps");
  Open();
  EXPECT_EQ(reader->ReadDisplayAdapters(), S_OK);
  ASSERT_EQ(reader->displayAdapters().size(), 2u);
  const RecordList<DeinterlaceModeRecord>& modes = reader->displayAdapters()[0]->deinterlaceModes;
  ASSERT_EQ(modes.size(), 1u);  // no later mode of that adapter
  EXPECT_FALSE(IsEmpty(modes[0]->szGuid));
  EXPECT_TRUE(IsEmpty(modes[0]->szCaps));
  EXPECT_EQ(modes[0]->dwNumPreviousOutputFrames, 0u);
  EXPECT_EQ(reader->displayAdapters()[1]->deinterlaceModes.size(), 2u);
}

TEST_F(DisplayAdaptersTest, SignedAdapterIndexIsRefused) {
  // SetI32 replaces the unsigned property, type included. Zero fits both types, so the refusal
  // comes from VT_I4 alone.
  Node(kAdapter0).SetI32(u"iAdapter", 0);
  Open();
  EXPECT_EQ(reader->ReadDisplayAdapters(), E_INVALIDARG);
  EXPECT_TRUE(IsEmpty(reader->displayAdapters()[0]->szVendorId));
}

TEST_F(DisplayAdaptersTest, TestResultIsCutTo2999Characters) {
  // One text is over the limit and one exactly at it: 3500 characters lose 501, while 2999 must
  // arrive whole, which catches a limit that is one too low.
  Node(kAdapter0).SetText(u"szTestResultD3D9English", Repeated(3500, u'r'));
  Node(kAdapter0).SetText(u"szTestResultD3D9Localized", Repeated(2999, u'l'));
  Open();
  EXPECT_EQ(reader->ReadDisplayAdapters(), S_OK);
  EXPECT_EQ(std::string(reader->displayAdapters()[0]->szTestResultD3D9English), std::string(2999, 'r'));
  EXPECT_EQ(std::string(reader->displayAdapters()[0]->szTestResultD3D9Localized), std::string(2999, 'l'));
}

}  // namespace
}  // namespace diagnostics::testing

// The input setup: its devices and the bus trees, whose failures end only the tree read.
#include <gtest/gtest.h>

#include <string>

#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

// These tests check how ReadInputSetup treats failures at different depths of the input section.
// The section's own properties come first, then the devices, then the game ports, the USB tree and
// the PS/2 nodes. A failure in the properties or devices is returned and stops everything after
// it. Inside a bus tree, a failing property or nested child ends just that tree and the result
// stays S_OK. A root child that cannot be opened is the exception: it ends the whole read with
// E_FAIL.
constexpr HRESULT kInputFault = MakeFailure(0x80070079u);
constexpr const char16_t* kUsbRoot = u"DxDiag_DirectInput.DxDiag_DirectInputUSBRoot";

// Adds access to the record and a builder for bus nodes. The tests call Input() after
// ReadInputSetup, since it dereferences what the reader holds.
class InputSetupTest : public ReaderTest {
 protected:
  const InputSetupRecord& Input() const { return *reader->inputSetup(); }

  // A node with every property, its texts prefixed by label.
  static MemoryNode& AddNode(MemoryNode& parent, const std::u16string& name) {
    // The name goes into each text, as in "a:szFlags2", so a check can tell which node a record
    // came from. The two ids are the same for every node and cannot do that.
    MemoryNode& node = parent.AddChild(name);
    node.SetU32(u"dwVendorID", 0x045E).SetU32(u"dwProductID", 0x0750);
    for (const char16_t* text : {u"szDescription", u"szLocation", u"szMatchingDeviceId", u"szUpperFilters",
                                 u"szService", u"szLowerFilters", u"szOEMData", u"szFlags1", u"szFlags2"}) {
      node.SetText(text, name + u":" + text);
    }
    return node;
  }
};

// The path .0 is the root hub, .0.0 the hub and .0.0.0 the keyboard. The keyboard's "Drivers"
// child becomes its driver file list, which is why its children stay empty.
TEST_F(InputSetupTest, FullTreeHasTheUsbHubChain) {
  Open();
  EXPECT_EQ(reader->ReadInputSetup(), S_OK);
  ASSERT_EQ(Input().usbRoot.size(), 1u);
  const InputBusNodeRecord& rootHub = *Input().usbRoot[0];
  ASSERT_EQ(rootHub.children.size(), 1u);
  EXPECT_TRUE(rootHub.driverFiles.empty());
  const InputBusNodeRecord& hub = *rootHub.children[0];
  ASSERT_EQ(hub.children.size(), 1u);
  const InputBusNodeRecord& keyboard = *hub.children[0];
  EXPECT_TRUE(keyboard.children.empty());
  ASSERT_EQ(keyboard.driverFiles.size(), 2u);
  EXPECT_EQ(keyboard.driverFiles[1]->szPath, Node(std::u16string(kUsbRoot) + u".0.0.0.Drivers.1").Text(u"szPath"));
  EXPECT_EQ(keyboard.szFlags2, Node(std::u16string(kUsbRoot) + u".0.0.0").Text(u"szFlags2"));
}

TEST_F(InputSetupTest, DeviceWithoutJoystickIdStopsBeforeTheTrees) {
  Node(u"DxDiag_DirectInput.DxDiag_DirectInputDevices.0").RemoveProperty(u"dwJoystickID");
  Open();
  // The provider's code for the missing property comes back unchanged, and the second device is
  // not read.
  EXPECT_EQ(reader->ReadInputSetup(), kNotFound);
  ASSERT_EQ(Input().devices.size(), 1u);
  const InputDeviceRecord& device = *Input().devices[0];
  EXPECT_FALSE(IsEmpty(device.szInstanceName));
  EXPECT_NE(device.dwVendorID, 0u);
  EXPECT_NE(device.dwProductID, 0u);
  EXPECT_EQ(device.dwJoystickID, 0u);
  EXPECT_EQ(device.dwDevType, 0u);  // read after the joystick id although declared after it
  EXPECT_TRUE(IsEmpty(device.szFFDriverName));
  EXPECT_EQ(device.lFFDriverSize, 0);
  EXPECT_TRUE(Input().gamePorts.empty());
  // An empty list could also come from an empty container, so the log is used to show that the
  // game ports were not even asked for.
  EXPECT_FALSE(WasLogged("child >DxDiag_DirectInput.DxDiag_DirectInputGameports"));
}

// The match on "Drivers" is case-sensitive and applies below the root level. The keyboard
// therefore gets one child node named "drivers" besides its two driver files, and "Drivers"
// directly under the USB root is read as an ordinary node.
TEST_F(InputSetupTest, LowerCaseDriversIsANodeAndARootDriversChildToo) {
  MemoryNode& keyboard = Node(std::u16string(kUsbRoot) + u".0.0.0");
  AddNode(keyboard, u"drivers");
  AddNode(Node(kUsbRoot), u"Drivers");
  Open();
  EXPECT_EQ(reader->ReadInputSetup(), S_OK);
  const InputBusNodeRecord& keyboardNode = *Input().usbRoot[0]->children[0]->children[0];
  EXPECT_EQ(keyboardNode.driverFiles.size(), 2u);
  ASSERT_EQ(keyboardNode.children.size(), 1u);
  EXPECT_STREQ(keyboardNode.children[0]->szService, "drivers:szService");
  ASSERT_EQ(Input().usbRoot.size(), 2u);  // root children are never driver lists
  EXPECT_STREQ(Input().usbRoot[1]->szDescription, "Drivers:szDescription");
}

// The tree is first with a, b and c, then second with child. Node b fails at szService, so it
// keeps the fields read before that, its child "below-b" is skipped and so is its sibling c.
// Reading goes on with second as if nothing had happened.
TEST_F(InputSetupTest, TreeFailureEndsThatTreeOnly) {
  MemoryNode& usb = Node(kUsbRoot);
  // Removes the fixture's hub chain so that the indexes below count just the nodes added here.
  usb.ClearChildren();
  MemoryNode& first = AddNode(usb, u"first");
  AddNode(first, u"a");
  AddNode(first, u"b").RemoveProperty(u"szService");
  AddNode(first.At(u"b"), u"below-b");
  AddNode(first, u"c");
  AddNode(AddNode(usb, u"second"), u"child");
  Open();
  EXPECT_EQ(reader->ReadInputSetup(), S_OK);
  ASSERT_EQ(Input().usbRoot.size(), 2u);
  const InputBusNodeRecord& firstNode = *Input().usbRoot[0];
  ASSERT_EQ(firstNode.children.size(), 2u);  // "c" is not read
  EXPECT_STREQ(firstNode.children[0]->szFlags2, "a:szFlags2");
  const InputBusNodeRecord& b = *firstNode.children[1];
  EXPECT_STREQ(b.szUpperFilters, "b:szUpperFilters");
  EXPECT_TRUE(IsEmpty(b.szService));
  EXPECT_TRUE(IsEmpty(b.szFlags2));
  EXPECT_TRUE(b.children.empty());
  const InputBusNodeRecord& secondNode = *Input().usbRoot[1];
  EXPECT_STREQ(secondNode.szFlags2, "second:szFlags2");
  ASSERT_EQ(secondNode.children.size(), 1u);
  EXPECT_STREQ(secondNode.children[0]->szFlags2, "child:szFlags2");
  EXPECT_EQ(Input().ps2Devices.size(), 2u);  // the next bus is read too
}

// The first missing property ends the tree of root child "0", so its record stays zero and the hub
// below it is not read. Root child "1" shows that the loop over the roots goes on.
TEST_F(InputSetupTest, RootWithoutPropertiesStaysAllZero) {
  Node(std::u16string(kUsbRoot) + u".0").ClearProperties();
  AddNode(Node(kUsbRoot), u"1");
  Open();
  EXPECT_EQ(reader->ReadInputSetup(), S_OK);
  ASSERT_EQ(Input().usbRoot.size(), 2u);
  const InputBusNodeRecord& empty = *Input().usbRoot[0];
  EXPECT_EQ(empty.dwVendorID, 0u);
  EXPECT_TRUE(IsEmpty(empty.szFlags2));
  EXPECT_TRUE(empty.children.empty());
  EXPECT_STREQ(Input().usbRoot[1]->szFlags2, "1:szFlags2");
}

TEST_F(InputSetupTest, NestedChildThatCannotBeOpenedAddsNoNode) {
  // The node is the hub below the root hub. Nested records are added after a successful open, so
  // no empty record is left behind, unlike for a root child.
  Node(std::u16string(kUsbRoot) + u".0.0").FailOpen(kInputFault);
  Open();
  EXPECT_EQ(reader->ReadInputSetup(), S_OK);
  ASSERT_EQ(Input().usbRoot.size(), 1u);
  EXPECT_TRUE(Input().usbRoot[0]->children.empty());
  EXPECT_EQ(Input().ps2Devices.size(), 2u);
}

TEST_F(InputSetupTest, DriverFileThatCannotBeOpenedAddsNoRecord) {
  const std::u16string drivers = std::u16string(kUsbRoot) + u".0.0.0.Drivers";
  // The open succeeds but hands out no container. The reader has to treat that like a failure,
  // ending the file list after the first of two files.
  Node(drivers + u".1").OpenGivesNull();
  Node(drivers).FailEnumAt(2, kInputFault);  // never reached
  Open();
  EXPECT_EQ(reader->ReadInputSetup(), S_OK);
  const InputBusNodeRecord& keyboard = *Input().usbRoot[0]->children[0]->children[0];
  ASSERT_EQ(keyboard.driverFiles.size(), 1u);
  EXPECT_FALSE(IsEmpty(keyboard.driverFiles[0]->szPath));
}

TEST_F(InputSetupTest, RootChildThatCannotBeOpenedEndsTheRead) {
  Node(std::u16string(kUsbRoot) + u".0").FailOpen(kInputFault);
  Open();
  // The reader returns E_FAIL here and not the provider's own code.
  EXPECT_EQ(reader->ReadInputSetup(), E_FAIL);
  ASSERT_EQ(Input().usbRoot.size(), 1u);  // appended before its name was asked for
  EXPECT_EQ(Input().usbRoot[0]->dwVendorID, 0u);
  EXPECT_TRUE(Input().ps2Devices.empty());
  // Game ports are read before the USB tree and PS/2 nodes after it, so just the former are
  // present.
  EXPECT_EQ(Input().gamePorts.size(), 1u);
}

TEST_F(InputSetupTest, EmptyBusesReadAsEmptyLists) {
  Node(u"DxDiag_DirectInput.DxDiag_DirectInputGameports").ClearChildren();
  Node(u"DxDiag_DirectInput.DxDiag_DirectInputPS2Devices").ClearChildren();
  Open();
  EXPECT_EQ(reader->ReadInputSetup(), S_OK);
  EXPECT_TRUE(Input().gamePorts.empty());
  EXPECT_TRUE(Input().ps2Devices.empty());
  EXPECT_EQ(Input().usbRoot.size(), 1u);
}

TEST_F(InputSetupTest, TreeDeeperThanTheLimitIsCutThere) {
  MemoryNode* node = &AddNode(Node(kUsbRoot), u"deep");
  // "deep" is depth 1 and the loop adds depths 2 up to the limit plus 10, so the chain is ten
  // nodes too long.
  for (int depth = 2; depth <= DxDiagReader::kMaxInputTreeDepth + 10; ++depth)
    node = &AddNode(*node, u"n");
  AddNode(Node(kUsbRoot), u"after");
  Open();
  EXPECT_EQ(reader->ReadInputSetup(), S_OK);
  ASSERT_EQ(Input().usbRoot.size(), 3u);
  int depth = 1;
  // Follows the first child down to the node without children. That node must sit exactly at the
  // limit: the chain is cut silently, and the root child after it is still read.
  for (const InputBusNodeRecord* n = Input().usbRoot[1].get(); !n->children.empty(); n = n->children[0].get()) {
    EXPECT_FALSE(IsEmpty(n->szFlags2));
    ++depth;
  }
  EXPECT_EQ(depth, DxDiagReader::kMaxInputTreeDepth);
  EXPECT_STREQ(Input().usbRoot[2]->szFlags2, "after:szFlags2");
}

TEST_F(InputSetupTest, SectionPropertyFailureReadsNoList) {
  Node(u"DxDiag_DirectInput").FailProperty(u"szInputNotesEnglish", kInputFault);
  Open();
  EXPECT_EQ(reader->ReadInputSetup(), kInputFault);
  // Both fields are read before the failing one. Their sum is nonzero as soon as either was
  // filled.
  EXPECT_NE(Input().bPollFlags + Input().szInputNotesLocalized[0], 0);
  EXPECT_TRUE(IsEmpty(Input().szRegHelpText));
  EXPECT_TRUE(Input().devices.empty());
  EXPECT_FALSE(WasLogged("child >DxDiag_DirectInput.DxDiag_DirectInputDevices"));
  // The section's container must be released on the failure path too.
  EXPECT_TRUE(WasLogged("release DxDiag_DirectInput"));
}

}  // namespace
}  // namespace diagnostics::testing

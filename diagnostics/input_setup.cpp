// The input setup: its section, its devices and the device trees of its three buses.
#include <iterator>
#include <string_view>

#include "diagnostics/container_walk.h"
#include "diagnostics/dxdiag_reader.h"
#include "diagnostics/record_fields.h"

namespace diagnostics {
namespace {

using Input = InputSetupRecord;
using Device = InputDeviceRecord;
using Node = InputBusNodeRecord;
using File = DriverFileRecord;

// ReadFields asks the provider for each property by the member's own name, so renaming a member in
// this table also changes the property requested.
constexpr Field<Input> kInputSetupFields[] = {
    DIAG_FLAG(Input, bPollFlags),
    DIAG_TEXT(Input, szInputNotesLocalized),
    DIAG_TEXT(Input, szInputNotesEnglish),
    DIAG_TEXT(Input, szRegHelpText),
};
// The count is checked against the table alone: a new property needs a record member, a row above
// and a raised count.
static_assert(std::size(kInputSetupFields) == 4, "every one of the 4 input section properties");

// Read order: dwJoystickID after dwProductID.
constexpr Field<Device> kInputDeviceFields[] = {
    DIAG_TEXT(Device, szInstanceName),    DIAG_FLAG(Device, bAttached),
    DIAG_U32(Device, dwVendorID),         DIAG_U32(Device, dwProductID),
    DIAG_U32(Device, dwJoystickID),       DIAG_U32(Device, dwDevType),
    DIAG_TEXT(Device, szFFDriverName),    DIAG_TEXT(Device, szFFDriverDateEnglish),
    DIAG_TEXT(Device, szFFDriverVersion), DIAG_I32(Device, lFFDriverSize),
};
static_assert(std::size(kInputDeviceFields) == 10, "every one of the 10 input-device properties");

// Each row is required: the first property that GetProp refuses, or that carries another type tag,
// ends the node's reading before its children are visited.
constexpr Field<Node> kInputBusNodeFields[] = {
    DIAG_U32(Node, dwVendorID),  DIAG_U32(Node, dwProductID),         DIAG_TEXT(Node, szDescription),
    DIAG_TEXT(Node, szLocation), DIAG_TEXT(Node, szMatchingDeviceId), DIAG_TEXT(Node, szUpperFilters),
    DIAG_TEXT(Node, szService),  DIAG_TEXT(Node, szLowerFilters),     DIAG_TEXT(Node, szOEMData),
    DIAG_TEXT(Node, szFlags1),   DIAG_TEXT(Node, szFlags2),
};
static_assert(std::size(kInputBusNodeFields) == 11, "every one of the 11 bus-node properties");

// The child of a node that holds its driver files; compared exactly, case included.
constexpr std::u16string_view kDriversChildName = u"Drivers";
// Both entry points start from this depth, so a tree has the same limit whether it is read from a
// bus list or on its own.
constexpr int kRootDepth = 1;

// Pairs a provider path with the InputSetupRecord list it fills, through a pointer to member, so
// one loop serves the three buses.
struct BusList {
  const WCHAR* path;
  RecordList<Node> Input::*nodes;
};

// Read in this order, after the devices.
constexpr BusList kBusLists[] = {
    {u"DxDiag_DirectInput.DxDiag_DirectInputGameports", &Input::gamePorts},
    {u"DxDiag_DirectInput.DxDiag_DirectInputUSBRoot", &Input::usbRoot},
    {u"DxDiag_DirectInput.DxDiag_DirectInputPS2Devices", &Input::ps2Devices},
};

}  // namespace

// Reads the section's own fields, then the devices, then the buses; a failure code from one stage
// returns at once and leaves the later lists empty.
HRESULT DxDiagReader::ReadInputSetup() {
  if (!IsOpen())
    return E_INVALIDARG;
  // The earlier record is replaced before anything is read, so after a failure inputSetup_ holds
  // the new, partly filled one. A closed reader returns above and keeps the old record.
  inputSetup_ = std::make_unique<InputSetupRecord>();
  InputSetupRecord& input = *inputSetup_;
  IDxDiagContainer* root = rootContainer_.Get();
  {
    // The inner scope releases the section container before the lists are opened; those are
    // reached from the root by their dotted paths.
    ComPtr<IDxDiagContainer> section;
    if (const HRESULT hr = OpenSection(root, u"DxDiag_DirectInput", section); FAILED(hr))
      return hr;
    if (const HRESULT hr = ReadFields<Input>(section.Get(), input, kInputSetupFields); FAILED(hr))
      return hr;
  }
  HRESULT hr = ReadList(root, u"DxDiag_DirectInput.DxDiag_DirectInputDevices", input.devices,
                        [](Device& device, IDxDiagContainer* container) {
                          // Unlike the bus trees below, a device hands its read failure back to
                          // ReadList.
                          return ReadFields<Device>(container, device, kInputDeviceFields);
                        });
  if (FAILED(hr))
    return hr;
  for (const BusList& bus : kBusLists) {
    // A tree keeps what was read of it; its failure neither ends the walk nor is reported.
    hr = ReadList(root, bus.path, input.*bus.nodes, [](Node& node, IDxDiagContainer* container) {
      ReadInputBusNodeAt(node, container, kRootDepth);
      return S_OK;
    });
    // The callback returns S_OK for each tree, so a failure here comes from ReadList's own work on
    // the bus, not from a node's properties.
    if (FAILED(hr))
      return hr;
  }
  return hr;
}

HRESULT DxDiagReader::ReadInputBusNode(InputBusNodeRecord& node, IDxDiagContainer* container) {
  return ReadInputBusNodeAt(node, container, kRootDepth);
}

// Fills the node's own fields, then recurses into its children with depth + 1: a root is at 1, its
// child at 2, its grandchild at 3. A node at kMaxInputTreeDepth is still read, but a child node
// below it gives E_FAIL.
HRESULT DxDiagReader::ReadInputBusNodeAt(InputBusNodeRecord& node, IDxDiagContainer* container, int depth) {
  if (container == nullptr)
    return E_POINTER;
  if (const HRESULT hr = ReadFields<Node>(container, node, kInputBusNodeFields); FAILED(hr))
    return hr;
  return ForEachChild(
      container, [] {},
      [&node, depth](std::u16string_view name, IDxDiagContainer* child) {
        // Tested before the depth limit, so a node at the deepest level can still have its driver
        // files read.
        if (name == kDriversChildName)
          return ReadInputNodeDriverFiles(node, child);
        // A provider tree deeper than this is refused rather than followed without end.
        if (depth >= kMaxInputTreeDepth)
          return E_FAIL;
        // The child joins the tree before it is read, so a failure further down leaves its partly
        // filled record in place.
        Node& childNode = *node.children.emplace_back(std::make_unique<Node>());
        return ReadInputBusNodeAt(childNode, child, depth + 1);
      });
}

HRESULT DxDiagReader::ReadInputNodeDriverFiles(InputBusNodeRecord& node, IDxDiagContainer* drivers) {
  if (drivers == nullptr)
    return E_POINTER;
  // A file record is added only once its container is open.
  return WalkChildren(drivers, node.driverFiles, AppendAt::OnceOpen,
                      [](File& file, IDxDiagContainer* child) { return ReadDriverFileProperties(file, child); });
}

}  // namespace diagnostics

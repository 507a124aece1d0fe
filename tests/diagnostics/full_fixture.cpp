// A provider tree with every container and property the reader knows.
#include "tests/diagnostics/full_fixture.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/diagnostics/property_tables.h"

namespace diagnostics::testing {
namespace {

// The code builds one provider tree from the property tables, giving each container the properties
// its rows list. A single ValueSource is passed by reference through every step, and its counter
// numbers the properties in the order they are written. A value that lands in the wrong field of a
// record can therefore be recognised in most cases. Parents are created before their children are
// looked up by index, so the order of the steps matters. Inserting a step shifts the numbers of
// everything after it.
constexpr std::uint32_t kFirstUnsigned = 100000;
constexpr std::int64_t kFirstNumber64 = 8589934592;  // beyond 32 bits
constexpr int kFeatureFunctions = 16;
constexpr std::uint32_t kFirstFeatureFunction = 0x80000009;

// Gives every property a value of its own.
class ValueSource {
 public:
  // The row's kind decides the variant type and how the number n is turned into a value. For n = 5
  // that is the text "t5", the unsigned 100005, the signed -5, a false flag or the text
  // "8589934597".
  template <class Record, std::size_t N>
  void Fill(MemoryNode& node, const Row<Record> (&rows)[N]) {
    for (const Row<Record>& entry : rows) {
      // The counter advances for each row, even one with a fixed text that does not use n.
      const int n = next_++;
      switch (entry.kind) {
        case Kind::Text:
          node.SetText(Widen(entry.property), entry.fixedText ? entry.fixedText : Widen("t" + std::to_string(n)));
          break;
        case Kind::U32:
          node.SetU32(Widen(entry.property), kFirstUnsigned + static_cast<std::uint32_t>(n));
          break;
        case Kind::I32:
          node.SetI32(Widen(entry.property), -n);
          break;
        case Kind::Flag:
          // A flag has just two values, so parity picks one: 4 gives VARIANT_TRUE and 5 gives
          // VARIANT_FALSE. Neighbouring flags thus differ.
          node.SetFlag(Widen(entry.property), n % 2 == 0 ? VARIANT_TRUE : VARIANT_FALSE);
          break;
        case Kind::Number64:
          // 64-bit numbers travel as decimal text. The base is 2 to the power 33, so a conversion
          // through 32 bits would lose the high part.
          node.SetText(Widen(entry.property), Widen(std::to_string(kFirstNumber64 + n)));
          break;
      }
    }
  }
  // These names follow a pattern, so they are generated instead of listed: 16 functions with 4
  // ranges each make 64 properties. The first is ExtendedCPUFunctionBitmasks_0x80000009_bits0_31
  // and the last function is 0x80000018.
  void FillFeatureWords(MemoryNode& node) {
    static constexpr const char* kRanges[] = {"0_31", "32_63", "64_95", "96_127"};
    for (int function = 0; function < kFeatureFunctions; ++function) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%08x", kFirstFeatureFunction + static_cast<std::uint32_t>(function));
      for (const char* range : kRanges) {
        const std::string name = std::string("ExtendedCPUFunctionBitmasks_0x") + hex + "_bits" + range;
        node.SetU32(Widen(name), kFirstUnsigned + static_cast<std::uint32_t>(next_++));
      }
    }
  }

 private:
  int next_ = 1;
};

std::u16string Index(int i) {
  return Widen(std::to_string(i));
}

template <class Record, std::size_t N>
void AddChildren(MemoryNode& list, int count, const Row<Record> (&rows)[N], ValueSource& values) {
  for (int i = 0; i < count; ++i)
    values.Fill(list.AddChild(Index(i)), rows);
}

// AddChild throws on a duplicate name, so call this once per owner.
void AddDrivers(MemoryNode& owner, int files, ValueSource& values) {
  AddChildren(owner.AddChild(u"Drivers"), files, kDriverFileRows, values);
}

}  // namespace

// Root must not hold these containers yet: a second call on the same root throws
// std::invalid_argument at the first AddChild.
void BuildFullFixture(MemoryNode& root) {
  ValueSource values;

  // The references kept here stay valid while siblings are added, because the parent's vector
  // holds shared pointers and growing it does not move the nodes.
  MemoryNode& system = root.AddChild(u"DxDiag_SystemInfo");
  values.Fill(system, kSystemInfoRows);
  values.FillFeatureWords(system);

  MemoryNode& devices = root.AddChild(u"DxDiag_SystemDevices");
  AddChildren(devices, 2, kPnpDeviceRows, values);
  AddDrivers(devices.At(u"0"), 2, values);
  AddDrivers(devices.At(u"1"), 1, values);

  MemoryNode& directX = root.AddChild(u"DxDiag_DirectXFiles");
  values.Fill(directX, kDirectXFilesRows);
  AddChildren(directX, 3, kDirectXFileRows, values);

  MemoryNode& display = root.AddChild(u"DxDiag_DisplayDevices");
  AddChildren(display, 2, kDisplayAdapterRows, values);
  for (int i = 0; i < 2; ++i)
    AddChildren(display.At(Index(i)).AddChild(u"DXVADeinterlaceCaps"), 2, kDeinterlaceModeRows, values);

  MemoryNode& sound = root.AddChild(u"DxDiag_DirectSound");
  AddChildren(sound.AddChild(u"DxDiag_SoundDevices"), 2, kSoundOutputRows, values);
  AddChildren(sound.AddChild(u"DxDiag_SoundCaptureDevices"), 1, kSoundInputRows, values);

  MemoryNode& music = root.AddChild(u"DxDiag_DirectMusic");
  values.Fill(music, kMusicSetupRows);
  AddChildren(music.AddChild(u"DxDiag_DirectMusicPorts"), 3, kMusicPortRows, values);

  MemoryNode& input = root.AddChild(u"DxDiag_DirectInput");
  values.Fill(input, kInputSetupRows);
  AddChildren(input.AddChild(u"DxDiag_DirectInputDevices"), 2, kInputDeviceRows, values);
  AddChildren(input.AddChild(u"DxDiag_DirectInputGameports"), 1, kInputBusNodeRows, values);
  // The USB container itself has no properties. Its child "0" is the root hub, so the keyboard
  // ends up at path 0.0.0 below it.
  MemoryNode& rootHub = input.AddChild(u"DxDiag_DirectInputUSBRoot").AddChild(u"0");
  values.Fill(rootHub, kInputBusNodeRows);
  MemoryNode& hub = rootHub.AddChild(u"0");
  values.Fill(hub, kInputBusNodeRows);
  MemoryNode& keyboard = hub.AddChild(u"0");
  values.Fill(keyboard, kInputBusNodeRows);
  AddDrivers(keyboard, 2, values);
  MemoryNode& ps2 = input.AddChild(u"DxDiag_DirectInputPS2Devices");
  AddChildren(ps2, 2, kInputBusNodeRows, values);
  AddDrivers(ps2.At(u"0"), 1, values);

  MemoryNode& network = root.AddChild(u"DxDiag_DirectPlay");
  values.Fill(network, kNetworkSetupRows);
  AddChildren(network.AddChild(u"DxDiag_DirectPlayApps"), 1, kLobbyAppRows, values);
  AddChildren(network.AddChild(u"DxDiag_DirectPlaySPs"), 2, kNetProviderRows, values);
  AddChildren(network.AddChild(u"DxDiag_DirectPlayAdapters"), 1, kNetAdapterRows, values);
  AddChildren(network.AddChild(u"DxDiag_DirectPlayVoiceCodecs"), 2, kVoiceCodecRows, values);

  AddChildren(root.AddChild(u"DxDiag_DirectShowFilters"), 2, kMediaFilterRows, values);

  MemoryNode& drives = root.AddChild(u"DxDiag_LogicalDisks");
  AddChildren(drives, 2, kLogicalDriveRows, values);
  for (int i = 0; i < 2; ++i)
    AddDrivers(drives.At(Index(i)), 1, values);
}

}  // namespace diagnostics::testing

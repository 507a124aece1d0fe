// Every record against its property table: the order of its reads and the size of each text.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/diagnostics/property_tables.h"
#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

// The extended processor feature words: row r names function 0x80000009 + r, word w its bits
// 32w to 32w + 31; read row by row after the named fields.
std::vector<std::string> FeatureWordNames() {
  static constexpr const char* kWordSuffixes[] = {"0_31", "32_63", "64_95", "96_127"};
  std::vector<std::string> names;
  for (int row = 0; row < 16; ++row) {
    // Two hex digits and the terminator.
    char digits[3];
    // Row 0 gives "09", row 7 gives "10" because 7 + 9 is 16, and row 15 gives "18".
    std::snprintf(digits, sizeof digits, "%02x", row + 9);
    for (const char* suffix : kWordSuffixes) {
      names.push_back(std::string("ExtendedCPUFunctionBitmasks_0x800000") + digits + "_bits" + suffix);
    }
  }
  return names;
}

// A text longer than every field, distinct for every property name.
std::string LongText(const std::string& property) {
  // Must stay above the largest text field in the tables. A field bigger than this would take the
  // text whole, and its cut would go untested.
  constexpr std::size_t kUnits = 3100;
  std::string text;
  // Whole repeats overshoot, so the resize trims them: "szRegKey/" has 9 characters, and 345
  // repeats give 3105 before the cut to 3100.
  while (text.size() < kUnits)
    text += property + "/";
  text.resize(kUnits);
  return text;
}

// One container of the full tree read into one record.
struct Element {
  // Dotted path from the root, in the form that both Node() and the fetch log use. A number in it
  // picks a child container.
  std::string path;
  std::vector<std::string> reads;  // property names in read order
  std::vector<std::string> texts;  // the text properties among them
  // Compares the filled record with the table. It takes the reader as an argument because elements
  // are built before any record exists.
  std::function<void(const DxDiagReader&)> expectTextsCut;
};

// Turns a property table into an Element. The record is passed as an accessor, not a reference, so
// it is looked up only when the check runs, after the collection has filled the reader.
template <class Record>
Element Describe(std::string path, std::span<const Row<Record>> rows,
                 std::function<const Record&(const DxDiagReader&)> record) {
  Element element{std::move(path), {}, {}, {}};
  for (const Row<Record>& row : rows) {
    element.reads.push_back(row.property);
    // A size of 0 marks a property that is not text. It still counts as a read.
    if (row.size != 0)
      element.texts.push_back(row.property);
  }
  // The closure copies the path and the accessor, but the span only points at the rows, so the
  // tables must outlive every Element.
  element.expectTextsCut = [where = element.path, rows, record](const DxDiagReader& reader) {
    const Record& filled = record(reader);
    for (const Row<Record>& row : rows) {
      // Skipping non-text rows also keeps size - 1 below from being worked out for a size of 0.
      if (row.size == 0)
        continue;
      SCOPED_TRACE(where + "." + row.property);
      EXPECT_EQ(row.storage(filled), row.size);
      // One byte goes to the terminator, so a field of size 10 must hold the first nine
      // characters. The text differs by property, so a value stored in the wrong field shows up.
      EXPECT_EQ(std::string(row.text(filled)), LongText(row.property).substr(0, row.size - 1));
    }
  };
  return element;
}

// Every element of the full tree, in the order in which the collection reads them.
std::vector<Element> FullTreeElements() {
  using R = const DxDiagReader&;
  // The order of the additions is itself the expectation: a container comes before its children,
  // and one sibling's subtree ends before the next begins. Child counts are written out here and
  // must follow the tree that BuildFullFixture makes.
  std::vector<Element> elements;
  auto add = [&elements](Element element) { elements.push_back(std::move(element)); };
  // Driver files hang under several kinds of record, so the caller supplies an accessor for the
  // list and this helper picks the entry. at() throws if the collection produced fewer files than
  // expected.
  auto driverFile = [&add](const std::string& path, std::function<const RecordList<DriverFileRecord>&(R)> files,
                           std::size_t index) {
    add(Describe<DriverFileRecord>(path, kDriverFileRows,
                                   [files, index](R r) -> const DriverFileRecord& { return *files(r).at(index); }));
  };

  Element system = Describe<SystemInfoRecord>("DxDiag_SystemInfo", kSystemInfoRows,
                                              [](R r) -> const SystemInfoRecord& { return *r.systemInfo(); });
  // These names join the reads but not the texts, so the text test leaves the feature words alone.
  for (const std::string& name : FeatureWordNames())
    system.reads.push_back(name);
  add(std::move(system));

  // Driver files per device: the first has two, the second one. The expected order is device 0,
  // its two files, device 1, its single file.
  const std::size_t deviceFiles[] = {2, 1};
  for (std::size_t d = 0; d < 2; ++d) {
    const std::string path = "DxDiag_SystemDevices." + std::to_string(d);
    add(Describe<PnpDeviceRecord>(path, kPnpDeviceRows,
                                  [d](R r) -> const PnpDeviceRecord& { return *r.pnpDevices().at(d); }));
    for (std::size_t f = 0; f < deviceFiles[d]; ++f) {
      driverFile(
          path + ".Drivers." + std::to_string(f),
          [d](R r) -> const RecordList<DriverFileRecord>& { return r.pnpDevices().at(d)->driverFiles; }, f);
    }
  }

  add(Describe<DirectXFilesRecord>("DxDiag_DirectXFiles", kDirectXFilesRows,
                                   [](R r) -> const DirectXFilesRecord& { return *r.directXFiles(); }));
  // The files are direct children here, with no "Drivers" level between. They fill the same record
  // type as driver files but follow a property table of their own.
  for (std::size_t f = 0; f < 3; ++f) {
    add(Describe<DriverFileRecord>("DxDiag_DirectXFiles." + std::to_string(f), kDirectXFileRows,
                                   [f](R r) -> const DriverFileRecord& { return *r.directXFiles()->files.at(f); }));
  }

  for (std::size_t a = 0; a < 2; ++a) {
    const std::string path = "DxDiag_DisplayDevices." + std::to_string(a);
    add(Describe<DisplayAdapterRecord>(path, kDisplayAdapterRows,
                                       [a](R r) -> const DisplayAdapterRecord& { return *r.displayAdapters().at(a); }));
    // Each adapter's modes follow it at once, so adapter 1 is expected only after both modes of
    // adapter 0.
    for (std::size_t m = 0; m < 2; ++m) {
      add(Describe<DeinterlaceModeRecord>(
          path + ".DXVADeinterlaceCaps." + std::to_string(m), kDeinterlaceModeRows,
          [a, m](R r) -> const DeinterlaceModeRecord& { return *r.displayAdapters().at(a)->deinterlaceModes.at(m); }));
    }
  }

  // Playback devices come before capture devices. The containers that merely group them get no
  // element, since no property is fetched from them.
  for (std::size_t s = 0; s < 2; ++s) {
    add(Describe<SoundOutputRecord>("DxDiag_DirectSound.DxDiag_SoundDevices." + std::to_string(s), kSoundOutputRows,
                                    [s](R r) -> const SoundOutputRecord& { return *r.soundOutputs().at(s); }));
  }
  add(Describe<SoundInputRecord>("DxDiag_DirectSound.DxDiag_SoundCaptureDevices.0", kSoundInputRows,
                                 [](R r) -> const SoundInputRecord& { return *r.soundInputs().at(0); }));

  add(Describe<MusicSetupRecord>("DxDiag_DirectMusic", kMusicSetupRows,
                                 [](R r) -> const MusicSetupRecord& { return *r.musicSetup(); }));
  // The ports come after the setup record's own properties, which are all read first.
  for (std::size_t p = 0; p < 3; ++p) {
    add(Describe<MusicPortRecord>("DxDiag_DirectMusic.DxDiag_DirectMusicPorts." + std::to_string(p), kMusicPortRows,
                                  [p](R r) -> const MusicPortRecord& { return *r.musicSetup()->ports.at(p); }));
  }

  add(Describe<InputSetupRecord>("DxDiag_DirectInput", kInputSetupRows,
                                 [](R r) -> const InputSetupRecord& { return *r.inputSetup(); }));
  for (std::size_t d = 0; d < 2; ++d) {
    add(Describe<InputDeviceRecord>("DxDiag_DirectInput.DxDiag_DirectInputDevices." + std::to_string(d),
                                    kInputDeviceRows,
                                    [d](R r) -> const InputDeviceRecord& { return *r.inputSetup()->devices.at(d); }));
  }
  // Game ports, USB nodes and PS/2 devices share one record type and table, so only path and
  // accessor vary.
  auto node = [&add](const std::string& path, std::function<const InputBusNodeRecord&(R)> record) {
    add(Describe<InputBusNodeRecord>(path, kInputBusNodeRows, std::move(record)));
  };
  node("DxDiag_DirectInput.DxDiag_DirectInputGameports.0",
       [](R r) -> const InputBusNodeRecord& { return *r.inputSetup()->gamePorts.at(0); });
  const std::string usb = "DxDiag_DirectInput.DxDiag_DirectInputUSBRoot.0";
  // Each accessor builds on the one before, root hub to hub to keyboard. They capture each other
  // by value, so they stay usable after this function returns.
  auto rootHub = [](R r) -> const InputBusNodeRecord& { return *r.inputSetup()->usbRoot.at(0); };
  auto hub = [rootHub](R r) -> const InputBusNodeRecord& { return *rootHub(r).children.at(0); };
  auto keyboard = [hub](R r) -> const InputBusNodeRecord& { return *hub(r).children.at(0); };
  node(usb, rootHub);
  // Each further ".0" steps down to the first child, and the expected order is depth first: root
  // hub, hub, keyboard, then the keyboard's two driver files.
  node(usb + ".0", hub);
  node(usb + ".0.0", keyboard);
  for (std::size_t f = 0; f < 2; ++f) {
    driverFile(
        usb + ".0.0.Drivers." + std::to_string(f),
        [keyboard](R r) -> const RecordList<DriverFileRecord>& { return keyboard(r).driverFiles; }, f);
  }
  const std::string ps2 = "DxDiag_DirectInput.DxDiag_DirectInputPS2Devices.";
  node(ps2 + "0", [](R r) -> const InputBusNodeRecord& { return *r.inputSetup()->ps2Devices.at(0); });
  driverFile(
      ps2 + "0.Drivers.0",
      [](R r) -> const RecordList<DriverFileRecord>& { return r.inputSetup()->ps2Devices.at(0)->driverFiles; }, 0);
  // The second PS/2 device has no driver file, so nothing follows it.
  node(ps2 + "1", [](R r) -> const InputBusNodeRecord& { return *r.inputSetup()->ps2Devices.at(1); });

  add(Describe<NetworkSetupRecord>("DxDiag_DirectPlay", kNetworkSetupRows,
                                   [](R r) -> const NetworkSetupRecord& { return *r.networkSetup(); }));
  add(Describe<LobbyAppRecord>("DxDiag_DirectPlay.DxDiag_DirectPlayApps.0", kLobbyAppRows,
                               [](R r) -> const LobbyAppRecord& { return *r.networkSetup()->lobbyApps.at(0); }));
  // Below the network record the lists follow in a fixed order: lobby applications, service
  // providers, adapters, voice codecs.
  for (std::size_t p = 0; p < 2; ++p) {
    add(Describe<NetProviderRecord>(
        "DxDiag_DirectPlay.DxDiag_DirectPlaySPs." + std::to_string(p), kNetProviderRows,
        [p](R r) -> const NetProviderRecord& { return *r.networkSetup()->serviceProviders.at(p); }));
  }
  add(Describe<NetAdapterRecord>("DxDiag_DirectPlay.DxDiag_DirectPlayAdapters.0", kNetAdapterRows,
                                 [](R r) -> const NetAdapterRecord& { return *r.networkSetup()->adapters.at(0); }));
  for (std::size_t c = 0; c < 2; ++c) {
    add(Describe<VoiceCodecRecord>(
        "DxDiag_DirectPlay.DxDiag_DirectPlayVoiceCodecs." + std::to_string(c), kVoiceCodecRows,
        [c](R r) -> const VoiceCodecRecord& { return *r.networkSetup()->voiceCodecs.at(c); }));
  }

  for (std::size_t f = 0; f < 2; ++f) {
    add(Describe<MediaFilterRecord>("DxDiag_DirectShowFilters." + std::to_string(f), kMediaFilterRows,
                                    [f](R r) -> const MediaFilterRecord& { return *r.mediaFilters()->filters.at(f); }));
  }

  for (std::size_t d = 0; d < 2; ++d) {
    const std::string path = "DxDiag_LogicalDisks." + std::to_string(d);
    add(Describe<LogicalDriveRecord>(path, kLogicalDriveRows,
                                     [d](R r) -> const LogicalDriveRecord& { return *r.logicalDrives().at(d); }));
    // Each drive has a single driver file, read before the next drive starts.
    driverFile(
        path + ".Drivers.0",
        [d](R r) -> const RecordList<DriverFileRecord>& { return r.logicalDrives().at(d)->driverFiles; }, 0);
  }
  return elements;
}

// The property fetches of the log, as runs of consecutive fetches from one container.
std::vector<std::pair<std::string, std::vector<std::string>>> FetchRuns(const std::vector<std::string>& fetches) {
  std::vector<std::pair<std::string, std::vector<std::string>>> runs;
  for (const std::string& fetch : fetches) {
    // Container paths contain dots themselves, so the last one is the divider:
    // "DxDiag_DirectSound.DxDiag_SoundDevices.0.szRegKey" splits into the device's path and
    // "szRegKey".
    const std::size_t dot = fetch.rfind('.');
    const std::string container = fetch.substr(0, dot);
    // Only the latest run is compared. Going back to a container after reading another opens a
    // second run for it, which is how a record read in pieces shows up as a wrong count.
    if (runs.empty() || runs.back().first != container)
      runs.push_back({container, {}});
    runs.back().second.push_back(fetch.substr(dot + 1));
  }
  return runs;
}

using RecordFieldsTest = ReaderTest;

TEST_F(RecordFieldsTest, EveryRecordReadsItsPropertiesInTableOrder) {
  Open();
  // Open() has emptied the log, so the fetches examined below come from this collection alone.
  ASSERT_EQ(reader->CollectAllDiagnostics(), S_OK);
  const std::vector<Element> elements = FullTreeElements();
  const auto runs = FetchRuns(Logged("prop "));
  // Asserted because the loop uses one index for both lists.
  ASSERT_EQ(runs.size(), elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    SCOPED_TRACE(elements[i].path);
    EXPECT_EQ(runs[i].first, elements[i].path);
    EXPECT_EQ(runs[i].second, elements[i].reads);
  }
}

TEST_F(RecordFieldsTest, EveryTextFieldHoldsItsSizeLessOne) {
  const std::vector<Element> elements = FullTreeElements();
  for (const Element& element : elements) {
    for (const std::string& text : element.texts) {
      // Replaces each text in the tree before the collection runs, and each container gets its own
      // set.
      Node(Widen(element.path)).SetText(Widen(text), Widen(LongText(text)));
    }
  }
  Open();
  // Cutting an overlong text is not an error, so the collection must still report S_OK.
  ASSERT_EQ(reader->CollectAllDiagnostics(), S_OK);
  for (const Element& element : elements)
    element.expectTextsCut(*reader);
}

}  // namespace
}  // namespace diagnostics::testing

// Opening the provider, refusing to read unopened, destruction and repeated use.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

// Drives one DxDiagReader through its whole life: calls before any opening, the arguments and ids
// an opening hands over, openings that fail at different stages, destruction, and repeated opening
// or reading. The tests share the fixture's host, which holds the provider tree and a log, and the
// COM runtime counters. Looped cases reset the counters and destroy their own reader, so that no
// case inherits counts or live references from the one before.
constexpr HRESULT kProviderFault = MakeFailure(0x80070015u);

using LifecycleTest = ReaderTest;

TEST_F(LifecycleTest, NeverOpenedReaderTouchesNothing) {
  reader = std::make_unique<DxDiagReader>();
  EXPECT_EQ(reader->CollectAllDiagnostics(), E_INVALIDARG);
  using Area = HRESULT (DxDiagReader::*)();
  // Member pointers let a single loop hold every area read to the same refusal, E_INVALIDARG. An
  // area added to the reader needs its own entry here to be covered.
  const Area areas[] = {&DxDiagReader::ReadSystemInfoRecord, &DxDiagReader::ReadPnpDevices,
                        &DxDiagReader::ReadDirectXFiles,     &DxDiagReader::ReadDisplayAdapters,
                        &DxDiagReader::ReadSoundEndpoints,   &DxDiagReader::ReadMusicSetup,
                        &DxDiagReader::ReadInputSetup,       &DxDiagReader::ReadNetworkSetup,
                        &DxDiagReader::ReadMediaFilters,     &DxDiagReader::ReadLogicalDrives};
  for (Area area : areas)
    EXPECT_EQ(((*reader).*area)(), E_INVALIDARG);
  EXPECT_EQ(reader->systemInfo(), nullptr);
  EXPECT_EQ(reader->directXFiles(), nullptr);
  EXPECT_EQ(reader->musicSetup(), nullptr);
  EXPECT_EQ(reader->inputSetup(), nullptr);
  EXPECT_EQ(reader->networkSetup(), nullptr);
  EXPECT_EQ(reader->mediaFilters(), nullptr);
  EXPECT_TRUE(reader->pnpDevices().empty());
  EXPECT_TRUE(reader->logicalDrives().empty());
  // Destroyed before the log and counters are checked, so that the destructor of an unopened
  // reader is covered too: it must not uninitialise an apartment it never entered.
  reader.reset();
  EXPECT_TRUE(host.log().empty());
  EXPECT_EQ(GetComRuntimeCounters().initializeCalls, 0);
  EXPECT_EQ(GetComRuntimeCounters().uninitializeCalls, 0);
}

TEST_F(LifecycleTest, OpeningPassesTheParameterBlock) {
  reader = std::make_unique<DxDiagReader>();
  EXPECT_EQ(reader->OpenDiagnosticsProvider(1), S_OK);
  // Asserted rather than expected, because the next line dereferences the optional.
  ASSERT_TRUE(host.state().receivedParams.has_value());
  const DXDIAG_INIT_PARAMS& params = *host.state().receivedParams;
  EXPECT_EQ(params.dwSize, sizeof(DXDIAG_INIT_PARAMS));
  EXPECT_EQ(params.dwDxDiagHeaderVersion, 111u);
  // The 1 given to OpenDiagnosticsProvider arrives here as the flag.
  EXPECT_EQ(params.bAllowWHQLChecks, 1);
  EXPECT_EQ(params.pReserved, nullptr);
  EXPECT_NE(reader->provider(), nullptr);
  EXPECT_NE(reader->rootContainer(), nullptr);
  EXPECT_EQ(host.liveProviders(), 1);
  EXPECT_EQ(host.liveContainers(), 1);
}

// A GUID from its registry text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
GUID ParseGuid(const std::string& text) {
  // Reads a run of hex digits at a fixed position. The text must have the full braced form, since
  // neither length nor dashes are checked here.
  auto hex = [&text](std::size_t first, std::size_t digits) {
    return static_cast<std::uint32_t>(std::stoul(text.substr(first, digits), nullptr, 16));
  };
  // Position 0 is the brace, so the first field takes positions 1 to 8. Dashes stand at 9 and 14,
  // which puts the next two fields at 10 and 15.
  GUID guid{hex(1, 8), static_cast<std::uint16_t>(hex(10, 4)), static_cast<std::uint16_t>(hex(15, 4)), {}};
  // The last eight bytes are two digits each. The step from 22 to 25 skips the dash at 24, and the
  // last pair ends at 36, just before the closing brace.
  constexpr std::size_t kByteOffsets[] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (std::size_t i = 0; i < 8; ++i)
    guid.Data4[i] = static_cast<std::uint8_t>(hex(kByteOffsets[i], 2));
  return guid;
}

TEST_F(LifecycleTest, OpeningAsksForTheProviderClassAndItsInterface) {
  const GUID providerClass = ParseGuid("{A65B8071-3BFE-4213-9A5B-491DA4461CA7}");
  const GUID providerInterface = ParseGuid("{9C6B4CB0-23F8-49CC-A3ED-45A55000A6D2}");
  // The ids are compared with their written-out text, so a mistyped constant is noticed even if
  // reader and host share it.
  EXPECT_EQ(providerClass, CLSID_DxDiagProvider);
  EXPECT_EQ(providerInterface, IID_IDxDiagProvider);
  // A class registered under the written-out id hides the provider only if the reader asks for it.
  std::vector<GUID> askedFor;
  // The callback notes the interface id and fails without producing an object. It holds askedFor
  // by reference, so the vector is declared first and outlives the registration.
  const ClassRegistration standIn(providerClass, [&askedFor](const IID& interfaceId, void**) {
    askedFor.push_back(interfaceId);
    return kProviderFault;
  });
  reader = std::make_unique<DxDiagReader>();
  EXPECT_EQ(reader->OpenDiagnosticsProvider(0), kProviderFault);
  ASSERT_EQ(askedFor.size(), 1u);
  EXPECT_EQ(askedFor[0], providerInterface);
}

// One starting state of the thread and what the reader must do with it. expectFlag serves twice:
// as the expected comInitialized() and as whether destruction makes one uninitialise call.
struct ApartmentCase {
  const char* label;
  bool alreadyInitialised;
  HRESULT initializeFailure;
  bool expectFlag;
};

TEST_F(LifecycleTest, UninitialisesExactlyWhenItsInitialiseSucceeded) {
  // In COM, initialising a thread again returns S_FALSE, which is still a success and needs its
  // own uninitialise. Hence the second case expects the flag to be set, while RPC_E_CHANGED_MODE
  // leaves nothing to balance.
  const ApartmentCase cases[] = {
      {"first initialisation", false, S_OK, true},
      {"thread already initialised", true, S_OK, true},
      {"initialisation fails", false, RPC_E_CHANGED_MODE, false},
  };
  for (const ApartmentCase& c : cases) {
    SCOPED_TRACE(c.label);
    ResetComRuntime();
    // Comes before the failure is arranged, so that the test's own initialisation succeeds.
    if (c.alreadyInitialised) {
      ASSERT_EQ(CoInitialize(nullptr), S_OK);
    }
    SetCoInitializeFailure(c.initializeFailure);
    reader = std::make_unique<DxDiagReader>();
    EXPECT_EQ(reader->OpenDiagnosticsProvider(0), S_OK);  // a failed initialisation is not returned
    EXPECT_EQ(reader->comInitialized(), c.expectFlag);
    // Only the difference across the destruction counts, so earlier uninitialise calls cannot blur
    // the result.
    const int uninitialisedBefore = GetComRuntimeCounters().uninitializeCalls;
    reader.reset();
    EXPECT_EQ(GetComRuntimeCounters().uninitializeCalls - uninitialisedBefore, c.expectFlag ? 1 : 0);
    // The test's own level must survive the reader: with the thread already initialised the depth
    // goes from 1 to 2 and back to 1.
    EXPECT_EQ(GetComRuntimeCounters().apartmentDepth, c.alreadyInitialised ? 1 : 0);
  }
}

// One way for an opening to fail. arrange changes the host's settings, and providerHeld tells
// whether provider() is still set after the failure.
struct OpenFailureCase {
  const char* label;
  void (*arrange)(ProviderState&);
  HRESULT expected;
  bool providerHeld;
};

TEST_F(LifecycleTest, OpeningFailuresAndWhatStaysHeld) {
  // Ordered by the stage that fails. Once creation has yielded a provider, a later failure keeps
  // it until the reader is destroyed. A success code without an object is turned into E_POINTER.
  const OpenFailureCase cases[] = {
      {"creation fails", [](ProviderState& s) { s.createResult = E_OUTOFMEMORY; }, E_OUTOFMEMORY, false},
      {"creation gives no provider", [](ProviderState& s) { s.createGivesNull = true; }, E_POINTER, false},
      {"initialisation fails", [](ProviderState& s) { s.initializeResult = kProviderFault; }, kProviderFault, true},
      {"root fails", [](ProviderState& s) { s.rootResult = kProviderFault; }, kProviderFault, true},
      {"root succeeds without a container", [](ProviderState& s) { s.rootGivesNull = true; }, E_POINTER, true},
  };
  for (const OpenFailureCase& c : cases) {
    SCOPED_TRACE(c.label);
    ResetComRuntime();
    ProviderState& state = host.state();
    // The host lives through all cases, so each setting a case may change goes back to its working
    // value before arrange runs.
    state.createResult = S_OK;
    state.createGivesNull = false;
    state.initializeResult = S_OK;
    state.rootResult = S_OK;
    state.rootGivesNull = false;
    c.arrange(state);
    reader = std::make_unique<DxDiagReader>();
    EXPECT_EQ(reader->OpenDiagnosticsProvider(0), c.expected);
    EXPECT_EQ(reader->provider() != nullptr, c.providerHeld);
    EXPECT_EQ(reader->rootContainer(), nullptr);
    // Without a root container, a failed opening leaves the reader refusing work just like one
    // that was never opened.
    EXPECT_EQ(reader->CollectAllDiagnostics(), E_INVALIDARG);
    EXPECT_EQ(reader->systemInfo(), nullptr);
    reader.reset();
    EXPECT_EQ(host.liveProviders(), 0);
    // The apartment was entered before the failing stage, so a failed opening still owes exactly
    // one uninitialise.
    EXPECT_EQ(GetComRuntimeCounters().uninitializeCalls, 1);
  }
}

TEST_F(LifecycleTest, DestructionReleasesEveryReferenceBeforeLeavingTheApartment) {
  Open();
  EXPECT_EQ(reader->CollectAllDiagnostics(), S_OK);
  // Starts at -1 so that an observer that never runs fails the test instead of passing as zero
  // references.
  int referencesAtUninitialise = -1;
  SetCoUninitializeObserver([&] { referencesAtUninitialise = host.liveContainers() + host.liveProviders(); });
  reader.reset();
  EXPECT_EQ(referencesAtUninitialise, 0);
  // Guards the two accesses from the end of the log below.
  ASSERT_GE(host.log().size(), 2u);
  EXPECT_EQ(host.log().back(), "release provider");
  // The entry ends in a space because the root's path is empty.
  EXPECT_EQ(host.log()[host.log().size() - 2], "release ");  // the root, first
}

TEST_F(LifecycleTest, SecondOpeningReleasesTheFirstAndInitialisesOnce) {
  Open();
  EXPECT_EQ(reader->OpenDiagnosticsProvider(0), S_OK);
  // Still one of each after two openings, so the second let go of the first provider and root.
  EXPECT_EQ(host.liveProviders(), 1);
  EXPECT_EQ(host.liveContainers(), 1);
  EXPECT_EQ(GetComRuntimeCounters().initializeCalls, 1);
  reader.reset();
  EXPECT_EQ(GetComRuntimeCounters().apartmentDepth, 0);
}

TEST_F(LifecycleTest, SecondReadReplacesSingleRecordsAndAppendsToLists) {
  Open();
  ASSERT_EQ(reader->ReadSystemInfoRecord(), S_OK);
  ASSERT_EQ(reader->ReadPnpDevices(), S_OK);
  ASSERT_EQ(reader->ReadInputSetup(), S_OK);
  // Changing the tree between the two reads shows which read the surviving record came from.
  Node(u"DxDiag_SystemInfo").SetText(u"szWindowsDir", u"C:\\second");
  Node(u"DxDiag_DirectInput").SetText(u"szRegHelpText", u"second");
  ASSERT_EQ(reader->ReadSystemInfoRecord(), S_OK);
  ASSERT_EQ(reader->ReadPnpDevices(), S_OK);
  ASSERT_EQ(reader->ReadInputSetup(), S_OK);
  EXPECT_STREQ(reader->systemInfo()->szWindowsDir, "C:\\second");
  EXPECT_STREQ(reader->inputSetup()->szRegHelpText, "second");
  EXPECT_EQ(reader->inputSetup()->devices.size(), 2u);  // a fresh record, not appended to
  // The tree holds two devices and the list is not cleared, so two reads give 2 + 2 = 4 entries.
  EXPECT_EQ(reader->pnpDevices().size(), 4u);
}

}  // namespace
}  // namespace diagnostics::testing

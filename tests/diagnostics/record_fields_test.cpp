// Every record against its property table: the order of its reads and the size of each text.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

// One property of Record, filled into the member of its name. size is N of a text[N] field and
// 0 for every other kind.
template <class Record>
struct Row {
  const char* property;
  std::size_t size;
  std::size_t (*storage)(const Record&);  // bytes of the member
  const char* (*text)(const Record&);     // a text member's contents; null for other kinds
};

#define TEXT(member, n)                                                                                              \
  {                                                                                                                  \
#member, n, [](const auto& r) { return sizeof r.member; }, [](const auto& r) -> const char* { return r.member; } \
  }
#define VALUE(member)                                                  \
  {                                                                    \
#member, 0, [](const auto& r) { return sizeof r.member; }, nullptr \
  }

// The tables, in read order.

const Row<SystemInfoRecord> kSystemInfoRows[] = {
    VALUE(dwOSMajorVersion),
    VALUE(dwOSMinorVersion),
    VALUE(dwOSBuildNumber),
    VALUE(dwOSPlatformID),
    VALUE(dwDirectXVersionMajor),
    VALUE(dwDirectXVersionMinor),
    TEXT(szDirectXVersionLetter, 2),
    VALUE(bDebug),
    VALUE(bNECPC98),
    VALUE(ullPhysicalMemory),
    VALUE(ullUsedPageFile),
    VALUE(ullAvailPageFile),
    VALUE(bNetMeetingRunning),
    VALUE(bIsD3D8DebugRuntimeAvailable),
    VALUE(bIsD3DDebugRuntime),
    VALUE(bIsDInput8DebugRuntimeAvailable),
    VALUE(bIsDInput8DebugRuntime),
    VALUE(bIsDMusicDebugRuntimeAvailable),
    VALUE(bIsDMusicDebugRuntime),
    VALUE(bIsDDrawDebugRuntime),
    VALUE(bIsDPlayDebugRuntime),
    VALUE(bIsDSoundDebugRuntime),
    VALUE(nD3DDebugLevel),
    VALUE(nDDrawDebugLevel),
    VALUE(nDIDebugLevel),
    VALUE(nDMusicDebugLevel),
    VALUE(nDPlayDebugLevel),
    VALUE(nDSoundDebugLevel),
    VALUE(nDShowDebugLevel),
    TEXT(szWindowsDir, 260),
    TEXT(szBuildLab, 100),
    TEXT(szDxDiagVersion, 100),
    TEXT(szSetupParamEnglish, 100),
    TEXT(szProcessorEnglish, 200),
    TEXT(szSystemManufacturerEnglish, 200),
    TEXT(szSystemModelEnglish, 200),
    TEXT(szBIOSEnglish, 200),
    TEXT(szPhysicalMemoryEnglish, 100),
    TEXT(szCSDVersion, 200),
    TEXT(szDirectXVersionEnglish, 100),
    TEXT(szDirectXVersionLongEnglish, 100),
    TEXT(szMachineNameLocalized, 200),
    TEXT(szOSLocalized, 100),
    TEXT(szOSExLocalized, 100),
    TEXT(szOSExLongLocalized, 300),
    TEXT(szLanguagesLocalized, 200),
    TEXT(szPageFileLocalized, 100),
    TEXT(szTimeLocalized, 100),
    TEXT(szMachineNameEnglish, 200),
    TEXT(szOSEnglish, 100),
    TEXT(szOSExEnglish, 100),
    TEXT(szOSExLongEnglish, 300),
    TEXT(szLanguagesEnglish, 200),
    TEXT(szPageFileEnglish, 100),
    TEXT(szTimeEnglish, 100),
};

// Read with szPath first.
const Row<DriverFileRecord> kDriverFileRows[] = {
    TEXT(szPath, 260),
    TEXT(szName, 260),
    TEXT(szVersion, 50),
    TEXT(szLanguageEnglish, 100),
    TEXT(szLanguageLocalized, 100),
    VALUE(dwFileTimeLow),
    VALUE(dwFileTimeHigh),
    TEXT(szDatestampEnglish, 30),
    TEXT(szDatestampLocalized, 30),
    TEXT(szAttributes, 50),
    VALUE(lNumBytes),
    VALUE(bExists),
    VALUE(bBeta),
    VALUE(bDebug),
    VALUE(bObsolete),
    VALUE(bProblem),
};

// A file of the DirectX files never reads its path.
const Row<DriverFileRecord> kDirectXFileRows[] = {
    TEXT(szName, 260),
    TEXT(szVersion, 50),
    TEXT(szLanguageEnglish, 100),
    TEXT(szLanguageLocalized, 100),
    VALUE(dwFileTimeLow),
    VALUE(dwFileTimeHigh),
    TEXT(szDatestampEnglish, 30),
    TEXT(szDatestampLocalized, 30),
    TEXT(szAttributes, 50),
    VALUE(lNumBytes),
    VALUE(bExists),
    VALUE(bBeta),
    VALUE(bDebug),
    VALUE(bObsolete),
    VALUE(bProblem),
};

const Row<PnpDeviceRecord> kPnpDeviceRows[] = {
    TEXT(szDescription, 500),
    TEXT(szDeviceID, 300),
};

const Row<LogicalDriveRecord> kLogicalDriveRows[] = {
    TEXT(szDriveLetter, 64), TEXT(szFreeSpace, 128),   TEXT(szMaxSpace, 128),   TEXT(szFileSystem, 128),
    TEXT(szModel, 512),      TEXT(szPNPDeviceID, 512), VALUE(dwHardDriveIndex),
};

const Row<DirectXFilesRecord> kDirectXFilesRows[] = {
    TEXT(szDXFileNotesLocalized, 3000),
    TEXT(szDXFileNotesEnglish, 3000),
};

// szDeviceIdentifier and szDriverSignDate are read before dwDDIVersion; the deinterlace modes after all.
const Row<DisplayAdapterRecord> kDisplayAdapterRows[] = {
    TEXT(szDeviceName, 100),
    TEXT(szDescription, 200),
    TEXT(szKeyDeviceID, 200),
    TEXT(szKeyDeviceKey, 200),
    TEXT(szManufacturer, 200),
    TEXT(szChipType, 100),
    TEXT(szDACType, 100),
    TEXT(szRevision, 100),
    TEXT(szDisplayMemoryLocalized, 100),
    TEXT(szDisplayMemoryEnglish, 100),
    TEXT(szDisplayModeLocalized, 100),
    TEXT(szDisplayModeEnglish, 100),
    VALUE(dwWidth),
    VALUE(dwHeight),
    VALUE(dwBpp),
    VALUE(dwRefreshRate),
    TEXT(szMonitorName, 100),
    TEXT(szMonitorMaxRes, 100),
    TEXT(szDriverName, 100),
    TEXT(szDriverVersion, 100),
    TEXT(szDriverAttributes, 100),
    TEXT(szDriverLanguageEnglish, 100),
    TEXT(szDriverLanguageLocalized, 100),
    TEXT(szDriverDateEnglish, 100),
    TEXT(szDriverDateLocalized, 100),
    VALUE(lDriverSize),
    TEXT(szMiniVdd, 100),
    TEXT(szMiniVddDateLocalized, 100),
    TEXT(szMiniVddDateEnglish, 100),
    VALUE(lMiniVddSize),
    TEXT(szVdd, 100),
    VALUE(bCanRenderWindow),
    VALUE(bDriverBeta),
    VALUE(bDriverDebug),
    VALUE(bDriverSigned),
    VALUE(bDriverSignedValid),
    TEXT(szDeviceIdentifier, 100),
    TEXT(szDriverSignDate, 50),
    VALUE(dwDDIVersion),
    TEXT(szDDIVersionEnglish, 100),
    TEXT(szDDIVersionLocalized, 100),
    VALUE(iAdapter),
    TEXT(szVendorId, 50),
    TEXT(szDeviceId, 50),
    TEXT(szSubSysId, 50),
    TEXT(szRevisionId, 50),
    VALUE(dwWHQLLevel),
    VALUE(bNoHardware),
    VALUE(bDDAccelerationEnabled),
    VALUE(b3DAccelerationExists),
    VALUE(b3DAccelerationEnabled),
    VALUE(bAGPEnabled),
    VALUE(bAGPExists),
    VALUE(bAGPExistenceValid),
    TEXT(szDXVAModes, 100),
    TEXT(szDDStatusLocalized, 100),
    TEXT(szDDStatusEnglish, 100),
    TEXT(szD3DStatusLocalized, 100),
    TEXT(szD3DStatusEnglish, 100),
    TEXT(szAGPStatusLocalized, 100),
    TEXT(szAGPStatusEnglish, 100),
    TEXT(szNotesLocalized, 3000),
    TEXT(szNotesEnglish, 3000),
    TEXT(szRegHelpText, 3000),
    TEXT(szTestResultDDLocalized, 3000),
    TEXT(szTestResultDDEnglish, 3000),
    TEXT(szTestResultD3D7Localized, 3000),
    TEXT(szTestResultD3D7English, 3000),
    TEXT(szTestResultD3D8Localized, 3000),
    TEXT(szTestResultD3D8English, 3000),
    TEXT(szTestResultD3D9Localized, 3000),
    TEXT(szTestResultD3D9English, 3000),
};

const Row<DeinterlaceModeRecord> kDeinterlaceModeRows[] = {
    TEXT(szD3DInputFormat, 100),
    TEXT(szD3DOutputFormat, 100),
    TEXT(szGuid, 100),
    TEXT(szCaps, 100),
    VALUE(dwNumPreviousOutputFrames),
    VALUE(dwNumForwardRefSamples),
    VALUE(dwNumBackwardRefSamples),
};

const Row<SoundOutputRecord> kSoundOutputRows[] = {
    VALUE(dwDevnode),
    TEXT(szGuidDeviceID, 100),
    TEXT(szHardwareID, 200),
    TEXT(szRegKey, 200),
    TEXT(szManufacturerID, 100),
    TEXT(szProductID, 100),
    TEXT(szDescription, 200),
    TEXT(szDriverName, 200),
    TEXT(szDriverPath, 261),
    TEXT(szDriverVersion, 100),
    TEXT(szDriverLanguageEnglish, 100),
    TEXT(szDriverLanguageLocalized, 100),
    TEXT(szDriverAttributes, 100),
    TEXT(szDriverDateEnglish, 60),
    TEXT(szDriverDateLocalized, 60),
    TEXT(szOtherDrivers, 200),
    TEXT(szProvider, 200),
    TEXT(szType, 100),
    VALUE(lNumBytes),
    VALUE(bDriverBeta),
    VALUE(bDriverDebug),
    VALUE(bDriverSigned),
    VALUE(bDriverSignedValid),
    VALUE(lAccelerationLevel),
    VALUE(bDefaultSoundPlayback),
    VALUE(bDefaultVoicePlayback),
    VALUE(bVoiceManager),
    VALUE(bEAX20Listener),
    VALUE(bEAX20Source),
    VALUE(bI3DL2Listener),
    VALUE(bI3DL2Source),
    VALUE(bZoomFX),
    VALUE(dwFlags),
    VALUE(dwMinSecondarySampleRate),
    VALUE(dwMaxSecondarySampleRate),
    VALUE(dwPrimaryBuffers),
    VALUE(dwMaxHwMixingAllBuffers),
    VALUE(dwMaxHwMixingStaticBuffers),
    VALUE(dwMaxHwMixingStreamingBuffers),
    VALUE(dwFreeHwMixingAllBuffers),
    VALUE(dwFreeHwMixingStaticBuffers),
    VALUE(dwFreeHwMixingStreamingBuffers),
    VALUE(dwMaxHw3DAllBuffers),
    VALUE(dwMaxHw3DStaticBuffers),
    VALUE(dwMaxHw3DStreamingBuffers),
    VALUE(dwFreeHw3DAllBuffers),
    VALUE(dwFreeHw3DStaticBuffers),
    VALUE(dwFreeHw3DStreamingBuffers),
    VALUE(dwTotalHwMemBytes),
    VALUE(dwFreeHwMemBytes),
    VALUE(dwMaxContigFreeHwMemBytes),
    VALUE(dwUnlockTransferRateHwBuffers),
    VALUE(dwPlayCpuOverheadSwBuffers),
    TEXT(szNotesLocalized, 3000),
    TEXT(szNotesEnglish, 3000),
    TEXT(szRegHelpText, 3000),
    TEXT(szTestResultLocalized, 3000),
    TEXT(szTestResultEnglish, 3000),
};

const Row<SoundInputRecord> kSoundInputRows[] = {
    TEXT(szDescription, 200),
    TEXT(szGuidDeviceID, 100),
    TEXT(szDriverName, 200),
    TEXT(szDriverPath, 261),
    TEXT(szDriverVersion, 100),
    TEXT(szDriverLanguageEnglish, 100),
    TEXT(szDriverLanguageLocalized, 100),
    TEXT(szDriverAttributes, 100),
    TEXT(szDriverDateEnglish, 60),
    TEXT(szDriverDateLocalized, 60),
    VALUE(lNumBytes),
    VALUE(bDriverBeta),
    VALUE(bDriverDebug),
    VALUE(bDefaultSoundRecording),
    VALUE(bDefaultVoiceRecording),
    VALUE(dwFlags),
    VALUE(dwFormats),
};

const Row<MusicSetupRecord> kMusicSetupRows[] = {
    VALUE(bDMusicInstalled),         TEXT(szGMFilePath, 260),    TEXT(szGMFileVersion, 100),
    VALUE(bAccelerationEnabled),     VALUE(bAccelerationExists), TEXT(szNotesLocalized, 3000),
    TEXT(szNotesEnglish, 3000),      TEXT(szRegHelpText, 3000),  TEXT(szTestResultLocalized, 3000),
    TEXT(szTestResultEnglish, 3000),
};

const Row<MusicPortRecord> kMusicPortRows[] = {
    TEXT(szGuid, 300),  VALUE(bSoftware),          VALUE(bKernelMode),        VALUE(bUsesDLS),
    VALUE(bExternal),   VALUE(dwMaxAudioChannels), VALUE(dwMaxChannelGroups), VALUE(bDefaultPort),
    VALUE(bOutputPort), TEXT(szDescription, 300),
};

const Row<InputSetupRecord> kInputSetupRows[] = {
    VALUE(bPollFlags),
    TEXT(szInputNotesLocalized, 3000),
    TEXT(szInputNotesEnglish, 3000),
    TEXT(szRegHelpText, 3000),
};

// dwJoystickID is read after dwProductID.
const Row<InputDeviceRecord> kInputDeviceRows[] = {
    TEXT(szInstanceName, 260),    VALUE(bAttached),     VALUE(dwVendorID),         VALUE(dwProductID),
    VALUE(dwJoystickID),          VALUE(dwDevType),     TEXT(szFFDriverName, 260), TEXT(szFFDriverDateEnglish, 260),
    TEXT(szFFDriverVersion, 260), VALUE(lFFDriverSize),
};

const Row<InputBusNodeRecord> kInputBusNodeRows[] = {
    VALUE(dwVendorID),
    VALUE(dwProductID),
    TEXT(szDescription, 260),
    TEXT(szLocation, 260),
    TEXT(szMatchingDeviceId, 260),
    TEXT(szUpperFilters, 260),
    TEXT(szService, 260),
    TEXT(szLowerFilters, 260),
    TEXT(szOEMData, 260),
    TEXT(szFlags1, 260),
    TEXT(szFlags2, 260),
};

const Row<NetworkSetupRecord> kNetworkSetupRows[] = {
    TEXT(szNetworkNotesLocalized, 3000),
    TEXT(szNetworkNotesEnglish, 3000),
    TEXT(szRegHelpText, 3000),
    TEXT(szTestResultLocalized, 3000),
    TEXT(szTestResultEnglish, 3000),
    TEXT(szVoiceWizardFullDuplexTestLocalized, 200),
    TEXT(szVoiceWizardHalfDuplexTestLocalized, 200),
    TEXT(szVoiceWizardMicTestLocalized, 200),
    TEXT(szVoiceWizardFullDuplexTestEnglish, 200),
    TEXT(szVoiceWizardHalfDuplexTestEnglish, 200),
    TEXT(szVoiceWizardMicTestEnglish, 200),
};

const Row<LobbyAppRecord> kLobbyAppRows[] = {
    TEXT(szName, 200),
    TEXT(szGuid, 100),
    TEXT(szExeFile, 100),
    TEXT(szExePath, 260),
    TEXT(szExeVersionLocalized, 50),
    TEXT(szExeVersionEnglish, 50),
    TEXT(szLauncherFile, 100),
    TEXT(szLauncherPath, 260),
    TEXT(szLauncherVersionLocalized, 50),
    TEXT(szLauncherVersionEnglish, 50),
    VALUE(bRegistryOK),
    VALUE(bProblem),
    VALUE(bFileMissing),
    VALUE(dwDXVer),
};

const Row<NetProviderRecord> kNetProviderRows[] = {
    TEXT(szNameLocalized, 200), TEXT(szNameEnglish, 200), TEXT(szGuid, 100),
    TEXT(szFile, 100),          TEXT(szPath, 260),        TEXT(szVersionLocalized, 50),
    TEXT(szVersionEnglish, 50), VALUE(bRegistryOK),       VALUE(bProblem),
    VALUE(bFileMissing),        VALUE(bInstalled),        VALUE(dwDXVer),
};

const Row<NetAdapterRecord> kNetAdapterRows[] = {
    TEXT(szAdapterName, 200), TEXT(szSPNameEnglish, 200), TEXT(szSPNameLocalized, 200), TEXT(szGuid, 100),
    VALUE(dwFlags),
};

const Row<VoiceCodecRecord> kVoiceCodecRows[] = {
    TEXT(szName, 200), TEXT(szGuid, 100), TEXT(szDescription, 500), VALUE(dwFlags), VALUE(dwMaxBitsPerSecond),
};

const Row<MediaFilterRecord> kMediaFilterRows[] = {
    TEXT(szName, 1024),    TEXT(szVersion, 32), TEXT(ClsidFilter, 300), TEXT(szFileName, 260), TEXT(szFileVersion, 32),
    TEXT(szCatName, 1024), TEXT(ClsidCat, 300), VALUE(dwInputs),        VALUE(dwOutputs),      VALUE(dwMerit),
};

#undef TEXT
#undef VALUE

// The extended processor feature words: row r names function 0x80000009 + r, word w its bits
// 32w to 32w + 31; read row by row after the named fields.
std::vector<std::string> FeatureWordNames() {
  static constexpr const char* kWordSuffixes[] = {"0_31", "32_63", "64_95", "96_127"};
  std::vector<std::string> names;
  for (int row = 0; row < 16; ++row) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", row + 9);
    for (const char* suffix : kWordSuffixes) {
      names.push_back(std::string("ExtendedCPUFunctionBitmasks_0x800000") + digits + "_bits" + suffix);
    }
  }
  return names;
}

// A text longer than every field, distinct for every property name.
std::string LongText(const std::string& property) {
  constexpr std::size_t kUnits = 3100;
  std::string text;
  while (text.size() < kUnits)
    text += property + "/";
  text.resize(kUnits);
  return text;
}

// One container of the full tree read into one record.
struct Element {
  std::string path;
  std::vector<std::string> reads;  // property names in read order
  std::vector<std::string> texts;  // the text properties among them
  std::function<void(const DxDiagReader&)> expectTextsCut;
};

template <class Record>
Element Describe(std::string path, std::span<const Row<Record>> rows,
                 std::function<const Record&(const DxDiagReader&)> record) {
  Element element{std::move(path), {}, {}, {}};
  for (const Row<Record>& row : rows) {
    element.reads.push_back(row.property);
    if (row.size != 0)
      element.texts.push_back(row.property);
  }
  element.expectTextsCut = [where = element.path, rows, record](const DxDiagReader& reader) {
    const Record& filled = record(reader);
    for (const Row<Record>& row : rows) {
      if (row.size == 0)
        continue;
      SCOPED_TRACE(where + "." + row.property);
      EXPECT_EQ(row.storage(filled), row.size);
      EXPECT_EQ(std::string(row.text(filled)), LongText(row.property).substr(0, row.size - 1));
    }
  };
  return element;
}

// Every element of the full tree, in the order in which the collection reads them.
std::vector<Element> FullTreeElements() {
  using R = const DxDiagReader&;
  std::vector<Element> elements;
  auto add = [&elements](Element element) { elements.push_back(std::move(element)); };
  auto driverFile = [&add](const std::string& path, std::function<const RecordList<DriverFileRecord>&(R)> files,
                           std::size_t index) {
    add(Describe<DriverFileRecord>(path, kDriverFileRows,
                                   [files, index](R r) -> const DriverFileRecord& { return *files(r).at(index); }));
  };

  Element system = Describe<SystemInfoRecord>("DxDiag_SystemInfo", kSystemInfoRows,
                                              [](R r) -> const SystemInfoRecord& { return *r.systemInfo(); });
  for (const std::string& name : FeatureWordNames())
    system.reads.push_back(name);
  add(std::move(system));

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
  for (std::size_t f = 0; f < 3; ++f) {
    add(Describe<DriverFileRecord>("DxDiag_DirectXFiles." + std::to_string(f), kDirectXFileRows,
                                   [f](R r) -> const DriverFileRecord& { return *r.directXFiles()->files.at(f); }));
  }

  for (std::size_t a = 0; a < 2; ++a) {
    const std::string path = "DxDiag_DisplayDevices." + std::to_string(a);
    add(Describe<DisplayAdapterRecord>(path, kDisplayAdapterRows,
                                       [a](R r) -> const DisplayAdapterRecord& { return *r.displayAdapters().at(a); }));
    for (std::size_t m = 0; m < 2; ++m) {
      add(Describe<DeinterlaceModeRecord>(
          path + ".DXVADeinterlaceCaps." + std::to_string(m), kDeinterlaceModeRows,
          [a, m](R r) -> const DeinterlaceModeRecord& { return *r.displayAdapters().at(a)->deinterlaceModes.at(m); }));
    }
  }

  for (std::size_t s = 0; s < 2; ++s) {
    add(Describe<SoundOutputRecord>("DxDiag_DirectSound.DxDiag_SoundDevices." + std::to_string(s), kSoundOutputRows,
                                    [s](R r) -> const SoundOutputRecord& { return *r.soundOutputs().at(s); }));
  }
  add(Describe<SoundInputRecord>("DxDiag_DirectSound.DxDiag_SoundCaptureDevices.0", kSoundInputRows,
                                 [](R r) -> const SoundInputRecord& { return *r.soundInputs().at(0); }));

  add(Describe<MusicSetupRecord>("DxDiag_DirectMusic", kMusicSetupRows,
                                 [](R r) -> const MusicSetupRecord& { return *r.musicSetup(); }));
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
  auto node = [&add](const std::string& path, std::function<const InputBusNodeRecord&(R)> record) {
    add(Describe<InputBusNodeRecord>(path, kInputBusNodeRows, std::move(record)));
  };
  node("DxDiag_DirectInput.DxDiag_DirectInputGameports.0",
       [](R r) -> const InputBusNodeRecord& { return *r.inputSetup()->gamePorts.at(0); });
  const std::string usb = "DxDiag_DirectInput.DxDiag_DirectInputUSBRoot.0";
  auto rootHub = [](R r) -> const InputBusNodeRecord& { return *r.inputSetup()->usbRoot.at(0); };
  auto hub = [rootHub](R r) -> const InputBusNodeRecord& { return *rootHub(r).children.at(0); };
  auto keyboard = [hub](R r) -> const InputBusNodeRecord& { return *hub(r).children.at(0); };
  node(usb, rootHub);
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
  node(ps2 + "1", [](R r) -> const InputBusNodeRecord& { return *r.inputSetup()->ps2Devices.at(1); });

  add(Describe<NetworkSetupRecord>("DxDiag_DirectPlay", kNetworkSetupRows,
                                   [](R r) -> const NetworkSetupRecord& { return *r.networkSetup(); }));
  add(Describe<LobbyAppRecord>("DxDiag_DirectPlay.DxDiag_DirectPlayApps.0", kLobbyAppRows,
                               [](R r) -> const LobbyAppRecord& { return *r.networkSetup()->lobbyApps.at(0); }));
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
    const std::size_t dot = fetch.rfind('.');
    const std::string container = fetch.substr(0, dot);
    if (runs.empty() || runs.back().first != container)
      runs.push_back({container, {}});
    runs.back().second.push_back(fetch.substr(dot + 1));
  }
  return runs;
}

using RecordFieldsTest = ReaderTest;

TEST_F(RecordFieldsTest, EveryRecordReadsItsPropertiesInTableOrder) {
  Open();
  ASSERT_EQ(reader->CollectAllDiagnostics(), S_OK);
  const std::vector<Element> elements = FullTreeElements();
  const auto runs = FetchRuns(Logged("prop "));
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
      Node(Widen(element.path)).SetText(Widen(text), Widen(LongText(text)));
    }
  }
  Open();
  ASSERT_EQ(reader->CollectAllDiagnostics(), S_OK);
  for (const Element& element : elements)
    element.expectTextsCut(*reader);
}

}  // namespace
}  // namespace diagnostics::testing

// A provider tree with every container and property the reader knows.
#include "tests/diagnostics/full_fixture.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace diagnostics::testing {
namespace {

enum class Kind { Text, U32, I32, Flag, Number64 };

struct PropertyEntry {
  const char16_t* name;
  Kind kind;
  const char16_t* fixedText = nullptr;  // a text value where the generated one would not fit
};

using Properties = std::initializer_list<PropertyEntry>;

const Properties kSystemInfo = {
    {u"dwOSMajorVersion", Kind::U32},
    {u"dwOSMinorVersion", Kind::U32},
    {u"dwOSBuildNumber", Kind::U32},
    {u"dwOSPlatformID", Kind::U32},
    {u"dwDirectXVersionMajor", Kind::U32},
    {u"dwDirectXVersionMinor", Kind::U32},
    {u"szDirectXVersionLetter", Kind::Text, u"c"},
    {u"bDebug", Kind::Flag},
    {u"bNECPC98", Kind::Flag},
    {u"ullPhysicalMemory", Kind::Number64},
    {u"ullUsedPageFile", Kind::Number64},
    {u"ullAvailPageFile", Kind::Number64},
    {u"bNetMeetingRunning", Kind::Flag},
    {u"bIsD3D8DebugRuntimeAvailable", Kind::Flag},
    {u"bIsD3DDebugRuntime", Kind::Flag},
    {u"bIsDInput8DebugRuntimeAvailable", Kind::Flag},
    {u"bIsDInput8DebugRuntime", Kind::Flag},
    {u"bIsDMusicDebugRuntimeAvailable", Kind::Flag},
    {u"bIsDMusicDebugRuntime", Kind::Flag},
    {u"bIsDDrawDebugRuntime", Kind::Flag},
    {u"bIsDPlayDebugRuntime", Kind::Flag},
    {u"bIsDSoundDebugRuntime", Kind::Flag},
    {u"nD3DDebugLevel", Kind::I32},
    {u"nDDrawDebugLevel", Kind::I32},
    {u"nDIDebugLevel", Kind::I32},
    {u"nDMusicDebugLevel", Kind::I32},
    {u"nDPlayDebugLevel", Kind::I32},
    {u"nDSoundDebugLevel", Kind::I32},
    {u"nDShowDebugLevel", Kind::I32},
    {u"szWindowsDir", Kind::Text},
    {u"szBuildLab", Kind::Text},
    {u"szDxDiagVersion", Kind::Text},
    {u"szSetupParamEnglish", Kind::Text},
    {u"szProcessorEnglish", Kind::Text},
    {u"szSystemManufacturerEnglish", Kind::Text},
    {u"szSystemModelEnglish", Kind::Text},
    {u"szBIOSEnglish", Kind::Text},
    {u"szPhysicalMemoryEnglish", Kind::Text},
    {u"szCSDVersion", Kind::Text},
    {u"szDirectXVersionEnglish", Kind::Text},
    {u"szDirectXVersionLongEnglish", Kind::Text},
    {u"szMachineNameLocalized", Kind::Text},
    {u"szOSLocalized", Kind::Text},
    {u"szOSExLocalized", Kind::Text},
    {u"szOSExLongLocalized", Kind::Text},
    {u"szLanguagesLocalized", Kind::Text},
    {u"szPageFileLocalized", Kind::Text},
    {u"szTimeLocalized", Kind::Text},
    {u"szMachineNameEnglish", Kind::Text},
    {u"szOSEnglish", Kind::Text},
    {u"szOSExEnglish", Kind::Text},
    {u"szOSExLongEnglish", Kind::Text},
    {u"szLanguagesEnglish", Kind::Text},
    {u"szPageFileEnglish", Kind::Text},
    {u"szTimeEnglish", Kind::Text},
};

const Properties kDriverFile = {
    {u"szName", Kind::Text},
    {u"szPath", Kind::Text},
    {u"szVersion", Kind::Text},
    {u"szLanguageEnglish", Kind::Text},
    {u"szLanguageLocalized", Kind::Text},
    {u"dwFileTimeLow", Kind::U32},
    {u"dwFileTimeHigh", Kind::U32},
    {u"szDatestampEnglish", Kind::Text},
    {u"szDatestampLocalized", Kind::Text},
    {u"szAttributes", Kind::Text},
    {u"lNumBytes", Kind::I32},
    {u"bExists", Kind::Flag},
    {u"bBeta", Kind::Flag},
    {u"bDebug", Kind::Flag},
    {u"bObsolete", Kind::Flag},
    {u"bProblem", Kind::Flag},
};

// A file of the DirectX files: the driver-file properties without its path.
const Properties kDirectXFile = {
    {u"szName", Kind::Text},
    {u"szVersion", Kind::Text},
    {u"szLanguageEnglish", Kind::Text},
    {u"szLanguageLocalized", Kind::Text},
    {u"dwFileTimeLow", Kind::U32},
    {u"dwFileTimeHigh", Kind::U32},
    {u"szDatestampEnglish", Kind::Text},
    {u"szDatestampLocalized", Kind::Text},
    {u"szAttributes", Kind::Text},
    {u"lNumBytes", Kind::I32},
    {u"bExists", Kind::Flag},
    {u"bBeta", Kind::Flag},
    {u"bDebug", Kind::Flag},
    {u"bObsolete", Kind::Flag},
    {u"bProblem", Kind::Flag},
};

const Properties kDirectXNotes = {{u"szDXFileNotesLocalized", Kind::Text}, {u"szDXFileNotesEnglish", Kind::Text}};

const Properties kPnpDevice = {{u"szDescription", Kind::Text}, {u"szDeviceID", Kind::Text}};

const Properties kLogicalDrive = {
    {u"szDriveLetter", Kind::Text},   {u"szFreeSpace", Kind::Text}, {u"szMaxSpace", Kind::Text},
    {u"szFileSystem", Kind::Text},    {u"szModel", Kind::Text},     {u"szPNPDeviceID", Kind::Text},
    {u"dwHardDriveIndex", Kind::U32},
};

const Properties kDisplayAdapter = {
    {u"szDeviceName", Kind::Text},
    {u"szDescription", Kind::Text},
    {u"szKeyDeviceID", Kind::Text},
    {u"szKeyDeviceKey", Kind::Text},
    {u"szManufacturer", Kind::Text},
    {u"szChipType", Kind::Text},
    {u"szDACType", Kind::Text},
    {u"szRevision", Kind::Text},
    {u"szDisplayMemoryLocalized", Kind::Text},
    {u"szDisplayMemoryEnglish", Kind::Text},
    {u"szDisplayModeLocalized", Kind::Text},
    {u"szDisplayModeEnglish", Kind::Text},
    {u"dwWidth", Kind::U32},
    {u"dwHeight", Kind::U32},
    {u"dwBpp", Kind::U32},
    {u"dwRefreshRate", Kind::U32},
    {u"szMonitorName", Kind::Text},
    {u"szMonitorMaxRes", Kind::Text},
    {u"szDriverName", Kind::Text},
    {u"szDriverVersion", Kind::Text},
    {u"szDriverAttributes", Kind::Text},
    {u"szDriverLanguageEnglish", Kind::Text},
    {u"szDriverLanguageLocalized", Kind::Text},
    {u"szDriverDateEnglish", Kind::Text},
    {u"szDriverDateLocalized", Kind::Text},
    {u"lDriverSize", Kind::I32},
    {u"szMiniVdd", Kind::Text},
    {u"szMiniVddDateLocalized", Kind::Text},
    {u"szMiniVddDateEnglish", Kind::Text},
    {u"lMiniVddSize", Kind::I32},
    {u"szVdd", Kind::Text},
    {u"bCanRenderWindow", Kind::Flag},
    {u"bDriverBeta", Kind::Flag},
    {u"bDriverDebug", Kind::Flag},
    {u"bDriverSigned", Kind::Flag},
    {u"bDriverSignedValid", Kind::Flag},
    {u"dwDDIVersion", Kind::U32},
    {u"szDDIVersionEnglish", Kind::Text},
    {u"szDDIVersionLocalized", Kind::Text},
    {u"iAdapter", Kind::U32},
    {u"szVendorId", Kind::Text},
    {u"szDeviceId", Kind::Text},
    {u"szSubSysId", Kind::Text},
    {u"szRevisionId", Kind::Text},
    {u"dwWHQLLevel", Kind::U32},
    {u"szDeviceIdentifier", Kind::Text},
    {u"szDriverSignDate", Kind::Text},
    {u"bNoHardware", Kind::Flag},
    {u"bDDAccelerationEnabled", Kind::Flag},
    {u"b3DAccelerationExists", Kind::Flag},
    {u"b3DAccelerationEnabled", Kind::Flag},
    {u"bAGPEnabled", Kind::Flag},
    {u"bAGPExists", Kind::Flag},
    {u"bAGPExistenceValid", Kind::Flag},
    {u"szDXVAModes", Kind::Text},
    {u"szDDStatusLocalized", Kind::Text},
    {u"szDDStatusEnglish", Kind::Text},
    {u"szD3DStatusLocalized", Kind::Text},
    {u"szD3DStatusEnglish", Kind::Text},
    {u"szAGPStatusLocalized", Kind::Text},
    {u"szAGPStatusEnglish", Kind::Text},
    {u"szNotesLocalized", Kind::Text},
    {u"szNotesEnglish", Kind::Text},
    {u"szRegHelpText", Kind::Text},
    {u"szTestResultDDLocalized", Kind::Text},
    {u"szTestResultDDEnglish", Kind::Text},
    {u"szTestResultD3D7Localized", Kind::Text},
    {u"szTestResultD3D7English", Kind::Text},
    {u"szTestResultD3D8Localized", Kind::Text},
    {u"szTestResultD3D8English", Kind::Text},
    {u"szTestResultD3D9Localized", Kind::Text},
    {u"szTestResultD3D9English", Kind::Text},
};

const Properties kDeinterlaceMode = {
    {u"szD3DInputFormat", Kind::Text},
    {u"szD3DOutputFormat", Kind::Text},
    {u"szGuid", Kind::Text},
    {u"szCaps", Kind::Text},
    {u"dwNumPreviousOutputFrames", Kind::U32},
    {u"dwNumForwardRefSamples", Kind::U32},
    {u"dwNumBackwardRefSamples", Kind::U32},
};

const Properties kSoundOutput = {
    {u"dwDevnode", Kind::U32},
    {u"szGuidDeviceID", Kind::Text},
    {u"szHardwareID", Kind::Text},
    {u"szRegKey", Kind::Text},
    {u"szManufacturerID", Kind::Text},
    {u"szProductID", Kind::Text},
    {u"szDescription", Kind::Text},
    {u"szDriverName", Kind::Text},
    {u"szDriverPath", Kind::Text},
    {u"szDriverVersion", Kind::Text},
    {u"szDriverLanguageEnglish", Kind::Text},
    {u"szDriverLanguageLocalized", Kind::Text},
    {u"szDriverAttributes", Kind::Text},
    {u"szDriverDateEnglish", Kind::Text},
    {u"szDriverDateLocalized", Kind::Text},
    {u"szOtherDrivers", Kind::Text},
    {u"szProvider", Kind::Text},
    {u"szType", Kind::Text},
    {u"lNumBytes", Kind::I32},
    {u"bDriverBeta", Kind::Flag},
    {u"bDriverDebug", Kind::Flag},
    {u"bDriverSigned", Kind::Flag},
    {u"bDriverSignedValid", Kind::Flag},
    {u"lAccelerationLevel", Kind::I32},
    {u"bDefaultSoundPlayback", Kind::Flag},
    {u"bDefaultVoicePlayback", Kind::Flag},
    {u"bVoiceManager", Kind::Flag},
    {u"bEAX20Listener", Kind::Flag},
    {u"bEAX20Source", Kind::Flag},
    {u"bI3DL2Listener", Kind::Flag},
    {u"bI3DL2Source", Kind::Flag},
    {u"bZoomFX", Kind::Flag},
    {u"dwFlags", Kind::U32},
    {u"dwMinSecondarySampleRate", Kind::U32},
    {u"dwMaxSecondarySampleRate", Kind::U32},
    {u"dwPrimaryBuffers", Kind::U32},
    {u"dwMaxHwMixingAllBuffers", Kind::U32},
    {u"dwMaxHwMixingStaticBuffers", Kind::U32},
    {u"dwMaxHwMixingStreamingBuffers", Kind::U32},
    {u"dwFreeHwMixingAllBuffers", Kind::U32},
    {u"dwFreeHwMixingStaticBuffers", Kind::U32},
    {u"dwFreeHwMixingStreamingBuffers", Kind::U32},
    {u"dwMaxHw3DAllBuffers", Kind::U32},
    {u"dwMaxHw3DStaticBuffers", Kind::U32},
    {u"dwMaxHw3DStreamingBuffers", Kind::U32},
    {u"dwFreeHw3DAllBuffers", Kind::U32},
    {u"dwFreeHw3DStaticBuffers", Kind::U32},
    {u"dwFreeHw3DStreamingBuffers", Kind::U32},
    {u"dwTotalHwMemBytes", Kind::U32},
    {u"dwFreeHwMemBytes", Kind::U32},
    {u"dwMaxContigFreeHwMemBytes", Kind::U32},
    {u"dwUnlockTransferRateHwBuffers", Kind::U32},
    {u"dwPlayCpuOverheadSwBuffers", Kind::U32},
    {u"szNotesLocalized", Kind::Text},
    {u"szNotesEnglish", Kind::Text},
    {u"szRegHelpText", Kind::Text},
    {u"szTestResultLocalized", Kind::Text},
    {u"szTestResultEnglish", Kind::Text},
};

const Properties kSoundInput = {
    {u"szDescription", Kind::Text},
    {u"szGuidDeviceID", Kind::Text},
    {u"szDriverName", Kind::Text},
    {u"szDriverPath", Kind::Text},
    {u"szDriverVersion", Kind::Text},
    {u"szDriverLanguageEnglish", Kind::Text},
    {u"szDriverLanguageLocalized", Kind::Text},
    {u"szDriverAttributes", Kind::Text},
    {u"szDriverDateEnglish", Kind::Text},
    {u"szDriverDateLocalized", Kind::Text},
    {u"lNumBytes", Kind::I32},
    {u"bDriverBeta", Kind::Flag},
    {u"bDriverDebug", Kind::Flag},
    {u"bDefaultSoundRecording", Kind::Flag},
    {u"bDefaultVoiceRecording", Kind::Flag},
    {u"dwFlags", Kind::U32},
    {u"dwFormats", Kind::U32},
};

const Properties kMusicSetup = {
    {u"bDMusicInstalled", Kind::Flag},     {u"szGMFilePath", Kind::Text},        {u"szGMFileVersion", Kind::Text},
    {u"bAccelerationEnabled", Kind::Flag}, {u"bAccelerationExists", Kind::Flag}, {u"szNotesLocalized", Kind::Text},
    {u"szNotesEnglish", Kind::Text},       {u"szRegHelpText", Kind::Text},       {u"szTestResultLocalized", Kind::Text},
    {u"szTestResultEnglish", Kind::Text},
};

const Properties kMusicPort = {
    {u"szGuid", Kind::Text},
    {u"bSoftware", Kind::Flag},
    {u"bKernelMode", Kind::Flag},
    {u"bUsesDLS", Kind::Flag},
    {u"bExternal", Kind::Flag},
    {u"dwMaxAudioChannels", Kind::U32},
    {u"dwMaxChannelGroups", Kind::U32},
    {u"bDefaultPort", Kind::Flag},
    {u"bOutputPort", Kind::Flag},
    {u"szDescription", Kind::Text},
};

const Properties kInputSetup = {
    {u"bPollFlags", Kind::Flag},
    {u"szInputNotesLocalized", Kind::Text},
    {u"szInputNotesEnglish", Kind::Text},
    {u"szRegHelpText", Kind::Text},
};

const Properties kInputDevice = {
    {u"szInstanceName", Kind::Text},    {u"bAttached", Kind::Flag},
    {u"dwJoystickID", Kind::U32},       {u"dwVendorID", Kind::U32},
    {u"dwProductID", Kind::U32},        {u"dwDevType", Kind::U32},
    {u"szFFDriverName", Kind::Text},    {u"szFFDriverDateEnglish", Kind::Text},
    {u"szFFDriverVersion", Kind::Text}, {u"lFFDriverSize", Kind::I32},
};

const Properties kInputBusNode = {
    {u"dwVendorID", Kind::U32},  {u"dwProductID", Kind::U32},         {u"szDescription", Kind::Text},
    {u"szLocation", Kind::Text}, {u"szMatchingDeviceId", Kind::Text}, {u"szUpperFilters", Kind::Text},
    {u"szService", Kind::Text},  {u"szLowerFilters", Kind::Text},     {u"szOEMData", Kind::Text},
    {u"szFlags1", Kind::Text},   {u"szFlags2", Kind::Text},
};

const Properties kNetworkSetup = {
    {u"szNetworkNotesLocalized", Kind::Text},
    {u"szNetworkNotesEnglish", Kind::Text},
    {u"szRegHelpText", Kind::Text},
    {u"szTestResultLocalized", Kind::Text},
    {u"szTestResultEnglish", Kind::Text},
    {u"szVoiceWizardFullDuplexTestLocalized", Kind::Text},
    {u"szVoiceWizardHalfDuplexTestLocalized", Kind::Text},
    {u"szVoiceWizardMicTestLocalized", Kind::Text},
    {u"szVoiceWizardFullDuplexTestEnglish", Kind::Text},
    {u"szVoiceWizardHalfDuplexTestEnglish", Kind::Text},
    {u"szVoiceWizardMicTestEnglish", Kind::Text},
};

const Properties kLobbyApp = {
    {u"szName", Kind::Text},
    {u"szGuid", Kind::Text},
    {u"szExeFile", Kind::Text},
    {u"szExePath", Kind::Text},
    {u"szExeVersionLocalized", Kind::Text},
    {u"szExeVersionEnglish", Kind::Text},
    {u"szLauncherFile", Kind::Text},
    {u"szLauncherPath", Kind::Text},
    {u"szLauncherVersionLocalized", Kind::Text},
    {u"szLauncherVersionEnglish", Kind::Text},
    {u"bRegistryOK", Kind::Flag},
    {u"bProblem", Kind::Flag},
    {u"bFileMissing", Kind::Flag},
    {u"dwDXVer", Kind::U32},
};

const Properties kNetProvider = {
    {u"szNameLocalized", Kind::Text},  {u"szNameEnglish", Kind::Text}, {u"szGuid", Kind::Text},
    {u"szFile", Kind::Text},           {u"szPath", Kind::Text},        {u"szVersionLocalized", Kind::Text},
    {u"szVersionEnglish", Kind::Text}, {u"bRegistryOK", Kind::Flag},   {u"bProblem", Kind::Flag},
    {u"bFileMissing", Kind::Flag},     {u"bInstalled", Kind::Flag},    {u"dwDXVer", Kind::U32},
};

const Properties kNetAdapter = {
    {u"szAdapterName", Kind::Text}, {u"szSPNameEnglish", Kind::Text}, {u"szSPNameLocalized", Kind::Text},
    {u"szGuid", Kind::Text},        {u"dwFlags", Kind::U32},
};

const Properties kVoiceCodec = {
    {u"szName", Kind::Text},
    {u"szGuid", Kind::Text},
    {u"szDescription", Kind::Text},
    {u"dwFlags", Kind::U32},
    {u"dwMaxBitsPerSecond", Kind::U32},
};

const Properties kMediaFilter = {
    {u"szName", Kind::Text},     {u"szVersion", Kind::Text},     {u"ClsidFilter", Kind::Text},
    {u"szFileName", Kind::Text}, {u"szFileVersion", Kind::Text}, {u"szCatName", Kind::Text},
    {u"ClsidCat", Kind::Text},   {u"dwInputs", Kind::U32},       {u"dwOutputs", Kind::U32},
    {u"dwMerit", Kind::U32},
};

constexpr std::uint32_t kFirstUnsigned = 100000;
constexpr std::int64_t kFirstNumber64 = 8589934592;  // beyond 32 bits
constexpr int kFeatureFunctions = 16;
constexpr std::uint32_t kFirstFeatureFunction = 0x80000009;

// Gives every property a value of its own.
class ValueSource {
 public:
  void Fill(MemoryNode& node, const Properties& properties) {
    for (const PropertyEntry& entry : properties) {
      const int n = next_++;
      switch (entry.kind) {
        case Kind::Text:
          node.SetText(entry.name, entry.fixedText ? entry.fixedText : Widen("t" + std::to_string(n)));
          break;
        case Kind::U32:
          node.SetU32(entry.name, kFirstUnsigned + static_cast<std::uint32_t>(n));
          break;
        case Kind::I32:
          node.SetI32(entry.name, -n);
          break;
        case Kind::Flag:
          node.SetFlag(entry.name, n % 2 == 0 ? VARIANT_TRUE : VARIANT_FALSE);
          break;
        case Kind::Number64:
          node.SetText(entry.name, Widen(std::to_string(kFirstNumber64 + n)));
          break;
      }
    }
  }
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

void AddChildren(MemoryNode& list, int count, const Properties& properties, ValueSource& values) {
  for (int i = 0; i < count; ++i)
    values.Fill(list.AddChild(Index(i)), properties);
}

void AddDrivers(MemoryNode& owner, int files, ValueSource& values) {
  AddChildren(owner.AddChild(u"Drivers"), files, kDriverFile, values);
}

}  // namespace

void BuildFullFixture(MemoryNode& root) {
  ValueSource values;

  MemoryNode& system = root.AddChild(u"DxDiag_SystemInfo");
  values.Fill(system, kSystemInfo);
  values.FillFeatureWords(system);

  MemoryNode& devices = root.AddChild(u"DxDiag_SystemDevices");
  AddChildren(devices, 2, kPnpDevice, values);
  AddDrivers(devices.At(u"0"), 2, values);
  AddDrivers(devices.At(u"1"), 1, values);

  MemoryNode& directX = root.AddChild(u"DxDiag_DirectXFiles");
  values.Fill(directX, kDirectXNotes);
  AddChildren(directX, 3, kDirectXFile, values);

  MemoryNode& display = root.AddChild(u"DxDiag_DisplayDevices");
  AddChildren(display, 2, kDisplayAdapter, values);
  for (int i = 0; i < 2; ++i)
    AddChildren(display.At(Index(i)).AddChild(u"DXVADeinterlaceCaps"), 2, kDeinterlaceMode, values);

  MemoryNode& sound = root.AddChild(u"DxDiag_DirectSound");
  AddChildren(sound.AddChild(u"DxDiag_SoundDevices"), 2, kSoundOutput, values);
  AddChildren(sound.AddChild(u"DxDiag_SoundCaptureDevices"), 1, kSoundInput, values);

  MemoryNode& music = root.AddChild(u"DxDiag_DirectMusic");
  values.Fill(music, kMusicSetup);
  AddChildren(music.AddChild(u"DxDiag_DirectMusicPorts"), 3, kMusicPort, values);

  MemoryNode& input = root.AddChild(u"DxDiag_DirectInput");
  values.Fill(input, kInputSetup);
  AddChildren(input.AddChild(u"DxDiag_DirectInputDevices"), 2, kInputDevice, values);
  AddChildren(input.AddChild(u"DxDiag_DirectInputGameports"), 1, kInputBusNode, values);
  MemoryNode& rootHub = input.AddChild(u"DxDiag_DirectInputUSBRoot").AddChild(u"0");
  values.Fill(rootHub, kInputBusNode);
  MemoryNode& hub = rootHub.AddChild(u"0");
  values.Fill(hub, kInputBusNode);
  MemoryNode& keyboard = hub.AddChild(u"0");
  values.Fill(keyboard, kInputBusNode);
  AddDrivers(keyboard, 2, values);
  MemoryNode& ps2 = input.AddChild(u"DxDiag_DirectInputPS2Devices");
  AddChildren(ps2, 2, kInputBusNode, values);
  AddDrivers(ps2.At(u"0"), 1, values);

  MemoryNode& network = root.AddChild(u"DxDiag_DirectPlay");
  values.Fill(network, kNetworkSetup);
  AddChildren(network.AddChild(u"DxDiag_DirectPlayApps"), 1, kLobbyApp, values);
  AddChildren(network.AddChild(u"DxDiag_DirectPlaySPs"), 2, kNetProvider, values);
  AddChildren(network.AddChild(u"DxDiag_DirectPlayAdapters"), 1, kNetAdapter, values);
  AddChildren(network.AddChild(u"DxDiag_DirectPlayVoiceCodecs"), 2, kVoiceCodec, values);

  AddChildren(root.AddChild(u"DxDiag_DirectShowFilters"), 2, kMediaFilter, values);

  MemoryNode& drives = root.AddChild(u"DxDiag_LogicalDisks");
  AddChildren(drives, 2, kLogicalDrive, values);
  for (int i = 0; i < 2; ++i)
    AddDrivers(drives.At(Index(i)), 1, values);
}

}  // namespace diagnostics::testing

// The property tables of every record, in read order: the reader's tests check the reads and
// the text sizes against them, and the full fixture gives each property a value of its kind.
#pragma once

#include <cstddef>

#include "diagnostics/dxdiag_reader.h"

namespace diagnostics::testing {

// How the fixture stores a property.
enum class Kind { Text, U32, I32, Flag, Number64 };

// One property of Record, filled into the member of its name. size is N of a text[N] field and
// 0 for every other kind.
template <class Record>
struct Row {
  // Narrow, since the preprocessor turns the member's name into a char literal; the provider's
  // property names are char16_t, so it has to be widened before a lookup.
  const char* property;
  Kind kind;
  // Written by hand and counted with the terminator, so 260 allows 259 characters. Because it is
  // not derived from the member, comparing it with storage can reveal a changed field.
  std::size_t size;
  // A function, because the members differ in type while the table needs a single row type. It
  // takes the size without reading the member, so an empty record will do.
  std::size_t (*storage)(const Record&);  // bytes of the member
  // The pointer leads into the record passed in, which has to live as long as the text is used.
  // Test for null before calling.
  const char* (*text)(const Record&);     // a text member's contents; null for other kinds
  // Null leaves the value to the fixture. szDirectXVersionLetter needs its own: two bytes hold one
  // character and the terminator.
  const char16_t* fixedText = nullptr;    // the fixture's value where a generated one would not fit
};

// One spelling of the member's name yields the property name and both functions, so these cannot
// drift apart. The lambdas capture nothing and therefore convert to the function pointers of Row;
// their auto parameter becomes the table's Record, and a member that record lacks does not
// compile. ROW_TEXT(szPath, 260) gives "szPath", Kind::Text, 260, the two functions and null.
#define ROW_FIXED_TEXT(member, n, value)                                                                            \
  {                                                                                                                 \
#member, Kind::Text, n,                                                                                         \
        [](const auto& r) { return sizeof r.member; }, [](const auto& r) -> const char* { return r.member; }, value \
  }
#define ROW_TEXT(member, n) ROW_FIXED_TEXT(member, n, nullptr)
// Size 0 and a null text function mark a row that is not text; storage still reports the member's
// real size.
#define ROW_VALUE(member, kind)                                                       \
  {                                                                                   \
#member, kind, 0, [](const auto& r) { return sizeof r.member; }, nullptr, nullptr \
  }
#define ROW_U32(member) ROW_VALUE(member, Kind::U32)
// Signed values carry their own tag, so swapping this with ROW_U32 makes the read fail with
// E_INVALIDARG even for a small positive number such as 3.
#define ROW_I32(member) ROW_VALUE(member, Kind::I32)
// The provider's true is -1, but the record gets 1: the flag reader stores 1 for -1 and for 1
// alike, and 0 for false.
#define ROW_FLAG(member) ROW_VALUE(member, Kind::Flag)
// The wide-number reader expects decimal text, for instance 8589934592, and turns it into 64 bits;
// a value tagged as a 32-bit number is refused.
#define ROW_NUMBER64(member) ROW_VALUE(member, Kind::Number64)

// Rows of different kinds are mixed because the table follows the reads, so a row cannot be moved
// without moving its read. The inline keyword gives all including files one shared array.
inline const Row<SystemInfoRecord> kSystemInfoRows[] = {
    ROW_U32(dwOSMajorVersion),
    ROW_U32(dwOSMinorVersion),
    ROW_U32(dwOSBuildNumber),
    ROW_U32(dwOSPlatformID),
    ROW_U32(dwDirectXVersionMajor),
    ROW_U32(dwDirectXVersionMinor),
    ROW_FIXED_TEXT(szDirectXVersionLetter, 2, u"c"),
    ROW_FLAG(bDebug),
    ROW_FLAG(bNECPC98),
    ROW_NUMBER64(ullPhysicalMemory),
    ROW_NUMBER64(ullUsedPageFile),
    ROW_NUMBER64(ullAvailPageFile),
    ROW_FLAG(bNetMeetingRunning),
    ROW_FLAG(bIsD3D8DebugRuntimeAvailable),
    ROW_FLAG(bIsD3DDebugRuntime),
    ROW_FLAG(bIsDInput8DebugRuntimeAvailable),
    ROW_FLAG(bIsDInput8DebugRuntime),
    ROW_FLAG(bIsDMusicDebugRuntimeAvailable),
    ROW_FLAG(bIsDMusicDebugRuntime),
    ROW_FLAG(bIsDDrawDebugRuntime),
    ROW_FLAG(bIsDPlayDebugRuntime),
    ROW_FLAG(bIsDSoundDebugRuntime),
    ROW_I32(nD3DDebugLevel),
    ROW_I32(nDDrawDebugLevel),
    ROW_I32(nDIDebugLevel),
    ROW_I32(nDMusicDebugLevel),
    ROW_I32(nDPlayDebugLevel),
    ROW_I32(nDSoundDebugLevel),
    ROW_I32(nDShowDebugLevel),
    ROW_TEXT(szWindowsDir, 260),
    ROW_TEXT(szBuildLab, 100),
    ROW_TEXT(szDxDiagVersion, 100),
    ROW_TEXT(szSetupParamEnglish, 100),
    ROW_TEXT(szProcessorEnglish, 200),
    ROW_TEXT(szSystemManufacturerEnglish, 200),
    ROW_TEXT(szSystemModelEnglish, 200),
    ROW_TEXT(szBIOSEnglish, 200),
    ROW_TEXT(szPhysicalMemoryEnglish, 100),
    ROW_TEXT(szCSDVersion, 200),
    ROW_TEXT(szDirectXVersionEnglish, 100),
    ROW_TEXT(szDirectXVersionLongEnglish, 100),
    ROW_TEXT(szMachineNameLocalized, 200),
    ROW_TEXT(szOSLocalized, 100),
    ROW_TEXT(szOSExLocalized, 100),
    ROW_TEXT(szOSExLongLocalized, 300),
    ROW_TEXT(szLanguagesLocalized, 200),
    ROW_TEXT(szPageFileLocalized, 100),
    ROW_TEXT(szTimeLocalized, 100),
    ROW_TEXT(szMachineNameEnglish, 200),
    ROW_TEXT(szOSEnglish, 100),
    ROW_TEXT(szOSExEnglish, 100),
    ROW_TEXT(szOSExLongEnglish, 300),
    ROW_TEXT(szLanguagesEnglish, 200),
    ROW_TEXT(szPageFileEnglish, 100),
    ROW_TEXT(szTimeEnglish, 100),
};

// Read with szPath first.
inline const Row<DriverFileRecord> kDriverFileRows[] = {
    ROW_TEXT(szPath, 260),
    ROW_TEXT(szName, 260),
    ROW_TEXT(szVersion, 50),
    ROW_TEXT(szLanguageEnglish, 100),
    ROW_TEXT(szLanguageLocalized, 100),
    ROW_U32(dwFileTimeLow),
    ROW_U32(dwFileTimeHigh),
    ROW_TEXT(szDatestampEnglish, 30),
    ROW_TEXT(szDatestampLocalized, 30),
    ROW_TEXT(szAttributes, 50),
    ROW_I32(lNumBytes),
    ROW_FLAG(bExists),
    ROW_FLAG(bBeta),
    ROW_FLAG(bDebug),
    ROW_FLAG(bObsolete),
    ROW_FLAG(bProblem),
};

// A file of the DirectX files never reads its path.
inline const Row<DriverFileRecord> kDirectXFileRows[] = {
    ROW_TEXT(szName, 260),
    ROW_TEXT(szVersion, 50),
    ROW_TEXT(szLanguageEnglish, 100),
    ROW_TEXT(szLanguageLocalized, 100),
    ROW_U32(dwFileTimeLow),
    ROW_U32(dwFileTimeHigh),
    ROW_TEXT(szDatestampEnglish, 30),
    ROW_TEXT(szDatestampLocalized, 30),
    ROW_TEXT(szAttributes, 50),
    ROW_I32(lNumBytes),
    ROW_FLAG(bExists),
    ROW_FLAG(bBeta),
    ROW_FLAG(bDebug),
    ROW_FLAG(bObsolete),
    ROW_FLAG(bProblem),
};

// Each text is cut at its own limit: 499 characters for the description, 299 for the identifier.
inline const Row<PnpDeviceRecord> kPnpDeviceRows[] = {
    ROW_TEXT(szDescription, 500),
    ROW_TEXT(szDeviceID, 300),
};

// The order runs across each line, then down. Free and maximum space are texts here, not numbers
// to calculate with; the drive index at the end is the one numeric row.
inline const Row<LogicalDriveRecord> kLogicalDriveRows[] = {
    ROW_TEXT(szDriveLetter, 64), ROW_TEXT(szFreeSpace, 128),   ROW_TEXT(szMaxSpace, 128), ROW_TEXT(szFileSystem, 128),
    ROW_TEXT(szModel, 512),      ROW_TEXT(szPNPDeviceID, 512), ROW_U32(dwHardDriveIndex),
};

// Only the section's own two texts, each kept up to 2999 characters; the files below it have their
// rows in kDirectXFileRows.
inline const Row<DirectXFilesRecord> kDirectXFilesRows[] = {
    ROW_TEXT(szDXFileNotesLocalized, 3000),
    ROW_TEXT(szDXFileNotesEnglish, 3000),
};

// szDeviceIdentifier and szDriverSignDate are read before dwDDIVersion; the deinterlace modes after all.
inline const Row<DisplayAdapterRecord> kDisplayAdapterRows[] = {
    ROW_TEXT(szDeviceName, 100),
    ROW_TEXT(szDescription, 200),
    ROW_TEXT(szKeyDeviceID, 200),
    ROW_TEXT(szKeyDeviceKey, 200),
    ROW_TEXT(szManufacturer, 200),
    ROW_TEXT(szChipType, 100),
    ROW_TEXT(szDACType, 100),
    ROW_TEXT(szRevision, 100),
    ROW_TEXT(szDisplayMemoryLocalized, 100),
    ROW_TEXT(szDisplayMemoryEnglish, 100),
    ROW_TEXT(szDisplayModeLocalized, 100),
    ROW_TEXT(szDisplayModeEnglish, 100),
    ROW_U32(dwWidth),
    ROW_U32(dwHeight),
    ROW_U32(dwBpp),
    ROW_U32(dwRefreshRate),
    ROW_TEXT(szMonitorName, 100),
    ROW_TEXT(szMonitorMaxRes, 100),
    ROW_TEXT(szDriverName, 100),
    ROW_TEXT(szDriverVersion, 100),
    ROW_TEXT(szDriverAttributes, 100),
    ROW_TEXT(szDriverLanguageEnglish, 100),
    ROW_TEXT(szDriverLanguageLocalized, 100),
    ROW_TEXT(szDriverDateEnglish, 100),
    ROW_TEXT(szDriverDateLocalized, 100),
    ROW_I32(lDriverSize),
    ROW_TEXT(szMiniVdd, 100),
    ROW_TEXT(szMiniVddDateLocalized, 100),
    ROW_TEXT(szMiniVddDateEnglish, 100),
    ROW_I32(lMiniVddSize),
    ROW_TEXT(szVdd, 100),
    ROW_FLAG(bCanRenderWindow),
    ROW_FLAG(bDriverBeta),
    ROW_FLAG(bDriverDebug),
    ROW_FLAG(bDriverSigned),
    ROW_FLAG(bDriverSignedValid),
    ROW_TEXT(szDeviceIdentifier, 100),
    ROW_TEXT(szDriverSignDate, 50),
    ROW_U32(dwDDIVersion),
    ROW_TEXT(szDDIVersionEnglish, 100),
    ROW_TEXT(szDDIVersionLocalized, 100),
    ROW_U32(iAdapter),
    ROW_TEXT(szVendorId, 50),
    ROW_TEXT(szDeviceId, 50),
    ROW_TEXT(szSubSysId, 50),
    ROW_TEXT(szRevisionId, 50),
    ROW_U32(dwWHQLLevel),
    ROW_FLAG(bNoHardware),
    ROW_FLAG(bDDAccelerationEnabled),
    ROW_FLAG(b3DAccelerationExists),
    ROW_FLAG(b3DAccelerationEnabled),
    ROW_FLAG(bAGPEnabled),
    ROW_FLAG(bAGPExists),
    ROW_FLAG(bAGPExistenceValid),
    ROW_TEXT(szDXVAModes, 100),
    ROW_TEXT(szDDStatusLocalized, 100),
    ROW_TEXT(szDDStatusEnglish, 100),
    ROW_TEXT(szD3DStatusLocalized, 100),
    ROW_TEXT(szD3DStatusEnglish, 100),
    ROW_TEXT(szAGPStatusLocalized, 100),
    ROW_TEXT(szAGPStatusEnglish, 100),
    ROW_TEXT(szNotesLocalized, 3000),
    ROW_TEXT(szNotesEnglish, 3000),
    ROW_TEXT(szRegHelpText, 3000),
    ROW_TEXT(szTestResultDDLocalized, 3000),
    ROW_TEXT(szTestResultDDEnglish, 3000),
    ROW_TEXT(szTestResultD3D7Localized, 3000),
    ROW_TEXT(szTestResultD3D7English, 3000),
    ROW_TEXT(szTestResultD3D8Localized, 3000),
    ROW_TEXT(szTestResultD3D8English, 3000),
    ROW_TEXT(szTestResultD3D9Localized, 3000),
    ROW_TEXT(szTestResultD3D9English, 3000),
};

// These rows apply once for each mode, not once per adapter. The formats and capabilities are
// text, the three counts unsigned.
inline const Row<DeinterlaceModeRecord> kDeinterlaceModeRows[] = {
    ROW_TEXT(szD3DInputFormat, 100),
    ROW_TEXT(szD3DOutputFormat, 100),
    ROW_TEXT(szGuid, 100),
    ROW_TEXT(szCaps, 100),
    ROW_U32(dwNumPreviousOutputFrames),
    ROW_U32(dwNumForwardRefSamples),
    ROW_U32(dwNumBackwardRefSamples),
};

// szDriverPath takes 261 bytes and so keeps 260 characters, one more than the 260-byte szPath of
// kDriverFileRows. lNumBytes and lAccelerationLevel are the signed rows among many unsigned
// counters and must stay ROW_I32.
inline const Row<SoundOutputRecord> kSoundOutputRows[] = {
    ROW_U32(dwDevnode),
    ROW_TEXT(szGuidDeviceID, 100),
    ROW_TEXT(szHardwareID, 200),
    ROW_TEXT(szRegKey, 200),
    ROW_TEXT(szManufacturerID, 100),
    ROW_TEXT(szProductID, 100),
    ROW_TEXT(szDescription, 200),
    ROW_TEXT(szDriverName, 200),
    ROW_TEXT(szDriverPath, 261),
    ROW_TEXT(szDriverVersion, 100),
    ROW_TEXT(szDriverLanguageEnglish, 100),
    ROW_TEXT(szDriverLanguageLocalized, 100),
    ROW_TEXT(szDriverAttributes, 100),
    ROW_TEXT(szDriverDateEnglish, 60),
    ROW_TEXT(szDriverDateLocalized, 60),
    ROW_TEXT(szOtherDrivers, 200),
    ROW_TEXT(szProvider, 200),
    ROW_TEXT(szType, 100),
    ROW_I32(lNumBytes),
    ROW_FLAG(bDriverBeta),
    ROW_FLAG(bDriverDebug),
    ROW_FLAG(bDriverSigned),
    ROW_FLAG(bDriverSignedValid),
    ROW_I32(lAccelerationLevel),
    ROW_FLAG(bDefaultSoundPlayback),
    ROW_FLAG(bDefaultVoicePlayback),
    ROW_FLAG(bVoiceManager),
    ROW_FLAG(bEAX20Listener),
    ROW_FLAG(bEAX20Source),
    ROW_FLAG(bI3DL2Listener),
    ROW_FLAG(bI3DL2Source),
    ROW_FLAG(bZoomFX),
    ROW_U32(dwFlags),
    ROW_U32(dwMinSecondarySampleRate),
    ROW_U32(dwMaxSecondarySampleRate),
    ROW_U32(dwPrimaryBuffers),
    ROW_U32(dwMaxHwMixingAllBuffers),
    ROW_U32(dwMaxHwMixingStaticBuffers),
    ROW_U32(dwMaxHwMixingStreamingBuffers),
    ROW_U32(dwFreeHwMixingAllBuffers),
    ROW_U32(dwFreeHwMixingStaticBuffers),
    ROW_U32(dwFreeHwMixingStreamingBuffers),
    ROW_U32(dwMaxHw3DAllBuffers),
    ROW_U32(dwMaxHw3DStaticBuffers),
    ROW_U32(dwMaxHw3DStreamingBuffers),
    ROW_U32(dwFreeHw3DAllBuffers),
    ROW_U32(dwFreeHw3DStaticBuffers),
    ROW_U32(dwFreeHw3DStreamingBuffers),
    ROW_U32(dwTotalHwMemBytes),
    ROW_U32(dwFreeHwMemBytes),
    ROW_U32(dwMaxContigFreeHwMemBytes),
    ROW_U32(dwUnlockTransferRateHwBuffers),
    ROW_U32(dwPlayCpuOverheadSwBuffers),
    ROW_TEXT(szNotesLocalized, 3000),
    ROW_TEXT(szNotesEnglish, 3000),
    ROW_TEXT(szRegHelpText, 3000),
    ROW_TEXT(szTestResultLocalized, 3000),
    ROW_TEXT(szTestResultEnglish, 3000),
};

// Not simply a shorter copy of the output rows: the description comes before the GUID, and there
// are no signature flags. The path again has 261 bytes.
inline const Row<SoundInputRecord> kSoundInputRows[] = {
    ROW_TEXT(szDescription, 200),
    ROW_TEXT(szGuidDeviceID, 100),
    ROW_TEXT(szDriverName, 200),
    ROW_TEXT(szDriverPath, 261),
    ROW_TEXT(szDriverVersion, 100),
    ROW_TEXT(szDriverLanguageEnglish, 100),
    ROW_TEXT(szDriverLanguageLocalized, 100),
    ROW_TEXT(szDriverAttributes, 100),
    ROW_TEXT(szDriverDateEnglish, 60),
    ROW_TEXT(szDriverDateLocalized, 60),
    ROW_I32(lNumBytes),
    ROW_FLAG(bDriverBeta),
    ROW_FLAG(bDriverDebug),
    ROW_FLAG(bDefaultSoundRecording),
    ROW_FLAG(bDefaultVoiceRecording),
    ROW_U32(dwFlags),
    ROW_U32(dwFormats),
};

// The order runs across each line, then down. A failure at szRegHelpText therefore leaves
// szNotesEnglish filled and szTestResultLocalized empty, and the ports are not read.
inline const Row<MusicSetupRecord> kMusicSetupRows[] = {
    ROW_FLAG(bDMusicInstalled),          ROW_TEXT(szGMFilePath, 260),   ROW_TEXT(szGMFileVersion, 100),
    ROW_FLAG(bAccelerationEnabled),      ROW_FLAG(bAccelerationExists), ROW_TEXT(szNotesLocalized, 3000),
    ROW_TEXT(szNotesEnglish, 3000),      ROW_TEXT(szRegHelpText, 3000), ROW_TEXT(szTestResultLocalized, 3000),
    ROW_TEXT(szTestResultEnglish, 3000),
};

// bExternal is the fifth property: without it the GUID and three flags are filled, while the
// channel counts, the later flags and the description stay empty.
inline const Row<MusicPortRecord> kMusicPortRows[] = {
    ROW_TEXT(szGuid, 300), ROW_FLAG(bSoftware),          ROW_FLAG(bKernelMode),       ROW_FLAG(bUsesDLS),
    ROW_FLAG(bExternal),   ROW_U32(dwMaxAudioChannels),  ROW_U32(dwMaxChannelGroups), ROW_FLAG(bDefaultPort),
    ROW_FLAG(bOutputPort), ROW_TEXT(szDescription, 300),
};

// bPollFlags is a single flag in spite of its plural name, so it ends up as 0 or 1 and not as a
// bit mask.
inline const Row<InputSetupRecord> kInputSetupRows[] = {
    ROW_FLAG(bPollFlags),
    ROW_TEXT(szInputNotesLocalized, 3000),
    ROW_TEXT(szInputNotesEnglish, 3000),
    ROW_TEXT(szRegHelpText, 3000),
};

// dwJoystickID is read after dwProductID.
inline const Row<InputDeviceRecord> kInputDeviceRows[] = {
    ROW_TEXT(szInstanceName, 260),
    ROW_FLAG(bAttached),
    ROW_U32(dwVendorID),
    ROW_U32(dwProductID),
    ROW_U32(dwJoystickID),
    ROW_U32(dwDevType),
    ROW_TEXT(szFFDriverName, 260),
    ROW_TEXT(szFFDriverDateEnglish, 260),
    ROW_TEXT(szFFDriverVersion, 260),
    ROW_I32(lFFDriverSize),
};

// The two numbers come first. szFlags1 and szFlags2 are texts of up to 259 characters in spite of
// their names, so they need ROW_TEXT and not ROW_FLAG.
inline const Row<InputBusNodeRecord> kInputBusNodeRows[] = {
    ROW_U32(dwVendorID),
    ROW_U32(dwProductID),
    ROW_TEXT(szDescription, 260),
    ROW_TEXT(szLocation, 260),
    ROW_TEXT(szMatchingDeviceId, 260),
    ROW_TEXT(szUpperFilters, 260),
    ROW_TEXT(szService, 260),
    ROW_TEXT(szLowerFilters, 260),
    ROW_TEXT(szOEMData, 260),
    ROW_TEXT(szFlags1, 260),
    ROW_TEXT(szFlags2, 260),
};

// The voice texts are grouped by language, not by test: three localized, then three English. If
// the localized microphone text fails, the other two localized texts are there and no English
// voice text is.
inline const Row<NetworkSetupRecord> kNetworkSetupRows[] = {
    ROW_TEXT(szNetworkNotesLocalized, 3000),
    ROW_TEXT(szNetworkNotesEnglish, 3000),
    ROW_TEXT(szRegHelpText, 3000),
    ROW_TEXT(szTestResultLocalized, 3000),
    ROW_TEXT(szTestResultEnglish, 3000),
    ROW_TEXT(szVoiceWizardFullDuplexTestLocalized, 200),
    ROW_TEXT(szVoiceWizardHalfDuplexTestLocalized, 200),
    ROW_TEXT(szVoiceWizardMicTestLocalized, 200),
    ROW_TEXT(szVoiceWizardFullDuplexTestEnglish, 200),
    ROW_TEXT(szVoiceWizardHalfDuplexTestEnglish, 200),
    ROW_TEXT(szVoiceWizardMicTestEnglish, 200),
};

// dwDXVer closes the table, so an application without it still has its thirteen other members,
// bFileMissing included, and dwDXVer itself stays 0.
inline const Row<LobbyAppRecord> kLobbyAppRows[] = {
    ROW_TEXT(szName, 200),
    ROW_TEXT(szGuid, 100),
    ROW_TEXT(szExeFile, 100),
    ROW_TEXT(szExePath, 260),
    ROW_TEXT(szExeVersionLocalized, 50),
    ROW_TEXT(szExeVersionEnglish, 50),
    ROW_TEXT(szLauncherFile, 100),
    ROW_TEXT(szLauncherPath, 260),
    ROW_TEXT(szLauncherVersionLocalized, 50),
    ROW_TEXT(szLauncherVersionEnglish, 50),
    ROW_FLAG(bRegistryOK),
    ROW_FLAG(bProblem),
    ROW_FLAG(bFileMissing),
    ROW_U32(dwDXVer),
};

// Similar to the lobby application's rows, but with bInstalled added and the name in two
// languages, the localized one first.
inline const Row<NetProviderRecord> kNetProviderRows[] = {
    ROW_TEXT(szNameLocalized, 200), ROW_TEXT(szNameEnglish, 200), ROW_TEXT(szGuid, 100),
    ROW_TEXT(szFile, 100),          ROW_TEXT(szPath, 260),        ROW_TEXT(szVersionLocalized, 50),
    ROW_TEXT(szVersionEnglish, 50), ROW_FLAG(bRegistryOK),        ROW_FLAG(bProblem),
    ROW_FLAG(bFileMissing),         ROW_FLAG(bInstalled),         ROW_U32(dwDXVer),
};

// Here the English name is read before the localized one, the reverse of kNetProviderRows; sorting
// both tables alike would break the read order.
inline const Row<NetAdapterRecord> kNetAdapterRows[] = {
    ROW_TEXT(szAdapterName, 200),
    ROW_TEXT(szSPNameEnglish, 200),
    ROW_TEXT(szSPNameLocalized, 200),
    ROW_TEXT(szGuid, 100),
    ROW_U32(dwFlags),
};

// The description's 500 bytes cut a 600-character text to 499. The two numbers follow the texts,
// so a failure there comes after all three texts.
inline const Row<VoiceCodecRecord> kVoiceCodecRows[] = {
    ROW_TEXT(szName, 200), ROW_TEXT(szGuid, 100),       ROW_TEXT(szDescription, 500),
    ROW_U32(dwFlags),      ROW_U32(dwMaxBitsPerSecond),
};

// ClsidFilter and ClsidCat have no sz prefix; the property name is the member's name letter for
// letter, so renaming the member here would change the property looked for. The version fields are
// short: 32 bytes keep 31 characters, while the two names have 1024 bytes.
inline const Row<MediaFilterRecord> kMediaFilterRows[] = {
    ROW_TEXT(szName, 1024),      ROW_TEXT(szVersion, 32),   ROW_TEXT(ClsidFilter, 300), ROW_TEXT(szFileName, 260),
    ROW_TEXT(szFileVersion, 32), ROW_TEXT(szCatName, 1024), ROW_TEXT(ClsidCat, 300),    ROW_U32(dwInputs),
    ROW_U32(dwOutputs),          ROW_U32(dwMerit),
};

#undef TEXT
#undef VALUE

#undef ROW_NUMBER64
#undef ROW_FLAG
#undef ROW_I32
#undef ROW_U32
#undef ROW_VALUE
#undef ROW_TEXT
#undef ROW_FIXED_TEXT

}  // namespace diagnostics::testing

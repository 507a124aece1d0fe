// The system-information area: "DxDiag_SystemInfo" into one SystemInfoRecord.
#include <iterator>
#include <string>

#include "diagnostics/container_walk.h"
#include "diagnostics/dxdiag_reader.h"
#include "diagnostics/record_fields.h"

namespace diagnostics {
namespace {

using Info = SystemInfoRecord;

// Fills one SystemInfoRecord from a single container in two passes. The table drives the first,
// through ReadFields; the second reads the processor feature words, whose property names
// FeatureWordName builds from row and word. ReadSystemInfoRecord installs the new record before it
// reads anything, so after a failure systemInfo_ holds a partly filled record and the returned
// HRESULT has to be checked.
constexpr Field<Info> kSystemInfoFields[] = {
    DIAG_U32(Info, dwOSMajorVersion),
    DIAG_U32(Info, dwOSMinorVersion),
    DIAG_U32(Info, dwOSBuildNumber),
    DIAG_U32(Info, dwOSPlatformID),
    DIAG_U32(Info, dwDirectXVersionMajor),
    DIAG_U32(Info, dwDirectXVersionMinor),
    DIAG_TEXT(Info, szDirectXVersionLetter),
    DIAG_FLAG(Info, bDebug),
    DIAG_FLAG(Info, bNECPC98),
    DIAG_N64(Info, ullPhysicalMemory),
    DIAG_N64(Info, ullUsedPageFile),
    DIAG_N64(Info, ullAvailPageFile),
    DIAG_FLAG(Info, bNetMeetingRunning),
    DIAG_FLAG(Info, bIsD3D8DebugRuntimeAvailable),
    DIAG_FLAG(Info, bIsD3DDebugRuntime),
    DIAG_FLAG(Info, bIsDInput8DebugRuntimeAvailable),
    DIAG_FLAG(Info, bIsDInput8DebugRuntime),
    DIAG_FLAG(Info, bIsDMusicDebugRuntimeAvailable),
    DIAG_FLAG(Info, bIsDMusicDebugRuntime),
    DIAG_FLAG(Info, bIsDDrawDebugRuntime),
    DIAG_FLAG(Info, bIsDPlayDebugRuntime),
    DIAG_FLAG(Info, bIsDSoundDebugRuntime),
    DIAG_I32(Info, nD3DDebugLevel),
    DIAG_I32(Info, nDDrawDebugLevel),
    DIAG_I32(Info, nDIDebugLevel),
    DIAG_I32(Info, nDMusicDebugLevel),
    DIAG_I32(Info, nDPlayDebugLevel),
    DIAG_I32(Info, nDSoundDebugLevel),
    DIAG_I32(Info, nDShowDebugLevel),
    DIAG_TEXT(Info, szWindowsDir),
    DIAG_TEXT(Info, szBuildLab),
    DIAG_TEXT(Info, szDxDiagVersion),
    DIAG_TEXT(Info, szSetupParamEnglish),
    DIAG_TEXT(Info, szProcessorEnglish),
    DIAG_TEXT(Info, szSystemManufacturerEnglish),
    DIAG_TEXT(Info, szSystemModelEnglish),
    DIAG_TEXT(Info, szBIOSEnglish),
    DIAG_TEXT(Info, szPhysicalMemoryEnglish),
    DIAG_TEXT(Info, szCSDVersion),
    DIAG_TEXT(Info, szDirectXVersionEnglish),
    DIAG_TEXT(Info, szDirectXVersionLongEnglish),
    DIAG_TEXT(Info, szMachineNameLocalized),
    DIAG_TEXT(Info, szOSLocalized),
    DIAG_TEXT(Info, szOSExLocalized),
    DIAG_TEXT(Info, szOSExLongLocalized),
    DIAG_TEXT(Info, szLanguagesLocalized),
    DIAG_TEXT(Info, szPageFileLocalized),
    DIAG_TEXT(Info, szTimeLocalized),
    DIAG_TEXT(Info, szMachineNameEnglish),
    DIAG_TEXT(Info, szOSEnglish),
    DIAG_TEXT(Info, szOSExEnglish),
    DIAG_TEXT(Info, szOSExLongEnglish),
    DIAG_TEXT(Info, szLanguagesEnglish),
    DIAG_TEXT(Info, szPageFileEnglish),
    DIAG_TEXT(Info, szTimeEnglish),
};
// The count leaves out extendedCpuFeatureWords, whose 64 words have no rows here and are read by
// the loops in ReadSystemInfoRecord.
static_assert(std::size(kSystemInfoFields) == 55, "every one of the 55 named system-information properties");

// Property names of the feature words: the prefix, row + 9 as two lower-case hex digits
// (completing the function number 0x80000009 + row), then the word's bit range.
constexpr const char16_t* kFeatureNamePrefix = u"ExtendedCPUFunctionBitmasks_0x800000";
// Indexed by word. Raising kExtendedCpuWordsPerFunction without adding suffixes would leave null
// pointers at the end, which FeatureWordName must not append.
constexpr const char16_t* kFeatureWordSuffixes[kExtendedCpuWordsPerFunction] = {u"_bits0_31", u"_bits32_63",
                                                                                u"_bits64_95", u"_bits96_127"};
constexpr int kFirstFunctionLowByte = 9;
constexpr int kHexBase = 16;
constexpr const char16_t* kLowerHexDigits = u"0123456789abcdef";

// Row 0, word 0 gives low byte 9 and the ending 0x80000009_bits0_31; row 7 gives 16, written as
// 10; row 15, word 3 gives 24 and the ending 0x80000018_bits96_127. The word must be 0 to 3, as it
// indexes the suffix table unchecked.
std::u16string FeatureWordName(int row, int word) {
  const int lowByte = kFirstFunctionLowByte + row;
  std::u16string name = kFeatureNamePrefix;
  // The high digit is appended even when it is zero, which keeps the function number at eight hex
  // digits.
  name += kLowerHexDigits[lowByte / kHexBase];
  name += kLowerHexDigits[lowByte % kHexBase];
  return name + kFeatureWordSuffixes[word];
}

}  // namespace

HRESULT DxDiagReader::ReadSystemInfoRecord() {
  // Comes before the allocation, so a call on a reader that is not open keeps the earlier record.
  if (!IsOpen())
    return E_INVALIDARG;
  // Starts from a zeroed record, so values from an earlier read cannot mix with the new ones.
  systemInfo_ = std::make_unique<SystemInfoRecord>();
  SystemInfoRecord& info = *systemInfo_;

  // Stays open for both passes; ComPtr releases it on every return path.
  ComPtr<IDxDiagContainer> section;
  HRESULT hr = OpenSection(rootContainer_.Get(), u"DxDiag_SystemInfo", section);
  if (FAILED(hr))
    return hr;
  hr = ReadFields<Info>(section.Get(), info, kSystemInfoFields);
  if (FAILED(hr))
    return hr;
  // Makes 16 x 4 = 64 reads, row by row. The first failure ends the call and leaves the later
  // words at zero.
  for (int row = 0; row < kExtendedCpuFunctionCount; ++row) {
    for (int word = 0; word < kExtendedCpuWordsPerFunction; ++word) {
      const std::u16string name = FeatureWordName(row, word);
      hr = ReadUnsignedProperty(section.Get(), name.c_str(), &info.extendedCpuFeatureWords[row][word]);
      if (FAILED(hr))
        return hr;
    }
  }
  // Holds the success code of the last word read.
  return hr;
}

}  // namespace diagnostics

// The system-information area: named fields, the feature-word table and the 64-bit numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

// Checks ReadSystemInfoRecord, which reads the named fields first and the 16 by 4 table of feature
// words after them. Tests remove or retype properties in the tree and then look at where the read
// stopped: what came before keeps its value, and what comes after stays zero. The expected names
// are generated in reading order, so an index into that list stands for row times 4 plus word.
constexpr const char16_t* kSystem = u"DxDiag_SystemInfo";
constexpr int kRows = 16;
constexpr int kWords = 4;

// The feature-word property names in row-major order.
std::vector<std::string> FeatureNames() {
  static constexpr const char* kBits[kWords] = {"0_31", "32_63", "64_95", "96_127"};
  std::vector<std::string> names;
  for (int row = 0; row < kRows; ++row) {
    char function[3];
    // The function number starts at 9, so row 1 gives "0a" and row 15 gives "18".
    std::snprintf(function, sizeof function, "%02x", row + 9);
    for (const char* bits : kBits)
      names.push_back(std::string("ExtendedCPUFunctionBitmasks_0x800000") + function + "_bits" + bits);
  }
  return names;
}

using SystemInfoTest = ReaderTest;

TEST_F(SystemInfoTest, FeatureWordsAreReadRowByRowByTheirNames) {
  Open();
  EXPECT_EQ(reader->ReadSystemInfoRecord(), S_OK);
  std::vector<std::string> fetched;
  for (const std::string& name : Logged("prop DxDiag_SystemInfo.")) {
    // Drops the named fields, which share the container and the log prefix.
    if (name.rfind("Extended", 0) == 0)
      fetched.push_back(name);
  }
  EXPECT_EQ(fetched, FeatureNames());
  // Index 4 is the first word of row 1, so this catches a table read column by column.
  EXPECT_EQ(fetched[4], "ExtendedCPUFunctionBitmasks_0x8000000a_bits0_31");
  EXPECT_EQ(fetched.back(), "ExtendedCPUFunctionBitmasks_0x80000018_bits96_127");
}

TEST_F(SystemInfoTest, NoFeaturePropertiesLeavesEveryWordZero) {
  for (const std::string& name : FeatureNames())
    Node(kSystem).RemoveProperty(Widen(name));
  Open();
  // The missing first word is reported, yet the record remains available with its named fields.
  EXPECT_EQ(reader->ReadSystemInfoRecord(), kNotFound);
  const SystemInfoRecord& info = *reader->systemInfo();
  EXPECT_EQ(info.szTimeEnglish, Node(kSystem).Text(u"szTimeEnglish"));  // the last named field
  for (const auto& row : info.extendedCpuFeatureWords) {
    for (std::uint32_t word : row)
      EXPECT_EQ(word, 0u);
  }
}

TEST_F(SystemInfoTest, FeaturePropertiesStoppingAtARowKeepTheRowsBefore) {
  constexpr int kFirstMissingRow = 5;
  const std::vector<std::string> names = FeatureNames();
  // Rows 0 to 4 take indices 0 to 19, so removal starts at 5 * 4 = 20 and runs to the end.
  for (std::size_t i = kFirstMissingRow * kWords; i < names.size(); ++i)
    Node(kSystem).RemoveProperty(Widen(names[i]));
  Open();
  EXPECT_EQ(reader->ReadSystemInfoRecord(), kNotFound);
  const SystemInfoRecord& info = *reader->systemInfo();
  for (int row = 0; row < kRows; ++row) {
    for (int word = 0; word < kWords; ++word) {
      SCOPED_TRACE(names[row * kWords + word]);
      if (row < kFirstMissingRow) {
        // Compared with the tree itself, so a word stored in the wrong cell is noticed.
        EXPECT_EQ(info.extendedCpuFeatureWords[row][word],
                  Node(kSystem).Property(Widen(names[row * kWords + word])).u32);
      } else {
        EXPECT_EQ(info.extendedCpuFeatureWords[row][word], 0u);
      }
    }
  }
}

TEST_F(SystemInfoTest, VersionLetterKeepsOneCharacter) {
  Node(kSystem).SetText(u"szDirectXVersionLetter", u"9c");
  Open();
  EXPECT_EQ(reader->ReadSystemInfoRecord(), S_OK);
  // The second character gives way to the terminator.
  EXPECT_STREQ(reader->systemInfo()->szDirectXVersionLetter, "9");
}

TEST_F(SystemInfoTest, MemoryBeyond32BitsIsKeptWholeAndAMistypedOneEndsTheRead) {
  // This is 2 to the power 33, which 32 bits cannot hold. The provider supplies such numbers as
  // decimal text.
  Node(kSystem).SetText(u"ullPhysicalMemory", u"8589934592");
  Open();
  EXPECT_EQ(reader->ReadSystemInfoRecord(), S_OK);
  EXPECT_EQ(reader->systemInfo()->ullPhysicalMemory, 8589934592ull);

  // The property now holds a number where text is expected, and the reader rejects the type
  // instead of converting it.
  Node(kSystem).SetU32(u"ullPhysicalMemory", 4096);
  EXPECT_EQ(reader->ReadSystemInfoRecord(), E_INVALIDARG);
  const SystemInfoRecord& info = *reader->systemInfo();
  // Zero, not the earlier amount: the second read began with a fresh record.
  EXPECT_EQ(info.ullPhysicalMemory, 0u);
  EXPECT_EQ(info.ullUsedPageFile, 0u);
  EXPECT_TRUE(IsEmpty(info.szWindowsDir));
  EXPECT_EQ(info.extendedCpuFeatureWords[0][0], 0u);
  // Fields read before the mistyped one keep their values.
  EXPECT_EQ(info.dwDirectXVersionMinor, Node(kSystem).Property(u"dwDirectXVersionMinor").u32);
  EXPECT_STREQ(info.szDirectXVersionLetter, "c");
  EXPECT_TRUE(WasLogged("release DxDiag_SystemInfo"));
}

}  // namespace
}  // namespace diagnostics::testing

// The media filters.
#include <gtest/gtest.h>

#include <string>

#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

using MediaFiltersTest = ReaderTest;

// A property missing from a media filter ends ReadMediaFilters with the provider's code, keeping
// the filters read so far and the fields filled before it.
TEST_F(MediaFiltersTest, FilterWithoutFileVersionEndsTheList) {
  Node(u"DxDiag_DirectShowFilters.0").RemoveProperty(u"szFileVersion");
  Open();
  EXPECT_EQ(reader->ReadMediaFilters(), kNotFound);
  ASSERT_EQ(reader->mediaFilters()->filters.size(), 1u);
  const MediaFilterRecord& filter = *reader->mediaFilters()->filters[0];
  EXPECT_FALSE(IsEmpty(filter.szFileName));
  EXPECT_TRUE(IsEmpty(filter.szFileVersion));
  EXPECT_TRUE(IsEmpty(filter.szCatName));
  EXPECT_EQ(filter.dwInputs, 0u);
}

TEST_F(MediaFiltersTest, TextsAreCutToTheirFields) {
  // The limits differ per field: 40 characters are cut to 31 and 2000 to 1023. The second filter
  // is changed, so the first must be read in full before it.
  Node(u"DxDiag_DirectShowFilters.1").SetText(u"szVersion", Repeated(40, u'v'));
  Node(u"DxDiag_DirectShowFilters.1").SetText(u"szName", Repeated(2000, u'n'));
  Open();
  EXPECT_EQ(reader->ReadMediaFilters(), S_OK);
  const MediaFilterRecord& filter = *reader->mediaFilters()->filters[1];
  EXPECT_EQ(std::string(filter.szVersion), std::string(31, 'v'));
  EXPECT_EQ(std::string(filter.szName), std::string(1023, 'n'));
}

}  // namespace
}  // namespace diagnostics::testing

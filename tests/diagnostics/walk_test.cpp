// The walk of a list container, on the media filters: counts, names, children and properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

// Scripts faults into an in-memory node tree, opens a reader on it and checks how far one list
// walk gets. The result code, the records kept and the host's log together show where it stopped.
// Faults have to be set before the reader is opened and run. A failing walk keeps the records it
// has already added, including the one it was working on.
constexpr HRESULT kWalkFault = MakeFailure(0x8007045Du);
constexpr const char16_t* kFilters = u"DxDiag_DirectShowFilters";

class WalkTest : public ReaderTest {
 protected:
  const RecordList<MediaFilterRecord>& Filters() const { return reader->mediaFilters()->filters; }
};

TEST_F(WalkTest, NoChildrenGivesAnEmptyList) {
  Node(kFilters).ClearChildren();
  Open();
  EXPECT_EQ(reader->ReadMediaFilters(), S_OK);
  EXPECT_TRUE(Filters().empty());
}

TEST_F(WalkTest, CountFailureEndsTheWalk) {
  Node(kFilters).FailCount(kWalkFault);
  Open();
  EXPECT_EQ(reader->ReadMediaFilters(), kWalkFault);
  EXPECT_TRUE(Filters().empty());
}

TEST_F(WalkTest, NameFailureLeavesAZeroElementAndReadsNoFurther) {
  // Index 1 is the second child. The list still holds two records, so a record is added before its
  // child's name is asked for.
  Node(kFilters).FailEnumAt(1, kWalkFault);
  Open();
  EXPECT_EQ(reader->ReadMediaFilters(), kWalkFault);
  ASSERT_EQ(Filters().size(), 2u);
  EXPECT_FALSE(IsEmpty(Filters()[0]->szName));
  EXPECT_TRUE(IsAllZero(*Filters()[1]));
  EXPECT_FALSE(WasLogged("child DxDiag_DirectShowFilters>1"));
}

struct ChildCase {
  const char* label;
  void (*breakChild)(MemoryNode&);
  HRESULT expected;
};

TEST_F(WalkTest, ChildWithoutContainerLeavesAZeroElement) {
  // A missing container decides the result before the call's own code does, so a failed open
  // without one reports E_FAIL, not kWalkFault.
  const ChildCase cases[] = {
      {"success without a container", [](MemoryNode& n) { n.OpenGivesNull(); }, E_FAIL},
      {"failure without a container", [](MemoryNode& n) { n.FailOpen(kWalkFault); }, E_FAIL},
      {"failure with a container", [](MemoryNode& n) { n.FailOpen(kWalkFault, true); }, kWalkFault},
  };
  for (const ChildCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Dropping the previous reader first keeps its containers out of this case's live count.
    reader.reset();
    // The cases share one node, so an earlier case's fault would otherwise still apply.
    Node(u"DxDiag_DirectShowFilters.0").ClearFaults();
    c.breakChild(Node(u"DxDiag_DirectShowFilters.0"));
    Open();
    EXPECT_EQ(reader->ReadMediaFilters(), c.expected);
    ASSERT_EQ(Filters().size(), 1u);
    EXPECT_TRUE(IsAllZero(*Filters()[0]));
    EXPECT_TRUE(Logged("prop ").empty());
    // A container handed over together with a failure must be released too, or this count would be
    // higher.
    EXPECT_EQ(host.liveContainers(), 1);
  }
}

TEST_F(WalkTest, PropertyFailureKeepsTheFieldsBeforeIt) {
  Node(u"DxDiag_DirectShowFilters.0").FailProperty(u"ClsidFilter", kWalkFault);
  Open();
  EXPECT_EQ(reader->ReadMediaFilters(), kWalkFault);
  ASSERT_EQ(Filters().size(), 1u);
  const MediaFilterRecord& filter = *Filters()[0];
  EXPECT_FALSE(IsEmpty(filter.szName));
  EXPECT_FALSE(IsEmpty(filter.szVersion));
  EXPECT_TRUE(IsEmpty(filter.ClsidFilter));
  EXPECT_TRUE(IsEmpty(filter.szFileName));
  EXPECT_TRUE(IsEmpty(filter.ClsidCat));
  EXPECT_EQ(filter.dwMerit, 0u);
  // Nothing is asked for after the failing property.
  const std::vector<std::string> fetched = Logged("prop ");
  ASSERT_FALSE(fetched.empty());
  EXPECT_EQ(fetched.back(), "DxDiag_DirectShowFilters.0.ClsidFilter");
}

TEST_F(WalkTest, UnterminatedChildNameIsCutAtTheBuffer) {
  Node(kFilters).GiveUnterminatedNames();
  Open();
  EXPECT_EQ(reader->ReadMediaFilters(), E_FAIL);  // no child of that name
  ASSERT_EQ(host.state().misses.size(), 1u);
  EXPECT_EQ(host.state().misses[0], "DxDiag_DirectShowFilters." + std::string(255, 'x'));
}

}  // namespace
}  // namespace diagnostics::testing

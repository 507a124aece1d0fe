// An allocation failure at any point of a collection leaves as std::bad_alloc and leaks nothing.
#include <gtest/gtest.h>

#include <new>

#include "tests/diagnostics/allocation_faults.h"
#include "tests/diagnostics/reader_test.h"

namespace diagnostics::testing {
namespace {

using AllocationFailureTest = ReaderTest;

TEST_F(AllocationFailureTest, EveryFailingAllocationOfACollectionIsCleanedUp) {
  const int strings = GetComRuntimeCounters().liveStrings;
  long failingAllocation = 0;
  for (;; ++failingAllocation) {
    Open();
    FailAllocationAfter(failingAllocation);
    bool threw = false;
    try {
      reader->CollectAllDiagnostics();
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    StopFailingAllocations();
    ASSERT_EQ(threw, AllocationFailureHappened()) << failingAllocation;
    // Only the root stays held, no fetched value is left behind, the records read stay.
    EXPECT_EQ(host.liveContainers(), 1) << failingAllocation;
    EXPECT_EQ(GetComRuntimeCounters().liveStrings, strings) << failingAllocation;
    reader.reset();
    EXPECT_EQ(host.liveContainers(), 0) << failingAllocation;
    if (!threw)
      break;
  }
  EXPECT_GT(failingAllocation, 0);
}

}  // namespace
}  // namespace diagnostics::testing

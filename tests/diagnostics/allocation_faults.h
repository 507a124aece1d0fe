// Allocation failure injection for tests: the n-th allocation outside provider calls throws.
#pragma once

namespace diagnostics::testing {

// Allocations counted from now; the one after `allocations` more throws std::bad_alloc, once.
void FailAllocationAfter(long allocations);
void StopFailingAllocations();
bool AllocationFailureHappened();

// Marks a provider call: its allocations are never failed, as a provider does not throw.
class ProviderCallScope {
 public:
  ProviderCallScope();
  ~ProviderCallScope();
  ProviderCallScope(const ProviderCallScope&) = delete;
  ProviderCallScope& operator=(const ProviderCallScope&) = delete;
};

}  // namespace diagnostics::testing

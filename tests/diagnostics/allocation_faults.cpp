// Allocation failure injection for tests: replaces the global allocation functions.
#include "tests/diagnostics/allocation_faults.h"

#include <cstdlib>
#include <new>

namespace diagnostics::testing {
namespace {

// The replaced global operator new goes through a countdown that can throw std::bad_alloc once and
// otherwise hands out malloc blocks, which the replaced deletes give to free. A test arms the
// countdown, runs its code, disarms it and then asks whether the failure was reached; allocations
// inside a ProviderCallScope neither fail nor count.
constexpr long kDisarmed = -1;

long allocationsBeforeFailure = kDisarmed;
bool failureHappened = false;
int providerCallDepth = 0;

void* Allocate(std::size_t bytes) {
  if (allocationsBeforeFailure != kDisarmed && providerCallDepth == 0) {
    if (allocationsBeforeFailure == 0) {
      // Disarmed before the throw, so allocations made while unwinding succeed: armed with 2, two
      // allocations pass and the third alone throws.
      allocationsBeforeFailure = kDisarmed;
      failureHappened = true;
      throw std::bad_alloc();
    }
    --allocationsBeforeFailure;
  }
  // malloc(0) may return null, which would look like exhausted memory.
  if (void* block = std::malloc(bytes == 0 ? 1 : bytes))
    return block;
  throw std::bad_alloc();
}

}  // namespace

void FailAllocationAfter(long allocations) {
  failureHappened = false;
  allocationsBeforeFailure = allocations;
}

void StopFailingAllocations() {
  allocationsBeforeFailure = kDisarmed;
}

bool AllocationFailureHappened() {
  return failureHappened;
}

ProviderCallScope::ProviderCallScope() {
  ++providerCallDepth;
}
ProviderCallScope::~ProviderCallScope() {
  --providerCallDepth;
}

}  // namespace diagnostics::testing

void* operator new(std::size_t bytes) {
  return diagnostics::testing::Allocate(bytes);
}
void* operator new[](std::size_t bytes) {
  return diagnostics::testing::Allocate(bytes);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}

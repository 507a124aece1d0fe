// Stand-in COM layer: BSTR storage, VARIANT clearing, the apartment count and the class registry.
#include "diagnostics/com.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace diagnostics {
namespace {

constexpr std::size_t kLengthPrefixBytes = sizeof(std::uint32_t);
constexpr std::size_t kUnitBytes = sizeof(WCHAR);
// The byte length must fit the 32-bit prefix.
constexpr std::uint32_t kMaxUnits = UINT32_MAX / kUnitBytes;

// The id tells apart registrations that share a classId, so each can be removed on its own.
struct RegisteredClass {
  std::uint64_t id;
  CLSID classId;
  ClassFactory factory;
};

// One thread uses the layer, as one apartment.
struct ComRuntime {
  ComRuntimeCounters counters;
  HRESULT forcedInitializeFailure = S_OK;
  std::function<void()> uninitializeObserver;
  std::vector<RegisteredClass> classes;  // latest registration last
  std::uint64_t nextRegistrationId = 1;
};

// Built on first use, so a ClassRegistration with static storage can register before main. It then
// also outlives that object, whose destructor still needs the list.
ComRuntime& Runtime() {
  static ComRuntime runtime;
  return runtime;
}

std::uint32_t* PrefixOf(BSTR text) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(text) - kLengthPrefixBytes);
}

}  // namespace

// The block holds the byte length, the text and a terminator that the length leaves out: with
// two-byte units, "ab" takes 4 + 3 * 2 = 10 bytes and stores 4. The result points past the prefix.
// Null text gives zeroed units to fill in; too many units give null.
BSTR SysAllocStringLen(const WCHAR* text, std::uint32_t units) {
  if (units > kMaxUnits)
    return nullptr;
  const std::size_t bytes = kLengthPrefixBytes + (static_cast<std::size_t>(units) + 1) * kUnitBytes;
  auto* block = static_cast<unsigned char*>(::operator new(bytes));
  const std::uint32_t byteLength = units * static_cast<std::uint32_t>(kUnitBytes);
  std::memcpy(block, &byteLength, kLengthPrefixBytes);
  auto* result = reinterpret_cast<BSTR>(block + kLengthPrefixBytes);
  if (text != nullptr) {
    std::memcpy(result, text, static_cast<std::size_t>(units) * kUnitBytes);
  } else {
    std::memset(result, 0, static_cast<std::size_t>(units) * kUnitBytes);
  }
  result[units] = 0;
  ++Runtime().counters.liveStrings;
  return result;
}

BSTR SysAllocString(const WCHAR* text) {
  if (text == nullptr)
    return nullptr;
  std::uint32_t units = 0;
  while (text[units] != 0)
    ++units;
  return SysAllocStringLen(text, units);
}

void SysFreeString(BSTR text) {
  if (text == nullptr)
    return;
  --Runtime().counters.liveStrings;
  ::operator delete(static_cast<void*>(PrefixOf(text)));
}

// Read from the prefix and not by looking for a terminator, so zeros inside the text count too.
std::uint32_t SysStringLen(BSTR text) {
  if (text == nullptr)
    return 0;
  std::uint32_t byteLength = 0;
  std::memcpy(&byteLength, PrefixOf(text), kLengthPrefixBytes);
  return byteLength / static_cast<std::uint32_t>(kUnitBytes);
}

void VariantInit(VARIANT* value) {
  value->vt = VT_EMPTY;
  value->ulVal = 0;
}

// Resetting the type after the free makes a second clear harmless.
HRESULT VariantClear(VARIANT* value) {
  if (value->vt == VT_BSTR)
    SysFreeString(value->bstrVal);
  value->vt = VT_EMPTY;
  value->ulVal = 0;
  return S_OK;
}

// A forced failure is counted as a call but leaves the depth alone. Otherwise the first call gives
// S_OK and nested ones S_FALSE, and both raise the depth.
HRESULT CoInitialize(void* /*reserved*/) {
  ComRuntime& runtime = Runtime();
  ++runtime.counters.initializeCalls;
  if (FAILED(runtime.forcedInitializeFailure))
    return runtime.forcedInitializeFailure;
  return runtime.counters.apartmentDepth++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  ComRuntime& runtime = Runtime();
  ++runtime.counters.uninitializeCalls;
  // Runs before the depth drops, so the observer still sees the apartment being left.
  if (runtime.uninitializeObserver)
    runtime.uninitializeObserver();
  if (runtime.counters.apartmentDepth > 0)
    --runtime.counters.apartmentDepth;
}

HRESULT CoCreateInstance(const CLSID& classId, IUnknown* /*outer*/, std::uint32_t /*context*/, const IID& interfaceId,
                         void** object) {
  if (object == nullptr)
    return E_POINTER;
  *object = nullptr;
  const std::vector<RegisteredClass>& classes = Runtime().classes;
  // Newest first, so a later registration hides an earlier one of the same class. If its factory
  // fails, that failure is returned and the older one is not tried.
  for (auto it = classes.rbegin(); it != classes.rend(); ++it) {
    if (it->classId != classId)
      continue;
    const HRESULT hr = it->factory(interfaceId, object);
    if (FAILED(hr))
      *object = nullptr;
    return hr;
  }
  return REGDB_E_CLASSNOTREG;
}

ClassRegistration::ClassRegistration(const CLSID& classId, ClassFactory factory) : id_(Runtime().nextRegistrationId++) {
  Runtime().classes.push_back(RegisteredClass{id_, classId, std::move(factory)});
}

// Removal goes by id, so registrations may end in any order, and an earlier one that was hidden
// takes effect again.
ClassRegistration::~ClassRegistration() {
  std::vector<RegisteredClass>& classes = Runtime().classes;
  std::erase_if(classes, [this](const RegisteredClass& entry) { return entry.id == id_; });
}

const ComRuntimeCounters& GetComRuntimeCounters() {
  return Runtime().counters;
}

void ResetComRuntime() {
  ComRuntime& runtime = Runtime();
  // Strings allocated before the reset may be freed after it, so their count has to carry over.
  // Registered classes stay too, as their ClassRegistration objects remove them.
  const int liveStrings = runtime.counters.liveStrings;
  runtime.counters = ComRuntimeCounters{};
  runtime.counters.liveStrings = liveStrings;
  runtime.forcedInitializeFailure = S_OK;
  runtime.uninitializeObserver = nullptr;
}

// Stays in force until replaced or reset; a success code such as S_OK turns it off.
void SetCoInitializeFailure(HRESULT failure) {
  Runtime().forcedInitializeFailure = failure;
}

void SetCoUninitializeObserver(std::function<void()> observer) {
  Runtime().uninitializeObserver = std::move(observer);
}

}  // namespace diagnostics

// Stand-in COM layer: result codes, GUIDs, BSTR and VARIANT, apartments and the class registry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace diagnostics {

// ---- result codes -------------------------------------------------------------------------

using HRESULT = std::int32_t;

constexpr bool FAILED(HRESULT hr) {
  return hr < 0;
}
constexpr bool SUCCEEDED(HRESULT hr) {
  return hr >= 0;
}

constexpr HRESULT MakeFailure(std::uint32_t bits) {
  return static_cast<HRESULT>(bits);
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = MakeFailure(0x80004002u);
constexpr HRESULT E_POINTER = MakeFailure(0x80004003u);
constexpr HRESULT E_FAIL = MakeFailure(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = MakeFailure(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = MakeFailure(0x80070057u);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeFailure(0x80040154u);
constexpr HRESULT RPC_E_CHANGED_MODE = MakeFailure(0x80010106u);

// ---- identifiers --------------------------------------------------------------------------

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];

  friend bool operator==(const GUID&, const GUID&) = default;
};
using CLSID = GUID;
using IID = GUID;

constexpr std::uint32_t CLSCTX_INPROC_SERVER = 1;

// ---- strings ------------------------------------------------------------------------------

using WCHAR = char16_t;
// A BSTR points at its first unit; a 32-bit byte length stands just before it and a zero unit
// just after the last. A null BSTR is the empty string.
using BSTR = WCHAR*;

BSTR SysAllocString(const WCHAR* text);  // null text gives null
// Null text gives zero units; null when the byte length would not fit its prefix.
BSTR SysAllocStringLen(const WCHAR* text, std::uint32_t units);
void SysFreeString(BSTR text);          // null is allowed
std::uint32_t SysStringLen(BSTR text);  // units, 0 for null

// ---- VARIANT ------------------------------------------------------------------------------

using VARTYPE = std::uint16_t;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_UI4 = 19;

using VARIANT_BOOL = std::int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

using BOOL = std::int32_t;

struct VARIANT {
  VARTYPE vt;
  union {
    std::int32_t lVal;
    std::uint32_t ulVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
  };
};

void VariantInit(VARIANT* value);      // tag VT_EMPTY
HRESULT VariantClear(VARIANT* value);  // frees a VT_BSTR's string, then tag VT_EMPTY; S_OK

// ---- interfaces and apartments ------------------------------------------------------------

// Base of every interface: one reference per holder, the object goes when the last is dropped.
class IUnknown {
 public:
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;  // the count left

 protected:
  IUnknown() = default;
  virtual ~IUnknown() = default;
  IUnknown(const IUnknown&) = delete;
  IUnknown& operator=(const IUnknown&) = delete;
};

// S_OK on the thread's first call, S_FALSE while it is already initialised, or the failure
// forced by SetCoInitializeFailure.
HRESULT CoInitialize(void* reserved);
// Balances one successful CoInitialize; more calls than successes do nothing.
void CoUninitialize();

// Makes an instance of a registered class: REGDB_E_CLASSNOTREG for an unknown class, else the
// factory's own result. On any failure *object is null.
HRESULT CoCreateInstance(const CLSID& classId, IUnknown* outer, std::uint32_t context, const IID& interfaceId,
                         void** object);

// A factory gives one reference to the interface asked for in *object, or a failure.
using ClassFactory = std::function<HRESULT(const IID& interfaceId, void** object)>;

// Registers a factory for one class while it lives; a later registration of the same class
// hides an earlier one until it goes.
class ClassRegistration {
 public:
  ClassRegistration(const CLSID& classId, ClassFactory factory);
  ~ClassRegistration();
  ClassRegistration(const ClassRegistration&) = delete;
  ClassRegistration& operator=(const ClassRegistration&) = delete;

 private:
  std::uint64_t id_;
};

// ---- runtime counters and hooks for tests -------------------------------------------------

struct ComRuntimeCounters {
  int initializeCalls = 0;
  int uninitializeCalls = 0;
  int apartmentDepth = 0;  // successful CoInitialize calls not yet balanced
  int liveStrings = 0;     // BSTRs allocated and not yet freed
};

const ComRuntimeCounters& GetComRuntimeCounters();
// Clears the counters and the apartment; live strings are kept, they are still live.
void ResetComRuntime();
// Every later CoInitialize fails with this code; S_OK restores the normal behaviour.
void SetCoInitializeFailure(HRESULT failure);
// Called at each CoUninitialize before it takes effect; empty to remove.
void SetCoUninitializeObserver(std::function<void()> observer);

}  // namespace diagnostics

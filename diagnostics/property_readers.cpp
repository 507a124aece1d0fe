// The typed property readers: one provider property into one record field.
#include "diagnostics/dxdiag_reader.h"
#include "diagnostics/text_conversion.h"

namespace diagnostics {
namespace {

// Clears its value on every path out of a reader.
class ScopedVariant {
 public:
  // Sets the tag to VT_EMPTY, so the destructor may clear the variant even when GetProp failed and
  // stored nothing.
  ScopedVariant() { VariantInit(&value_); }
  ~ScopedVariant() { VariantClear(&value_); }
  // A copy would hold the same BSTR, and both destructors would free it.
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;

  VARIANT* get() { return &value_; }
  const VARIANT& value() const { return value_; }

 private:
  VARIANT value_;
};

// Fetches a property of the expected tag: S_OK, GetProp's failure, or E_INVALIDARG.
HRESULT FetchTyped(IDxDiagContainer* container, const WCHAR* name, VARTYPE expected, ScopedVariant& value) {
  if (container == nullptr || name == nullptr)
    return E_POINTER;
  if (const HRESULT hr = container->GetProp(name, value.get()); FAILED(hr))
    return hr;
  // The tag must match exactly, with no coercion: a VT_I4 value where VT_UI4 is expected gives
  // E_INVALIDARG, even if the number would fit.
  return value.value().vt == expected ? S_OK : E_INVALIDARG;
}

}  // namespace

// Writes to the destination only after the fetch succeeded, so a failed read leaves the earlier
// text in place.
HRESULT DxDiagReader::ReadTextProperty(IDxDiagContainer* container, const WCHAR* name, char* destination,
                                       std::size_t size) {
  if (destination == nullptr)
    return E_POINTER;
  // Must come before the write at size - 1, which would wrap around for a size of zero.
  if (size == 0)
    return E_INVALIDARG;
  ScopedVariant value;
  if (const HRESULT hr = FetchTyped(container, name, VT_BSTR, value); FAILED(hr))
    return hr;
  NarrowToLatin1(value.value().bstrVal, destination, size);
  // Ends the text within the array whatever its length: with a size of 260 the terminator goes to
  // index 259.
  destination[size - 1] = '\0';
  return S_OK;
}

HRESULT DxDiagReader::ReadUnsignedProperty(IDxDiagContainer* container, const WCHAR* name, std::uint32_t* destination) {
  if (destination == nullptr)
    return E_POINTER;
  ScopedVariant value;
  if (const HRESULT hr = FetchTyped(container, name, VT_UI4, value); FAILED(hr))
    return hr;
  *destination = value.value().ulVal;
  return S_OK;
}

HRESULT DxDiagReader::ReadSignedProperty(IDxDiagContainer* container, const WCHAR* name, std::int32_t* destination) {
  if (destination == nullptr)
    return E_POINTER;
  ScopedVariant value;
  if (const HRESULT hr = FetchTyped(container, name, VT_I4, value); FAILED(hr))
    return hr;
  *destination = value.value().lVal;
  return S_OK;
}

// Normalizes the flag: VARIANT_TRUE is -1 and is stored as 1, so callers may compare with 1.
HRESULT DxDiagReader::ReadFlagProperty(IDxDiagContainer* container, const WCHAR* name, BOOL* destination) {
  if (destination == nullptr)
    return E_POINTER;
  ScopedVariant value;
  if (const HRESULT hr = FetchTyped(container, name, VT_BOOL, value); FAILED(hr))
    return hr;
  *destination = value.value().boolVal != 0 ? 1 : 0;
  return S_OK;
}

// The 64-bit number is expected as text, so the tag is VT_BSTR, and a numeric variant is refused
// with E_INVALIDARG.
HRESULT DxDiagReader::ReadWideNumberProperty(IDxDiagContainer* container, const WCHAR* name,
                                             std::uint64_t* destination) {
  if (destination == nullptr)
    return E_POINTER;
  ScopedVariant value;
  if (const HRESULT hr = FetchTyped(container, name, VT_BSTR, value); FAILED(hr))
    return hr;
  *destination = static_cast<std::uint64_t>(ParseDecimal64(value.value().bstrVal));
  return S_OK;
}

}  // namespace diagnostics

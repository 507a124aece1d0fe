// The diagnostics provider's two interfaces, its class and interface ids and its parameter block.
#pragma once

#include <cstdint>

#include "diagnostics/com.h"

namespace diagnostics {

// {A65B8071-3BFE-4213-9A5B-491DA4461CA7}
constexpr CLSID CLSID_DxDiagProvider = {0xA65B8071, 0x3BFE, 0x4213, {0x9A, 0x5B, 0x49, 0x1D, 0xA4, 0x46, 0x1C, 0xA7}};
// {9C6B4CB0-23F8-49CC-A3ED-45A55000A6D2}
constexpr IID IID_IDxDiagProvider = {0x9C6B4CB0, 0x23F8, 0x49CC, {0xA3, 0xED, 0x45, 0xA5, 0x50, 0x00, 0xA6, 0xD2}};

constexpr std::uint32_t DXDIAG_DXDIAG_HEADER_VERSION = 111;

struct DXDIAG_INIT_PARAMS {
  std::uint32_t dwSize;  // bytes of this block
  std::uint32_t dwDxDiagHeaderVersion;
  BOOL bAllowWHQLChecks;
  void* pReserved;  // null
};

// Names passed to and given by a container are zero-terminated 16-bit texts.
class IDxDiagContainer : public IUnknown {
 public:
  virtual HRESULT GetNumberOfChildContainers(std::uint32_t* count) = 0;
  // Writes the index-th child's name, zero-terminated, into a buffer of bufferUnits units.
  virtual HRESULT EnumChildContainerNames(std::uint32_t index, WCHAR* buffer, std::uint32_t bufferUnits) = 0;
  // A child's name or a dotted path of names; one reference in *child on success.
  virtual HRESULT GetChildContainer(const WCHAR* nameOrPath, IDxDiagContainer** child) = 0;
  // Fills a VariantInit'ed value; a text value is a fresh BSTR that the caller frees.
  virtual HRESULT GetProp(const WCHAR* name, VARIANT* value) = 0;
};

class IDxDiagProvider : public IUnknown {
 public:
  virtual HRESULT Initialize(DXDIAG_INIT_PARAMS* params) = 0;
  // One reference in *root on success; only after a successful Initialize.
  virtual HRESULT GetRootContainer(IDxDiagContainer** root) = 0;
};

}  // namespace diagnostics

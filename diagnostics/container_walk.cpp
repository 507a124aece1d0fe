// Opening of area containers and of enumerated children.
#include "diagnostics/container_walk.h"

namespace diagnostics {

HRESULT OpenSection(IDxDiagContainer* parent, const WCHAR* path, ComPtr<IDxDiagContainer>& section) {
  if (parent == nullptr)
    return E_POINTER;
  const HRESULT hr = parent->GetChildContainer(path, section.Put());
  // A success code without a container is turned into E_FAIL as well, so a caller that gets a
  // success code can use section without a null test.
  if (FAILED(hr) || !section) {
    section.Reset();
    return E_FAIL;
  }
  return hr;
}

HRESULT OpenList(IDxDiagContainer* parent, const WCHAR* path, ComPtr<IDxDiagContainer>& list) {
  if (parent == nullptr)
    return E_POINTER;
  const HRESULT hr = parent->GetChildContainer(path, list.Put());
  if (FAILED(hr)) {
    list.Reset();
    return hr;
  }
  return list ? hr : E_FAIL;
}

HRESULT OpenChild(IDxDiagContainer* parent, std::uint32_t index, WCHAR (&name)[kChildNameUnits],
                  ComPtr<IDxDiagContainer>& child) {
  HRESULT hr = parent->EnumChildContainerNames(index, name, kChildNameUnits);
  // Terminated before the result is checked, so a name that fills all 256 units still ends inside
  // the buffer when GetChildContainer reads it.
  name[kChildNameUnits - 1] = 0;
  if (FAILED(hr))
    return hr;
  hr = parent->GetChildContainer(name, child.Put());
  // Tested before the code: a failed call that gave no container returns E_FAIL, not its own code.
  if (!child)
    return E_FAIL;
  if (FAILED(hr))
    child.Reset();
  return hr;
}

}  // namespace diagnostics

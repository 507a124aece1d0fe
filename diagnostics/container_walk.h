// Opening of area containers and the walk of a list container's children.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "diagnostics/com.h"
#include "diagnostics/com_ptr.h"
#include "diagnostics/dxdiag.h"
#include "diagnostics/record_list.h"

namespace diagnostics {

// Units of the buffer that receives an enumerated child name, terminator included.
constexpr std::uint32_t kChildNameUnits = 256;

// A section container: any failure, or no container with success, gives E_FAIL; E_POINTER
// for a null parent.
HRESULT OpenSection(IDxDiagContainer* parent, const WCHAR* path, ComPtr<IDxDiagContainer>& section);
// A list container: a failure gives the call's code; no container with success, E_FAIL;
// E_POINTER for a null parent.
HRESULT OpenList(IDxDiagContainer* parent, const WCHAR* path, ComPtr<IDxDiagContainer>& list);
// The index-th child's name (always zero-terminated) and its container: the call's code, or
// E_FAIL when no container came back.
HRESULT OpenChild(IDxDiagContainer* parent, std::uint32_t index, WCHAR (&name)[kChildNameUnits],
                  ComPtr<IDxDiagContainer>& child);

// The walk of every child of list, in index order. Per child: beforeOpening(); the child's name
// and container (OpenChild); readChild(name, child). The first failure ends the walk with its
// code; the result is otherwise S_OK after the last child, or the count call's result without
// children. The child's container is released before the next child is named.
template <class BeforeOpening, class ReadChild>
HRESULT ForEachChild(IDxDiagContainer* list, BeforeOpening beforeOpening, ReadChild readChild) {
  std::uint32_t count = 0;
  HRESULT hr = list->GetNumberOfChildContainers(&count);
  if (FAILED(hr))
    return hr;
  for (std::uint32_t index = 0; index < count; ++index) {
    beforeOpening();
    WCHAR name[kChildNameUnits] = {};
    ComPtr<IDxDiagContainer> child;
    hr = OpenChild(list, index, name, child);
    if (FAILED(hr))
      return hr;
    hr = readChild(std::u16string_view(name), child.Get());
    if (FAILED(hr))
      return hr;
  }
  return hr;
}

// When a walk appends a child's zeroed record to its list: before the child is named and
// opened, so a child that cannot be opened still leaves its record, or once its container is open.
enum class AppendAt { BeforeOpening, OnceOpen };

// Walks every child of list into records: appends a zeroed record at appendAt, then calls
// readElement(record, childContainer). Results as ForEachChild.
template <class Record, class ReadElement>
HRESULT WalkChildren(IDxDiagContainer* list, RecordList<Record>& records, AppendAt appendAt, ReadElement readElement) {
  auto append = [&records]() -> Record* { return records.emplace_back(std::make_unique<Record>()).get(); };
  Record* record = nullptr;
  return ForEachChild(
      list, [&] { record = appendAt == AppendAt::BeforeOpening ? append() : nullptr; },
      [&](std::u16string_view, IDxDiagContainer* child) {
        if (record == nullptr)
          record = append();
        return readElement(*record, child);
      });
}

// Opens a list container below parent and walks it, each record appended before its child opens.
template <class Record, class ReadElement>
HRESULT ReadList(IDxDiagContainer* parent, const WCHAR* path, RecordList<Record>& records, ReadElement readElement) {
  ComPtr<IDxDiagContainer> list;
  if (const HRESULT hr = OpenList(parent, path, list); FAILED(hr))
    return hr;
  return WalkChildren(list.Get(), records, AppendAt::BeforeOpening, readElement);
}

}  // namespace diagnostics

// Opening of area containers and the walk of a list container's children.
#pragma once

#include <cstdint>
#include <memory>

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

// Walks every child of list: appends a zeroed record, then opens the child and calls
// readElement(record, childContainer). The first failure ends the walk with its code; the
// result is otherwise S_OK after the last child, or the count call's result without children.
template <class Record, class ReadElement>
HRESULT WalkChildren(IDxDiagContainer* list, RecordList<Record>& records, ReadElement readElement) {
    std::uint32_t count = 0;
    HRESULT hr = list->GetNumberOfChildContainers(&count);
    if (FAILED(hr)) return hr;
    for (std::uint32_t index = 0; index < count; ++index) {
        Record& record = *records.emplace_back(std::make_unique<Record>());
        WCHAR name[kChildNameUnits] = {};
        ComPtr<IDxDiagContainer> child;
        hr = OpenChild(list, index, name, child);
        if (FAILED(hr)) return hr;
        hr = readElement(record, child.Get());
        if (FAILED(hr)) return hr;
    }
    return hr;
}

// Opens a list container below parent and walks it.
template <class Record, class ReadElement>
HRESULT ReadList(IDxDiagContainer* parent, const WCHAR* path, RecordList<Record>& records,
                 ReadElement readElement) {
    ComPtr<IDxDiagContainer> list;
    if (const HRESULT hr = OpenList(parent, path, list); FAILED(hr)) return hr;
    return WalkChildren(list.Get(), records, readElement);
}

}  // namespace diagnostics

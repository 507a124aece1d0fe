// Tables of record fields in read order, and the reading of a record through its table.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "diagnostics/com.h"
#include "diagnostics/dxdiag.h"
#include "diagnostics/dxdiag_reader.h"

namespace diagnostics {

// One property read into one member of Record; the name is the member's own.
template <class Record>
struct Field {
  // Points to a string literal when the entry comes from a DIAG_ macro, so the table need not own
  // it.
  const WCHAR* name;
  // A plain function pointer: the member is fixed as a template argument of the reader, so fields
  // of different types fit in one table.
  HRESULT (*read)(IDxDiagContainer* container, const WCHAR* name, Record& record);
};

// Takes the buffer size from the member's type, so changing an array's length in a record needs no
// change here. For char szName[1024] it passes 1024.
template <class Record, auto Member>
HRESULT ReadTextField(IDxDiagContainer* container, const WCHAR* name, Record& record) {
  using Storage = std::remove_reference_t<decltype(record.*Member)>;
  // Rejects a char pointer, for which std::extent_v would give 0.
  static_assert(std::is_array_v<Storage> && std::is_same_v<std::remove_extent_t<Storage>, char>,
                "a text field is a char array");
  return DxDiagReader::ReadTextProperty(container, name, record.*Member, std::extent_v<Storage>);
}

template <class Record, auto Member>
HRESULT ReadUnsignedField(IDxDiagContainer* container, const WCHAR* name, Record& record) {
  // Stops the build when a table row uses the wrong macro for its member, for example DIAG_U32 on
  // a BOOL.
  static_assert(std::is_same_v<std::remove_reference_t<decltype(record.*Member)>, std::uint32_t>);
  return DxDiagReader::ReadUnsignedProperty(container, name, &(record.*Member));
}

template <class Record, auto Member>
HRESULT ReadSignedField(IDxDiagContainer* container, const WCHAR* name, Record& record) {
  // On Windows BOOL and std::int32_t are both int, so this check cannot tell them apart; the macro
  // chosen decides whether VT_I4 or VT_BOOL is expected.
  static_assert(std::is_same_v<std::remove_reference_t<decltype(record.*Member)>, std::int32_t>);
  return DxDiagReader::ReadSignedProperty(container, name, &(record.*Member));
}

template <class Record, auto Member>
HRESULT ReadFlagField(IDxDiagContainer* container, const WCHAR* name, Record& record) {
  static_assert(std::is_same_v<std::remove_reference_t<decltype(record.*Member)>, BOOL>);
  return DxDiagReader::ReadFlagProperty(container, name, &(record.*Member));
}

template <class Record, auto Member>
HRESULT ReadWideNumberField(IDxDiagContainer* container, const WCHAR* name, Record& record) {
  // The member is a number although the property arrives as text; ReadWideNumberProperty does the
  // parsing.
  static_assert(std::is_same_v<std::remove_reference_t<decltype(record.*Member)>, std::uint64_t>);
  return DxDiagReader::ReadWideNumberProperty(container, name, &(record.*Member));
}

// Table entries: the property name is stringised from the member, so the two cannot differ.
#define DIAG_TEXT(Record, member)                                       \
  ::diagnostics::Field<Record> {                                        \
    u"" #member, &::diagnostics::ReadTextField<Record, &Record::member> \
  }
// DIAG_U32(Filter, dwInputs) becomes the name u"dwInputs" with a reader bound to
// &Filter::dwInputs; the empty u"" prefix turns the stringised name into a UTF-16 literal.
#define DIAG_U32(Record, member)                                            \
  ::diagnostics::Field<Record> {                                            \
    u"" #member, &::diagnostics::ReadUnsignedField<Record, &Record::member> \
  }
#define DIAG_I32(Record, member)                                          \
  ::diagnostics::Field<Record> {                                          \
    u"" #member, &::diagnostics::ReadSignedField<Record, &Record::member> \
  }
#define DIAG_FLAG(Record, member)                                       \
  ::diagnostics::Field<Record> {                                        \
    u"" #member, &::diagnostics::ReadFlagField<Record, &Record::member> \
  }
// For 64-bit members, which the provider must deliver as a string; use DIAG_U32 for an unsigned
// 32-bit variant.
#define DIAG_N64(Record, member)                                              \
  ::diagnostics::Field<Record> {                                              \
    u"" #member, &::diagnostics::ReadWideNumberField<Record, &Record::member> \
  }

// Reads the fields in table order; the first failure ends the reading with its code.
template <class Record>
HRESULT ReadFields(IDxDiagContainer* container, Record& record, std::span<const Field<Record>> fields) {
  // Members before a failing row keep their new values and those after it stay as they were. If
  // the third of ten rows fails, two are set and seven are never requested.
  for (const Field<Record>& field : fields) {
    if (const HRESULT hr = field.read(container, field.name, record); FAILED(hr))
      return hr;
  }
  // Also the result for an empty table, which leaves the record untouched.
  return S_OK;
}

}  // namespace diagnostics

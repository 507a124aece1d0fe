// The media filters.
#include <iterator>

#include "diagnostics/container_walk.h"
#include "diagnostics/dxdiag_reader.h"
#include "diagnostics/record_fields.h"

namespace diagnostics {
namespace {

using Filter = MediaFilterRecord;

// The rows follow the declaration order of MediaFilterRecord, and ReadFields requests them in that
// order.
constexpr Field<Filter> kMediaFilterFields[] = {
    DIAG_TEXT(Filter, szName),     DIAG_TEXT(Filter, szVersion),     DIAG_TEXT(Filter, ClsidFilter),
    DIAG_TEXT(Filter, szFileName), DIAG_TEXT(Filter, szFileVersion), DIAG_TEXT(Filter, szCatName),
    DIAG_TEXT(Filter, ClsidCat),   DIAG_U32(Filter, dwInputs),       DIAG_U32(Filter, dwOutputs),
    DIAG_U32(Filter, dwMerit),
};
// Adding a row without raising this count stops the build.
static_assert(std::size(kMediaFilterFields) == 10, "every one of the 10 filter properties");

}  // namespace

// Has no section fields of its own to read: the filter list hangs directly below the root.
HRESULT DxDiagReader::ReadMediaFilters() {
  if (!IsOpen())
    return E_INVALIDARG;
  // A new, empty list replaces the earlier one before the container is opened, so a failed opening
  // does not leave old filters behind.
  mediaFilters_ = std::make_unique<MediaFilterListRecord>();
  // The filters container is a list: its opening failure is passed through.
  return ReadList(rootContainer_.Get(), u"DxDiag_DirectShowFilters", mediaFilters_->filters,
                  [](Filter& filter, IDxDiagContainer* container) {
                    return ReadFields<Filter>(container, filter, kMediaFilterFields);
                  });
}

}  // namespace diagnostics

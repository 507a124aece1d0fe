// The growable list of owned records that every list field and list member uses.
#pragma once

#include <memory>
#include <vector>

namespace diagnostics {

// Elements stand in the provider's enumeration order (append order).
template <class Record>
using RecordList = std::vector<std::unique_ptr<Record>>;

}  // namespace diagnostics

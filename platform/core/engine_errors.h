// The error word and the number checks every engine operation makes before it acts.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/engine_state.h"

// Leaves the code in the error word (and in the game's registered record, when there is one).
void LeaveEngineError(int code);

// The record a number holds, or null after leaving kErrorNumberOutOfRange or kErrorNumberEmpty.
template <typename Record>
Record* FindRecord(std::vector<std::optional<Record>>& table, int number) {
  if (number < 1 || number >= static_cast<int>(table.size())) {
    LeaveEngineError(kErrorNumberOutOfRange);
    return nullptr;
  }
  std::optional<Record>& slot = table[static_cast<std::size_t>(number)];
  if (!slot) {
    LeaveEngineError(kErrorNumberEmpty);
    return nullptr;
  }
  return &*slot;
}

// The same lookup with no error left: for existence queries.
template <typename Record>
const Record* PeekRecord(const std::vector<std::optional<Record>>& table, int number) {
  if (number < 1 || number >= static_cast<int>(table.size()))
    return nullptr;
  const std::optional<Record>& slot = table[static_cast<std::size_t>(number)];
  return slot ? &*slot : nullptr;
}

// The slot of a number that may be created or replaced, or null after leaving kErrorNumberOutOfRange.
template <typename Record>
std::optional<Record>* SlotForNumber(std::vector<std::optional<Record>>& table, int number) {
  if (number < 1 || number >= static_cast<int>(table.size())) {
    LeaveEngineError(kErrorNumberOutOfRange);
    return nullptr;
  }
  return &table[static_cast<std::size_t>(number)];
}

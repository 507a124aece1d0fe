// Shared test fixture: the full provider tree, a reader over it, and leak checks at the end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "diagnostics/com.h"
#include "diagnostics/dxdiag_reader.h"
#include "tests/diagnostics/full_fixture.h"
#include "tests/diagnostics/memory_provider.h"

namespace diagnostics::testing {

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetComRuntime();
    stringsAtStart_ = GetComRuntimeCounters().liveStrings;
    BuildFullFixture(host.root());
  }

  // Destroying the reader must leave no container, provider or string alive.
  void TearDown() override {
    reader.reset();
    EXPECT_EQ(host.liveContainers(), 0);
    EXPECT_EQ(host.liveProviders(), 0);
    EXPECT_EQ(GetComRuntimeCounters().liveStrings, stringsAtStart_);
    ResetComRuntime();
  }

  // A reader opened over the tree; the log starts empty after the opening.
  DxDiagReader& Open() {
    reader = std::make_unique<DxDiagReader>();
    EXPECT_EQ(reader->OpenDiagnosticsProvider(0), S_OK);
    host.state().log.clear();
    return *reader;
  }

  MemoryNode& Node(std::u16string_view path) { return host.root().At(path); }

  // The log entries that start with prefix, without it.
  std::vector<std::string> Logged(const std::string& prefix) const {
    std::vector<std::string> entries;
    for (const std::string& entry : host.log()) {
      if (entry.rfind(prefix, 0) == 0)
        entries.push_back(entry.substr(prefix.size()));
    }
    return entries;
  }
  bool WasLogged(const std::string& entry) const {
    for (const std::string& logged : host.log()) {
      if (logged == entry)
        return true;
    }
    return false;
  }

  MemoryProviderHost host;
  std::unique_ptr<DxDiagReader> reader;

 private:
  int stringsAtStart_ = 0;
};

// A text of length units, all 'a'.
inline std::u16string Repeated(std::size_t units, char16_t unit = u'a') {
  return std::u16string(units, unit);
}

inline bool IsEmpty(const char* text) {
  return text[0] == '\0';
}

// Every byte of a record without lists is zero, as when it was created.
template <class Record>
bool IsAllZero(const Record& record) {
  static_assert(std::is_trivially_copyable_v<Record>, "a record without lists");
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  return std::all_of(bytes, bytes + sizeof(Record), [](unsigned char byte) { return byte == 0; });
}

}  // namespace diagnostics::testing

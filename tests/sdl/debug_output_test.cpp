// The debug output reaches standard error only when KESTROVAN_DEBUG_OUTPUT=1; stored messages always do.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {
constexpr const char* kSwitch = "KESTROVAN_DEBUG_OUTPUT";

// Null stands for an unset variable, which differs from one set to an empty string. The variable
// is removed again afterwards, so no call affects the next.
std::string WrittenByDebugOutput(const char* value) {
  if (value != nullptr) {
    setenv(kSwitch, value, 1);
  } else {
    unsetenv(kSwitch);
  }
  testing::internal::CaptureStderr();
  DebugOutput("init time r1=12 r2=34\n");
  const std::string written = testing::internal::GetCapturedStderr();
  unsetenv(kSwitch);
  return written;
}

TEST(DebugOutput, ReachesStandardErrorOnlyWhenSwitchedOn) {
  EXPECT_EQ(WrittenByDebugOutput("1"), "init time r1=12 r2=34\n");
  // "11" shows that the whole value must match, not just its first character. Running these after
  // "1" also shows that the switch is read again for later output.
  for (const char* off : {static_cast<const char*>(nullptr), "", "0", "yes", "11"}) {
    SCOPED_TRACE(off != nullptr ? off : "(unset)");
    EXPECT_EQ(WrittenByDebugOutput(off), "");
  }
}

TEST(DebugOutput, StoredMessagesAreWrittenWithoutTheSwitch) {
  unsetenv(kSwitch);
  testing::internal::CaptureStderr();
  StoreMessageAndCaption("message", "Kestrovan");
  // The caption comes first, then the message, and a newline is added.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Kestrovan: message\n");
}
}  // namespace

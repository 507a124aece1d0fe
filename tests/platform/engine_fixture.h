// The test fixture of the engine tests: a fresh program-start engine on the headless back end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HarnessReset();
    HarnessSetMediaRoot(std::filesystem::path(KESTROVAN_FIXTURES));
    errorWord = 0;
    SetEngineErrorRecord(&errorWord);
  }

  void TearDown() override { HarnessReset(); }

  // Leaves the error word 0 again, to see whether the next call sets it.
  void ClearError() { errorWord = 0; }

  int errorWord = 0;
};

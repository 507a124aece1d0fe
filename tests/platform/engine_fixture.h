// The test fixture of the engine tests: a fresh program-start engine on the headless back end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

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

// An engine whose working folder is an empty scratch folder (removed again at the end) that the
// test fills; `name` tells the folders of different tests apart.
class ScratchEngineTest : public EngineTest {
 protected:
  explicit ScratchEngineTest(const char* name) : name_(name) {}

  void SetUp() override {
    EngineTest::SetUp();
    scratch_ = std::filesystem::path(::testing::TempDir()) / (name_ + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
    HarnessSetMediaRoot(scratch_);
  }

  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(scratch_);
  }

  std::filesystem::path scratch_;

 private:
  std::string name_;
};

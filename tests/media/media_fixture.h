// Test fixture of the media tests: a program-start engine on the headless back end whose working
// folder is the generated media folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/engine_state.h"
#include "platform/engine.h"
#include "platform/headless/harness.h"

inline const std::filesystem::path kMediaRoot{KESTROVAN_MEDIA};

// The file a game path names, spelled exactly: '\' turned into folders, names in UTF-8.
inline std::filesystem::path OnDisk(const std::string& gamePath) {
  std::string slashed = gamePath;
  for (char& c : slashed) {
    if (c == '\\') {
      c = '/';
    }
  }
  return kMediaRoot / std::filesystem::path(std::u8string(slashed.begin(), slashed.end()));
}

class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HarnessReset();
    HarnessSetMediaRoot(kMediaRoot);
    errorWord = 0;
    SetEngineErrorRecord(&errorWord);
  }
  void TearDown() override { HarnessReset(); }

  int errorWord = 0;
};

// The generator writes the same media folder, byte for byte, on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "media_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the media generator as a separate process through the shell and checks its exit status and
// what it leaves on disk. One test writes a second media folder and compares it with the existing
// one, reading both through Bytes in binary mode so that no byte is translated. The other passes
// bad arguments and expects no folder to appear.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(MediaGenerator, WritesTheSameBytesOnEveryRun) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const fs::path again = fs::temp_directory_path() / ("kestrovan_media_" + std::to_string(::getpid()));
  const std::string command = std::string("\"") + KESTROVAN_MEDIAGEN + "\" \"" + again.string() + "\" \"" +
                              KESTROVAN_MEDIA_FONT + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kMediaRoot)) {
    if (!entry.is_regular_file()) {
      continue;
    }
    ++files;
    const fs::path twin = again / fs::relative(entry.path(), kMediaRoot);
    SCOPED_TRACE(twin.string());
    ASSERT_TRUE(fs::is_regular_file(twin));
    // Compared with == inside EXPECT_TRUE, so a mismatch does not print two whole binary files.
    EXPECT_TRUE(Bytes(entry.path()) == Bytes(twin));
  }
  std::size_t regenerated = 0;
  for (const auto& entry : fs::recursive_directory_iterator(again)) {
    regenerated += entry.is_regular_file();
  }
  // The loop above finds missing or changed files; only this count finds extra ones.
  EXPECT_EQ(regenerated, files);
  fs::remove_all(again);
}

TEST(MediaGenerator, RefusesBadArgumentsAndAMissingFontWithAnErrorStatus) {
  const fs::path folder = fs::temp_directory_path() / ("kestrovan_media_bad_" + std::to_string(::getpid()));
  const std::string generator = std::string("\"") + KESTROVAN_MEDIAGEN + "\"";
  const int usage = std::system((generator + " > /dev/null 2>&1").c_str());
  // std::system returns a wait status, and WEXITSTATUS has a meaning only after a normal exit.
  ASSERT_TRUE(WIFEXITED(usage));
  EXPECT_EQ(WEXITSTATUS(usage), 2);
  const int noFont =
      std::system((generator + " \"" + folder.string() + "\" /no/such/font.ttf > /dev/null 2>&1").c_str());
  ASSERT_TRUE(WIFEXITED(noFont));
  EXPECT_EQ(WEXITSTATUS(noFont), 1);
  EXPECT_FALSE(fs::exists(folder));  // refused before anything was written
}

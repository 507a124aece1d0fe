// Fuzz harness: the media path rules. A fixed working folder holds files, a subfolder, links that
// stay inside, links that lead out or loop, a FIFO and a folder; whatever the name, a resolved
// path must be an existing regular file inside the working folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/core/decoders/media_path.h"
#include "tests/fuzz/fuzz_input.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxNameBytes = 4096;

// The working folder, inside a parent folder that holds a file the rules must never reach.
const fs::path& WorkingFolder() {
  static const fs::path root = [] {
    const fs::path root = FuzzFolder() / "media";
    fs::create_directories(root / "Sub" / "textures");
    fs::create_directories(root / "dir");
    std::ofstream(FuzzFolder() / "outside.png") << "outside";
    std::ofstream(root / "a.png") << "a";
    std::ofstream(root / "Sub" / "B.x") << "b";
    std::ofstream(root / "Sub" / "textures" / "t.tga") << "t";
    std::error_code ignored;
    fs::create_symlink("Sub", root / "inside", ignored);
    fs::create_symlink("../outside.png", root / "out.png", ignored);
    fs::create_symlink("..", root / "up", ignored);
    fs::create_symlink("/etc", root / "etc", ignored);
    fs::create_symlink("/dev/zero", root / "zero.wav", ignored);
    fs::create_symlink("loop.x", root / "loop.x", ignored);
    mkfifo((root / "pipe.wav").c_str(), 0600);
    SetMediaRoot(root);
    return fs::canonical(root);
  }();
  return root;
}

void CheckResolved(const std::optional<fs::path>& resolved) {
  if (!resolved) {
    return;
  }
  std::error_code error;
  FuzzCheck(fs::is_regular_file(*resolved, error));
  const fs::path real = fs::canonical(*resolved, error);
  FuzzCheck(!error);
  const fs::path& root = WorkingFolder();
  FuzzCheck(std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first == root.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& root = WorkingFolder();
  if (size > kMaxNameBytes) {
    return 0;
  }
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  CheckResolved(ResolveMediaPath(name));
  CheckResolved(ResolveModelTexturePath(root / "Sub" / "B.x", name));
  return 0;
}

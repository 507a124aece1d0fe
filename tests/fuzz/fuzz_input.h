// Fuzz inputs as files: the decoders read paths, so each input is written into a private folder.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// A folder of this process's own under the system's temporary folder (/dev/shm when there is one),
// made on first use and removed at exit.
inline const std::filesystem::path& FuzzFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    std::string name = (base / "kestrovan-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
      std::abort();
    }
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(FuzzFolder(), ignored);
    });
    return std::filesystem::path(name);
  }();
  return folder;
}

// Writes the input under the given file name inside FuzzFolder() and returns its path.
inline std::filesystem::path WriteFuzzInput(const char* name, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = FuzzFolder() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) {
    std::abort();
  }
  return file;
}

// Stops the run with a finding when a decoder breaks its own contract.
inline void FuzzCheck(bool holds) {
  if (!holds) {
    std::abort();
  }
}

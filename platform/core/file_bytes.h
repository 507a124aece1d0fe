// Opening and reading whole media files into memory, with a size cap against hostile or runaway files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/media_fault.h"

// An open file: its descriptor (closed with the object) and the path it was opened at.
class OpenFile {
 public:
  OpenFile() = default;
  OpenFile(int descriptor, std::filesystem::path path);
  ~OpenFile();
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool IsOpen() const { return descriptor_ >= 0; }
  int Descriptor() const { return descriptor_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  int descriptor_ = -1;
  std::filesystem::path path_;
};

// Opens a file for reading (links followed) without blocking on a FIFO. kNotFound, kUnreadable on failure.
MediaFault OpenForReading(const std::filesystem::path& file, OpenFile& opened);

// Reads every byte of an open file into bytes. kNotRegularFile for anything but a regular file,
// kTooLarge past maxBytes (nothing read), kUnreadable on a read error; bytes is then unspecified.
MediaFault ReadOpenFile(const OpenFile& file, std::uintmax_t maxBytes, std::string& bytes);

// Reads every byte of file into bytes. False when the file is missing, unreadable, not a regular
// file or larger than maxBytes; bytes is then unspecified.
bool ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& bytes);

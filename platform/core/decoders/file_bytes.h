// Opening and reading whole media files into memory, with a size cap against hostile or runaway files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/decoders/media_fault_code.h"

// What the bytes of one whole read of a file are: their count and a hash of them (of this process).
struct FileContent {
  std::uint64_t sizeBytes = 0;
  std::uint64_t hash = 0;

  bool operator==(const FileContent&) const = default;
};

// Bytes that a read refuses unprocessed, with the fault they gave before.
struct RefusedContent {
  FileContent content;
  MediaFault fault = MediaFault::kNone;
};

// An open file: its descriptor (closed with the object), the path it was opened at, and what its
// last whole read (ReadOpenFile) found.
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

  // The content of the last read that took every byte; nullopt before one, and after a read that
  // failed or was refused by size.
  const std::optional<FileContent>& LastRead() const { return lastRead_; }
  // Makes every later read of exactly these bytes give the fault without handing them on.
  void RefuseContent(const RefusedContent& refused) { refused_ = refused; }

 private:
  friend MediaFault ReadOpenFile(const OpenFile& file, std::uintmax_t maxBytes, std::string& bytes);

  int descriptor_ = -1;
  std::filesystem::path path_;
  mutable std::optional<FileContent> lastRead_;  // a record of reads, kept by the read itself
  std::optional<RefusedContent> refused_;
};

// Opens a file for reading (links followed) without blocking on a FIFO. kNotFound, kUnreadable on failure.
MediaFault OpenForReading(const std::filesystem::path& file, OpenFile& opened);

// Reads every byte of an open file into bytes and records their content (OpenFile::LastRead).
// kNotRegularFile for anything but a regular file, kTooLarge past maxBytes (nothing read),
// kUnreadable on a read error; bytes is then unspecified. Bytes the file was told to refuse
// (OpenFile::RefuseContent) give their fault, recorded as read, so no decoder sees them again.
MediaFault ReadOpenFile(const OpenFile& file, std::uintmax_t maxBytes, std::string& bytes);

// Reads every byte of file into bytes. False when the file is missing, unreadable, not a regular
// file or larger than maxBytes; bytes is then unspecified.
bool ReadWholeFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& bytes);

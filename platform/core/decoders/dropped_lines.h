// Keeps what a library writes to standard error off the terminal, counting it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <mutex>

// While one lives, what is written through the C library's standard error stream (where the
// decoders write their lines) is counted and dropped; the stream is the terminal's again once it
// ends. One lives at a time: a second waits for the first to end.
class DroppedLines {
 public:
  DroppedLines();
  ~DroppedLines();
  DroppedLines(const DroppedLines&) = delete;
  DroppedLines& operator=(const DroppedLines&) = delete;

  // False when the counting stream could not be set up: lines then still reach the terminal.
  bool Counting() const { return counter_ != nullptr; }
  // Bytes written so far.
  std::size_t Bytes();

 private:
  std::lock_guard<std::mutex> lock_;
  std::FILE* counter_ = nullptr;
  std::FILE* terminal_ = nullptr;
  std::size_t bytes_ = 0;
};

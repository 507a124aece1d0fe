// Decodes MP3 music once at load with the decoder that later plays it, to refuse what it would complain about.
#include "platform/core/decoders/mp3_decoding.h"

#include "platform/core/decoders/dropped_lines.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// The file's bytes as the decoder reads them: a read position over memory.
struct MemoryReader {
  std::string_view bytes;
  std::size_t at = 0;
};

ssize_t ReadMemory(void* handle, void* buffer, std::size_t wanted) {
  auto& reader = *static_cast<MemoryReader*>(handle);
  const std::size_t count = std::min(wanted, reader.bytes.size() - reader.at);
  std::memcpy(buffer, reader.bytes.data() + reader.at, count);
  reader.at += count;
  return static_cast<ssize_t>(count);
}

off_t SeekMemory(void* handle, off_t offset, int whence) {
  auto& reader = *static_cast<MemoryReader*>(handle);
  const off_t size = static_cast<off_t>(reader.bytes.size());
  const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(reader.at) : size;
  if ((whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) || offset < -base || offset > size - base)
    return -1;
  reader.at = static_cast<std::size_t>(base + offset);
  return base + offset;
}

// Frames the decoder gives from reader's bytes; 0 when it cannot open them, find their format or
// decode one of them.
long DecodedFrames(MemoryReader& reader) {
  int error = MPG123_OK;
  mpg123_handle* decoder = mpg123_new(nullptr, &error);
  if (decoder == nullptr)
    return 0;
  long frames = 0;
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_replace_reader_handle(decoder, ReadMemory, SeekMemory, nullptr) == MPG123_OK &&
      mpg123_open_handle(decoder, &reader) == MPG123_OK &&
      mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK) {
    for (;;) {
      off_t frame = 0;
      unsigned char* samples = nullptr;
      std::size_t sampleBytes = 0;
      const int result = mpg123_decode_frame(decoder, &frame, &samples, &sampleBytes);
      if (result == MPG123_OK) {
        ++frames;
      } else if (result != MPG123_NEW_FORMAT) {
        if (result != MPG123_DONE)
          frames = 0;
        break;
      }
    }
  }
  mpg123_delete(decoder);  // closes the stream too
  return frames;
}

}  // namespace

MediaFault CheckMp3Decodes(std::string_view bytes) {
  DroppedLines lines;
  if (!lines.Counting())
    return MediaFault::kUnreadable;
  MemoryReader reader{bytes};
  const long frames = DecodedFrames(reader);
  return frames > 0 && lines.Bytes() == 0 ? MediaFault::kNone : MediaFault::kBadStructure;
}

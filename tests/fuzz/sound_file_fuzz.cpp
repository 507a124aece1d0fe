// Fuzz harness: the WAV decoder and the MP3 probe.
#include <cstddef>
#include <cstdint>

#include "platform/core/decoders/sound_file.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Decoded samples may outgrow the file: 24-bit samples become 32-bit, A-law and mu-law 8-bit
// become 16-bit, and ADPCM 4-bit become 16-bit.
constexpr std::size_t kMaxExpansion = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DecodedSound sound;
  if (DecodeWavFile(WriteFuzzInput("sound.wav", data, size), sound)) {
    FuzzCheck(sound.frequency > 0 && sound.channels > 0 && sound.bitsPerSample > 0);
    FuzzCheck(sound.samples.size() <= kMaxExpansion * size);
  }
  MusicFileInfo info;
  if (ProbeMp3File(WriteFuzzInput("music.mp3", data, size), info)) {
    FuzzCheck(info.sampleRate > 0 && info.bitrateKbps > 0 && info.channels > 0);
    FuzzCheck(info.firstFrameOffset < size);
  }
  return 0;
}

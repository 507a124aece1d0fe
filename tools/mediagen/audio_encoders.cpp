// Encodes mono samples (-1 .. 1) as PCM WAV or MP3 file bytes.
#include "tools/mediagen/audio_encoders.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

// Turns float samples into complete file bytes held in a string. Both encoders pass their input
// through ToPcm, which limits and rounds it to 16-bit integers. The WAV path writes a fixed header
// and then the samples through the little-endian helpers, while the MP3 path feeds them in chunks
// to a LAME encoder that lives for one call and reports its failures by exception.
constexpr int kWavHeaderBytes = 44;
constexpr int kWavFormatChunkBytes = 16;
constexpr int kWavPcm = 1;
constexpr int kBitsPerSample = 16;
constexpr int kBytesPerSample = kBitsPerSample / 8;
constexpr float kFullScale = 32767.0f;
constexpr int kMp3BitrateKbps = 96;
constexpr int kMp3Quality = 7;  // 0 best .. 9 fastest
constexpr int kMp3ChunkSamples = 8192;

// Writes the low byte first, as WAV requires, whatever the byte order of the host: 0x1234 becomes
// 34 12.
void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Clamping comes before scaling because a larger value would not fit a short. The scale is
// symmetric: -1 gives -32767, and 0.5 gives 16383.5, which rounds to 16384.
std::vector<short> ToPcm(const std::vector<float>& samples) {
  std::vector<short> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(),
                 [](float s) { return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * kFullScale)); });
  return pcm;
}

}  // namespace

std::string EncodeWav(const std::vector<float>& samples, int sampleRate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8 bytes of tag and size: 1000 samples make 2000 data bytes
  // and 2036 here.
  Put32(out, kWavHeaderBytes - 8 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, kWavFormatChunkBytes);
  Put16(out, kWavPcm);
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(sampleRate));
  Put32(out, static_cast<std::uint32_t>(sampleRate * kBytesPerSample));
  Put16(out, kBytesPerSample);
  Put16(out, kBitsPerSample);
  out += "data";
  Put32(out, dataBytes);
  for (short s : ToPcm(samples)) {
    Put16(out, static_cast<std::uint16_t>(s));
  }
  return out;
}

std::string EncodeMp3(const std::vector<float>& samples, int sampleRate) {
  lame_global_flags* lame = lame_init();
  if (lame == nullptr) {
    throw std::runtime_error("MP3 encoder unavailable");
  }
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_in_samplerate(lame, sampleRate);
  lame_set_out_samplerate(lame, sampleRate);
  lame_set_brate(lame, kMp3BitrateKbps);
  lame_set_VBR(lame, vbr_off);
  lame_set_quality(lame, kMp3Quality);
  // With the tag on, LAME starts with a placeholder frame to be filled in afterwards, but this
  // output is only ever appended to.
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    throw std::runtime_error("MP3 encoder refused its settings");
  }
  std::vector<short> pcm = ToPcm(samples);
  std::string out;
  // LAME's worst case for one call, 1.25 bytes per sample plus 7200: 17440 bytes here.
  std::vector<unsigned char> buffer(static_cast<std::size_t>(kMp3ChunkSamples * 5 / 4 + 7200));
  for (std::size_t start = 0; start < pcm.size(); start += kMp3ChunkSamples) {
    const int count = static_cast<int>(std::min<std::size_t>(kMp3ChunkSamples, pcm.size() - start));
    const int written = lame_encode_buffer(lame, pcm.data() + start, pcm.data() + start, count, buffer.data(),
                                           static_cast<int>(buffer.size()));
    // Zero is a normal result, as LAME holds samples back until it can complete a frame; only
    // negative values are errors.
    if (written < 0) {
      lame_close(lame);
      throw std::runtime_error("MP3 encoding failed");
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
  }
  // Drains the samples LAME still holds; without this the end of the sound would be lost.
  const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
  // Closed before the check so that both outcomes release the encoder; the tail bytes are in our
  // own buffer.
  lame_close(lame);
  if (tail < 0) {
    throw std::runtime_error("MP3 encoding failed at its end");
  }
  out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(tail));
  return out;
}

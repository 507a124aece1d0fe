// Decodes WAV sound files into PCM samples and probes MP3 music files.
#include "platform/core/decoders/sound_file.h"

#include <SDL.h>

#include "platform/core/decoders/file_bytes.h"
#include "platform/core/decoders/mp3_decoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::uintmax_t kMaxWavFileBytes = 64u << 20;
constexpr std::uintmax_t kMaxMp3FileBytes = 64u << 20;
constexpr std::uint64_t kMsPerSecond = 1000;
constexpr int kBitsPerByte = 8;

// RIFF WAVE layout: "RIFF", size, "WAVE", then chunks of id, little-endian size, data padded to even.
constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::size_t kChunkHeaderBytes = 8;
constexpr std::string_view kDataChunkId = "data";
constexpr std::string_view kFormatChunkId = "fmt ";

// "fmt " chunk: encoding (2), channels (2), rate (4), bytes per second (4), block align (2), bits
// per sample (2); the extensible encoding adds extra size (2), valid bits (2), channel mask (4)
// and a sub-format GUID whose first two bytes are the encoding.
constexpr std::size_t kFormatChannelsOffset = 2;
constexpr std::size_t kFormatBlockAlignOffset = 12;
constexpr std::size_t kFormatBitsOffset = 14;
constexpr std::size_t kFormatBasicBytes = 16;
constexpr std::size_t kFormatSubFormatOffset = 24;
constexpr std::size_t kFormatExtensibleBytes = 40;
constexpr std::uint16_t kEncodingPcm = 0x0001;
constexpr std::uint16_t kEncodingFloat = 0x0003;
constexpr std::uint16_t kEncodingExtensible = 0xFFFE;
constexpr std::uint16_t kPcmBits[] = {8, 16, 24, 32};

// ID3v2 tag: "ID3", version (2 bytes), flags, size as four 7-bit bytes; a footer repeats the header.
constexpr char kId3Magic[] = {'I', 'D', '3'};
constexpr std::size_t kId3HeaderBytes = 10;
constexpr std::size_t kId3FlagsOffset = 5;
constexpr std::size_t kId3SizeOffset = 6;
constexpr unsigned char kId3FooterFlag = 0x10;
constexpr unsigned char kSyncSafeMask = 0x80;
// ID3v1 tag at the end of the file: "TAG" and 125 more bytes.
constexpr char kId3v1Magic[] = {'T', 'A', 'G'};
constexpr std::uint64_t kId3v1Bytes = 128;
// APE tag before the end (or before an ID3v1 tag): a 32-byte footer "APETAGEX", version, then the
// tag size (items and footer, little-endian 32-bit), items count, flags; a header may precede the items.
constexpr std::string_view kApeMagic = "APETAGEX";
constexpr std::uint64_t kApeFooterBytes = 32;
constexpr std::size_t kApeSizeOffset = 12;
constexpr std::size_t kApeFlagsOffset = 20;
constexpr std::uint32_t kApeHasHeaderFlag = 0x80000000u;

// How far past the tag the first frame is looked for.
constexpr std::size_t kFrameSearchBytes = 64u << 10;
constexpr std::size_t kFrameHeaderBytes = 4;

// MPEG audio frame header fields (32-bit big-endian word).
constexpr std::uint32_t kSyncMask = 0xFFE00000;
constexpr int kVersionShift = 19, kLayerShift = 17, kBitrateShift = 12, kRateShift = 10, kPaddingShift = 9,
              kModeShift = 6;
constexpr std::uint32_t kTwoBits = 0x3, kFourBits = 0xF, kOneBit = 0x1;
constexpr std::uint32_t kVersion1 = 3, kVersion2 = 2, kVersion25 = 0;  // 1 is reserved
constexpr std::uint32_t kLayer3 = 1;
constexpr std::uint32_t kModeMono = 3;
constexpr std::uint32_t kBadBitrateIndex = 15, kFreeBitrateIndex = 0, kBadRateIndex = 3;
constexpr int kLayer3SlotsVersion1 = 144, kLayer3SlotsVersion2 = 72;
constexpr int kBitsPerKilobit = 1000;
constexpr int kSamplesPerFrameVersion1 = 1152, kSamplesPerFrameVersion2 = 576;
// Side information after the header, by version and channel count (Layer III).
constexpr std::size_t kSideInfoVersion1Mono = 17, kSideInfoVersion1Stereo = 32;
constexpr std::size_t kSideInfoVersion2Mono = 9, kSideInfoVersion2Stereo = 17;
// A "Xing" (variable rate) or "Info" (constant rate) header after the side information of the
// first frame: the tag, 32-bit flags, then the frame count when flag bit 0 is set.
constexpr std::string_view kXingTag = "Xing";
constexpr std::string_view kInfoTag = "Info";
constexpr std::uint32_t kXingFramesFlag = 0x1;
constexpr std::size_t kXingTagBytes = 4, kXingFlagsBytes = 4, kXingFramesBytes = 4;

constexpr int kBitratesVersion1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int kBitratesVersion2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr int kRatesVersion1[3] = {44100, 48000, 32000};
constexpr int kRatesVersion2[3] = {22050, 24000, 16000};
constexpr int kRatesVersion25[3] = {11025, 12000, 8000};

struct FrameHeader {
  std::uint32_t channelMode;  // stereo, joint stereo, dual channel or mono
  int sampleRate;
  int bitrateKbps;
  int channels;
  std::size_t frameBytes;
  int samplesPerFrame;
  std::size_t sideInfoBytes;
};

std::uint32_t BigEndian32(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

std::optional<FrameHeader> ParseFrameHeader(const unsigned char* bytes) {
  const std::uint32_t word = BigEndian32(bytes);
  if ((word & kSyncMask) != kSyncMask) {
    return std::nullopt;
  }
  const std::uint32_t version = (word >> kVersionShift) & kTwoBits;
  const std::uint32_t layer = (word >> kLayerShift) & kTwoBits;
  const std::uint32_t bitrateIndex = (word >> kBitrateShift) & kFourBits;
  const std::uint32_t rateIndex = (word >> kRateShift) & kTwoBits;
  if ((version != kVersion1 && version != kVersion2 && version != kVersion25) || layer != kLayer3 ||
      bitrateIndex == kBadBitrateIndex || bitrateIndex == kFreeBitrateIndex || rateIndex == kBadRateIndex) {
    return std::nullopt;
  }
  const bool isVersion1 = version == kVersion1;
  FrameHeader header{};
  header.bitrateKbps = (isVersion1 ? kBitratesVersion1 : kBitratesVersion2)[bitrateIndex];
  header.sampleRate = (isVersion1             ? kRatesVersion1
                       : version == kVersion2 ? kRatesVersion2
                                              : kRatesVersion25)[rateIndex];
  header.channelMode = (word >> kModeShift) & kTwoBits;
  header.channels = header.channelMode == kModeMono ? 1 : 2;
  const int slots = isVersion1 ? kLayer3SlotsVersion1 : kLayer3SlotsVersion2;
  header.frameBytes = static_cast<std::size_t>(slots * header.bitrateKbps * kBitsPerKilobit / header.sampleRate) +
                      ((word >> kPaddingShift) & kOneBit);
  header.samplesPerFrame = isVersion1 ? kSamplesPerFrameVersion1 : kSamplesPerFrameVersion2;
  const bool mono = header.channels == 1;
  header.sideInfoBytes = isVersion1 ? (mono ? kSideInfoVersion1Mono : kSideInfoVersion1Stereo)
                                    : (mono ? kSideInfoVersion2Mono : kSideInfoVersion2Stereo);
  return header;
}

// Bytes taken by an ID3v2 tag at the file start (0 without one).
std::uint64_t Id3v2TagBytes(std::string_view head) {
  if (head.size() < kId3HeaderBytes || std::memcmp(head.data(), kId3Magic, sizeof kId3Magic) != 0) {
    return 0;
  }
  std::uint64_t size = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto byte = static_cast<unsigned char>(head[kId3SizeOffset + i]);
    if ((byte & kSyncSafeMask) != 0) {
      return 0;
    }
    size = (size << 7) | byte;
  }
  const bool hasFooter = (static_cast<unsigned char>(head[kId3FlagsOffset]) & kId3FooterFlag) != 0;
  return kId3HeaderBytes + size + (hasFooter ? kId3HeaderBytes : 0);
}

// One chunk of a RIFF file: its four-byte id, the data size its header declares, where its data
// starts and how many bytes of the file follow its header.
struct RiffChunk {
  std::string_view id;
  std::uint64_t size = 0;
  std::size_t dataAt = 0;
  std::uint64_t available = 0;
};

// Calls visit on each chunk after the RIFF header, in file order, while it returns true; the walk
// also ends at a chunk whose data (padded to even) runs past the end of the file.
template <class Visit>
void ForEachRiffChunk(std::string_view bytes, Visit visit) {
  std::size_t at = kRiffHeaderBytes;
  while (bytes.size() >= kChunkHeaderBytes && at <= bytes.size() - kChunkHeaderBytes) {
    RiffChunk chunk;
    chunk.id = bytes.substr(at, 4);
    for (std::size_t i = kChunkHeaderBytes; i-- > 4;) {
      chunk.size = (chunk.size << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    chunk.dataAt = at + kChunkHeaderBytes;
    chunk.available = bytes.size() - chunk.dataAt;
    const std::uint64_t padded = chunk.size + (chunk.size & 1);
    if (!visit(chunk) || padded > chunk.available) {
      return;
    }
    at = chunk.dataAt + static_cast<std::size_t>(padded);
  }
}

// True when the file holds every sample byte its data chunk announces (the WAV decoder would
// quietly shorten a cut-off sound).
bool HoldsWholeDataChunk(std::string_view bytes) {
  bool whole = false;
  ForEachRiffChunk(bytes, [&whole](const RiffChunk& chunk) {
    if (chunk.id != kDataChunkId) {
      return true;
    }
    whole = chunk.size <= chunk.available;
    return false;
  });
  return whole;
}

std::uint16_t LittleEndian16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << kBitsPerByte));
}

// False when the first "fmt " chunk (the one the WAV decoder uses; later ones it ignores)
// describes PCM or float samples whose size is not 8, 16, 24 or 32 bits, or whose block is not one
// sample per channel (the decoder would read past its samples). Other encodings, and files without
// a whole "fmt " chunk, are left to the decoder.
bool HasConsistentSampleBlocks(std::string_view bytes) {
  bool consistent = true;
  ForEachRiffChunk(bytes, [&bytes, &consistent](const RiffChunk& chunk) {
    if (chunk.size > chunk.available) {
      return false;
    }
    if (chunk.id != kFormatChunkId) {
      return true;
    }
    const std::string_view format = bytes.substr(chunk.dataAt, static_cast<std::size_t>(chunk.size));
    if (format.size() < kFormatBasicBytes) {
      return false;
    }
    std::uint16_t encoding = LittleEndian16(format, 0);
    if (encoding == kEncodingExtensible && format.size() >= kFormatExtensibleBytes) {
      encoding = LittleEndian16(format, kFormatSubFormatOffset);
    }
    if (encoding != kEncodingPcm && encoding != kEncodingFloat) {
      return false;
    }
    const std::uint16_t bits = LittleEndian16(format, kFormatBitsOffset);
    const std::uint32_t channels = LittleEndian16(format, kFormatChannelsOffset);
    consistent = std::find(std::begin(kPcmBits), std::end(kPcmBits), bits) != std::end(kPcmBits) &&
                 LittleEndian16(format, kFormatBlockAlignOffset) == channels * bits / kBitsPerByte;
    return false;
  });
  return consistent;
}

// The frame count of a "Xing" or "Info" header in the first frame; 0 without one.
std::uint32_t XingFrameCount(std::string_view frame, const FrameHeader& header) {
  const std::size_t tagAt = kFrameHeaderBytes + header.sideInfoBytes;
  const std::size_t wanted = tagAt + kXingTagBytes + kXingFlagsBytes + kXingFramesBytes;
  if (wanted > header.frameBytes || wanted > frame.size()) {
    return 0;
  }
  const std::string_view tag = frame.substr(tagAt, kXingTagBytes);
  const auto* fields = reinterpret_cast<const unsigned char*>(frame.data()) + tagAt + kXingTagBytes;
  if ((tag != kXingTag && tag != kInfoTag) || (BigEndian32(fields) & kXingFramesFlag) == 0) {
    return 0;
  }
  return BigEndian32(fields + kXingFlagsBytes);
}

// Where the audio frames of an MP3 end: before an ID3v1 tag and an APE tag at the end, if any.
std::uint64_t AudioEnd(std::string_view bytes, std::uint64_t start) {
  std::uint64_t end = bytes.size();
  if (end >= start + kId3v1Bytes &&
      bytes.substr(end - kId3v1Bytes, sizeof kId3v1Magic) == std::string_view(kId3v1Magic, sizeof kId3v1Magic)) {
    end -= kId3v1Bytes;
  }
  if (end >= start + kApeFooterBytes && bytes.substr(end - kApeFooterBytes, kApeMagic.size()) == kApeMagic) {
    const std::string_view footer = bytes.substr(end - kApeFooterBytes, kApeFooterBytes);
    std::uint64_t tagBytes = 0;
    std::uint32_t flags = 0;
    for (std::size_t i = 4; i-- > 0;) {
      tagBytes = (tagBytes << 8) | static_cast<unsigned char>(footer[kApeSizeOffset + i]);
      flags = (flags << 8) | static_cast<unsigned char>(footer[kApeFlagsOffset + i]);
    }
    if ((flags & kApeHasHeaderFlag) != 0) {
      tagBytes += kApeFooterBytes;
    }
    if (tagBytes >= kApeFooterBytes && tagBytes <= end - start) {
      end -= tagBytes;
    }
  }
  return end;
}

// kNone when frames follow one another from `first` (whose header is firstHeader) to exactly
// `end`, each header valid and each frame whole (kTruncated for a file cut inside a frame, or
// damaged between frames), every one of the sample rate and channel mode of the first
// (kBadStructure otherwise: the player's decoder gives up on such a stream). Every frame is
// Layer III.
MediaFault CheckFrameChain(std::string_view bytes, std::uint64_t first, const FrameHeader& firstHeader,
                           std::uint64_t end) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::uint64_t at = first;
  while (at < end) {
    if (end - at < kFrameHeaderBytes) {
      return MediaFault::kTruncated;
    }
    const std::optional<FrameHeader> header = ParseFrameHeader(data + at);
    if (!header || header->frameBytes < kFrameHeaderBytes || header->frameBytes > end - at) {
      return MediaFault::kTruncated;
    }
    if (header->sampleRate != firstHeader.sampleRate || header->channelMode != firstHeader.channelMode) {
      return MediaFault::kBadStructure;
    }
    at += header->frameBytes;
  }
  return MediaFault::kNone;
}

// kNone when a decoded sound of sampleBytes bytes may be played: its rate, channels and size
// once converted for playing inside the limits.
MediaFault CheckPlayable(const SDL_AudioSpec& format, std::uint64_t sampleBytes) {
  if (format.freq < kMinSoundRate || format.freq > kMaxSoundRate) {
    return MediaFault::kBadSampleRate;
  }
  if (format.channels > kMaxSoundChannels) {
    return MediaFault::kTooManyChannels;
  }
  const std::uint64_t frameBytes = std::uint64_t{format.channels} * (SDL_AUDIO_BITSIZE(format.format) / kBitsPerByte);
  if (frameBytes == 0) {
    return MediaFault::kBadStructure;
  }
  const std::uint64_t converted = ConvertedSoundBytes(sampleBytes / frameBytes, format.freq, kPlaybackRate,
                                                      kPlaybackChannels, kPlaybackSampleBytes);
  return converted > kMaxConvertedSoundBytes ? MediaFault::kSoundTooLong : MediaFault::kNone;
}

}  // namespace

std::uint64_t ConvertedSoundBytes(std::uint64_t frames, int fromRate, int toRate, int toChannels, int toSampleBytes) {
  if (fromRate <= 0 || toRate <= 0 || toChannels <= 0 || toSampleBytes <= 0) {
    return 0;
  }
  const std::uint64_t toFrames =
      (frames * static_cast<std::uint64_t>(toRate) + static_cast<std::uint64_t>(fromRate) - 1) /
      static_cast<std::uint64_t>(fromRate);
  return toFrames * static_cast<std::uint64_t>(toChannels) * static_cast<std::uint64_t>(toSampleBytes);
}

MediaFault DecodeWavBytes(std::string_view bytes, DecodedSound& sound) {
  if (!HoldsWholeDataChunk(bytes)) {
    return bytes.substr(0, 4) == "RIFF" ? MediaFault::kTruncated : MediaFault::kBadStructure;
  }
  if (!HasConsistentSampleBlocks(bytes)) {
    return MediaFault::kBadStructure;
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) {
    return MediaFault::kUnreadable;
  }
  SDL_AudioSpec audioFormat{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(source, 1, &audioFormat, &samples, &length) == nullptr) {
    return MediaFault::kBadStructure;
  }
  const MediaFault playable = CheckPlayable(audioFormat, length);
  if (playable != MediaFault::kNone) {
    SDL_FreeWAV(samples);
    return playable;
  }
  const int bits = SDL_AUDIO_BITSIZE(audioFormat.format);
  // Not 0: CheckPlayable has refused rates below 8,000 Hz and sample frames of no bytes.
  const std::uint64_t bytesPerSecond =
      static_cast<std::uint64_t>(audioFormat.freq) * audioFormat.channels * bits / kBitsPerByte;
  DecodedSound result;
  result.frequency = audioFormat.freq;
  result.channels = audioFormat.channels;
  result.sampleFormat = audioFormat.format;
  result.bitsPerSample = bits;
  result.samples.assign(samples, samples + length);
  result.lengthMs = static_cast<std::uint32_t>(length * kMsPerSecond / bytesPerSecond);
  SDL_FreeWAV(samples);
  sound = std::move(result);
  return MediaFault::kNone;
}

MediaFault DecodeOpenWav(const OpenFile& file, DecodedSound& sound) {
  std::string bytes;
  if (const MediaFault fault = ReadOpenFile(file, kMaxWavFileBytes, bytes); fault != MediaFault::kNone) {
    return fault;
  }
  return DecodeWavBytes(bytes, sound);
}

bool DecodeWavFile(const std::filesystem::path& file, DecodedSound& sound) {
  OpenFile opened;
  return OpenForReading(file, opened) == MediaFault::kNone && DecodeOpenWav(opened, sound) == MediaFault::kNone;
}

MediaFault ProbeMp3Bytes(std::string_view bytes, MusicFileInfo& info) {
  const std::uint64_t start = Id3v2TagBytes(bytes);
  if (start >= bytes.size()) {
    return start == 0 ? MediaFault::kBadStructure : MediaFault::kTruncated;
  }
  const std::uint64_t audioEnd = AudioEnd(bytes, start);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::uint64_t searchEnd = std::min<std::uint64_t>(audioEnd, start + kFrameSearchBytes);
  bool sawFrameStart = false;
  for (std::uint64_t at = start; at < searchEnd && audioEnd - at >= kFrameHeaderBytes; ++at) {
    const std::optional<FrameHeader> header = ParseFrameHeader(data + at);
    if (!header) {
      continue;
    }
    // A second header where this frame ends (or the audio ending there) confirms the sync.
    const std::uint64_t next = at + header->frameBytes;
    const bool confirmed =
        next == audioEnd || (next < audioEnd && audioEnd - next >= kFrameHeaderBytes && ParseFrameHeader(data + next));
    if (!confirmed) {
      sawFrameStart = sawFrameStart || next > audioEnd;
      continue;
    }
    if (const MediaFault fault = CheckFrameChain(bytes, at, *header, audioEnd); fault != MediaFault::kNone) {
      return fault;
    }
    if (const MediaFault fault = CheckMp3Decodes(bytes); fault != MediaFault::kNone) {
      return fault;
    }
    MusicFileInfo result;
    result.firstFrameOffset = at;
    result.sampleRate = header->sampleRate;
    result.bitrateKbps = header->bitrateKbps;
    result.channels = header->channels;
    const std::uint64_t audioBytes = audioEnd - result.firstFrameOffset;
    const std::uint64_t frames = XingFrameCount(bytes.substr(at, header->frameBytes), *header);
    const std::uint64_t lengthMs = frames > 0
                                       ? frames * static_cast<std::uint64_t>(header->samplesPerFrame) * kMsPerSecond /
                                             static_cast<std::uint64_t>(header->sampleRate)
                                       : audioBytes * kBitsPerByte / static_cast<std::uint64_t>(header->bitrateKbps);
    result.estimatedLengthMs = static_cast<std::uint32_t>(std::min<std::uint64_t>(lengthMs, UINT32_MAX));
    info = result;
    return MediaFault::kNone;
  }
  return sawFrameStart ? MediaFault::kTruncated : MediaFault::kBadStructure;
}

MediaFault ProbeOpenMp3(const OpenFile& file, MusicFileInfo& info, std::string& bytes) {
  if (const MediaFault fault = ReadOpenFile(file, kMaxMp3FileBytes, bytes); fault != MediaFault::kNone) {
    return fault;
  }
  return ProbeMp3Bytes(bytes, info);
}

bool ProbeMp3File(const std::filesystem::path& file, MusicFileInfo& info) {
  OpenFile opened;
  std::string bytes;
  return OpenForReading(file, opened) == MediaFault::kNone && ProbeOpenMp3(opened, info, bytes) == MediaFault::kNone;
}

// Image loading, the colour key, pastes and the drawing-surface lock.
#include <algorithm>
#include <memory>

#include "platform/core/decoders/image_file.h"
#include "platform/core/engine_errors.h"
#include "platform/core/media_fault.h"
#include "platform/core/picture_budget.h"
#include "platform/engine.h"

namespace {
constexpr int kChannelMax = 255;
constexpr int kAlphaShift = 24;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
// Draws nothing itself: it queues a command that DevicePresentFrame carries out, so pastes appear
// in the order they were called.
void Paste(int image, int x, int y, bool keyed) {
  EngineState& engine = Engine();
  ImageRecord* record = FindRecord(engine.images, image);
  if (record == nullptr)
    return;
  DrawCommand paste;
  paste.kind = DrawKind::kPaste;
  paste.image = image;
  // The serial names this particular load, since the same number may be loaded again before the
  // frame is presented.
  paste.imageSerial = record->serial;
  paste.keyed = keyed;
  paste.x = x;
  paste.y = y;
  engine.frame.draws.push_back(paste);
}

// Clamping comes before the cast, so -5 gives 0 and 300 gives 255, and no channel can spill into
// its neighbour's bits in MakeOpaqueColour.
std::uint32_t Channel(int value) {
  return static_cast<std::uint32_t>(std::clamp(value, 0, kChannelMax));
}
}  // namespace

bool ImageExists(int image) {
  return PeekRecord(Engine().images, image) != nullptr;
}

void LoadImageFile(const char* path, int image) {
  LoadImageFileMode(path, image, kImageModeMip);
}

void LoadImageFileMode(const char* path, int image, int mode) {
  EngineState& engine = Engine();
  std::optional<ImageRecord>* slot = SlotForNumber(engine.images, image);
  if (slot == nullptr)
    return;
  OpenFile file;
  // Decoding goes into a buffer of its own and the slot is written last, so a load that fails
  // leaves the number's earlier picture in place.
  auto pixels = std::make_shared<DecodedImage>();
  // The picture the load replaces is freed by it.
  if (!OpenMediaFileOrReport(path, file) ||
      !DecodedOrReported(path, file, DecodeOpenImage(file, *pixels, PictureBytesLeft(engine, {.image = image}))))
    return;
  ImageRecord record;
  // The key is worked into the pixels at load time, so SetTransparentColour affects only images
  // loaded after it. This has to happen before the pixels are moved into the record.
  if (engine.colourKeySet) {
    ApplyColourKey(*pixels, engine.keyRed, engine.keyGreen, engine.keyBlue);
    record.keyed = true;
  }
  record.gamePath = path;
  record.file = file.Path();
  // Any mode other than kImageModeExact counts as mip-mapped.
  record.mode = mode == kImageModeExact ? ImageMode::kExact : ImageMode::kMipMapped;
  record.pixels = std::move(pixels);
  record.serial = engine.nextSerial++;
  *slot = std::move(record);
}

void RemoveImage(int image) {
  EngineState& engine = Engine();
  // The lookup also proves the number is in range, which the direct index below relies on.
  if (FindRecord(engine.images, image) == nullptr)
    return;
  engine.images[static_cast<std::size_t>(image)].reset();
}

void SetTransparentColour(int red, int green, int blue) {
  EngineState& engine = Engine();
  engine.colourKeySet = true;
  engine.keyRed = static_cast<int>(Channel(red));
  engine.keyGreen = static_cast<int>(Channel(green));
  engine.keyBlue = static_cast<int>(Channel(blue));
}

void SelectDrawingBitmap(int bitmap) {
  if (bitmap != 0) {
    LeaveEngineError(kErrorNumberOutOfRange);
    return;
  }
  Engine().drawingBitmap = 0;
}

void DrawImageAt(int image, int x, int y) {
  Paste(image, x, y, false);
}

void DrawImageAtKeyed(int image, int x, int y, int transparent) {
  Paste(image, x, y, transparent != 0);
}

void LockDrawingSurface() {
  DrawingSurface& surface = Engine().surface;
  surface.locked = true;
  // Set at the lock because later writes go through a raw pointer and cannot be noticed. It makes
  // StartEmptyFrame wipe the surface after the frame.
  surface.written = true;
}

void UnlockDrawingSurface() {
  EngineState& engine = Engine();
  if (!engine.surface.locked) {
    LeaveEngineError(kErrorNotLocked);
    return;
  }
  engine.surface.locked = false;
  // The surface takes its place in the draw list at the unlock, not at the lock, so pastes made
  // while it was locked come before it.
  DrawCommand layer;
  layer.kind = DrawKind::kSurface;
  engine.frame.draws.push_back(layer);
}

std::uint8_t* GetLockedPixels() {
  DrawingSurface& surface = Engine().surface;
  if (!surface.locked) {
    LeaveEngineError(kErrorNotLocked);
    return nullptr;
  }
  return surface.bytes.data();
}

int GetLockedPitch() {
  if (!Engine().surface.locked) {
    LeaveEngineError(kErrorNotLocked);
    return 0;
  }
  return kSurfacePitch;
}

std::uint32_t MakeOpaqueColour(int red, int green, int blue) {
  // Packs alpha, red, green and blue from the top byte down, with alpha at 255: (255, 128, 0)
  // gives 0xFFFF8000.
  return (static_cast<std::uint32_t>(kChannelMax) << kAlphaShift) | (Channel(red) << kRedShift) |
         (Channel(green) << kGreenShift) | Channel(blue);
}

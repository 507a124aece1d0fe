// The budget of the pixel bytes of every picture held at once: loaded images and model textures.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/engine_state.h"

// The RGBA8 bytes of every picture held at once: about six times what the game's media need.
inline constexpr std::uint64_t kPictureBudgetBytes = std::uint64_t{256} << 20;

// What a load replaces, whose pictures it frees: an image number, an object number (0 for none).
struct ReplacedNumbers {
  int image = 0;
  int object = 0;
};

// The pixel bytes a new picture may take: the budget less the pixels of every image and every
// model texture held (a texture that several objects hold counted once) and of the textures a load
// has already taken (`taken`), leaving out what the numbers the load replaces hold.
std::uint64_t PictureBytesLeft(const EngineState& engine, ReplacedNumbers replaced,
                               std::span<const std::shared_ptr<const ModelTexture>> taken = {});

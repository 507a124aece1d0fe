// The environment switches of the players' back end: reading each, and the check of them all.
#include "platform/sdl/sdl_switches.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/engine.h"

namespace {
constexpr const char* kOnOffSwitches[] = {kWindowedSwitch, kDebugOutputSwitch};

// The switch's value; null when it is unset or empty.
const char* SwitchValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

bool IsOnOffValue(const char* value) {
  return std::strcmp(value, "0") == 0 || std::strcmp(value, "1") == 0;
}

// The frame number of the text (decimal digits only), at least 1; why it is none, or null.
const char* ParseFrame(const char* text, std::uint64_t& frame) {
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, frame);
  if (error == std::errc::result_out_of_range && stop == end)
    return "too large for the frame count";
  if (error != std::errc() || stop != end || frame == 0)
    return "not a whole number of at least 1";
  return nullptr;
}

// Why the screenshot cannot be written to `file`, or null when it can be tried.
const char* ScreenshotFileFault(const char* file) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path path(file);
  if (fs::is_directory(path, error))
    return "a folder, not a file";
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (!fs::is_directory(folder, error))
    return "its folder does not exist";
  return nullptr;
}

std::string Refusal(const char* name, const char* value, const char* why) {
  return std::string(name) + "=\"" + ShownForError(value) + "\": " + why;
}
}  // namespace

bool SwitchOn(const char* name) {
  const char* value = SwitchValue(name);
  return value != nullptr && std::strcmp(value, "1") == 0;
}

const char* ScreenshotFile() {
  return SwitchValue(kScreenshotSwitch);
}

std::optional<std::uint64_t> ScreenshotFrame() {
  const char* value = SwitchValue(kScreenshotFrameSwitch);
  std::uint64_t frame = kDefaultScreenshotFrame;
  if (value != nullptr && ParseFrame(value, frame) != nullptr)
    return std::nullopt;
  return frame;
}

std::optional<std::string> RefusedSwitch() {
  for (const char* name : kOnOffSwitches) {
    const char* value = SwitchValue(name);
    if (value != nullptr && !IsOnOffValue(value))
      return Refusal(name, value, "not 0 or 1");
  }
  if (const char* file = ScreenshotFile()) {
    if (const char* why = ScreenshotFileFault(file))
      return Refusal(kScreenshotSwitch, file, why);
  }
  if (const char* value = SwitchValue(kScreenshotFrameSwitch)) {
    std::uint64_t frame = 0;
    if (const char* why = ParseFrame(value, frame))
      return Refusal(kScreenshotFrameSwitch, value, why);
  }
  return std::nullopt;
}

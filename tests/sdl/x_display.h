// An X server of the test's own without a window manager (Xvfb), and what its screen shows.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Xvfb on a free display number, with one screen of width by height pixels at 24 bits; stopped
// when destroyed.
class VirtualXServer {
 public:
  VirtualXServer(int width, int height);
  ~VirtualXServer();
  VirtualXServer(const VirtualXServer&) = delete;
  VirtualXServer& operator=(const VirtualXServer&) = delete;

  // The DISPLAY value that reaches it (":N"), or empty when it did not start.
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// True when the Xvfb program can be found on PATH.
bool VirtualXServerInstalled();

struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The top-level windows of the display that are shown (mapped and viewable), in stacking order.
std::vector<WindowGeometry> ShownWindows(const std::string& display);

// The colour (0xRRGGBB) the screen shows at (x, y) of the root window; nullopt when it cannot be read.
std::optional<std::uint32_t> ScreenColourAt(const std::string& display, int x, int y);

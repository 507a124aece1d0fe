// An X server of the test's own (Xvfb) and Xlib reads of its windows and screen.
#include "tests/sdl/x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
constexpr int kStartUpLimitMs = 30000;  // for Xvfb to name its display
constexpr unsigned long kRgbMask = 0xffffff;

// A failed request (a point off the screen, a window gone meanwhile) gives no answer rather than
// ending the test program, as Xlib's own handler would.
int IgnoreXError(::Display*, XErrorEvent*) {
  return 0;
}

::Display* OpenDisplay(const std::string& display) {
  XSetErrorHandler(IgnoreXError);
  return XOpenDisplay(display.c_str());
}
}  // namespace

bool VirtualXServerInstalled() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (!folder.empty() && ::access((folder + "/Xvfb").c_str(), X_OK) == 0)
      return true;
  }
  return false;
}

VirtualXServer::VirtualXServer(int width, int height) {
  int ready[2];
  if (::pipe(ready) != 0)
    return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fd = std::to_string(ready[1]);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server ends with the test program, however it ends
    ::close(ready[0]);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    // -displayfd: Xvfb takes the first free display number and writes it to that descriptor.
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[1]);
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  char c = 0;
  while (pid_ > 0 && ::poll(&wait, 1, kStartUpLimitMs) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n')
    number += c;
  ::close(ready[0]);
  if (c == '\n' && !number.empty())
    display_ = ":" + number;
}

VirtualXServer::~VirtualXServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::vector<WindowGeometry> ShownWindows(const std::string& display) {
  std::vector<WindowGeometry> shown;
  ::Display* x = OpenDisplay(display);
  if (x == nullptr)
    return shown;
  Window root = DefaultRootWindow(x);
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(x, root, &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(x, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
        shown.push_back({attributes.x, attributes.y, attributes.width, attributes.height});
    }
    XFree(children);
  }
  XCloseDisplay(x);
  return shown;
}

std::optional<std::uint32_t> ScreenColourAt(const std::string& display, int x, int y) {
  ::Display* server = OpenDisplay(display);
  if (server == nullptr)
    return std::nullopt;
  std::optional<std::uint32_t> colour;
  if (XImage* image = XGetImage(server, DefaultRootWindow(server), x, y, 1, 1, AllPlanes, ZPixmap)) {
    colour = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & kRgbMask);
    XDestroyImage(image);
  }
  XCloseDisplay(server);
  return colour;
}

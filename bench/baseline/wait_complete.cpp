// Starts a window program and reports when its window showed its complete
// first picture: the first grab of the mapped window whose pixels then stay
// the same for a settling time (150 ms), timed from just before exec to the
// start of that grab (the pixels were on screen by then). Also reports the
// program's resident size at the end, then ends it.
//   wait_complete PROGRAM [ARG ...]      prints "MS RSS_KB"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kSettled = std::chrono::milliseconds(150);

// A digest of the window's pixels, or nothing when it is not viewable or
// still one colour everywhere (a cleared window is no picture yet).
bool Digest(Display* display, Window window, uint64_t& digest) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
    return false;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return false;
  const int bytesPerPixel = image->bits_per_pixel / 8;
  const size_t rowBytes = static_cast<size_t>(attributes.width) * bytesPerPixel;
  const auto* data = reinterpret_cast<const unsigned char*>(image->data);
  uint64_t h = 0xcbf29ce484222325ull;
  bool varied = false;
  for (int y = 0; y < attributes.height; y++) {
    const unsigned char* row = data + static_cast<size_t>(y) * image->bytes_per_line;
    for (size_t i = 0; i < rowBytes; i++) {
      varied = varied || row[i] != data[i % bytesPerPixel];
      h = (h ^ row[i]) * 0x100000001b3ull;
    }
  }
  XDestroyImage(image);
  digest = h;
  return varied;
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wait_complete PROGRAM [ARG ...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  Window mapped = 0;
  while (!mapped) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && !event.xmap.override_redirect) mapped = event.xmap.window;
  }
  uint64_t shown = 0;
  bool picture = false;
  Clock::time_point since = Clock::now();
  for (;;) {
    const Clock::time_point grabbed = Clock::now();
    uint64_t digest = 0;
    const bool varied = Digest(display, mapped, digest);
    if (!varied || !picture || digest != shown) {
      picture = varied;
      shown = digest;
      since = grabbed;
    } else if (Clock::now() - since >= kSettled) {
      break;
    }
    usleep(1000);
  }
  const double ms = std::chrono::duration<double, std::milli>(since - start).count();
  std::printf("%.1f %ld\n", ms, ResidentKb(pid));
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return 0;
}

// Starts a window program and reports how long it took until its window
// was mapped and showed painted pixels, and its resident size then; then
// ends it. Usage: wait_painted PROGRAM [ARG ...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Whether any pixel of the window differs from its top-left corner's.
bool ShowsPaint(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
    return false;
  int h = attributes.height < 64 ? attributes.height : 64;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, h, AllPlanes, ZPixmap);
  if (!image) return false;
  unsigned long corner = XGetPixel(image, 0, 0);
  bool painted = false;
  for (int y = 0; y < h && !painted; y++)
    for (int x = 0; x < attributes.width && !painted; x++)
      painted = XGetPixel(image, x, y) != corner;
  XDestroyImage(image);
  return painted;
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
  if (argc < 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  Window mapped = 0;
  while (!mapped) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) mapped = event.xmap.window;
  }
  while (!ShowsPaint(display, mapped)) usleep(500);
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("mapped and painted after %.1f ms, resident %ld kB\n", ms, ResidentKb(pid));
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return 0;
}

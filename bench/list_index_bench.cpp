// Fill the Grid with one very long word list of the maker's own (1 GB
// unless $TESSARY_LIST_MB says otherwise), on the headless host at
// 1024x768, as the maker sees it: the time from the command until the
// progress box is on the screen, from Cancel until the program waits for
// input again, and the resident memory before, while the list is read,
// after Cancel, once the cancelled reading has ended, and after a whole
// reading with the index kept (then its fill, given 1 second, finds none).
// Prints its figures; with $TESSARY_LIST_PNG it also keeps a picture of the
// screen with the box up.
#include <cairo.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "bench/single_scenario.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "win/host/headless.h"

namespace {

using Clock = std::chrono::steady_clock;
using tessary::test::Scenario;

long StatusField(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ':';
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
  return -1;
}
long ResidentMb() { return StatusField("VmRSS") / 1024; }

// Random words of 3 to 15 letters, some with a score, to `megabytes` MB.
std::string WriteList(long megabytes) {
  char path[] = "/tmp/tessary-list-bench-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return std::string();
  close(fd);
  std::ofstream out(path, std::ios::binary);
  std::mt19937 random(11);
  std::string chunk;
  const long long total = megabytes << 20;
  for (long long written = 0; written < total;) {
    chunk.clear();
    while (chunk.size() < (1u << 20)) {
      const unsigned length = 3 + random() % 13;
      for (unsigned k = 0; k < length; k++) chunk += static_cast<char>('A' + random() % 26);
      if (random() % 4 == 0) {
        chunk += ';';
        chunk += std::to_string(random() % 101);
      }
      chunk += '\n';
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    written += static_cast<long long>(chunk.size());
  }
  return out ? std::string(path) : std::string();
}

// The key of the box's Cancel button.
void Escape(win::host::HeadlessHost* host) {
  host->inject(win::host::Event{win::host::EventKind::KeyDown, VK_ESCAPE, 0x1B, 0});
  host->inject(win::host::Event{win::host::EventKind::KeyUp, VK_ESCAPE, 0, 0});
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main() {
  const char* mb = std::getenv("TESSARY_LIST_MB");
  const long megabytes = mb != nullptr && std::atol(mb) > 0 ? std::atol(mb) : 1024;
  const std::string list = WriteList(megabytes);
  if (list.empty()) {
    std::printf("the list cannot be written in /tmp\n");
    return 1;
  }
  tessary::test::harness::InScenarioChild() = true;
  tessary::test::ScenarioOptions options;
  options.winIni = "[Tessary]\nDefaultList=0\nFillSeconds=1\nWordFiles=1\nWordFile1=" + list + "\n";
  // $TESSARY_LIST_SCREEN: 640x480 for the small screen.
  const char* screen = std::getenv("TESSARY_LIST_SCREEN");
  if (screen != nullptr && std::string(screen) == "640x480") {
    options.width = 640;
    options.height = 480;
  }
  auto* s = new Scenario(options);
  s->Start();
  s->Key('M', false, false, true);  // Main Options
  s->Key('N');                      // Make a New Puzzle, 15 squares a side
  s->Key(VK_TAB);
  s->Key(VK_SPACE);  // OKAY
  s->OnProgramThread([&] {
    SendMessage(Mainwnd, WM_COMMAND, IdShadingDone, 0);
    SetFocus(Mainwnd);
  });
  auto* host = dynamic_cast<win::host::HeadlessHost*>(win::host::CurrentHost());
  const long before = ResidentMb();
  std::printf("list: %ld MB at %s\nresident before: %ld MB\n", megabytes, list.c_str(), before);

  // The command, the box, Cancel after half a second of reading. The program is busy
  // all along, so the user acts from beside it, looking at the box's handle
  // as the screen would show it (a read of the program's variable from
  // another thread: good enough for a measure, not for a test).
  std::atomic<bool> seen{false};
  Clock::time_point commanded, boxUp, cancelled;
  long during = 0;
  std::thread user([&] {
    for (int k = 0; k < 20000 && !seen; k++) {
      if (*static_cast<volatile HWND*>(&hDlgFill) != 0) {
        boxUp = Clock::now();
        seen = true;
      } else {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The screen as it is (Scenario::SavePng would wait for the program).
    if (const char* png = std::getenv("TESSARY_LIST_PNG"))
      cairo_surface_write_to_png(host->surface(), png);
    during = ResidentMb();
    cancelled = Clock::now();
    Escape(host);
  });
  commanded = Clock::now();
  s->OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdFillGrid, 0); });
  user.join();
  const Clock::time_point idle = Clock::now();
  bool indexMade = true;
  s->OnProgramThread([&] { indexMade = FillIndex != nullptr; });
  if (!seen) {
    std::printf("no box came up\n");
  } else {
    std::printf("command to box on the screen: %.1f ms\n", Ms(boxUp - commanded));
    std::printf("Cancel to the program waiting for input: %.1f ms (%s)\n", Ms(idle - cancelled),
                indexMade ? "the index was made" : "no index kept");
  }
  std::printf("resident while reading (0.5 s in): %ld MB\n", during);
  std::printf("resident just after Cancel: %ld MB\n", ResidentMb());
  // The cancelled reading runs on in a thread of its own until it ends.
  const long threads = StatusField("Threads");
  const Clock::time_point waitFrom = Clock::now();
  while (!indexMade && StatusField("Threads") >= threads &&
         Clock::now() - waitFrom < std::chrono::minutes(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::printf("resident once the cancelled reading ended (%.1f s later): %ld MB\n",
              Ms(Clock::now() - waitFrom) / 1000, ResidentMb());

  // A whole reading, the index kept; the fill then gives up after 1 s.
  const Clock::time_point start = Clock::now();
  s->OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdFillGrid, 0); });
  const Clock::time_point end = Clock::now();
  if (s->MessageBoxShown()) s->PressMessageBoxButton("OK");
  std::printf("a whole reading and a 1 s fill: %.1f s\n", Ms(end - start) / 1000);
  std::printf("resident after, index kept: %ld MB (at most %ld MB on the way)\n", ResidentMb(),
              StatusField("VmHWM") / 1024);
  std::remove(list.c_str());
  std::fflush(stdout);
  _exit(0);
}

// The headless host's hand-over between a driving thread and a program
// thread: injected input, waiting for idle, running code on the program
// thread, and the end of the program. A small fake program stands in for
// the window manager's message loop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "win/host/headless.h"
#include "win/start/start.h"

namespace {

using win::host::Event;
using win::host::EventKind;
using win::host::HeadlessHost;

// A program thread that takes each event, works on it for a while (so that
// a driver which does not wait would see stale state), and ends on Close.
// Work that a run-on-program-thread function leaves in `pending` is done
// when waitEvent returns without an event, as a message loop would look at
// its queue again.
class FakeProgram {
 public:
  explicit FakeProgram(HeadlessHost& host) : host_(host), thread_([this] { run(); }) {}
  ~FakeProgram() {
    if (thread_.joinable()) {
      host_.inject(Event{EventKind::Close});
      thread_.join();
    }
  }
  void join() { thread_.join(); }

  // Read only while the program is idle or finished.
  std::vector<int> keys;
  int wakeups = 0;
  std::vector<std::string> pending;
  std::vector<std::string> done;
  std::thread::id id() const { return thread_.get_id(); }

 private:
  void run() {
    for (;;) {
      Event event;
      if (!host_.waitEvent(event, 5)) {
        ++wakeups;
        for (const std::string& work : pending) done.push_back(work);
        pending.clear();
        continue;
      }
      if (event.kind == EventKind::Close) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (event.kind == EventKind::KeyDown) keys.push_back(event.vk);
      host_.present(0, 0, 1, 1);
    }
    host_.markFinished();
  }

  HeadlessHost& host_;
  std::thread thread_;
};

TEST(HostHeadless, EachInjectedEventIsHandledBeforeTheDriverGoesOn) {
  HeadlessHost host(64, 48);
  FakeProgram program(host);
  host.waitIdle();
  EXPECT_TRUE(host.idle());
  for (int vk = 'A'; vk <= 'E'; ++vk) {
    host.send(Event{EventKind::KeyDown, static_cast<uint16_t>(vk)});
    ASSERT_EQ(program.keys.size(), static_cast<size_t>(vk - 'A' + 1));
    EXPECT_EQ(program.keys.back(), vk);
  }
  EXPECT_EQ(host.presentCount(), 5);
  // Several events queued at once are all handled before idle.
  host.inject(Event{EventKind::KeyDown, 'X'});
  host.inject(Event{EventKind::KeyDown, 'Y'});
  host.waitIdle();
  EXPECT_EQ(program.keys.size(), 7u);
  EXPECT_EQ(program.wakeups, 0) << "timeouts are ignored: waitEvent never gave up by itself";
}

// The presents a key causes are timed from the moment the program took it;
// the next key starts a new record.
TEST(HostHeadless, PresentsAreRecordedFromTheLatestKeyDown) {
  HeadlessHost host(64, 48);
  FakeProgram program(host);
  host.waitIdle();
  host.send(Event{EventKind::KeyDown, 'A'});
  const auto first = host.keyDownTaken();
  std::vector<HeadlessHost::Presented> presented = host.presentedSinceKeyDown();
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_GE(presented[0].at - first, std::chrono::milliseconds(20)) << "presented after the work";
  EXPECT_EQ(presented[0].w, 1);
  host.send(Event{EventKind::KeyUp, 'A'});
  EXPECT_EQ(host.presentedSinceKeyDown().size(), 2u) << "a key-up starts no new record";
  host.send(Event{EventKind::KeyDown, 'B'});
  EXPECT_GT(host.keyDownTaken(), first);
  EXPECT_EQ(host.presentedSinceKeyDown().size(), 1u);
}

TEST(HostHeadless, TimeoutsDoNotEndTheWait) {
  HeadlessHost host(8, 8);
  std::atomic<int> result{-1};
  std::thread waiter([&] {
    Event event;
    result = host.waitEvent(event, 1) ? event.vk : 0;
  });
  host.waitIdle();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(result.load(), -1) << "still waiting long after its timeout";
  EXPECT_TRUE(host.idle());
  host.inject(Event{EventKind::KeyDown, 'Q'});
  waiter.join();
  EXPECT_EQ(result.load(), 'Q');
  EXPECT_FALSE(host.idle()) << "no longer inside waitEvent";
}

TEST(HostHeadless, FunctionsRunOnTheProgramThreadAndTheirWorkIsDone) {
  HeadlessHost host(8, 8);
  FakeProgram program(host);
  host.waitIdle();
  std::thread::id ranOn;
  host.runOnProgramThread([&] {
    ranOn = std::this_thread::get_id();
    program.pending.push_back("repaint");
  });
  EXPECT_EQ(ranOn, program.id());
  EXPECT_EQ(program.done, std::vector<std::string>{"repaint"})
      << "the program looked at its queue again before it was idle";
  EXPECT_TRUE(host.idle());

  // Called from the program thread itself, a function simply runs.
  bool nestedRan = false;
  host.runOnProgramThread([&] { host.runOnProgramThread([&] { nestedRan = true; }); });
  EXPECT_TRUE(nestedRan);
}

TEST(HostHeadless, AFunctionWaitingForInputLetsTheDriverGiveIt) {
  // As a test that opens a modal dialog on the program thread and answers it.
  HeadlessHost host(8, 8);
  FakeProgram program(host);
  host.waitIdle();
  int answer = 0;
  std::thread driver([&] {
    host.runOnProgramThread([&] {
      Event event;
      while (!host.waitEvent(event, -1)) {
      }
      answer = event.vk;
    });
  });
  // The driver returns once the nested wait is idle; input then reaches it.
  driver.join();
  host.send(Event{EventKind::KeyDown, 'Y'});
  EXPECT_EQ(answer, 'Y');
  EXPECT_TRUE(program.keys.empty());
}

TEST(HostHeadless, TheEndOfTheProgramReleasesTheDriver) {
  HeadlessHost host(8, 8);
  FakeProgram program(host);
  host.waitIdle();
  EXPECT_FALSE(host.finished());
  host.send(Event{EventKind::Close});
  EXPECT_TRUE(host.finished());
  program.join();
  // With no program thread left, functions run on the caller.
  std::thread::id ranOn;
  host.runOnProgramThread([&] { ranOn = std::this_thread::get_id(); });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  host.waitIdle();  // returns at once
}

TEST(HostHeadless, PollTakesOnlyWhatIsThere) {
  HeadlessHost host(8, 8);
  Event event;
  EXPECT_FALSE(host.pollEvent(event));
  host.inject(Event{EventKind::ButtonDown, 0, 0, 0, 10, 20, 3});
  ASSERT_TRUE(host.pollEvent(event));
  EXPECT_EQ(event.kind, EventKind::ButtonDown);
  EXPECT_EQ(event.x, 10);
  EXPECT_EQ(event.y, 20);
  EXPECT_EQ(event.button, 3);
  EXPECT_FALSE(host.pollEvent(event));
}

TEST(HostHeadless, RecordsWhatTheProgramShows) {
  HeadlessHost host(320, 200);
  EXPECT_EQ(host.width(), 320);
  EXPECT_EQ(host.height(), 200);
  EXPECT_FALSE(host.blinks());
  cairo_surface_t* surface = host.surface();
  ASSERT_EQ(cairo_image_surface_get_format(surface), CAIRO_FORMAT_RGB24);
  EXPECT_EQ(cairo_image_surface_get_width(surface), 320);
  EXPECT_EQ(cairo_image_surface_get_height(surface), 200);

  host.setTitle("Tessary, V2.0 \xE2\x80\x94 caf\xC3\xA9");
  host.setCursor(win::host::Cursor::Wait);
  EXPECT_FALSE(host.mapped());
  host.mapMainWindow();
  EXPECT_EQ(host.title(), "Tessary, V2.0 \xE2\x80\x94 caf\xC3\xA9");
  EXPECT_EQ(host.cursor(), win::host::Cursor::Wait);
  EXPECT_TRUE(host.mapped());

  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 10, 20, 5, 5);
  cairo_fill(cr);
  cairo_destroy(cr);
  EXPECT_EQ(host.pixel(12, 22), 0xFF0000u);
  EXPECT_EQ(host.pixel(9, 22), 0x000000u);
  EXPECT_EQ(host.pixel(-1, 0), 0xFF000000u);
  EXPECT_EQ(host.pixel(320, 0), 0xFF000000u);

  std::string png = (std::filesystem::temp_directory_path() /
                     ("tessary-host-" + std::to_string(::getpid()) + ".png"))
                        .string();
  ASSERT_TRUE(host.writePng(png));
  cairo_surface_t* back = cairo_image_surface_create_from_png(png.c_str());
  EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back), 320);
  const unsigned char* data = cairo_image_surface_get_data(back);
  ASSERT_NE(data, nullptr);
  uint32_t red =
      reinterpret_cast<const uint32_t*>(data + 22 * cairo_image_surface_get_stride(back))[12];
  EXPECT_EQ(red & 0xFFFFFF, 0xFF0000u);
  cairo_surface_destroy(back);
  std::remove(png.c_str());
  EXPECT_FALSE(host.writePng("/nonexistent-dir/x.png"));
}

TEST(HostHeadless, InstallingMakesItTheCurrentHost) {
  HeadlessHost* host = win::start::StartHeadless(100, 50);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(win::host::CurrentHost(), host);
  EXPECT_EQ(win::host::CurrentHost()->width(), 100);
  HeadlessHost* other = win::start::StartHeadless();
  EXPECT_EQ(win::host::CurrentHost(), other);
  EXPECT_EQ(other->width(), 1024);
  EXPECT_EQ(other->height(), 768);
  win::host::InstallHost(nullptr);
  EXPECT_EQ(win::host::CurrentHost(), nullptr);
}

}  // namespace

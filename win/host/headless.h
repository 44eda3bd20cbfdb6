// A host without a display: the screen is an image surface, input comes from
// a driving thread (the scenario tests), and the driver can wait until the
// program has dealt with everything it was given.
//
// The program runs on a thread of its own and blocks in waitEvent when it has
// nothing to do. The program is idle while it is inside waitEvent with no
// event and no function waiting for it. Timeouts are ignored (waitEvent
// waits until there is input), so nothing changes on the screen by itself.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "win/host/cairo_surface.h"
#include "win/host/host.h"

namespace win::host {

class HeadlessHost : public Host {
 public:
  HeadlessHost(int width, int height);
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // ---- the program's side ----
  int width() const override { return width_; }
  int height() const override { return height_; }
  cairo_surface_t* surface() override { return surface_.get(); }
  // Also returns false, with no event, after running a function handed over
  // by runOnProgramThread, so that the caller looks at its queues again.
  bool waitEvent(Event& event, int timeoutMs) override;
  bool pollEvent(Event& event) override;
  void present(int x, int y, int w, int h) override;
  void setTitle(const std::string& utf8Title) override;
  void setCursor(Cursor cursor) override;
  void mapMainWindow() override;
  bool blinks() const override { return false; }

  // The program has ended (its entry function returned).
  void markFinished();

  // ---- the driving thread's side ----
  // Queues an event for the program; does not wait.
  void inject(const Event& event);
  // Waits until the program is idle or has finished.
  void waitIdle();
  // inject, then waitIdle.
  void send(const Event& event);
  // Runs fn on the program's thread while it is idle, then waits until it is
  // idle again: fn has returned, or waits in a message loop of its own (a
  // modal dialog it opened) for input the driver may now give. After the program has finished, fn
  // runs on the calling thread (no other thread uses the layer then). Called from the program's own
  // thread, fn simply runs.
  void runOnProgramThread(const std::function<void()>& fn);

  bool finished() const;
  bool idle() const;

  // What the program showed. Read these while the program is idle.
  std::string title() const;
  Cursor cursor() const;
  int presentCount() const;
  bool mapped() const;
  // When the program took the latest key-down, and what it presented since,
  // in order: how long input takes to reach the screen.
  struct Presented {
    std::chrono::steady_clock::time_point at;
    int x, y, w, h;
  };
  std::chrono::steady_clock::time_point keyDownTaken() const;
  std::vector<Presented> presentedSinceKeyDown() const;
  // The screen pixel as 0x00RRGGBB; 0xFF000000 outside the screen.
  uint32_t pixel(int x, int y);
  bool writePng(const std::string& path);

 private:
  bool idleLocked() const;
  void takeLocked(Event& event);

  const int width_;
  const int height_;
  SurfacePtr surface_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Event> events_;
  std::function<void()> task_;  // handed to the program thread
  bool inWait_ = false;
  bool finished_ = false;
  std::thread::id programThread_;

  std::string title_;
  Cursor cursor_ = Cursor::Arrow;
  int presents_ = 0;
  bool mapped_ = false;
  std::chrono::steady_clock::time_point keyDownTaken_;
  std::vector<Presented> presentedSinceKeyDown_;
};

}  // namespace win::host

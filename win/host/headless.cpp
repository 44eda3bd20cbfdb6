/*
 * Passes input from a driving thread to the program's thread and records what the program shows in
 * return. One mutex guards the event queue, the single task slot and the recorded state, and one
 * condition variable signals both directions. The program announces itself in waitEvent and sleeps
 * there; inject or runOnProgramThread wakes it, and its next entry into waitEvent wakes the
 * driver. Methods ending in Locked expect the caller to hold the mutex, which is not recursive.
 */
#include "win/host/headless.h"

namespace win::host {

// Sizes below 1 become 1, so (0, 480) gives a 1 by 480 surface. The surface is built from the
// clamped members, which must stay declared before it.
HeadlessHost::HeadlessHost(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width_, height_)) {}

HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::idleLocked() const { return inWait_ && events_.empty() && !task_; }

// The queue must not be empty. Taking a key-down restarts the record of presents, so it covers
// only the latest key.
void HeadlessHost::takeLocked(Event& event) {
  event = events_.front();
  events_.pop_front();
  if (event.kind == EventKind::KeyDown) {
    keyDownTaken_ = std::chrono::steady_clock::now();
    presentedSinceKeyDown_.clear();
  }
}

bool HeadlessHost::waitEvent(Event& event, int /*timeoutMs*/) {
  std::unique_lock<std::mutex> lock(mutex_);
  programThread_ = std::this_thread::get_id();
  inWait_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !events_.empty() || task_; });
  inWait_ = false;
  // Events go before a task: with both pending, the task stays in its slot for a later call.
  if (!events_.empty()) {
    takeLocked(event);
    return true;
  }
  std::function<void()> task = std::move(task_);
  // A moved-from function has an unspecified state; without this reset idleLocked could go on
  // seeing a task.
  task_ = nullptr;
  // The task may call present or a nested waitEvent, which lock the mutex themselves.
  lock.unlock();
  task();
  return false;
}

bool HeadlessHost::pollEvent(Event& event) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (events_.empty()) return false;
  takeLocked(event);
  return true;
}

void HeadlessHost::present(int x, int y, int w, int h) {
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard<std::mutex> lock(mutex_);
  ++presents_;
  // Kept for the key's own repaint only: a long run of presents without a
  // key is not recorded.
  if (presentedSinceKeyDown_.size() < 256) presentedSinceKeyDown_.push_back({now, x, y, w, h});
}

void HeadlessHost::setTitle(const std::string& utf8Title) {
  std::lock_guard<std::mutex> lock(mutex_);
  title_ = utf8Title;
}

void HeadlessHost::setCursor(Cursor cursor) {
  std::lock_guard<std::mutex> lock(mutex_);
  cursor_ = cursor;
}

void HeadlessHost::mapMainWindow() {
  std::lock_guard<std::mutex> lock(mutex_);
  mapped_ = true;
}

void HeadlessHost::markFinished() {
  std::lock_guard<std::mutex> lock(mutex_);
  finished_ = true;
  changed_.notify_all();
}

void HeadlessHost::inject(const Event& event) {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(event);
  changed_.notify_all();
}

void HeadlessHost::waitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return finished_ || idleLocked(); });
}

void HeadlessHost::send(const Event& event) {
  // The queued event makes idleLocked false at once, so the wait cannot end on the idleness from
  // before it.
  inject(event);
  waitIdle();
}

void HeadlessHost::runOnProgramThread(const std::function<void()>& fn) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Waiting here on the program's own thread would never end, since idleness needs that thread
  // inside waitEvent.
  if (std::this_thread::get_id() == programThread_) {
    lock.unlock();
    fn();
    return;
  }
  changed_.wait(lock, [this] { return finished_ || idleLocked(); });
  if (finished_) {
    lock.unlock();
    fn();
    return;
  }
  task_ = fn;
  changed_.notify_all();
  // Idle again means the task has run, or waits in a nested message loop
  // (a dialog it opened) for input that the driver is now free to give.
  changed_.wait(lock, [this] { return finished_ || idleLocked(); });
}

bool HeadlessHost::finished() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return finished_;
}

bool HeadlessHost::idle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return idleLocked();
}

std::string HeadlessHost::title() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return title_;
}

Cursor HeadlessHost::cursor() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cursor_;
}

int HeadlessHost::presentCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return presents_;
}

std::chrono::steady_clock::time_point HeadlessHost::keyDownTaken() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return keyDownTaken_;
}

std::vector<HeadlessHost::Presented> HeadlessHost::presentedSinceKeyDown() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return presentedSinceKeyDown_;
}

bool HeadlessHost::mapped() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return mapped_;
}

uint32_t HeadlessHost::pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFF000000u;
  std::lock_guard<std::mutex> lock(mutex_);
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  int stride = cairo_image_surface_get_stride(surface_.get());
  // The stride counts bytes, so the offset is added before the cast: row 2 at stride 400 starts at
  // byte 800.
  const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
  return row[x] & 0x00FFFFFFu;
}

bool HeadlessHost::writePng(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  return WriteSurfacePng(surface_.get(), path);
}

}  // namespace win::host

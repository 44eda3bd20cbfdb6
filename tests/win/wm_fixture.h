// Windows of a test class on the headless host, driven from the test's own
// thread: input is injected and the queue drained with PeekMessage, so
// nothing ever blocks.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "win/host/headless.h"
#include "win/windows.h"

namespace wm_test {

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// What the test windows did, and how they behave.
struct Record {
  std::vector<Seen> log;
  std::map<HWND, COLORREF> paintColor;  // each paint fills its area with this
  std::map<HWND, std::vector<RECT>> paints;
  LRESULT createResult = 0;
  std::function<void(HWND, UINT, WPARAM, LPARAM)> hook;  // runs first
};
Record& Rec();

inline constexpr const char* kTestClass = "WmTestWindow";
LRESULT CALLBACK TestWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class WmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A borderless popup (no frame, so client = window) that paints itself in
  // color; made visible.
  HWND Popup(int x, int y, int w, int h, COLORREF color, HWND owner = 0);
  HWND Child(HWND parent, int id, int x, int y, int w, int h, COLORREF color);
  // Dispatches everything queued (input, posts, paints) with PeekMessage.
  void Drain(HACCEL accel = 0, HWND accelWindow = 0);
  void Key(int vk, char ch = 0, uint8_t modifiers = 0);
  void Click(int x, int y, int button = 1);
  // The messages of one kind the log holds, in order.
  std::vector<Seen> Messages(UINT message) const;
  std::vector<UINT> MessagesOf(HWND hwnd) const;
  uint32_t Pixel(int x, int y) { return host_->pixel(x, y); }

  win::host::HeadlessHost* host_ = nullptr;
};

}  // namespace wm_test

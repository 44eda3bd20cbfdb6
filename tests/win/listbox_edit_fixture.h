// List boxes and edit fields on the headless host, as children of a parent
// window that records their notifications. The test thread is the program's
// thread: messages are sent directly, and keys go through the host and the
// message queue, so that GetKeyState sees Shift.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/controls/listbox_edit.h"
#include "win/host/headless.h"
#include "win/start/start.h"
#include "win/windows.h"

namespace listbox_edit_test {

struct Notification {
  int id;
  int code;
  HWND control;
};

inline std::vector<Notification>& Notifications() {
  static std::vector<Notification> seen;
  return seen;
}

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    Notifications().push_back({static_cast<int16_t>(wParam), HIWORD(lParam), LOWORD(lParam)});
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Notifications().clear();
    host_ = win::start::StartHeadless(800, 600);
    WNDCLASS existing{};
    if (!GetClassInfo(0, "listbox", &existing)) win::controls::RegisterListBoxClass();
    if (!GetClassInfo(0, "edit", &existing)) win::controls::RegisterEditClass();
    if (!GetClassInfo(0, kParentClass, &existing)) {
      WNDCLASS wc{};
      wc.lpfnWndProc = ParentProc;
      wc.lpszClassName = kParentClass;
      wc.hCursor = LoadCursor(0, IDC_ARROW);
      RegisterClass(&wc);
    }
    parent_ = CreateWindow(kParentClass, "Parent", WS_OVERLAPPEDWINDOW, 20, 10, 760, 560, 0, 0, 0,
                           nullptr);
    ASSERT_NE(parent_, 0);
    ShowWindow(parent_, SW_SHOWNORMAL);
    UpdateWindow(parent_);
    Pump();
  }

  void TearDown() override {
    if (IsWindow(parent_)) DestroyWindow(parent_);
    Pump();
  }

  HWND Create(const char* className, const char* text, LONG style, int x, int y, int w, int h,
              int id) {
    HWND hwnd = CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                             static_cast<HMENU>(id), 0, nullptr);
    EXPECT_NE(hwnd, 0);
    return hwnd;
  }

  // Hands every queued message to its window, as a message loop would.
  void Pump() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  // Presses and releases a key through the host; ch is the character it
  // gives (0 for none).
  void Key(int vk, bool shift = false, char ch = 0) {
    using win::host::Event;
    using win::host::EventKind;
    const uint8_t modifiers = shift ? win::host::kShift : 0;
    auto inject = [&](EventKind kind, int key, char c) {
      Event event;
      event.kind = kind;
      event.vk = static_cast<uint16_t>(key);
      event.ch = static_cast<uint8_t>(c);
      event.modifiers = modifiers;
      host_->inject(event);
    };
    if (shift) inject(EventKind::KeyDown, VK_SHIFT, 0);
    inject(EventKind::KeyDown, vk, ch);
    inject(EventKind::KeyUp, vk, 0);
    if (shift) inject(EventKind::KeyUp, VK_SHIFT, 0);
    Pump();
  }

  // Types printable characters (and '\b', '\r') as their keys.
  void Type(const std::string& text) {
    for (char c : text) {
      int vk = static_cast<unsigned char>(c);
      if (c >= 'a' && c <= 'z') vk = c - 'a' + 'A';
      if (c == '\b') vk = VK_BACK;
      if (c == '\r') vk = VK_RETURN;
      if (c == ' ') vk = VK_SPACE;
      Key(vk, c >= 'A' && c <= 'Z', c);
    }
  }

  void Click(HWND hwnd, int x, int y, bool doubleClick = false) {
    const LPARAM at = MAKELPARAM(x, y);
    SendMessage(hwnd, doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(hwnd, WM_LBUTTONUP, 0, at);
  }

  static LRESULT SendText(HWND hwnd, UINT msg, WPARAM wParam, const char* text) {
    return SendMessage(hwnd, msg, wParam, PointerToLParam(text));
  }

  static std::string WindowText(HWND hwnd) {
    char buffer[512] = {};
    SendMessage(hwnd, WM_GETTEXT, sizeof buffer, PointerToLParam(buffer));
    return buffer;
  }

  static std::string ItemText(HWND list, int index) {
    char buffer[512] = {};
    if (SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), PointerToLParam(buffer)) ==
        LB_ERR)
      return "<LB_ERR>";
    return buffer;
  }

  static std::vector<int> CodesFrom(int id) {
    std::vector<int> codes;
    for (const Notification& n : Notifications())
      if (n.id == id) codes.push_back(n.code);
    return codes;
  }

  static int CountOf(int id, int code) {
    int n = 0;
    for (const Notification& seen : Notifications()) n += seen.id == id && seen.code == code;
    return n;
  }

  // The system font's metrics and text widths, as the controls measure.
  TEXTMETRIC SystemFontMetrics() {
    HDC hdc = GetDC(parent_);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    ReleaseDC(parent_, hdc);
    return tm;
  }
  int TextWidth(const std::string& text) {
    HDC hdc = GetDC(parent_);
    const int width = LOWORD(GetTextExtent(hdc, text.data(), static_cast<int>(text.size())));
    ReleaseDC(parent_, hdc);
    return width;
  }

  // A screen pixel under a client point of hwnd, as a COLORREF.
  COLORREF PixelAt(HWND hwnd, int x, int y) {
    UpdateWindow(hwnd);
    POINT pt{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(hwnd, &pt);
    const uint32_t rgb = host_->pixel(pt.x, pt.y);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }

  static constexpr const char* kParentClass = "ListBoxEditTestParent";
  win::host::HeadlessHost* host_ = nullptr;
  HWND parent_ = 0;
};

}  // namespace listbox_edit_test

/*
 * Drives test windows and records what happens to them, all on one thread. Injected host events
 * wait until Drain pumps them through the message queue to TestWndProc, which logs them in the one
 * Record that Rec returns. Tests read that log through Messages and MessagesOf, and steer the
 * window procedure by the record's hook, createResult and paintColor. SetUp starts each test with
 * a blank record. TearDown drops the hook before it destroys any window, since a hook may refer to
 * locals of a test that has already returned.
 */
#include "tests/win/wm_fixture.h"

#include "win/start/start.h"
#include "win/wm/core/enum.h"

namespace wm_test {

Record& Rec() {
  static Record record;
  return record;
}

LRESULT CALLBACK TestWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Record& rec = Rec();
  // These two accompany mouse input and are kept out of the log; the hook below still gets them.
  if (msg != WM_NCHITTEST && msg != WM_SETCURSOR) rec.log.push_back({hwnd, msg, wParam, lParam});
  if (rec.hook) rec.hook(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      return rec.createResult;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Called even when no colour is set: BeginPaint marks the area as drawn, and without it
      // WM_PAINT would keep coming and Drain would never finish.
      HDC hdc = BeginPaint(hwnd, &ps);
      rec.paints[hwnd].push_back(ps.rcPaint);
      auto color = rec.paintColor.find(hwnd);
      if (hdc && color != rec.paintColor.end()) {
        HBRUSH brush = CreateSolidBrush(color->second);
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(hdc, &client, brush);
        DeleteObject(brush);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void WmTest::SetUp() {
  host_ = win::start::StartHeadless(320, 240);
  WNDCLASS wc{};
  wc.lpfnWndProc = TestWndProc;
  wc.hbrBackground = COLOR_WINDOW + 1;
  wc.lpszClassName = kTestClass;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  RegisterClass(&wc);  // the first test registers it; later ones find it
  Rec() = Record{};
}

void WmTest::TearDown() {
  Rec().hook = nullptr;
  // Brings the application back to the foreground in case a test ended after FocusOut.
  host_->inject({win::host::EventKind::FocusIn});
  HWND tops[64];
  int count = EnumTopLevelWindows(tops, 64);
  for (int i = 0; i < count && i < 64; ++i) DestroyWindow(tops[i]);
  DestroyCaret();
  ReleaseCapture();
  Drain();
}

HWND WmTest::Popup(int x, int y, int w, int h, COLORREF color, HWND owner) {
  HWND hwnd =
      CreateWindow(kTestClass, "popup", WS_POPUP | WS_VISIBLE, x, y, w, h, owner, 0, 0, nullptr);
  // Early enough for the first paint, which waits in the queue until Drain.
  Rec().paintColor[hwnd] = color;
  return hwnd;
}

HWND WmTest::Child(HWND parent, int id, int x, int y, int w, int h, COLORREF color) {
  HWND hwnd = CreateWindow(kTestClass, "child", WS_CHILD | WS_VISIBLE, x, y, w, h, parent,
                           static_cast<HMENU>(id), 0, nullptr);
  Rec().paintColor[hwnd] = color;
  return hwnd;
}

void WmTest::Drain(HACCEL accel, HWND accelWindow) {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    // A key turned into a command stops here and yields no character or key message.
    if (accel && TranslateAccelerator(accelWindow, accel, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void WmTest::Key(int vk, char ch, uint8_t modifiers) {
  win::host::Event down{win::host::EventKind::KeyDown};
  down.vk = static_cast<uint16_t>(vk);
  down.ch = static_cast<uint8_t>(ch);
  down.modifiers = modifiers;
  host_->inject(down);
  win::host::Event up = down;
  up.kind = win::host::EventKind::KeyUp;
  up.ch = 0;
  host_->inject(up);
  Drain();
}

void WmTest::Click(int x, int y, int button) {
  win::host::Event down{win::host::EventKind::ButtonDown};
  down.x = x;
  down.y = y;
  down.button = button;
  host_->inject(down);
  win::host::Event up = down;
  up.kind = win::host::EventKind::ButtonUp;
  host_->inject(up);
  Drain();
}

std::vector<Seen> WmTest::Messages(UINT message) const {
  std::vector<Seen> out;
  for (const Seen& s : Rec().log)
    if (s.message == message) out.push_back(s);
  return out;
}

std::vector<UINT> WmTest::MessagesOf(HWND hwnd) const {
  std::vector<UINT> out;
  for (const Seen& s : Rec().log)
    if (s.hwnd == hwnd) out.push_back(s.message);
  return out;
}

}  // namespace wm_test

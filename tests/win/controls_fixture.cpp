/*
 * Runs a main window and its message loop on a separate thread, and lets the test thread type,
 * click and inspect. SetUp starts the host and the thread, waits for idle and asserts that the
 * window exists; TearDown destroys the window, ends the loop and joins the thread. Input enters as
 * host events through Inject, and the window procedure notes what arrives in one shared record.
 * Helpers that query windows do so on the program thread through Read, and those that send input
 * wait for idle before returning, so a caller can check the outcome straight away.
 */
#include "tests/win/controls_fixture.h"

#include "win/start/start.h"
#include "win/wm/core/enum.h"

namespace ui_test {
namespace {

const MenuItemTemplate kFileItems[] = {
    {"E&xit\t        ALT + F4", kExit, MF_ENABLED, nullptr, 0},
    {"&Program Files\tShift+P", kProgramFiles, MF_ENABLED, nullptr, 0},
};
const MenuItemTemplate kMainItems[] = {
    {"Make a &New Puzzle", kNewPuzzle, MF_ENABLED, nullptr, 0},
    {"&Edit a Puzzle", kEditPuzzle, MF_GRAYED, nullptr, 0},
    {"&Delete a Puzzle", kDeletePuzzle, MF_GRAYED, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Print", kPrint, MF_GRAYED, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"&Solve a Puzzle", kSolve, MF_GRAYED, nullptr, 0},
    {"&Delete a Solution", kDeleteSolution, MF_GRAYED, nullptr, 0},
};
const MenuItemTemplate kCurrentItems[] = {
    {"Choose Answer &Font...", kAnswerFont, MF_ENABLED, nullptr, 0},
    {nullptr, 0, MF_SEPARATOR, nullptr, 0},
    {"Add/Modify &Heading...", kHeading, MF_GRAYED, nullptr, 0},
};
// The last number in each row is the length of the item array beside it, separators included. It
// is written by hand, so adding an item above means changing it here too.
const MenuItemTemplate kBarItems[] = {
    {"&File", 0, MF_POPUP, kFileItems, 2},
    {"&Main Options", 0, MF_POPUP, kMainItems, 8},
    {"&Current Options", 0, MF_POPUP, kCurrentItems, 3},
};
const MenuTemplate kMenu = {kMenuName, kBarItems, 3};

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Record& seen = Seen();
  switch (msg) {
    case WM_COMMAND:
      seen.commands.push_back(wParam);
      seen.commandParams.push_back(lParam);
      return 0;
    case WM_SYSCOMMAND:
      seen.sysCommands.push_back(wParam);
      // The system uses the low four bits of this wParam itself, so they are masked off before
      // comparing: 0xF063 becomes 0xF060, which is SC_CLOSE. The record keeps the unmasked value.
      if ((wParam & 0xFFF0) == SC_CLOSE) return 0;  // the test window stays
      break;
    case WM_INITMENU:
      seen.initMenus.push_back(wParam);
      return 0;
    case WM_INITMENUPOPUP:
      seen.initPopups.push_back(wParam);
      return 0;
    case WM_KEYDOWN:
      seen.keys.push_back(wParam);
      return 0;
    case WM_PAINT: {
      // Only counted, then passed on: DefWindowProc validates the update region, and without that
      // WM_PAINT would keep coming.
      ++seen.paints;
      break;
    }
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Letter and digit key codes equal their ASCII codes, so 'A' (65) without Shift becomes 65 - 65 +
// 97, 'a'. Shift affects letters only: Shift+1 still yields '1'. Zero means the key carries no
// character.
char CharOfKey(int vk, bool shift) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<char>(shift ? vk : vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9') return static_cast<char>(vk);
  switch (vk) {
    case VK_SPACE:
      return ' ';
    case VK_RETURN:
      return '\r';
    case VK_ESCAPE:
      return 0x1B;
    case VK_TAB:
      return '\t';
    default:
      return 0;
  }
}

}  // namespace

// One record for the whole process, so it outlives each test and SetUp has to reset it.
Record& Seen() {
  static Record record;
  return record;
}

RECT ScreenRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

// For example, 0x00112233 holds blue 0x11, green 0x22 and red 0x33, and becomes 0x00332211.
uint32_t HostColor(COLORREF color) {
  return (static_cast<uint32_t>(GetRValue(color)) << 16) |
         (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

void UiTest::SetUp() {
  // Done before the program thread starts, while the test thread can still touch the record
  // directly.
  Seen() = Record{};
  host_ = win::start::StartHeadless(800, 600);
  program_ = std::thread([this] { ProgramMain(); });
  // The program thread assigns main_, so it is read only after this wait.
  host_->waitIdle();
  ASSERT_NE(main_, 0);
}

void UiTest::TearDown() {
  // False if the test has already ended the loop, since ProgramMain calls markFinished once
  // GetMessage returns 0.
  const bool running = !host_->finished();
  OnProgram([this, running] {
    if (IsWindow(main_)) DestroyWindow(main_);
    // A quit nobody takes would end the next test's loop at once.
    if (running) PostQuitMessage(0);
  });
  // The quit must be posted first, or this would wait forever on a loop that never ends. A thread
  // left unjoined would terminate the process when program_ is destroyed.
  program_.join();
}

void UiTest::ProgramMain() {
  WNDCLASS existing{};
  // The class may still be registered from an earlier test in the same process, so it is
  // registered only when the lookup fails.
  if (!GetClassInfo(0, kMainClass, &existing)) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainProc;
    // A system colour used as a brush is given as its index plus one, so that index 0 is not taken
    // for a null brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = kMenuName;
    wc.lpszClassName = kMainClass;
    RegisterClass(&wc);
  }
  // The window class names its menu, so the template must be known before CreateWindow looks it
  // up.
  RegisterMenuResource(&kMenu);
  main_ = CreateWindow(kMainClass, "Main", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                       CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, 0, nullptr);
  ShowWindow(main_, SW_SHOWMAXIMIZED);
  UpdateWindow(main_);
  SetFocus(main_);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  host_->markFinished();
}

void UiTest::Inject(win::host::EventKind kind, int vk, char ch, uint8_t modifiers, int x, int y,
                    int button) {
  win::host::Event event;
  event.kind = kind;
  event.vk = static_cast<uint16_t>(vk);
  event.ch = static_cast<uint8_t>(ch);
  event.modifiers = modifiers;
  event.x = x;
  event.y = y;
  event.button = button;
  host_->inject(event);
}

// Events nest: Shift down, Alt down, key down, key up, Alt up, Shift up. Each carries the
// modifiers held once it has happened, so with both held Alt down carries Shift and Alt, Alt up
// only Shift, and Shift up none. Only the main key's down event has a character.
void UiTest::Press(int vk, bool shift, bool alt) {
  using win::host::EventKind;
  uint8_t modifiers =
      static_cast<uint8_t>((shift ? win::host::kShift : 0) | (alt ? win::host::kAlt : 0));
  if (shift) Inject(EventKind::KeyDown, VK_SHIFT, 0, win::host::kShift);
  if (alt) Inject(EventKind::KeyDown, VK_MENU, 0, modifiers);
  Inject(EventKind::KeyDown, vk, CharOfKey(vk, shift), modifiers);
  Inject(EventKind::KeyUp, vk, 0, modifiers);
  if (alt) Inject(EventKind::KeyUp, VK_MENU, 0, shift ? win::host::kShift : 0);
  if (shift) Inject(EventKind::KeyUp, VK_SHIFT, 0, 0);
  host_->waitIdle();
}

void UiTest::PressAlt() {
  using win::host::EventKind;
  Inject(EventKind::KeyDown, VK_MENU, 0, win::host::kAlt);
  Inject(EventKind::KeyUp, VK_MENU, 0, 0);
  host_->waitIdle();
}

void UiTest::MouseMove(int x, int y) {
  Inject(win::host::EventKind::Motion, 0, 0, 0, x, y);
  host_->waitIdle();
}

void UiTest::MouseDown(int x, int y, int button) {
  // Moves the pointer to the spot before the press, as a real mouse would.
  Inject(win::host::EventKind::Motion, 0, 0, 0, x, y);
  Inject(win::host::EventKind::ButtonDown, 0, 0, 0, x, y, button);
  host_->waitIdle();
}

void UiTest::MouseUp(int x, int y, int button) {
  Inject(win::host::EventKind::ButtonUp, 0, 0, 0, x, y, button);
  host_->waitIdle();
}

void UiTest::ClickWindow(HWND hwnd) {
  RECT r = Read<RECT>([hwnd] { return ScreenRect(hwnd); });
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

std::vector<HWND> UiTest::WindowsOfClass(const std::string& className) {
  return Read<std::vector<HWND>>([&className] {
    std::vector<HWND> found;
    std::vector<HWND> pending(64);
    pending.resize(static_cast<size_t>(EnumTopLevelWindows(pending.data(), 64)));
    // Depth first through the top-level windows and their children.
    while (!pending.empty()) {
      HWND hwnd = pending.front();
      pending.erase(pending.begin());
      // Skips the children as well, so a visible child of a hidden window is not reported.
      if (!IsWindowVisible(hwnd)) continue;
      char name[64] = {};
      // The buffer holds 63 characters and the terminator, so a longer class name is cut and
      // cannot match.
      if (GetClassName(hwnd, name, sizeof name) > 0 && className == name) found.push_back(hwnd);
      std::vector<HWND> children;
      for (HWND c = GetWindow(hwnd, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
        children.push_back(c);
      }
      // Inserting at the front makes the walk depth first and keeps siblings in their window
      // order.
      pending.insert(pending.begin(), children.begin(), children.end());
    }
    return found;
  });
}

std::string UiTest::TextOf(HWND hwnd) {
  return Read<std::string>([hwnd] {
    // Text beyond 511 characters is cut.
    char text[512] = {};
    GetWindowText(hwnd, text, sizeof text);
    return std::string(text);
  });
}

}  // namespace ui_test

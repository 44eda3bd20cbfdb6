// A program thread on the headless host with one main window that carries a
// menu bar shaped like the program's, and helpers to type and click as a
// user would. Shared by the menu, message-box and control tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "win/host/headless.h"
#include "win/windows.h"

namespace ui_test {

inline constexpr const char* kMainClass = "UiTestMain";
inline constexpr const char* kMenuName = "UiTestMenu";

// Command ids of the test menu.
enum : UINT {
  kExit = 3000,
  kProgramFiles = 3011,
  kNewPuzzle = 3010,
  kEditPuzzle = 3012,      // grayed in the template
  kDeletePuzzle = 3018,    // grayed
  kPrint = 3031,           // grayed
  kSolve = 3027,           // grayed
  kDeleteSolution = 3035,  // grayed
  kAnswerFont = 3028,
  kHeading = 3037,  // grayed
};

// What the main window saw. Touched only on the program thread.
struct Record {
  std::vector<WPARAM> commands;  // WM_COMMAND wParam
  std::vector<LPARAM> commandParams;
  std::vector<WPARAM> sysCommands;  // WM_SYSCOMMAND wParam
  std::vector<WPARAM> initMenus;    // WM_INITMENU wParam
  std::vector<WPARAM> initPopups;   // WM_INITMENUPOPUP wParam
  std::vector<WPARAM> keys;         // WM_KEYDOWN wParam
  int paints = 0;
};

Record& Seen();

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void OnProgram(const std::function<void()>& fn) { host_->runOnProgramThread(fn); }
  template <typename T>
  T Read(const std::function<T()>& fn) {
    T value{};
    OnProgram([&] { value = fn(); });
    return value;
  }
  // Copies of the record, read on the program thread.
  Record Snapshot() {
    return Read<Record>([] { return Seen(); });
  }

  // Presses and releases a key, with Shift or Alt held around it.
  void Press(int vk, bool shift = false, bool alt = false);
  // Alt pressed and released on its own.
  void PressAlt();
  void MouseMove(int x, int y);
  void MouseDown(int x, int y, int button = 1);
  void MouseUp(int x, int y, int button = 1);
  void Click(int x, int y) {
    MouseDown(x, y);
    MouseUp(x, y);
  }
  void ClickWindow(HWND hwnd);

  HWND Main() const { return main_; }
  // Visible windows of a class, on the program thread.
  std::vector<HWND> WindowsOfClass(const std::string& className);
  std::string TextOf(HWND hwnd);
  uint32_t Pixel(int x, int y) { return host_->pixel(x, y); }

  win::host::HeadlessHost* host_ = nullptr;

 private:
  void ProgramMain();
  void Inject(win::host::EventKind kind, int vk, char ch, uint8_t modifiers, int x = 0, int y = 0,
              int button = 1);

  std::thread program_;
  HWND main_ = 0;
};

// The screen rectangle of a window, read on the program thread by callers.
RECT ScreenRect(HWND hwnd);
// Converts 0x00BBGGRR to the host's 0x00RRGGBB.
uint32_t HostColor(COLORREF color);

}  // namespace ui_test

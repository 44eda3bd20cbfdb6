// Runs the whole program on the headless host and drives it as a user
// would. The program runs on a thread of its own; every call below hands it
// input and returns once the program is idle again (blocked waiting for
// input with nothing queued and nothing left to paint), so what it reads is
// a settled screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win/host/host.h"
#include "win/windows.h"

namespace tessary::test {

struct ScenarioOptions {
  int width = 1024;
  int height = 768;
  // Files put into the data directory before the program starts:
  // name -> bytes. Without files the data directory is not made, so that the
  // program makes it.
  std::vector<std::pair<std::string, std::string>> files;
  // The platform's win.ini ($XDG_CONFIG_HOME/tessary/win.ini), when not empty.
  std::string winIni;
};

class Scenario {
 public:
  explicit Scenario(ScenarioOptions options = {});
  // With the home, data, configuration and cache folders in `root`, a
  // directory of the caller's that is kept afterwards: a later scenario over
  // the same one is the program's next run over what this one left.
  Scenario(ScenarioOptions options, const std::string& root);
  ~Scenario();  // ends the program if it still runs
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // Starts WINMAIN from program-load state and waits until it is idle.
  void Start();

  // Input. vk is a Windows virtual-key code; Key presses and releases it.
  void Key(int vk, bool shift = false, bool control = false, bool alt = false);
  void KeyDown(int vk, bool shift = false, bool control = false, bool alt = false);
  void KeyUp(int vk, bool shift = false, bool control = false, bool alt = false);
  // Types each character as the key that gives it (letters, digits, space,
  // punctuation; upper case with Shift).
  void Type(const std::string& text);
  // Screen coordinates; button 1 left, 3 right.
  void Click(int x, int y, int button = 1);
  // Presses the left button at (x0, y0), moves with it held to (x1, y1)
  // and releases it there (screen coordinates).
  void Drag(int x0, int y0, int x1, int y1);
  // Clicks the centre of a window (a control, a button of a message box).
  void ClickWindow(HWND hwnd);
  void FocusOut();  // another application becomes active
  void FocusIn();
  void CloseFromWindowManager();

  // What the user sees.
  std::string Title();      // the main window's text
  std::string HostTitle();  // what the host shows as the window title (UTF-8)
  win::host::Cursor HostCursor();
  UINT MenuState(UINT id);  // GetMenuState of the main window's menu
  bool MenuEnabled(UINT id);
  HWND MainWindow();
  std::string Text(HWND hwnd);
  // Windows of a class (e.g. "static", "button", "#messagebox") that are
  // visible now, top-most first.
  std::vector<HWND> WindowsOfClass(const std::string& className);
  // The top-most message box, if one is up: its caption, its text, and
  // its buttons by label ("OK", "&Yes", "&No").
  bool MessageBoxShown();
  std::string MessageBoxCaption();
  std::string MessageBoxText();
  void PressMessageBoxButton(const std::string& label);
  // Pixel of the screen (0x00RRGGBB).
  uint32_t Pixel(int x, int y);
  bool SavePng(const std::string& path);

  // The data directory the program uses, and its files.
  std::string DataDir() const;
  bool FileExists(const std::string& name) const;
  std::string ReadFile(const std::string& name) const;

  bool Exited();
  int ExitCode();

  // Runs fn on the program's thread while it is idle (to read state the
  // program keeps, or call the layer's API directly), then waits for idle.
  void OnProgramThread(const std::function<void()>& fn);

 private:
  struct Impl;
  Impl* impl_;
};

// Runs body in a fresh child process (program-load state for every
// scenario); the parent test fails if the child reports a failure, crashes
// or runs past its time limit (90 s, or $TESSARY_SCENARIO_TIMEOUT seconds).
// A Scenario may only be made inside body, one per call.
void RunScenario(const std::function<void()>& body);

}  // namespace tessary::test

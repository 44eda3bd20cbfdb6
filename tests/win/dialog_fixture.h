// A program thread on the headless host with one owner window, small test
// controls that answer WM_GETDLGCODE as edit fields and push buttons do, and
// dialog templates built from them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "win/host/headless.h"
#include "win/windows.h"

namespace dialog_test {

inline constexpr const char* kEditClass = "DlgTestEdit";
inline constexpr const char* kButtonClass = "DlgTestButton";
inline constexpr const char* kTabKeeperClass = "DlgTestTabKeeper";
inline constexpr const char* kOwnerClass = "DlgTestOwner";

// What the test controls, the owner and the dialog procedure saw. Touched
// only on the program thread.
struct Record {
  HWND dialog = 0;     // the dialog the procedure last initialised
  HWND initParam = 0;  // wParam of WM_INITDIALOG
  std::vector<WORD> commands;
  std::vector<LPARAM> commandParams;
  std::map<HWND, std::vector<LPARAM>> selections;  // EM_SETSEL per edit
  std::map<HWND, std::vector<WPARAM>> keys;        // WM_KEYDOWN per control
  std::map<HWND, std::string> chars;               // WM_CHAR per control
  std::map<HWND, WPARAM> fonts;                    // WM_SETFONT per control
  int ownerPaints = 0;

  // How the dialog procedure behaves.
  BOOL initAnswer = TRUE;
  int initFocusId = 0;        // the procedure sets this focus itself
  std::map<WORD, int> endOn;  // command id -> EndDialog result
  bool destroyOnEnd = false;  // a modeless box destroys itself instead
  // Like the heading dialog: WM_INITDIALOG posts command kMakeFieldCommand,
  // which makes the field kRunTimeFieldId.
  bool makeFieldLater = false;
};

inline Record& Seen() {
  static Record record;
  return record;
}

LRESULT CALLBACK TestEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TestButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TestTabKeeperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TestOwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK TestDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Ids of the controls of the main test template "DLGTEST".
enum : int {
  kEditId = 101,
  kDisabledId = 103,
  kSecondEditId = 106,
};
enum : int {
  kMakeFieldCommand = 280,
  kRunTimeFieldId = 202,
};
// Ids of "RealControls", made of the layer's static, edit and button.
enum : int {
  kRealFieldId = 401,
  kRealCheckId = 402,
  kRealLinesId = 403,
};

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs fn on the program thread while it waits for input.
  void OnProgram(const std::function<void()>& fn) { host_->runOnProgramThread(fn); }
  template <typename T>
  T Read(const std::function<T()>& fn) {
    T value{};
    OnProgram([&] { value = fn(); });
    return value;
  }

  // Presses and releases a key, with Shift or Alt held around it.
  void Press(int vk, char ch = 0, bool shift = false, bool alt = false);
  void Type(char ch);

  // Starts DialogBox on the program thread; returns once the dialog waits
  // for input.
  void OpenModal(const char* name);
  bool ModalRunning();
  int ModalResult();
  // The dialog the procedure was last called with WM_INITDIALOG for.
  HWND Dialog() {
    return Read<HWND>([] { return Seen().dialog; });
  }
  int FocusId();
  HWND Owner() const { return owner_; }

  win::host::HeadlessHost* host_ = nullptr;
  int dpi_ = 96;  // of the screen the host reports; the system font grows with it

 private:
  void ProgramMain();

  std::thread program_;
  HWND owner_ = 0;
  bool modalRunning_ = false;
  int modalResult_ = 0;
};

}  // namespace dialog_test

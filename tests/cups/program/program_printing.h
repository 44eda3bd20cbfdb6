// Shared by the scenarios that run the whole program against the private
// CUPS server of roundtrip.sh: the server's queues and jobs as lpstat and
// lpadmin see them, and the Print and Print Setup dialogs as a user meets
// them.
#pragma once

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/harness/shell_output.h"
#include "tests/scenario/print_scenario.h"
#include "win/commdlg/printdlg.h"

namespace program_printing {

using namespace print_scenario;

using tessary::test::Shell;

// The program's win.ini, as the scenario made it.
inline std::string Profile() {
  std::ifstream in(std::string(std::getenv("XDG_CONFIG_HOME")) + "/tessary/win.ini");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline size_t CompletedJobs(const std::string& queue) {
  const std::string list = Shell("lpstat -W completed -o '" + queue + "'");
  size_t lines = 0;
  for (char c : list) lines += c == '\n' ? 1 : 0;
  return lines;
}

// A queue of the private server for as long as this lives.
class Queue {
 public:
  explicit Queue(std::string name) : name_(std::move(name)) {
    added_ = std::system(("lpadmin -p '" + name_ + "' -E -v capture:/").c_str()) == 0;
  }
  ~Queue() { std::system(("lpadmin -x '" + name_ + "'").c_str()); }
  const std::string& name() const { return name_; }
  bool added() const { return added_; }

 private:
  std::string name_;
  bool added_ = false;
};

// The private server stopped (SIGSTOP: its socket still takes connections,
// but nothing is answered) until Resume or the end of this.
class StoppedServer {
 public:
  StoppedServer() {
    const char* pid = std::getenv("TESSARY_CUPSD_PID");
    pid_ = pid ? static_cast<pid_t>(std::atoi(pid)) : 0;
    if (pid_ > 0 && kill(pid_, SIGSTOP) != 0) pid_ = 0;
  }
  ~StoppedServer() { Resume(); }
  StoppedServer(const StoppedServer&) = delete;
  StoppedServer& operator=(const StoppedServer&) = delete;
  void Resume() {
    if (pid_ > 0) kill(pid_, SIGCONT);
    pid_ = 0;
  }
  bool valid() const { return pid_ > 0; }

 private:
  pid_t pid_ = 0;
};

inline HWND DialogCalled(Scenario& s, const std::string& caption) {
  for (HWND dlg : s.WindowsOfClass("#32770"))
    if (s.Text(dlg) == caption) return dlg;
  return 0;
}

inline std::string SelectedPrinter(Scenario& s, HWND setup) {
  return ComboText(s, setup, win::commdlg::kPrinterListId);
}

// Print Setup's list moved, with the keys, to the entry given ("Capture on
// CUPS:"); fails the test when it is not offered.
inline void ChooseInSetup(Scenario& s, HWND setup, const std::string& entry) {
  const HWND list = Item(s, setup, win::commdlg::kPrinterListId);
  int from = 0, to = 0;
  s.OnProgramThread([&] {
    from = static_cast<int16_t>(SendMessage(list, CB_GETCURSEL, 0, 0));
    to = -1;
    const int count = static_cast<int16_t>(SendMessage(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count && to < 0; i++) {
      std::string text(static_cast<size_t>(SendMessage(list, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
      SendMessage(list, CB_GETLBTEXT, i, PointerToLParam(text.data()));
      text.resize(text.size() - 1);
      if (text == entry) to = i;
    }
    SetFocus(list);
  });
  ASSERT_GE(to, 0) << entry << " is not offered";
  for (int i = from; i < to; i++) s.Key(VK_DOWN);
  for (int i = from; i > to; i--) s.Key(VK_UP);
}

}  // namespace program_printing

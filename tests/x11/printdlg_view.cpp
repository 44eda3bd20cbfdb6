// Opens the Print dialog on the real X display as the program does (no page
// range, collate ticked, no print-to-file box, a DC asked for) and puts the
// answer in the window's title, for tests/x11/printdlg.sh:
//   "Print dialog view"                          while the dialog runs
//   "Print: OK, 3 copies, collate, landscape, letter, PDF on PDF:"
//   "Print: cancelled, error 0"
#include <cstdio>
#include <string>

#include "win/commdlg/printdlg.h"
#include "win/start/entry.h"
#include "win/windows.h"

namespace {

// Runs a one-window program whose title reports how the Print dialog ended. After the X11 host is
// chosen, main shows the window and posts it a command; the message loop hands that to ViewProc,
// which runs the dialog and sets the title from the filled-in structure. The window then stays
// open with the answer until it is destroyed, which ends the loop.
constexpr const char* kClass = "PrintDlgView";
constexpr UINT kRunCommand = 100;

// Must run before pd's handles are released, since the paper, orientation and device name are read
// through hDevMode.
std::string Answer(const PRINTDLG& pd, BOOL result) {
  char text[256] = {};
  if (!result) {
    // Error 0 means the user cancelled; another number means the dialog itself failed.
    std::snprintf(text, sizeof text, "Print: cancelled, error %lu",
                  static_cast<unsigned long>(CommDlgExtendedError()));
    return text;
  }
  const win::commdlg::PageSettings settings = win::commdlg::SettingsOf(pd.hDevMode);
  // Any size other than A4 or legal is reported as letter.
  const char* paper = settings.paperSize == DMPAPER_A4      ? "A4"
                      : settings.paperSize == DMPAPER_LEGAL ? "legal"
                                                            : "letter";
  char device[64] = {};
  if (pd.hDevMode != 0) {
    if (const auto* dm = static_cast<const DEVMODE*>(GlobalLock(pd.hDevMode))) {
      // The name is copied out while the memory is locked, because the pointer is good only until
      // the unlock.
      std::snprintf(device, sizeof device, "%s", dm->dmDeviceName);
      GlobalUnlock(pd.hDevMode);
    }
  }
  std::snprintf(text, sizeof text, "Print: OK, %u copies, %s, %s, %s, %s, DC %s",
                static_cast<unsigned>(pd.nCopies),
                (pd.Flags & PD_COLLATE) ? "collate" : "no collate",
                settings.orientation == DMORIENT_LANDSCAPE ? "landscape" : "portrait", paper,
                device, pd.hDC != 0 ? "made" : "none");
  return text;
}

void RunPrintDialog(HWND hwnd) {
  PRINTDLG pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = hwnd;
  pd.Flags = PD_NOPAGENUMS | PD_COLLATE | PD_RETURNDC | PD_HIDEPRINTTOFILE;
  pd.nCopies = 1;
  const BOOL result = PrintDlg(&pd);
  SetWindowText(hwnd, Answer(pd, result).c_str());
  // PD_RETURNDC hands the DC to the caller, who must delete it.
  if (pd.hDC != 0) DeleteDC(pd.hDC);
  if (pd.hDevMode != 0) GlobalFree(pd.hDevMode);
}

LRESULT CALLBACK ViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      if (wParam == kRunCommand) RunPrintDialog(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

int main() {
  char reason[256] = "";
  if (!UseX11Host(reason, sizeof reason)) {
    std::fprintf(stderr, "printdlg_view: %s\n", reason);
    return 1;
  }
  WNDCLASS wc{};
  wc.lpfnWndProc = ViewProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  // A system colour used as a class brush is given as its index plus one, so that index 0 differs
  // from no brush.
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = kClass;
  RegisterClass(&wc);
  HWND hwnd =
      CreateWindow(kClass, "Print dialog view", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                   CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, GetProgramInstance(), nullptr);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  // Posted, not sent, so the dialog opens from inside the loop below.
  PostMessage(hwnd, WM_COMMAND, kRunCommand, 0);
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}

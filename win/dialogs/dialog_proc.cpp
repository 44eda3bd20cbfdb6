// The dialog window class: its procedure hands every message to the dialog
// procedure first and does the dialog's own work only for what that leaves.
#include "win/controls/controls.h"
#include "win/dialogs/dialog_focus.h"
#include "win/dialogs/dialog_internal.h"
#include "win/dialogs/dialog_state.h"
#include "win/dialogs/dialogs.h"
#include "win/gdi/gdi.h"
#include "win/kernel/kernel.h"
#include "win/menus/menus.h"
#include "win/wm/wm.h"

namespace win::dialog {

namespace {

bool IsPushButton(HWND hCtl) {
  return hCtl != 0 &&
         (SendMessage(hCtl, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

// The Cancel button, when there is one, stands for closing the dialog: a
// disabled Cancel means the dialog cannot be closed now.
void CloseDialog(HWND hDlg) {
  HWND cancel = GetDlgItem(hDlg, IDCANCEL);
  if (cancel != 0 && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return;
  }
  SendMessage(hDlg, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
}

bool CloseIsGrayed(HWND hDlg) {
  HMENU sysMenu = GetSystemMenu(hDlg, FALSE);
  if (sysMenu == 0) return false;
  const UINT state = GetMenuState(sysMenu, SC_CLOSE, MF_BYCOMMAND);
  return state != 0xFFFF && (state & (MF_GRAYED | MF_DISABLED)) != 0;
}

void ChangeDefaultId(HWND hDlg, WORD id) {
  const WORD old = DefaultId(hDlg);
  if (old != id) {
    HWND oldButton = old != 0 ? GetDlgItem(hDlg, old) : 0;
    if (IsPushButton(oldButton)) SendMessage(oldButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  }
  SetDefaultId(hDlg, id);
  HWND newButton = id != 0 ? GetDlgItem(hDlg, id) : 0;
  if (IsPushButton(newButton)) SendMessage(newButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

LRESULT DefaultHandling(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;  // no procedure: the first tab stop gets the focus
    case WM_COMMAND:
      return 0;
    case WM_CLOSE:
      // Never destroyed by default: closing is the dialog's Cancel.
      CloseDialog(hDlg);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        if (!CloseIsGrayed(hDlg)) SendMessage(hDlg, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    case WM_ACTIVATE:
      if (!HasFlag(hDlg, kInitialized)) return 0;
      if (wParam == WA_INACTIVE) {
        SaveFocus(hDlg);
      } else {
        RestoreFocus(hDlg);
      }
      return 0;
    case WM_SETFOCUS:
      if (HasFlag(hDlg, kInitialized)) RestoreFocus(hDlg);
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(GetStockObject(SYSTEM_FONT));
    case WM_SETFONT:
      return 0;
    case DM_GETDEFID: {
      const WORD id = DefaultId(hDlg);
      return id != 0 ? MAKELONG(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      ChangeDefaultId(hDlg, wParam);
      return TRUE;
    default:
      break;
  }
  return DefWindowProc(hDlg, msg, wParam, lParam);
}

}  // namespace

LRESULT DialogWndProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (DLGPROCFN proc = ProcInstanceDlgProc(DialogProcInstance(hDlg))) {
    const BOOL answer = proc(hDlg, msg, wParam, lParam);
    // WM_INITDIALOG's answer decides the first focus either way.
    if (answer != 0 || msg == WM_INITDIALOG) return answer;
    // The procedure may have destroyed its own dialog (a cancel box does).
    if (!IsWindow(hDlg)) return 0;
  }
  return DefaultHandling(hDlg, msg, wParam, lParam);
}

void RegisterDialogClass() {
  WNDCLASS existing{};
  if (GetClassInfo(0, kDialogClassName, &existing)) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DialogWndProc;
  wc.cbWndExtra = kExtraBytes;
  wc.hInstance = 0;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  // The window colour, as behind the static controls.
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kDialogClassName;
  RegisterClass(&wc);
}

}  // namespace win::dialog

// The dialog keyboard interface: Tab, arrows, Enter, Escape and mnemonics,
// each offered first to the focused control through WM_GETDLGCODE.
#include <algorithm>
#include <vector>

#include "win/controls/controls.h"
#include "win/dialogs/dialog_internal.h"
#include "win/dialogs/dialog_items.h"
#include "win/dialogs/dialogs.h"
#include "win/wm/wm.h"

namespace win::dialog {

namespace {

constexpr int kMaxControlText = 256;
// lParam of a key message: repeat count 1; the release also has the
// previous-state and transition bits.
constexpr LPARAM kKeyPress = 0x00000001;
constexpr LPARAM kKeyRelease = static_cast<LPARAM>(0xC0000001u);

LRESULT DialogCode(HWND hDlg, const MSG& msg) {
  if (msg.hwnd == hDlg) return 0;
  return SendMessage(msg.hwnd, WM_GETDLGCODE, msg.wParam, PointerToLParam(&msg));
}

LRESULT ControlCode(HWND hCtl) { return SendMessage(hCtl, WM_GETDLGCODE, 0, 0); }

bool IsPushButton(LRESULT code) {
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

void SendClick(HWND hDlg, WORD id, HWND hCtl) {
  SendMessage(hDlg, WM_COMMAND, id, MAKELONG(hCtl, BN_CLICKED));
}

// Enter: the focused push button, else the default button; nothing when the
// dialog has no default button.
void PressDefault(HWND hDlg, HWND focusCtl) {
  if (focusCtl != 0 && IsPushButton(ControlCode(focusCtl)) && IsWindowEnabled(focusCtl)) {
    SendClick(hDlg, static_cast<WORD>(GetDlgCtrlID(focusCtl)), focusCtl);
    return;
  }
  const LRESULT defId = SendMessage(hDlg, DM_GETDEFID, 0, 0);
  if (HIWORD(defId) != DC_HASDEFID) return;
  const WORD id = LOWORD(defId);
  HWND button = GetDlgItem(hDlg, id);
  if (button != 0 && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendClick(hDlg, id, button);
}

// Escape: IDCANCEL, which the dialog may or may not handle.
void PressCancel(HWND hDlg) {
  HWND cancel = GetDlgItem(hDlg, IDCANCEL);
  if (cancel != 0 && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return;
  }
  SendClick(hDlg, IDCANCEL, cancel);
}

bool IsRadioButton(HWND hCtl) { return (ControlCode(hCtl) & DLGC_RADIOBUTTON) != 0; }

// Tab into a group of radio buttons lands on the checked one, so that the
// choice is what the user sees first; with none checked, on the tab stop.
HWND CheckedRadioOfGroup(HWND hDlg, HWND hCtl) {
  if (hCtl == 0 || !IsRadioButton(hCtl)) return hCtl;
  for (HWND item : GroupOf(hDlg, hCtl)) {
    if (CanTakeFocus(item) && IsRadioButton(item) &&
        SendMessage(item, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      return item;
    }
  }
  return hCtl;
}

bool InSameGroup(HWND hDlg, HWND a, HWND b) {
  if (a == 0 || b == 0) return false;
  const std::vector<HWND> group = GroupOf(hDlg, a);
  return std::find(group.begin(), group.end(), b) != group.end();
}

// A group of radio buttons is one stop for Tab and Shift+Tab: from inside
// it they go on to the next tab stop outside the group.
HWND NextTabStop(HWND hDlg, HWND focusCtl, bool backwards) {
  HWND next = GetNextDlgTabItem(hDlg, focusCtl, backwards);
  if (focusCtl == 0 || !IsRadioButton(focusCtl)) return next;
  const size_t tries = Controls(hDlg).size();
  for (size_t n = 0; n < tries && next != 0 && next != focusCtl && IsRadioButton(next) &&
                     InSameGroup(hDlg, next, focusCtl);
       ++n) {
    next = GetNextDlgTabItem(hDlg, next, backwards);
  }
  return next;
}

// Arrows go round the group among the controls that take the focus: a
// group box or a label in the group is passed over.
HWND NextInGroup(HWND hDlg, HWND focusCtl, bool backwards) {
  HWND item = focusCtl;
  const size_t tries = Controls(hDlg).size();
  for (size_t n = 0; n < tries; ++n) {
    item = GetNextDlgGroupItem(hDlg, item, backwards);
    if (item == 0 || item == focusCtl) return item;
    if (!(ControlCode(item) & DLGC_STATIC)) return item;
  }
  return focusCtl;
}

// An arrow onto a radio button chooses it, as a click would.
void ChooseRadio(HWND hCtl) {
  SendMessage(hCtl, WM_KEYDOWN, VK_SPACE, kKeyPress);
  SendMessage(hCtl, WM_KEYUP, VK_SPACE, kKeyRelease);
}

bool HandleKeyDown(HWND hDlg, const MSG& msg) {
  const LRESULT code = DialogCode(hDlg, msg);
  HWND focusCtl = ControlContaining(hDlg, msg.hwnd);
  switch (msg.wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      const bool backwards = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      HWND next = NextTabStop(hDlg, focusCtl, backwards);
      HWND target = CheckedRadioOfGroup(hDlg, next);
      if (target != 0) SetDialogFocus(hDlg, target);
      return true;
    }
    case VK_RETURN:
      if (code & DLGC_WANTALLKEYS) return false;
      PressDefault(hDlg, focusCtl);
      return true;
    case VK_ESCAPE:
      if (code & DLGC_WANTALLKEYS) return false;
      PressCancel(hDlg);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) return false;
      if (focusCtl == 0) return false;
      const bool backwards = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
      HWND next = NextInGroup(hDlg, focusCtl, backwards);
      if (next != 0 && next != focusCtl) {
        SetDialogFocus(hDlg, next);
        if (IsRadioButton(next)) ChooseRadio(next);
      }
      return true;
    }
    default:
      return false;
  }
}

// Upper case in Windows-1252: ASCII letters and the accented letters.
unsigned char UpperCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 0x10);
  if (c == 0xFF) return 0x9F;
  return c;
}

// The character after the first single '&' of a control's text, upper-cased;
// 0 when the text has none ("&&" is a literal ampersand).
unsigned char MnemonicOf(HWND hCtl) {
  char text[kMaxControlText] = {};
  GetWindowText(hCtl, text, kMaxControlText);
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {
      ++p;
      continue;
    }
    return UpperCase(static_cast<unsigned char>(p[1]));
  }
  return 0;
}

// A label's mnemonic leads to the control after it that can take the focus.
HWND ControlAfterLabel(const std::vector<HWND>& controls, size_t label) {
  for (size_t i = label + 1; i < controls.size(); ++i) {
    if (CanTakeFocus(controls[i]) && !(ControlCode(controls[i]) & DLGC_STATIC)) {
      return controls[i];
    }
  }
  return 0;
}

void ActivateMnemonic(HWND hDlg, const std::vector<HWND>& controls, size_t index) {
  HWND hCtl = controls[index];
  const LRESULT code = ControlCode(hCtl);
  if (code & DLGC_STATIC) {
    if (HWND target = ControlAfterLabel(controls, index)) SetDialogFocus(hDlg, target);
    return;
  }
  if (IsPushButton(code)) {
    SendClick(hDlg, static_cast<WORD>(GetDlgCtrlID(hCtl)), hCtl);
    return;
  }
  SetDialogFocus(hDlg, hCtl);
  if (code & DLGC_BUTTON) {
    // Check boxes and radio buttons change as if Space were pressed on them.
    SendMessage(hCtl, WM_KEYDOWN, VK_SPACE, kKeyPress);
    SendMessage(hCtl, WM_KEYUP, VK_SPACE, kKeyRelease);
  }
}

// Looks for the control whose mnemonic is ch, starting after the focused
// control so that repeated presses go round controls sharing a letter.
bool PressMnemonic(HWND hDlg, HWND focusCtl, unsigned char ch) {
  if (ch <= ' ') return false;
  const unsigned char wanted = UpperCase(ch);
  const std::vector<HWND> controls = Controls(hDlg);
  const size_t count = controls.size();
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    if (controls[i] == focusCtl) start = i + 1;
  }
  for (size_t n = 0; n < count; ++n) {
    const size_t index = (start + n) % count;
    HWND hCtl = controls[index];
    const LONG style = GetWindowLong(hCtl, GWL_STYLE);
    if (!(style & WS_VISIBLE) || (style & WS_DISABLED)) continue;
    const LRESULT code = ControlCode(hCtl);
    if ((code & DLGC_STATIC) && (style & SS_NOPREFIX)) continue;
    if (MnemonicOf(hCtl) != wanted) continue;
    ActivateMnemonic(hDlg, controls, index);
    return true;
  }
  return false;
}

bool HandleChar(HWND hDlg, const MSG& msg) {
  const LRESULT code = DialogCode(hDlg, msg);
  // Tab, Enter and Escape make no characters here: the key-downs the dialog
  // uses are never translated.
  if (code & DLGC_WANTCHARS) return false;
  return PressMnemonic(hDlg, ControlContaining(hDlg, msg.hwnd),
                       static_cast<unsigned char>(msg.wParam));
}

}  // namespace

}  // namespace win::dialog

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg) {
  if (lpMsg == nullptr || hDlg == 0 || !IsWindow(hDlg)) return FALSE;
  if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd)) return FALSE;
  bool handled = false;
  switch (lpMsg->message) {
    case WM_KEYDOWN:
      handled = win::dialog::HandleKeyDown(hDlg, *lpMsg);
      break;
    case WM_CHAR:
      handled = win::dialog::HandleChar(hDlg, *lpMsg);
      break;
    case WM_SYSCHAR:
      handled = win::dialog::PressMnemonic(hDlg, win::dialog::ControlContaining(hDlg, lpMsg->hwnd),
                                           static_cast<unsigned char>(lpMsg->wParam));
      break;
    default:
      break;
  }
  if (!handled) {
    TranslateMessage(lpMsg);
    DispatchMessage(lpMsg);
  }
  return TRUE;
}

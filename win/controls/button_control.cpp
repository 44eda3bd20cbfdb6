// The "button" class: push buttons (plain and default), check boxes, radio
// buttons and group boxes.
#include <vector>

#include "win/controls/builtin_classes.h"
#include "win/controls/control_state.h"
#include "win/controls/controls.h"
#include "win/gdi/gdi.h"
#include "win/look/painter.h"
#include "win/wm/wm.h"
#include "win/wm/wm_layer.h"

namespace win::controls {
namespace {

// BM_GETSTATE bits beyond the check state.
constexpr LRESULT kStatePushed = 0x0004;
constexpr LRESULT kStateFocus = 0x0008;

struct ButtonState {
  HFONT font = 0;
  int check = BST_UNCHECKED;
  bool pushed = false;     // drawn pressed
  bool tracking = false;   // the left button went down on it
  bool spaceDown = false;  // Space went down while it had the focus
};

ControlStates<ButtonState>& States() {
  static ControlStates<ButtonState> states;
  return states;
}

LONG TypeOf(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE) & 0x0F; }

bool IsCheckBox(LONG type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX; }

bool IsPushButton(LONG type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }

bool IsRadioButton(LONG type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

bool IsGroupBox(HWND hwnd) { return TypeOf(hwnd) == BS_GROUPBOX; }

void SetCheck(HWND hwnd, int check) {
  ButtonState& state = States().Get(hwnd);
  if (state.check == check) return;
  state.check = check;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The siblings of hwnd in its group: from the nearest WS_GROUP sibling at or
// before it up to the one before the next WS_GROUP sibling.
std::vector<HWND> GroupOf(HWND hwnd) {
  std::vector<HWND> siblings;
  HWND parent = GetParent(hwnd);
  if (parent == 0) return {hwnd};
  for (HWND child = GetWindow(parent, GW_CHILD); child != 0;
       child = GetWindow(child, GW_HWNDNEXT)) {
    siblings.push_back(child);
  }
  std::vector<HWND> group;
  bool found = false;
  for (HWND sibling : siblings) {
    const bool starts = (GetWindowLong(sibling, GWL_STYLE) & WS_GROUP) != 0;
    if (starts && found) break;
    if (starts) group.clear();
    group.push_back(sibling);
    if (sibling == hwnd) found = true;
  }
  return group;
}

// An automatic radio button that is clicked is checked, and every other
// automatic radio button of its group is unchecked.
void CheckAutoRadio(HWND hwnd) {
  for (HWND sibling : GroupOf(hwnd)) {
    if (sibling != hwnd && TypeOf(sibling) == BS_AUTORADIOBUTTON) {
      SendMessage(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
  SetCheck(hwnd, BST_CHECKED);
}

void SetPushed(HWND hwnd, ButtonState& state, bool pushed) {
  if (state.pushed == pushed) return;
  state.pushed = pushed;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The click itself: an automatic check box turns over, then the parent
// hears of it. Callers do this last, as the parent may destroy the button.
void Click(HWND hwnd) {
  const LONG type = TypeOf(hwnd);
  if (type == BS_AUTOCHECKBOX) {
    SetCheck(hwnd, States().Get(hwnd).check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  } else if (type == BS_AUTORADIOBUTTON) {
    CheckAutoRadio(hwnd);
  }
  HWND parent = GetParent(hwnd);
  if (parent != 0) {
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                MAKELPARAM(hwnd, BN_CLICKED));
  }
}

void PaintButton(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  ButtonState& state = States().Get(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  HGDIOBJ oldFont = state.font != 0 ? SelectObject(hdc, state.font) : 0;
  LONG type = TypeOf(hwnd);
  unsigned look = paint::kButtonNormal;
  if (state.pushed) look |= paint::kButtonPressed;
  if (GetFocus() == hwnd) look |= paint::kButtonFocused;
  if (!IsWindowEnabled(hwnd)) look |= paint::kButtonDisabled;
  std::string text = wm::WindowTextOf(hwnd);
  if (IsCheckBox(type)) {
    paint::CheckBox(hdc, client, text, state.check == BST_CHECKED, look,
                    paint::SysColor(COLOR_WINDOW));
  } else if (IsRadioButton(type)) {
    paint::RadioButton(hdc, client, text, state.check == BST_CHECKED, look,
                       paint::SysColor(COLOR_WINDOW));
  } else if (type == BS_GROUPBOX) {
    paint::GroupBox(hdc, client, text, (look & paint::kButtonDisabled) != 0,
                    paint::SysColor(COLOR_WINDOW));
  } else {
    if (type == BS_DEFPUSHBUTTON) look |= paint::kButtonDefault;
    paint::PushButton(hdc, client, text, look);
  }
  if (oldFont != 0) SelectObject(hdc, oldFont);
  EndPaint(hwnd, &ps);
}

bool InsideClient(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  POINT pt{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  return PtInRect(&client, pt) != 0;
}

// A group box only frames other controls: the mouse goes through it to
// them, and it takes neither the focus nor keys. True when msg is handled
// here, with its result.
bool GroupBoxMessage(UINT msg, LRESULT& result) {
  switch (msg) {
    case WM_NCHITTEST:
      result = HTTRANSPARENT;
      return true;
    case WM_GETDLGCODE:
      result = DLGC_STATIC;
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case BM_GETCHECK:
    case BM_SETCHECK:
    case BM_GETSTATE:
    case BM_SETSTATE:
      result = 0;
      return true;
    default:
      return false;
  }
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT groupBoxResult = 0;
  if (IsGroupBox(hwnd) && GroupBoxMessage(msg, groupBoxResult)) return groupBoxResult;
  switch (msg) {
    case WM_CREATE:
      // The buttons a group box frames lie beneath it and must show through.
      if (IsGroupBox(hwnd)) {
        SetWindowLong(hwnd, GWL_EXSTYLE, GetWindowLong(hwnd, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
      }
      break;
    case WM_PAINT:
      PaintButton(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole client area
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      ButtonState& state = States().Get(hwnd);
      state.tracking = true;
      SetCapture(hwnd);
      SetPushed(hwnd, state, true);
      return 0;
    }
    case WM_MOUSEMOVE: {
      ButtonState& state = States().Get(hwnd);
      if (state.tracking) SetPushed(hwnd, state, InsideClient(hwnd, lParam));
      return 0;
    }
    case WM_LBUTTONUP: {
      ButtonState& state = States().Get(hwnd);
      if (!state.tracking) return 0;
      state.tracking = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      SetPushed(hwnd, state, false);
      if (InsideClient(hwnd, lParam)) Click(hwnd);
      return 0;
    }
    case WM_KEYDOWN: {
      ButtonState& state = States().Get(hwnd);
      if (wParam == VK_SPACE) {
        state.spaceDown = true;
        SetPushed(hwnd, state, true);
        return 0;
      }
      if (wParam == VK_RETURN && IsPushButton(TypeOf(hwnd))) {
        Click(hwnd);
        return 0;
      }
      break;
    }
    case WM_KEYUP: {
      ButtonState& state = States().Get(hwnd);
      if (wParam == VK_SPACE && state.spaceDown) {
        state.spaceDown = false;
        SetPushed(hwnd, state, false);
        Click(hwnd);
        return 0;
      }
      break;
    }
    case WM_SETFOCUS:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS: {
      // A press that loses the focus half-way does not click.
      ButtonState& state = States().Get(hwnd);
      state.spaceDown = false;
      if (state.tracking) {
        state.tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      state.pushed = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    }
    case WM_SETFONT:
      States().Get(hwnd).font = wParam;
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return States().Get(hwnd).font;
    case WM_GETDLGCODE: {
      LONG type = TypeOf(hwnd);
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
      }
      return DLGC_BUTTON;
    }
    case BM_GETCHECK:
      return States().Get(hwnd).check;
    case BM_SETCHECK:
      SetCheck(hwnd, wParam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED);
      return 0;
    case BM_GETSTATE: {
      ButtonState& state = States().Get(hwnd);
      LRESULT result = state.check;
      if (state.pushed) result |= kStatePushed;
      if (GetFocus() == hwnd) result |= kStateFocus;
      return result;
    }
    case BM_SETSTATE:
      SetPushed(hwnd, States().Get(hwnd), wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      LONG style = GetWindowLong(hwnd, GWL_STYLE);
      SetWindowLong(hwnd, GWL_STYLE, (style & ~0x0FL) | (wParam & 0x0F));
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_NCDESTROY:
      States().Forget(hwnd);
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void RegisterButtonClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = ButtonProc;
  wc.lpszClassName = "button";
  RegisterClass(&wc);
}

}  // namespace win::controls

// The "button" class: push buttons (plain and default) and check boxes.
#include "win/controls/builtin_classes.h"
#include "win/controls/control_state.h"
#include "win/controls/controls.h"
#include "win/controls/painter.h"
#include "win/gdi/gdi.h"
#include "win/user/user.h"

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

void SetPushed(HWND hwnd, ButtonState& state, bool pushed) {
  if (state.pushed == pushed) return;
  state.pushed = pushed;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The click itself: an automatic check box turns over, then the parent
// hears of it. Callers do this last, as the parent may destroy the button.
void Click(HWND hwnd) {
  if (TypeOf(hwnd) == BS_AUTOCHECKBOX) {
    ButtonState& state = States().Get(hwnd);
    state.check = state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    InvalidateRect(hwnd, nullptr, FALSE);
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
  std::string text = WindowTextOf(hwnd);
  if (IsCheckBox(type)) {
    paint::CheckBox(hdc, client, text, state.check == BST_CHECKED, look,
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

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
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
    case BM_SETCHECK: {
      ButtonState& state = States().Get(hwnd);
      int check = wParam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
      if (state.check != check) {
        state.check = check;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    }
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

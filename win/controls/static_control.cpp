// The "static" class: text shown left, centred or right, word-wrapped.
#include "win/controls/builtin_classes.h"
#include "win/controls/control_state.h"
#include "win/controls/controls.h"
#include "win/gdi/gdi.h"
#include "win/look/painter.h"
#include "win/wm/wm.h"
#include "win/wm/wm_layer.h"

namespace win::controls {
namespace {

struct StaticState {
  HFONT font = 0;  // 0: the system font
};

// One table shared by the whole class, created on first use. A window's entry is dropped at
// WM_NCDESTROY.
ControlStates<StaticState>& States() {
  static ControlStates<StaticState> states;
  return states;
}

UINT TextFormat(LONG style) {
  UINT format = DT_WORDBREAK | DT_EXPANDTABS;
  // The low four bits hold a single type value, not separate flags, so they are compared as a
  // number.
  switch (style & 0x0F) {
    case SS_CENTER:
      format |= DT_CENTER;
      break;
    case SS_RIGHT:
      format |= DT_RIGHT;
      break;
    case SS_SIMPLE:
      // Assigns instead of adding, which drops word wrapping and tab expansion for this type.
      format = DT_LEFT | DT_SINGLELINE;
      break;
    default:
      format |= DT_LEFT;
      break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  return format;
}

void PaintStatic(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  // Has to come before the text, since WM_ERASEBKGND leaves the old pixels in place.
  paint::Fill(hdc, client, paint::SysColor(COLOR_WINDOW));
  HFONT font = States().Get(hwnd).font;
  HGDIOBJ oldFont = font != 0 ? SelectObject(hdc, font) : 0;
  UINT format = TextFormat(GetWindowLong(hwnd, GWL_STYLE));
  std::string text = wm::WindowTextOf(hwnd);
  if (IsWindowEnabled(hwnd)) {
    paint::Text(hdc, text, client, format, paint::SysColor(COLOR_WINDOWTEXT));
  } else {
    paint::GrayText(hdc, text, client, format);
  }
  // The old font goes back before EndPaint, after which the DC may no longer be used.
  if (oldFont != 0) SelectObject(hdc, oldFont);
  EndPaint(hwnd, &ps);
}

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      PaintStatic(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint fills the whole client area
    case WM_SETTEXT: {
      // The default procedure stores the new text first; the repaint then reads it through
      // WindowTextOf.
      LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      // Only the handle is kept. The sender still owns the font and must keep it alive while the
      // control uses it.
      States().Get(hwnd).font = wParam;
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return States().Get(hwnd).font;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    // The last message a window receives, so no later one needs the state.
    case WM_NCDESTROY:
      States().Forget(hwnd);
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void RegisterStaticClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = StaticProc;
  // A system colour is passed as its index plus one, so that index 0 differs from no brush.
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "static";
  RegisterClass(&wc);
}

}  // namespace win::controls

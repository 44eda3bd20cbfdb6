// What a window does with the messages its procedure leaves alone.
#include <cctype>
#include <cstring>

#include "win/gdi/gdi.h"
#include "win/wm/core/wm_state.h"

namespace win::wm {
namespace {

HBRUSH ClassBrush(const Window& w) {
  HBRUSH brush = w.cls ? w.cls->wc.hbrBackground : 0;
  // COLOR_x + 1 stands for that system colour.
  if (brush >= 1 && brush <= COLOR_BTNHIGHLIGHT + 1) return SysColorBrush(brush - 1);
  return brush;
}

LRESULT EraseBackground(HWND hwnd, HDC hdc) {
  Window* w = FindWin(hwnd);
  if (!w) return 0;
  HBRUSH brush = ClassBrush(*w);
  if (!brush) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, brush);
  return 1;
}

LRESULT SetText(HWND hwnd, LPCSTR text) {
  Window* w = FindWin(hwnd);
  if (!w) return FALSE;
  w->text = text ? text : "";
  if (!IsChildStyle(w->style)) w->frameDirty = true;
  if (hwnd == Wm().mainWindow)
    if (host::Host* host = TheHost()) host->setTitle(TitleToUtf8(w->text));
  return TRUE;
}

LRESULT GetText(HWND hwnd, WPARAM size, LPSTR buffer) {
  Window* w = FindWin(hwnd);
  if (!w || !buffer || size == 0) return 0;
  size_t count = std::min<size_t>(w->text.size(), size - 1);
  std::memcpy(buffer, w->text.data(), count);
  buffer[count] = '\0';
  return static_cast<LRESULT>(count);
}

LRESULT SetCursorFor(HWND hwnd, int hit) {
  Window* w = FindWin(hwnd);
  if (!w) return FALSE;
  // The parent may choose the cursor for its children.
  if (IsChildStyle(w->style) && w->parent &&
      SendMessage(w->parent, WM_SETCURSOR, hwnd, MAKELPARAM(hit, 0)))
    return TRUE;
  w = FindWin(hwnd);
  if (hit == HTCLIENT && w && w->cls && w->cls->wc.hCursor) {
    SetCursor(w->cls->wc.hCursor);
    return TRUE;
  }
  if (hit != HTCLIENT) SetCursor(LoadCursor(0, IDC_ARROW));
  return FALSE;
}

// System commands and the keys that lead to them go to the top-level window.
LRESULT SysCommand(HWND hwnd, WPARAM command, LPARAM lParam) {
  switch (command & 0xFFF0) {
    case SC_CLOSE:
      return SendMessage(hwnd, WM_CLOSE, 0, 0);
    case SC_KEYMENU:
      // The menu bar, or the system menu of a window that has only that.
      if (Window* w = FindWin(hwnd); w && (HasMenuBar(*w) || (w->style & WS_SYSMENU))) {
        if (lParam == 0)
          TrackMenu(hwnd, MenuStart::Keyboard, POINT{}, 0);
        else
          TrackMenu(hwnd, MenuStart::Mnemonic, POINT{}, static_cast<char>(lParam & 0xFF));
      }
      return 0;
    default:
      return 0;
  }
}

LRESULT CtlColor(HDC hdc, int kind) {
  int background = kind == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW;
  SetBkColor(hdc, GetSysColor(background));
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  return SysColorBrush(background);
}

}  // namespace
}  // namespace win::wm

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  using namespace win::wm;
  if (!FindWin(hWnd)) return 0;
  switch (Msg) {
    case WM_NCCREATE:
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      if (BeginPaint(hWnd, &ps)) EndPaint(hWnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseBackground(hWnd, wParam);
    case WM_NCPAINT: {
      HDC hdc = GetWindowDC(hWnd);
      if (hdc) {
        PaintFrame(hWnd, hdc);
        ReleaseDC(hWnd, hdc);
      }
      return 0;
    }
    case WM_NCHITTEST:
      return HitTestFrame(
          hWnd, POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
    case WM_SETCURSOR:
      return SetCursorFor(hWnd, static_cast<int16_t>(LOWORD(lParam)));
    case WM_ACTIVATE:
      if (wParam != WA_INACTIVE && !IsSelfOrDescendant(hWnd, GetFocus())) SetFocus(hWnd);
      return 0;
    case WM_GETDLGCODE:
      return 0;
    case WM_CTLCOLOR:
      return CtlColor(wParam, HIWORD(lParam));
    case WM_SETTEXT:
      return SetText(hWnd, LParamTo<const char>(lParam));
    case WM_GETTEXT:
      return GetText(hWnd, wParam, LParamTo<char>(lParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(FindWin(hWnd)->text.size());
    case WM_SETREDRAW: {
      // As in Windows: redrawing off clears the visible bit without repainting.
      Window* w = FindWin(hWnd);
      if (wParam)
        w->style |= WS_VISIBLE;
      else
        w->style &= ~WS_VISIBLE;
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_SYSCOMMAND:
      return SysCommand(hWnd, wParam, lParam);
    case WM_NCLBUTTONDOWN: {
      POINT pt{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
      HWND top = TopLevelOf(hWnd);
      Window* w = FindWin(hWnd);
      switch (wParam) {
        case HTMENU:
          if (HasMenuBar(*w)) TrackMenu(hWnd, MenuStart::Mouse, pt, 0);
          break;
        case HTCAPTION:
          // Only popups move: the main window fills the screen.
          if (hWnd == top && (w->owner || (w->style & WS_POPUP))) DragWindow(hWnd, pt);
          break;
        case HTCLOSE:
          SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, lParam);
          break;
        default:
          break;
      }
      return 0;
    }
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & (static_cast<LPARAM>(KF_ALTDOWN) << 16)))
        SendMessage(TopLevelOf(hWnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SYSKEYUP:
      // Alt pressed and released alone, or F10, opens the menu bar.
      if ((wParam == VK_MENU && TakeAltAlone()) || wParam == VK_F10)
        SendMessage(TopLevelOf(hWnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    case WM_SYSCHAR:
      // A letter or digit picks a menu by its mnemonic; the space opens the system menu.
      if (std::isalnum(static_cast<unsigned char>(wParam)) || wParam == ' ')
        SendMessage(TopLevelOf(hWnd), WM_SYSCOMMAND, SC_KEYMENU,
                    static_cast<LPARAM>(wParam & 0xFF));
      return 0;
    default:
      return 0;
  }
}

// Showing, hiding and moving windows, and where they are.
#include "win/kernel/cp1252.h"
#include "win/wm/core/wm_state.h"

namespace win::wm {
namespace {

// The main window: top-level, neither popup nor owned.
bool IsMainKind(const Window& w) {
  return !IsChildStyle(w.style) && !(w.style & WS_POPUP) && !w.owner;
}

void SendSizeAndMove(HWND hwnd, WPARAM sizeType) {
  Window* w = FindWin(hwnd);
  if (!w) return;
  RECT client = ClientRectScreen(*w);
  RECT outer = WindowRectScreen(*w);
  POINT origin{static_cast<int16_t>(w->rect.left + (client.left - outer.left)),
               static_cast<int16_t>(w->rect.top + (client.top - outer.top))};
  SendMessage(hwnd, WM_SIZE, sizeType,
              MAKELPARAM(client.right - client.left, client.bottom - client.top));
  // The WM_SIZE handler may have destroyed the window, so the handle is looked up again and w is
  // not used.
  if (FindWin(hwnd)) SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
}

// Puts a window at a new place, repainting what it uncovers and itself.
void Relocate(HWND hwnd, const RECT& rect, bool maximized, bool repaint) {
  Window* w = FindWin(hwnd);
  if (!w) return;
  // A change of the maximized state alone counts as a new size, so WM_SIZE still goes out with the
  // new type.
  bool sized = rect.right - rect.left != w->rect.right - w->rect.left ||
               rect.bottom - rect.top != w->rect.bottom - w->rect.top || maximized != w->maximized;
  bool moved = rect.left != w->rect.left || rect.top != w->rect.top;
  if (!sized && !moved) return;
  {
    CaretSuppressor caretOff;
    bool visible = IsReallyVisible(hwnd);
    // Taken before w->rect changes, because afterwards the old place is no longer known.
    Region before = visible ? CoveredRegion(hwnd) : Region();
    w->rect = rect;
    w->maximized = maximized;
    if (maximized)
      w->style |= WS_MAXIMIZE;
    else
      w->style &= ~WS_MAXIMIZE;
    if (visible && repaint) {
      ExposeScreenRegion(before);
      InvalidateTree(hwnd);
    }
  }
  SendSizeAndMove(hwnd, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

}  // namespace
}  // namespace win::wm

using win::wm::FindWin;
using win::wm::Window;

// Returns whether the window was visible before, not whether the call worked. SendMessage and
// Relocate can run window code that destroys the window, so w is fetched again after them.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  using namespace win::wm;
  Window* w = FindWin(hWnd);
  if (!w) return FALSE;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  if (nCmdShow == SW_HIDE) {
    if (!wasVisible) return FALSE;
    SendMessage(hWnd, WM_SHOWWINDOW, FALSE, 0);
    w = FindWin(hWnd);
    if (!w) return TRUE;
    {
      CaretSuppressor caretOff;
      // Gathered while WS_VISIBLE is still set, then exposed once the bit is off, so that what
      // lies beneath is repainted without this window.
      Region covered = CoveredRegion(hWnd);
      w->style &= ~WS_VISIBLE;
      ExposeScreenRegion(covered);
    }
    if (!IsChildStyle(w->style)) ActivateNextAfter(hWnd);
    return TRUE;
  }

  win::host::Host* host = TheHost();
  bool mapMain = false;
  if (IsMainKind(*w)) {
    // The main window is always maximized to the screen, whatever it is
    // asked, and its title goes to the host's frame.
    RECT screen{0, 0, static_cast<int16_t>(host ? host->width() : 640),
                static_cast<int16_t>(host ? host->height() : 480)};
    Relocate(hWnd, screen, true, true);
    State& wm = Wm();
    // The first such window shown keeps the role until its handle no longer finds a window; hiding
    // it does not give the role up.
    if (!FindWin(wm.mainWindow)) wm.mainWindow = hWnd;
    mapMain = wm.mainWindow == hWnd && !wasVisible;
  }
  w = FindWin(hWnd);
  if (!w) return wasVisible;
  if (!wasVisible) {
    SendMessage(hWnd, WM_SHOWWINDOW, TRUE, 0);
    w = FindWin(hWnd);
    if (!w) return FALSE;
    CaretSuppressor caretOff;
    w->style |= WS_VISIBLE;
    InvalidateTree(hWnd);
  }
  if (mapMain && host) {
    host->setTitle(TitleToUtf8(w->text));
    host->mapMainWindow();
  }
  bool activate =
      nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWMINNOACTIVE;
  w = FindWin(hWnd);
  if (w && activate && !IsChildStyle(w->style) && !(w->style & WS_DISABLED))
    ActivateWindow(hWnd, WA_ACTIVE);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd) { return win::wm::IsReallyVisible(hWnd) ? TRUE : FALSE; }

// A negative width or height counts as 0: x 10 with nWidth -5 gives left and right 10. Passing
// false for maximized also takes WS_MAXIMIZE off a maximized window.
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  if (!FindWin(hWnd)) return FALSE;
  RECT rect{static_cast<int16_t>(x), static_cast<int16_t>(y),
            static_cast<int16_t>(x + (nWidth > 0 ? nWidth : 0)),
            static_cast<int16_t>(y + (nHeight > 0 ? nHeight : 0))};
  win::wm::Relocate(hWnd, rect, false, bRepaint != FALSE);
  return TRUE;
}

// An unknown handle yields an all-zero rectangle, so the caller's old contents do not survive.
void GetWindowRect(HWND hWnd, LPRECT lpRect) {
  if (!lpRect) return;
  Window* w = FindWin(hWnd);
  *lpRect = w ? win::wm::WindowRectScreen(*w) : RECT{};
}

void GetClientRect(HWND hWnd, LPRECT lpRect) {
  if (!lpRect) return;
  Window* w = FindWin(hWnd);
  if (!w) {
    *lpRect = RECT{};
    return;
  }
  RECT c = win::wm::ClientRectScreen(*w);
  *lpRect =
      RECT{0, 0, static_cast<int16_t>(c.right - c.left), static_cast<int16_t>(c.bottom - c.top)};
}

void ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  Window* w = FindWin(hWnd);
  if (!w || !lpPoint) return;
  POINT origin = win::wm::ClientOriginScreen(*w);
  lpPoint->x = static_cast<int16_t>(lpPoint->x + origin.x);
  lpPoint->y = static_cast<int16_t>(lpPoint->y + origin.y);
}

// Undoes ClientToScreen: with the client origin at (100, 50), screen (105, 57) becomes (5, 7). An
// unknown window leaves the point as it was.
void ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  Window* w = FindWin(hWnd);
  if (!w || !lpPoint) return;
  POINT origin = win::wm::ClientOriginScreen(*w);
  lpPoint->x = static_cast<int16_t>(lpPoint->x - origin.x);
  lpPoint->y = static_cast<int16_t>(lpPoint->y - origin.y);
}

// Window text is held in code page 1252 and the host's title is UTF-8: the byte E9 becomes C3 A9.
std::string win::wm::TitleToUtf8(const std::string& text) { return kernel::Cp1252ToUtf8(text); }

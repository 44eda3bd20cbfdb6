// Making and destroying windows.
#include <algorithm>

#include "win/wm/core/wm_state.h"

namespace win::wm {
namespace {

HWND NewHandle() {
  State& wm = Wm();
  // Handles rise and wrap, so a destroyed window's handle stays invalid for
  // as long as possible.
  for (unsigned tries = 0; tries < 0xFFFF; ++tries) {
    HWND candidate = static_cast<HWND>(wm.nextHandle);
    // Wraps from 0xFFFF to 1 and so skips 0, which means no window. The loop tries each of the
    // 0xFFFF handles once and gives 0 if all are taken.
    wm.nextHandle = wm.nextHandle >= 0xFFFF ? 1 : wm.nextHandle + 1;
    if (!wm.windows.count(candidate)) return candidate;
  }
  return 0;
}

void Unlink(Window& w) {
  std::vector<HWND>& siblings = SiblingList(w);
  // The others keep their order, which is their stacking order.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), w.handle), siblings.end());
}

// WM_DESTROY to the window, then its children are destroyed, then
// WM_NCDESTROY; the handle dies last.
void DestroyTree(HWND hwnd) {
  Window* w = FindWin(hwnd);
  if (!w) return;
  // Set before the first message, so that a DestroyWindow on this window from its own handler
  // returns FALSE instead of starting over.
  w->destroying = true;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // Any message may run code that removes the window, so the pointer is looked up again after each
  // one.
  w = FindWin(hwnd);
  if (!w) return;
  // A copy, because each child takes itself out of the original list as it is destroyed.
  std::vector<HWND> children = w->children;
  for (HWND child : children) {
    Window* c = FindWin(child);
    if (c && !c->destroying) DestroyTree(child);
  }
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  w = FindWin(hwnd);
  if (!w) return;
  State& wm = Wm();
  if (wm.focus == hwnd) wm.focus = 0;
  if (wm.capture == hwnd) wm.capture = 0;
  if (wm.active == hwnd) wm.active = 0;
  if (wm.mainWindow == hwnd) wm.mainWindow = 0;
  // DCs still open stay in the table without a window, so that ReleaseDC can still close them.
  for (auto& [hdc, dc] : wm.dcs)
    if (dc.hwnd == hwnd) dc.hwnd = 0;
  // A child has no menu: the hMenu it was created with is its id.
  HMENU menu = IsChildStyle(w->style) ? 0 : w->menu;
  Unlink(*w);
  PurgeMessagesOf(hwnd);
  ReleaseWindowMenus(hwnd, menu);
  w = FindWin(hwnd);
  if (!w) return;
  wm.windows.erase(hwnd);
}

}  // namespace
}  // namespace win::wm

using win::wm::FindWin;
using win::wm::Window;
using win::wm::Wm;

HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, LONG dwStyle, int x, int y, int nWidth,
                  int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, void* lpParam) {
  using namespace win::wm;
  EnsureBuiltinClasses();
  const WindowClass* cls = FindClass(lpClassName);
  if (!cls) return 0;
  bool child = IsChildStyle(dwStyle);
  // A child cannot exist without a living parent; a top-level window may have none.
  if (child && !FindWin(hWndParent)) return 0;
  HWND handle = NewHandle();
  if (!handle) return 0;

  auto window = std::make_unique<Window>();
  Window& w = *window;
  w.handle = handle;
  w.cls = cls;
  w.proc = cls->wc.lpfnWndProc;
  w.instance = hInstance;
  w.text = lpWindowName ? lpWindowName : "";
  w.extra.assign(static_cast<size_t>(cls->wc.cbWndExtra), 0);
  // The window starts hidden; WS_VISIBLE is honoured after WM_CREATE.
  w.style = dwStyle & ~WS_VISIBLE;

  win::host::Host* host = TheHost();
  int screenX = host ? host->width() : 640;
  int screenY = host ? host->height() : 480;
  bool overlapped = !child && !(dwStyle & WS_POPUP);
  // x alone decides for both coordinates, and y is then ignored. On a 640 wide screen an
  // overlapped window gets 40, 40; popups and children get 0, 0.
  if (x == CW_USEDEFAULT) x = y = overlapped ? screenX / 16 : 0;
  // The width likewise decides for the height: 640 by 480 gives 480 by 360.
  if (nWidth == CW_USEDEFAULT) {
    nWidth = overlapped ? screenX * 3 / 4 : 0;
    nHeight = overlapped ? screenY * 3 / 4 : 0;
  }
  nWidth = std::max(0, nWidth);
  nHeight = std::max(0, nHeight);
  w.rect = RECT{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + nWidth),
                static_cast<int16_t>(y + nHeight)};

  if (child) {
    w.parent = hWndParent;
    w.id = hMenu;
  } else {
    // A top-level window is owned by the top-level window of the one given.
    w.owner = TopLevelOf(hWndParent);
    w.menu = hMenu;
  }
  State& wm = Wm();
  // In the table before the first message, since handlers look the window up by its handle. The
  // object itself does not move, so w stays valid.
  wm.windows[handle] = std::move(window);
  if (child) {
    // New children go to the bottom, so that the first child made is the
    // first one GetWindow(GW_CHILD) finds and the tab order is creation order.
    FindWin(hWndParent)->children.push_back(handle);
  } else {
    // The front of the list is the top of the stacking order.
    wm.topLevel.insert(wm.topLevel.begin(), handle);
  }
  // The class menu serves only a top-level window that was given none.
  if (!child && !hMenu && cls->wc.lpszMenuName) {
    HMENU menu = LoadClassMenu(hInstance, cls->wc.lpszMenuName);
    if (Window* created = FindWin(handle)) created->menu = menu;
  }

  CREATESTRUCT cs{};
  cs.lpCreateParams = lpParam;
  cs.hInstance = hInstance;
  cs.hMenu = hMenu;
  cs.hwndParent = hWndParent;
  cs.x = static_cast<int16_t>(x);
  cs.y = static_cast<int16_t>(y);
  cs.cx = static_cast<int16_t>(nWidth);
  cs.cy = static_cast<int16_t>(nHeight);
  // The style as asked for, with WS_VISIBLE, which the window itself does not have yet.
  cs.style = dwStyle;
  cs.lpszName = lpWindowName;
  cs.lpszClass = lpClassName;
  // cs lives on this stack frame, so a receiver must copy what it wants to keep after CreateWindow
  // returns.
  LPARAM csParam = PointerToLParam(&cs);

  // A 0 here refuses the window. It never got WM_CREATE, so it gets WM_NCDESTROY alone, without
  // WM_DESTROY, and is removed by hand.
  if (!SendMessage(handle, WM_NCCREATE, 0, csParam)) {
    if (FindWin(handle)) {
      SendMessage(handle, WM_NCDESTROY, 0, 0);
      if (Window* failed = FindWin(handle)) {
        std::vector<HWND>& siblings = SiblingList(*failed);
        siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
        wm.windows.erase(handle);
      }
    }
    return 0;
  }
  if (!FindWin(handle)) return 0;
  // From WM_CREATE on, a refusal takes the full way through DestroyWindow, with WM_DESTROY and any
  // children made so far.
  if (SendMessage(handle, WM_CREATE, 0, csParam) == -1) {
    DestroyWindow(handle);
    return 0;
  }
  Window* made = FindWin(handle);
  if (!made) return 0;
  RECT client = ClientRectScreen(*made);
  RECT outer = WindowRectScreen(*made);
  SendMessage(handle, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(client.right - client.left, client.bottom - client.top));
  if (!FindWin(handle)) return 0;
  // The window's own position plus the inset of the client area: a left edge at 40 with a frame 4
  // wide gives 44.
  POINT origin{static_cast<int16_t>(made->rect.left + (client.left - outer.left)),
               static_cast<int16_t>(made->rect.top + (client.top - outer.top))};
  SendMessage(handle, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if (!FindWin(handle)) return 0;
  if (dwStyle & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  // Showing sends messages too, and a handler may have destroyed the window by now.
  return FindWin(handle) ? handle : 0;
}

BOOL DestroyWindow(HWND hWnd) {
  using namespace win::wm;
  Window* w = FindWin(hWnd);
  if (!w || w->destroying) return FALSE;
  // Guards against a second DestroyWindow while the owned windows go and the messages below are
  // sent.
  w->destroying = true;
  State& wm = Wm();

  // The windows it owns go first.
  for (HWND top : std::vector<HWND>(wm.topLevel)) {
    // The loop runs over a copy, so a handle in it may have died with an earlier window.
    Window* t = FindWin(top);
    if (t && t->owner == hWnd && !t->destroying) DestroyWindow(top);
  }
  w = FindWin(hWnd);
  if (!w) return TRUE;

  {
    // Keeps the caret off the screen while the window is hidden and what lay beneath is exposed.
    CaretSuppressor caretOff;
    if (w->style & WS_VISIBLE) {
      // Measured while the window is still visible, then hidden, then exposed; once hidden it
      // would no longer count as covering anything.
      Region covered = CoveredRegion(hWnd);
      w->style &= ~WS_VISIBLE;
      ExposeScreenRegion(covered);
    }
    DestroyCaretOf(hWnd);
  }
  if (wm.capture && IsSelfOrDescendant(hWnd, wm.capture)) wm.capture = 0;
  if (wm.focus && IsSelfOrDescendant(hWnd, wm.focus)) {
    HWND old = wm.focus;
    // Cleared before WM_KILLFOCUS, so that the handler already finds the focus gone.
    wm.focus = 0;
    SendMessage(old, WM_KILLFOCUS, 0, 0);
  }
  // Only a top-level window passes activation on; destroying a child leaves the active window
  // alone.
  if (FindWin(hWnd) && !IsChildStyle(FindWin(hWnd)->style)) ActivateNextAfter(hWnd);
  // Activating another window must not leave the focus inside this one.
  if (wm.focus && IsSelfOrDescendant(hWnd, wm.focus)) wm.focus = 0;

  w = FindWin(hWnd);
  if (!w) return TRUE;
  w->destroying = false;  // DestroyTree marks the whole tree
  // No message is sent between clearing the flag and this call, which sets it again at once, so no
  // handler sees it cleared.
  DestroyTree(hWnd);
  return TRUE;
}

// Update regions, WM_PAINT and the painting calls.
#include "win/user/wm.h"
#include "win/user/wm_state.h"

namespace win::user {
namespace {

// The client area in its own coordinates: a client rectangle of (100, 50, 300, 250) on the screen
// gives (0, 0, 200, 200).
RECT ClientBox(const Window& w) {
  RECT c = ClientRectScreen(w);
  return RECT{0, 0, static_cast<int16_t>(c.right - c.left), static_cast<int16_t>(c.bottom - c.top)};
}

Region BoxRegion(const RECT& r) {
  return Region(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

Region ClientRegion(const Window& w) { return BoxRegion(ClientBox(w)); }

// Sends WM_NCPAINT if the frame waits for it; true if it was sent.
bool PaintFrameIfDirty(HWND hwnd) {
  Window* w = FindWin(hwnd);
  if (!w || !w->frameDirty) return false;
  // Cleared before the send, so that a handler which makes the frame dirty again is not overruled.
  // The handler may also destroy the window, so callers look it up afresh afterwards.
  w->frameDirty = false;
  SendMessage(hwnd, WM_NCPAINT, 0, 0);
  return true;
}

bool NeedsPaint(const Window& w) { return !w.update.empty(); }

// Parents before children, siblings bottom to top.
HWND FindInTree(HWND hwnd) {
  Window* w = FindWin(hwnd);
  // A hidden window ends the search for its whole subtree, whatever its children have waiting.
  if (!w || !(w->style & WS_VISIBLE)) return 0;
  if (NeedsPaint(*w) || w->frameDirty) return hwnd;
  std::vector<HWND> children = w->children;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (HWND found = FindInTree(*it)) return found;
  return 0;
}

}  // namespace

// The next window to paint, top-level windows bottom to top. A window whose
// frame alone is dirty gets its WM_NCPAINT here and no WM_PAINT.
bool NextPaintMessage(HWND filter, MSG* msg) {
  for (;;) {
    HWND found = 0;
    if (filter) {
      // With a filter only that window is considered; its children are not searched.
      Window* w = FindWin(filter);
      if (w && IsReallyVisible(filter) && (NeedsPaint(*w) || w->frameDirty)) found = filter;
    } else {
      std::vector<HWND> tops = Wm().topLevel;
      for (auto it = tops.rbegin(); it != tops.rend() && !found; ++it) found = FindInTree(*it);
    }
    if (!found) return false;
    Window* w = FindWin(found);
    if (!NeedsPaint(*w)) {
      // This clears frameDirty, so the next pass moves on to other work.
      PaintFrameIfDirty(found);
      continue;
    }
    *msg = MSG{found, WM_PAINT, 0, 0, GetTickCount(), Wm().mouse.pos};
    // The update region is not touched here. Until BeginPaint or ValidateRect, say, empties it,
    // the next call can return the same window.
    return true;
  }
}

void PumpPaints() {
  MSG msg;
  while (NextPaintMessage(0, &msg)) DispatchMessage(&msg);
  // Presented after the loop, once no window is left to paint.
  PresentDamage();
}

}  // namespace win::user

void win::user::UpdateAllWindows() { PumpPaints(); }

using win::user::FindWin;
using win::user::Region;

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  if (!hWnd) {
    // The whole screen: every top-level window and what is in it.
    for (HWND top : win::user::Wm().topLevel) win::user::InvalidateTree(top);
    return TRUE;
  }
  auto* w = FindWin(hWnd);
  if (!w) return FALSE;
  Region area = win::user::ClientRegion(*w);
  // Only the part inside the client area counts: in a 200 by 100 client, (150, 50, 300, 300) adds
  // (150, 50, 200, 100).
  if (lpRect) area.intersect(win::user::BoxRegion(*lpRect));
  w->update.unite(area);
  // The request sticks: a later call without bErase does not withdraw it.
  if (bErase) w->erase = true;
  return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
  auto* w = FindWin(hWnd);
  if (!w) return FALSE;
  if (lpRect) {
    w->update.subtract(win::user::BoxRegion(*lpRect));
  } else {
    w->update.clear();
  }
  // A pending erase goes with the last of the region; while some of it remains, the erase is still
  // due.
  if (w->update.empty()) w->erase = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
  auto* w = FindWin(hWnd);
  if (!w) {
    if (lpRect) *lpRect = RECT{};
    return FALSE;
  }
  if (w->update.empty()) {
    if (lpRect) *lpRect = RECT{};
    return FALSE;
  }
  // The bounding box of the region: (0, 0, 10, 10) and (50, 50, 60, 60) give (0, 0, 60, 60). The
  // region itself stays, so WM_PAINT is still due.
  cairo_rectangle_int_t box = w->update.extents();
  if (lpRect) {
    *lpRect =
        RECT{static_cast<int16_t>(box.x), static_cast<int16_t>(box.y),
             static_cast<int16_t>(box.x + box.width), static_cast<int16_t>(box.y + box.height)};
  }
  if (bErase && w->erase) {
    // Cleared before the message is sent, so that the next BeginPaint does not erase a second
    // time.
    w->erase = false;
    Region clip = w->update;
    RECT client = win::user::ClientRectScreen(*w);
    // The update region is in client coordinates, while the clip is in screen coordinates like
    // VisibleRegion.
    clip.translate(client.left, client.top);
    clip.intersect(win::user::VisibleRegion(hWnd, true));
    HDC hdc = win::user::MakeScreenDC(client.left, client.top, &clip);
    if (hdc) {
      win::user::Wm().dcs[hdc] = win::user::OpenDC{hWnd, true};
      SendMessage(hWnd, WM_ERASEBKGND, hdc, 0);
      win::user::CloseWindowDC(hdc, true);
    }
  }
  return TRUE;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint) {
  auto* w = FindWin(hWnd);
  if (!w || !lpPaint) return 0;
  *lpPaint = PAINTSTRUCT{};
  // The caret stays off until EndPaint, so that painting never draws over it.
  ++win::user::Wm().caret.suppress;
  win::user::SyncCaret();
  win::user::PaintFrameIfDirty(hWnd);
  // The WM_NCPAINT handler may have destroyed the window, so the earlier pointer cannot be relied
  // on.
  w = FindWin(hWnd);
  if (!w) {
    --win::user::Wm().caret.suppress;
    return 0;
  }
  // The region is taken before WM_ERASEBKGND and the painting, so an area invalidated meanwhile
  // gathers in a fresh region and brings another WM_PAINT.
  Region update = std::move(w->update);
  w->update = Region();
  bool erase = w->erase;
  w->erase = false;
  // The client area may have shrunk since the area was invalidated.
  update.intersect(win::user::ClientRegion(*w));

  RECT client = win::user::ClientRectScreen(*w);
  Region clip = update;
  clip.translate(client.left, client.top);
  clip.intersect(win::user::VisibleRegion(hWnd, true));
  HDC hdc = win::user::MakeScreenDC(client.left, client.top, &clip);
  if (!hdc) {
    // A return of 0 gives the caller no DC to end with, so the caret is released here instead of
    // in EndPaint.
    --win::user::Wm().caret.suppress;
    win::user::SyncCaret();
    return 0;
  }
  win::user::Wm().dcs[hdc] = win::user::OpenDC{hWnd, true};
  cairo_rectangle_int_t box = update.extents();
  lpPaint->hdc = hdc;
  lpPaint->rcPaint =
      RECT{static_cast<int16_t>(box.x), static_cast<int16_t>(box.y),
           static_cast<int16_t>(box.x + box.width), static_cast<int16_t>(box.y + box.height)};
  if (erase) lpPaint->fErase = SendMessage(hWnd, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
  return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* lpPaint) {
  // The caret count is lowered only if CloseWindowDC accepts the DC, which pairs it with the
  // increment in BeginPaint.
  if (!lpPaint || !win::user::CloseWindowDC(lpPaint->hdc, true)) return;
  auto& caret = win::user::Wm().caret;
  if (caret.suppress > 0) --caret.suppress;
  win::user::SyncCaret();
}

// Sends WM_PAINT straight to the window procedure without going through NextPaintMessage, and only
// for this window, not its children. The frame comes first, and the window is looked up again
// since that handler may have destroyed it.
void UpdateWindow(HWND hWnd) {
  if (!FindWin(hWnd) || !win::user::IsReallyVisible(hWnd)) return;
  win::user::PaintFrameIfDirty(hWnd);
  auto* w = FindWin(hWnd);
  if (w && !w->update.empty()) SendMessage(hWnd, WM_PAINT, 0, 0);
}

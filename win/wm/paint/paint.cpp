// Update regions, WM_PAINT and the painting calls.
#include "win/wm/core/wm_state.h"
#include "win/wm/wm_layer.h"

namespace win::wm {
namespace {

// The client area moved to its own origin, so that only its size is left: one that covers (100,80)
// to (420,320) on the screen gives (0,0,320,240). Update regions are kept in these coordinates.
RECT ClientBox(const Window& w) {
  RECT c = ClientRectScreen(w);
  return RECT{0, 0, static_cast<int16_t>(c.right - c.left), static_cast<int16_t>(c.bottom - c.top)};
}

// A RECT holds edges while a Region takes a corner and a size: edges 10, 20, 50, 60 become a 40 by
// 40 box at (10,20).
Region BoxRegion(const RECT& r) {
  return Region(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

Region ClientRegion(const Window& w) { return BoxRegion(ClientBox(w)); }

// Sends WM_NCPAINT if the frame waits for it; true if it was sent.
bool PaintFrameIfDirty(HWND hwnd) {
  Window* w = FindWin(hwnd);
  if (!w || !w->frameDirty) return false;
  // Cleared before the send, so that a nested call from the handler does not send WM_NCPAINT again
  // and a frame dirtied meanwhile stays marked.
  w->frameDirty = false;
  SendMessage(hwnd, WM_NCPAINT, 0, 0);
  return true;
}

bool NeedsPaint(const Window& w) { return !w.update.empty(); }

// Parents before children, siblings bottom to top.
HWND FindInTree(HWND hwnd) {
  Window* w = FindWin(hwnd);
  // A hidden window ends the search for its whole subtree, whatever its children have pending.
  if (!w || !(w->style & WS_VISIBLE)) return 0;
  if (NeedsPaint(*w) || w->frameDirty) return hwnd;
  std::vector<HWND> children = w->children;
  // The list runs from top to bottom, hence the walk from its end.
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
    // With a filter only that window is looked at, not its children.
    if (filter) {
      Window* w = FindWin(filter);
      if (w && IsReallyVisible(filter) && (NeedsPaint(*w) || w->frameDirty)) found = filter;
    } else {
      std::vector<HWND> tops = Wm().topLevel;
      for (auto it = tops.rbegin(); it != tops.rend() && !found; ++it) found = FindInTree(*it);
    }
    if (!found) return false;
    Window* w = FindWin(found);
    if (!NeedsPaint(*w)) {
      // The handler may change or destroy windows, so the search starts again from the top; the
      // cleared frameDirty keeps it from finding this frame again.
      PaintFrameIfDirty(found);
      continue;
    }
    *msg = MSG{found, WM_PAINT, 0, 0, GetTickCount(), Wm().mouse.pos};
    // The update region is left as it is: until BeginPaint or ValidateRect empties it, the next
    // search finds the same window.
    return true;
  }
}

void PumpPaints() {
  MSG msg;
  while (NextPaintMessage(0, &msg)) DispatchMessage(&msg);
  PresentDamage();
}

}  // namespace win::wm

void win::wm::UpdateAllWindows() { PumpPaints(); }

using win::wm::FindWin;
using win::wm::Region;

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  if (!hWnd) {
    // The whole screen: every top-level window and what is in it.
    for (HWND top : win::wm::Wm().topLevel) win::wm::InvalidateTree(top);
    return TRUE;
  }
  auto* w = FindWin(hWnd);
  if (!w) return FALSE;
  // Clipped to the client area as it is now; a null lpRect takes all of it. BeginPaint clips
  // again, since the window may have shrunk by then.
  Region area = win::wm::ClientRegion(*w);
  if (lpRect) area.intersect(win::wm::BoxRegion(*lpRect));
  w->update.unite(area);
  // Only ever set here: a later call without bErase does not cancel an erase already asked for.
  if (bErase) w->erase = true;
  return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
  auto* w = FindWin(hWnd);
  if (!w) return FALSE;
  if (lpRect) {
    w->update.subtract(win::wm::BoxRegion(*lpRect));
  } else {
    w->update.clear();
  }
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
  cairo_rectangle_int_t box = w->update.extents();
  if (lpRect) {
    *lpRect =
        RECT{static_cast<int16_t>(box.x), static_cast<int16_t>(box.y),
             static_cast<int16_t>(box.x + box.width), static_cast<int16_t>(box.y + box.height)};
  }
  if (bErase && w->erase) {
    // Cleared before the send, so that BeginPaint does not erase a second time. The update region
    // stays, and WM_PAINT still comes.
    w->erase = false;
    Region clip = w->update;
    RECT client = win::wm::ClientRectScreen(*w);
    // From client to screen coordinates, those of the visible region it is cut with.
    clip.translate(client.left, client.top);
    clip.intersect(win::wm::VisibleRegion(hWnd, true));
    HDC hdc = win::wm::MakeScreenDC(client.left, client.top, &clip);
    if (hdc) {
      // Marked as a paint DC, which ReleaseDC refuses to close.
      win::wm::Wm().dcs[hdc] = win::wm::OpenDC{hWnd, true};
      SendMessage(hWnd, WM_ERASEBKGND, hdc, 0);
      win::wm::CloseWindowDC(hdc, true);
    }
  }
  return TRUE;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint) {
  auto* w = FindWin(hWnd);
  if (!w || !lpPaint) return 0;
  *lpPaint = PAINTSTRUCT{};
  // The caret stays off until EndPaint, so that painting never draws over it.
  ++win::wm::Wm().caret.suppress;
  win::wm::SyncCaret();
  win::wm::PaintFrameIfDirty(hWnd);
  // The WM_NCPAINT handler may have destroyed the window. Each early exit from here on gives back
  // the caret count, as no EndPaint will follow.
  w = FindWin(hWnd);
  if (!w) {
    --win::wm::Wm().caret.suppress;
    return 0;
  }
  // Taken out before WM_ERASEBKGND is sent, so that what is invalidated during painting gathers in
  // a fresh region and brings another WM_PAINT.
  Region update = std::move(w->update);
  w->update = Region();
  bool erase = w->erase;
  w->erase = false;
  update.intersect(win::wm::ClientRegion(*w));

  RECT client = win::wm::ClientRectScreen(*w);
  Region clip = update;
  clip.translate(client.left, client.top);
  clip.intersect(win::wm::VisibleRegion(hWnd, true));
  HDC hdc = win::wm::MakeScreenDC(client.left, client.top, &clip);
  if (!hdc) {
    --win::wm::Wm().caret.suppress;
    win::wm::SyncCaret();
    return 0;
  }
  win::wm::Wm().dcs[hdc] = win::wm::OpenDC{hWnd, true};
  cairo_rectangle_int_t box = update.extents();
  lpPaint->hdc = hdc;
  lpPaint->rcPaint =
      RECT{static_cast<int16_t>(box.x), static_cast<int16_t>(box.y),
           static_cast<int16_t>(box.x + box.width), static_cast<int16_t>(box.y + box.height)};
  // fErase ends up TRUE only if an erase was pending and the handler returned 0, which leaves the
  // background to the program.
  if (erase) lpPaint->fErase = SendMessage(hWnd, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
  return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* lpPaint) {
  // A DC that is not open for painting stops here, so the caret count drops only for a paint that
  // was really closed.
  if (!lpPaint || !win::wm::CloseWindowDC(lpPaint->hdc, true)) return;
  auto& caret = win::wm::Wm().caret;
  if (caret.suppress > 0) --caret.suppress;
  win::wm::SyncCaret();
}

// Sends WM_PAINT straight to the window, past the queue, and only if something is left to paint
// once the frame is done.
void UpdateWindow(HWND hWnd) {
  if (!FindWin(hWnd) || !win::wm::IsReallyVisible(hWnd)) return;
  win::wm::PaintFrameIfDirty(hWnd);
  auto* w = FindWin(hWnd);
  if (w && !w->update.empty()) SendMessage(hWnd, WM_PAINT, 0, 0);
}

// The window table, the tree of windows and where each one lies on screen.
#include <algorithm>

#include "win/wm/core/frame_layout.h"
#include "win/wm/core/wm_state.h"
#include "win/wm/wm_layer.h"

namespace win::wm {

// Holds the window manager's single state and answers questions about windows by walking their
// parent chains: which are visible, enabled or top-level, and where they lie on screen. Handles
// are looked up through FindWin, which gives null for an unknown one, so a walk ends there.
// Rectangles are stored relative to the parent's client area and turned into screen coordinates on
// demand. From these come the regions a window may draw on, and the expose code turns those into
// pending update regions and frame flags.
State& Wm() {
  static State state;
  return state;
}

Window* FindWin(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& windows = Wm().windows;
  auto found = windows.find(hwnd);
  return found == windows.end() ? nullptr : found->second.get();
}

host::Host* TheHost() { return host::CurrentHost(); }

bool IsChildStyle(LONG style) { return (style & WS_CHILD) != 0; }

HWND TopLevelOf(HWND hwnd) {
  Window* w = FindWin(hwnd);
  while (w && IsChildStyle(w->style)) {
    hwnd = w->parent;
    w = FindWin(hwnd);
  }
  // If a link in the parent chain is missing, w is null here and the result is 0, not the unknown
  // parent's handle.
  return w ? hwnd : 0;
}

bool IsSelfOrDescendant(HWND ancestor, HWND hwnd) {
  if (!ancestor) return false;
  for (Window* w = FindWin(hwnd); w; w = IsChildStyle(w->style) ? FindWin(w->parent) : nullptr)
    if (w->handle == ancestor) return true;
  return false;
}

bool IsReallyVisible(HWND hwnd) {
  Window* w = FindWin(hwnd);
  if (!w) return false;
  for (; w; w = IsChildStyle(w->style) ? FindWin(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}

bool TakesInput(HWND hwnd) {
  Window* w = FindWin(hwnd);
  if (!w) return false;
  for (; w; w = IsChildStyle(w->style) ? FindWin(w->parent) : nullptr)
    if (w->style & WS_DISABLED) return false;
  return true;
}

bool HasMenuBar(const Window& w) { return !IsChildStyle(w.style) && w.menu != 0; }

RECT WindowRectScreen(const Window& w) {
  RECT r = w.rect;
  if (IsChildStyle(w.style)) {
    if (Window* parent = FindWin(w.parent)) {
      // ClientOriginScreen calls back into WindowRectScreen for the parent, so the two recurse up
      // to the top-level window, whose rect is already in screen coordinates. A child at left 10
      // in a client area that starts at 100 ends up at 110.
      POINT origin = ClientOriginScreen(*parent);
      r.left = static_cast<int16_t>(r.left + origin.x);
      r.right = static_cast<int16_t>(r.right + origin.x);
      r.top = static_cast<int16_t>(r.top + origin.y);
      r.bottom = static_cast<int16_t>(r.bottom + origin.y);
    }
  }
  return r;
}

POINT ClientOriginScreen(const Window& w) {
  RECT r = WindowRectScreen(w);
  nc::Insets in = nc::ClientInsets(w.style, HasMenuBar(w), w.maximized);
  return POINT{static_cast<int16_t>(r.left + in.left), static_cast<int16_t>(r.top + in.top)};
}

RECT ClientRectScreen(const Window& w) {
  RECT r = WindowRectScreen(w);
  nc::Insets in = nc::ClientInsets(w.style, HasMenuBar(w), w.maximized);
  RECT c;
  c.left = static_cast<int16_t>(r.left + in.left);
  c.top = static_cast<int16_t>(r.top + in.top);
  // Insets wider than the window would turn the rectangle inside out, so the right edge stops at
  // the left one: a window 4 pixels wide with insets of 3 on both sides gets width 0, not -2.
  c.right = static_cast<int16_t>(std::max<int>(c.left, r.right - in.right));
  c.bottom = static_cast<int16_t>(std::max<int>(c.top, r.bottom - in.bottom));
  return c;
}

std::vector<HWND>& SiblingList(const Window& w) {
  if (IsChildStyle(w.style))
    if (Window* parent = FindWin(w.parent)) return parent->children;
  return Wm().topLevel;
}

namespace {

Region RectRegion(const RECT& r) {
  return Region(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A window hides what lies beneath it unless it is hidden or transparent.
bool Hides(const Window& w) { return (w.style & WS_VISIBLE) && !(w.exStyle & WS_EX_TRANSPARENT); }

// The area less whatever lies above the window at every level of the tree.
Region ClipByTree(HWND hwnd, Region area) {
  Window* w = FindWin(hwnd);
  while (w) {
    const std::vector<HWND>& siblings = SiblingList(*w);
    for (HWND above : siblings) {
      // The list runs from the top of the z-order down, so the siblings after the window itself
      // lie beneath it and hide nothing.
      if (above == w->handle) break;
      Window* other = FindWin(above);
      if (other && Hides(*other)) area.subtract(RectRegion(WindowRectScreen(*other)));
    }
    if (!IsChildStyle(w->style)) break;
    w = FindWin(w->parent);
    // The next round subtracts what lies above this parent in its own sibling list. Clipping to
    // its client area keeps the child off the parent's frame.
    if (w) area.intersect(RectRegion(ClientRectScreen(*w)));
  }
  if (host::Host* host = TheHost()) area.intersect(Region(0, 0, host->width(), host->height()));
  return area;
}

}  // namespace

Region VisibleRegion(HWND hwnd, bool clientOnly) {
  Window* w = FindWin(hwnd);
  if (!w || !IsReallyVisible(hwnd)) return Region();
  Region area = RectRegion(clientOnly ? ClientRectScreen(*w) : WindowRectScreen(*w));
  // A child shows only inside its parent's client area, so a child that
  // reaches past it leaves the parent's frame to the parent.
  const Region client = RectRegion(ClientRectScreen(*w));
  for (HWND child : w->children) {
    Window* c = FindWin(child);
    if (!c || !Hides(*c)) continue;
    Region shown = RectRegion(WindowRectScreen(*c));
    shown.intersect(client);
    area.subtract(shown);
  }
  return ClipByTree(hwnd, std::move(area));
}

Region CoveredRegion(HWND hwnd) {
  Window* w = FindWin(hwnd);
  if (!w || !IsReallyVisible(hwnd)) return Region();
  return ClipByTree(hwnd, RectRegion(WindowRectScreen(*w)));
}

namespace {

template <typename Fn>
void ForEachInTree(HWND hwnd, const Fn& fn) {
  Window* w = FindWin(hwnd);
  if (!w) return;
  fn(*w);
  // Copied after fn has run, so the walk sees the children as fn left them and holds steady if a
  // deeper call changes the list.
  std::vector<HWND> children = w->children;
  for (HWND child : children) ForEachInTree(child, fn);
}

}  // namespace

void ExposeScreenRegion(const Region& screen) {
  if (screen.empty()) return;
  std::vector<HWND> tops = Wm().topLevel;
  for (HWND top : tops) {
    ForEachInTree(top, [&](Window& w) {
      if (!IsReallyVisible(w.handle)) return;
      Region visible = VisibleRegion(w.handle, false);
      visible.intersect(screen);
      if (visible.empty()) return;
      RECT client = ClientRectScreen(w);
      Region clientPart = visible;
      clientPart.intersect(RectRegion(client));
      if (!clientPart.empty()) {
        // Update regions are kept in client coordinates: with the client area starting at 100, a
        // screen pixel at x 130 is stored as 30.
        clientPart.translate(-client.left, -client.top);
        w.update.unite(clientPart);
        w.erase = true;
      }
      // What remains belongs to the frame, which has only a flag and no region, so a single
      // exposed pixel marks the whole frame for repainting.
      visible.subtract(RectRegion(client));
      if (!visible.empty()) w.frameDirty = true;
    });
  }
}

void InvalidateTree(HWND hwnd) {
  ForEachInTree(hwnd, [](Window& w) {
    if (!(w.style & WS_VISIBLE)) return;
    RECT client = ClientRectScreen(w);
    w.update.unite(Region(0, 0, client.right - client.left, client.bottom - client.top));
    w.erase = true;
    w.frameDirty = true;
  });
}

void SetFrameDirty(HWND hwnd) {
  if (Window* w = FindWin(hwnd)) w->frameDirty = true;
}

}  // namespace win::wm

HWND win::wm::MainWindow() { return FindWin(Wm().mainWindow) ? Wm().mainWindow : 0; }

void win::wm::InvalidateFrame(HWND hwnd) { SetFrameDirty(hwnd); }

// Keyboard focus, the active window, mouse capture and enabling.
#include <algorithm>
#include <set>

#include "win/wm/core/wm_state.h"

namespace win::wm {
namespace {

void CollectOwned(HWND owner, std::set<HWND>& out) {
  for (HWND top : Wm().topLevel) {
    Window* w = FindWin(top);
    if (w && w->owner == owner && !out.count(top)) {
      out.insert(top);
      CollectOwned(top, out);
    }
  }
}

void CollectTree(HWND hwnd, std::vector<HWND>& out) {
  Window* w = FindWin(hwnd);
  if (!w) return;
  out.push_back(hwnd);
  for (HWND child : w->children) CollectTree(child, out);
}

}  // namespace

// Brings a top-level window to the top with the windows it owns above it
// (owned windows never go below their owner), and repaints what that uncovers.
void RaiseTopLevel(HWND hwnd) {
  State& wm = Wm();
  if (!FindWin(hwnd) || IsChildStyle(FindWin(hwnd)->style)) return;
  std::set<HWND> owned;
  CollectOwned(hwnd, owned);
  std::vector<HWND> order;
  for (HWND top : wm.topLevel)
    if (owned.count(top)) order.push_back(top);
  order.push_back(hwnd);
  for (HWND top : wm.topLevel)
    if (top != hwnd && !owned.count(top)) order.push_back(top);
  if (order == wm.topLevel) return;

  std::vector<HWND> moved;
  for (HWND top : order) {
    if (top != hwnd && !owned.count(top)) break;
    CollectTree(top, moved);
  }
  std::vector<Region> before;
  for (HWND h : moved) before.push_back(VisibleRegion(h, false));
  CaretSuppressor caretOff;
  wm.topLevel = order;
  for (size_t i = 0; i < moved.size(); ++i) {
    Region uncovered = VisibleRegion(moved[i], false);
    uncovered.subtract(before[i]);
    ExposeScreenRegion(uncovered);
  }
}

void ActivateWindow(HWND hwnd, int how) {
  State& wm = Wm();
  hwnd = TopLevelOf(hwnd);
  if (!hwnd) return;
  RaiseTopLevel(hwnd);
  if (wm.active == hwnd) return;
  HWND old = wm.active;
  wm.active = hwnd;
  if (FindWin(old)) {
    SetFrameDirty(old);
    SendMessage(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, 0));
  }
  if (wm.active == hwnd && FindWin(hwnd)) {
    SetFrameDirty(hwnd);
    SendMessage(hwnd, WM_ACTIVATE, static_cast<WPARAM>(how), MAKELPARAM(old, 0));
  }
  // The focus lives in the active window or nowhere.
  if (wm.focus && !IsSelfOrDescendant(wm.active, wm.focus)) SetFocus(0);
}

void ActivateNextAfter(HWND hwnd) {
  State& wm = Wm();
  if (wm.active != hwnd) return;
  auto candidate = [&](HWND h) {
    Window* w = FindWin(h);
    return w && h != hwnd && !w->destroying && (w->style & WS_VISIBLE) &&
           !(w->style & WS_DISABLED) && w->owner != hwnd;
  };
  HWND next = 0;
  if (Window* w = FindWin(hwnd); w && candidate(w->owner)) next = w->owner;
  if (!next) {
    for (HWND top : wm.topLevel) {
      if (candidate(top)) {
        next = top;
        break;
      }
    }
  }
  if (next) {
    ActivateWindow(next, WA_ACTIVE);
    return;
  }
  wm.active = 0;
  if (wm.focus && IsSelfOrDescendant(hwnd, wm.focus)) SetFocus(0);
}

}  // namespace win::wm

using win::wm::FindWin;
using win::wm::Wm;

HWND SetFocus(HWND hWnd) {
  auto& wm = Wm();
  if (hWnd && !FindWin(hWnd)) return 0;
  const HWND previous = FindWin(wm.focus) ? wm.focus : 0;
  if (hWnd == previous) return previous;
  if (hWnd) {
    HWND top = win::wm::TopLevelOf(hWnd);
    // A window behind a modal dialog cannot take the keyboard from it.
    if (FindWin(top)->style & WS_DISABLED) return 0;
    if (wm.appActive && top != wm.active) {
      win::wm::ActivateWindow(top, WA_ACTIVE);
      // Activation may already have put the focus where it was asked for.
      if (!FindWin(hWnd)) return 0;
      if (wm.focus == hWnd) return previous;
    }
  }
  HWND old = FindWin(wm.focus) ? wm.focus : 0;
  if (old) SendMessage(old, WM_KILLFOCUS, hWnd, 0);
  if (hWnd && !FindWin(hWnd)) hWnd = 0;
  wm.focus = hWnd;
  if (hWnd) SendMessage(hWnd, WM_SETFOCUS, FindWin(old) ? old : 0, 0);
  return previous;
}

HWND GetFocus() { return FindWin(Wm().focus) ? Wm().focus : 0; }

HWND GetActiveWindow() {
  auto& wm = Wm();
  return wm.appActive && FindWin(wm.active) ? wm.active : 0;
}

HWND SetActiveWindow(HWND hWnd) {
  HWND previous = GetActiveWindow();
  if (!FindWin(hWnd)) return 0;
  win::wm::ActivateWindow(hWnd, WA_ACTIVE);
  return previous;
}

HWND SetCapture(HWND hWnd) {
  auto& wm = Wm();
  HWND previous = FindWin(wm.capture) ? wm.capture : 0;
  if (FindWin(hWnd)) wm.capture = hWnd;
  return previous;
}

void ReleaseCapture() { Wm().capture = 0; }

HWND GetCapture() { return FindWin(Wm().capture) ? Wm().capture : 0; }

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  auto* w = FindWin(hWnd);
  if (!w) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  if (wasDisabled == !bEnable) return wasDisabled ? TRUE : FALSE;
  if (bEnable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // A disabled window keeps neither the focus nor the mouse; its
    // descendants keep theirs but take no input while it stays disabled.
    auto& wm = Wm();
    if (wm.focus == hWnd) SetFocus(0);
    if (wm.capture == hWnd) wm.capture = 0;
  }
  SendMessage(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
  auto* w = FindWin(hWnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

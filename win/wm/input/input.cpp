// Input from the host turned into messages: keys to the focus window,
// the mouse to the window under it (or the capture window), and the
// application's activation.
#include <cstdlib>

#include "win/wm/core/wm_state.h"
#include "win/wm/wm_layer.h"

namespace win::wm {
namespace {

constexpr DWORD kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 4;
constexpr LPARAM kAltDownBit = static_cast<LPARAM>(KF_ALTDOWN) << 16;
constexpr LPARAM kWasDownBit = 1 << 30;
constexpr LPARAM kGoingUpBit = static_cast<LPARAM>(0x80000000u);
// Beside the down (0x80) and toggle (0x01) bits of GetKeyState: the key went
// down by its own event and has not come up since.
constexpr uint8_t kPressedBit = 0x40;

uint8_t& KeyByte(int vk) { return Wm().keyboard.keys[vk & 0xFF]; }
bool IsDown(int vk) { return (KeyByte(vk) & 0x80) != 0; }

void SetDown(int vk, bool down) {
  uint8_t& key = KeyByte(vk);
  if (down) {
    if (!(key & 0x80)) key ^= 0x01;
    key |= 0x80;
  } else {
    key &= static_cast<uint8_t>(~0x80);
  }
}

// The modifiers the host reports are the truth for the three shift keys,
// whether or not their own presses came as events.
void SyncModifiers(uint8_t modifiers, int vkOfEvent) {
  const struct {
    int vk;
    uint8_t bit;
  } keys[] = {{VK_SHIFT, host::kShift}, {VK_CONTROL, host::kControl}, {VK_MENU, host::kAlt}};
  for (const auto& key : keys)
    if (key.vk != vkOfEvent) SetDown(key.vk, (modifiers & key.bit) != 0);
}

// Keys go to the focus window, or to the active window when nothing has the
// focus; a window that is disabled, or inside a disabled one, gets none.
HWND KeyTarget() {
  State& wm = Wm();
  HWND target = FindWin(wm.focus) ? wm.focus : 0;
  if (!target && wm.appActive && FindWin(wm.active)) target = wm.active;
  return target && TakesInput(target) ? target : 0;
}

void QueueInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Wm().input.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), Wm().mouse.pos});
}

void KeyEvent(const host::Event& e, bool down) {
  State& wm = Wm();
  int vk = e.vk & 0xFF;
  SyncModifiers(e.modifiers, vk);
  // A repeat is a second press of the key without its release between; a
  // key the modifiers merely report down has not been pressed as such.
  bool wasDown = (KeyByte(vk) & kPressedBit) != 0;
  bool alt = (e.modifiers & host::kAlt) != 0 || (vk != VK_MENU && IsDown(VK_MENU));
  SetDown(vk, down);
  if (down)
    KeyByte(vk) |= kPressedBit;
  else
    KeyByte(vk) &= static_cast<uint8_t>(~kPressedBit);
  if (down) wm.keyboard.altAlone = vk == VK_MENU ? (wasDown ? wm.keyboard.altAlone : true) : false;

  // Alt held turns keys into system keys; F10 and Alt itself always are.
  bool system = alt || vk == VK_MENU || vk == VK_F10;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  LPARAM lParam = 1;
  if (down) lParam |= static_cast<LPARAM>(e.ch) << 16;
  if (alt) lParam |= kAltDownBit;
  if (down ? wasDown : true) lParam |= kWasDownBit;
  if (!down) lParam |= kGoingUpBit;
  HWND target = KeyTarget();
  if (target) QueueInput(target, message, static_cast<WPARAM>(vk), lParam);
}

// The deepest window under the point that takes the mouse: hidden windows
// are looked through, a disabled child passes the mouse to its parent, and a
// window answering HTTRANSPARENT passes it on to the siblings beneath it,
// and to its parent when none of them lies under the point.
HWND ChildAt(HWND hwnd, POINT pt) {
  Window* w = FindWin(hwnd);
  if (!w) return 0;
  RECT client = ClientRectScreen(*w);
  if (pt.x < client.left || pt.x >= client.right || pt.y < client.top || pt.y >= client.bottom)
    return hwnd;
  for (HWND child : w->children) {
    Window* c = FindWin(child);
    if (!c || !(c->style & WS_VISIBLE)) continue;
    RECT r = WindowRectScreen(*c);
    if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) continue;
    if (c->style & WS_DISABLED) return hwnd;
    // A transparent child (a group box) lets the mouse through to the
    // siblings beneath it.
    if (static_cast<int16_t>(SendMessage(child, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y))) ==
        HTTRANSPARENT) {
      continue;
    }
    return ChildAt(child, pt);
  }
  return hwnd;
}

HWND WindowAt(POINT pt, int* hit) {
  for (HWND top : std::vector<HWND>(Wm().topLevel)) {
    Window* w = FindWin(top);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    RECT r = WindowRectScreen(*w);
    if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) continue;
    HWND target = ChildAt(top, pt);
    for (;;) {
      *hit = static_cast<int16_t>(SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
      if (*hit != HTTRANSPARENT || target == top) break;
      Window* t = FindWin(target);
      if (!t) return 0;
      target = t->parent;
    }
    return FindWin(target) ? target : 0;
  }
  return 0;
}

WPARAM MouseKeys() {
  WPARAM keys = 0;
  if (IsDown(VK_LBUTTON)) keys |= MK_LBUTTON;
  if (IsDown(VK_RBUTTON)) keys |= MK_RBUTTON;
  if (IsDown(VK_SHIFT)) keys |= MK_SHIFT;
  if (IsDown(VK_CONTROL)) keys |= MK_CONTROL;
  return keys;
}

void AppActivated();

UINT ClientMessage(host::EventKind kind, bool left) {
  switch (kind) {
    case host::EventKind::ButtonDown:
      return left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
    case host::EventKind::ButtonUp:
      return left ? WM_LBUTTONUP : WM_RBUTTONUP;
    default:
      return WM_MOUSEMOVE;
  }
}

bool IsDoubleClick(HWND target, int button, POINT pt) {
  MouseState& m = Wm().mouse;
  Window* w = FindWin(target);
  DWORD now = GetTickCount();
  bool dbl = w && w->cls && (w->cls->wc.style & CS_DBLCLKS) && m.lastClickWindow == target &&
             m.lastClickButton == button && now - m.lastClickTime <= kDoubleClickMs &&
             std::abs(pt.x - m.lastClickPos.x) <= kDoubleClickSlop &&
             std::abs(pt.y - m.lastClickPos.y) <= kDoubleClickSlop && m.lastClickTime != 0;
  // A double click is a pair: the click after it starts a new one.
  m.lastClickWindow = target;
  m.lastClickButton = button;
  m.lastClickPos = pt;
  m.lastClickTime = dbl ? 0 : (now == 0 ? 1 : now);
  return dbl;
}

void MouseEvent(const host::Event& e) {
  State& wm = Wm();
  POINT pt{static_cast<int16_t>(e.x), static_cast<int16_t>(e.y)};
  wm.mouse.pos = pt;
  SyncModifiers(e.modifiers, 0);
  bool left = e.button != 3;
  bool isButton = e.kind != host::EventKind::Motion;
  if (isButton && e.button != 1 && e.button != 3) return;
  if (e.kind == host::EventKind::ButtonDown) {
    SetDown(left ? VK_LBUTTON : VK_RBUTTON, true);
    wm.keyboard.altAlone = false;
    if (!wm.appActive) AppActivated();
  } else if (e.kind == host::EventKind::ButtonUp) {
    SetDown(left ? VK_LBUTTON : VK_RBUTTON, false);
  }
  UINT clientMessage = ClientMessage(e.kind, left);

  HWND target = FindWin(wm.capture) ? wm.capture : 0;
  int hit = HTCLIENT;
  if (!target) {
    target = WindowAt(pt, &hit);
    if (!target) return;
    if (!TakesInput(TopLevelOf(target))) {
      // Behind a modal dialog or message box: the click is refused.
      if (e.kind == host::EventKind::ButtonDown) MessageBeep(0);
      return;
    }
    SendMessage(target, WM_SETCURSOR, target, MAKELPARAM(hit, clientMessage));
    if (e.kind == host::EventKind::ButtonDown) {
      HWND top = TopLevelOf(target);
      if (top && top != wm.active) ActivateWindow(top, WA_CLICKACTIVE);
    }
    if (!FindWin(target)) return;
  }

  if (hit == HTCLIENT) {
    UINT message = clientMessage;
    if (e.kind == host::EventKind::ButtonDown && IsDoubleClick(target, e.button, pt))
      message = left ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK;
    POINT origin = ClientOriginScreen(*FindWin(target));
    QueueInput(target, message, MouseKeys(), MAKELPARAM(pt.x - origin.x, pt.y - origin.y));
    return;
  }
  UINT message = WM_NCMOUSEMOVE;
  if (e.kind == host::EventKind::ButtonDown) message = left ? WM_NCLBUTTONDOWN : WM_NCRBUTTONDOWN;
  if (e.kind == host::EventKind::ButtonUp) {
    if (!left) return;
    message = WM_NCLBUTTONUP;
  }
  QueueInput(target, message, static_cast<WPARAM>(hit), MAKELPARAM(pt.x, pt.y));
}

void AppDeactivated() {
  State& wm = Wm();
  if (!wm.appActive) return;
  HWND active = FindWin(wm.active) ? wm.active : 0;
  HWND focus = FindWin(wm.focus) ? wm.focus : 0;
  wm.activeBeforeDeactivation = active;
  wm.focusBeforeDeactivation = focus;
  wm.appActive = false;
  wm.active = 0;
  SyncCaret();
  if (active) {
    SetFrameDirty(active);
    SendMessage(active, WM_ACTIVATE, WA_INACTIVE, 0);
  }
  for (HWND top : std::vector<HWND>(wm.topLevel)) SendMessage(top, WM_ACTIVATEAPP, FALSE, 0);
  if (FindWin(wm.focus)) {
    HWND old = wm.focus;
    wm.focus = 0;
    SendMessage(old, WM_KILLFOCUS, 0, 0);
  }
  wm.focus = 0;
}

bool Activatable(HWND hwnd) {
  Window* w = FindWin(hwnd);
  return w && !IsChildStyle(w->style) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

void AppActivated() {
  State& wm = Wm();
  if (wm.appActive) return;
  wm.appActive = true;
  HWND target = Activatable(wm.activeBeforeDeactivation) ? wm.activeBeforeDeactivation : 0;
  if (!target) {
    for (HWND top : wm.topLevel) {
      if (Activatable(top)) {
        target = top;
        break;
      }
    }
  }
  for (HWND top : std::vector<HWND>(wm.topLevel)) SendMessage(top, WM_ACTIVATEAPP, TRUE, 0);
  if (target) {
    ActivateWindow(target, WA_ACTIVE);
    // The focus goes back where the user left it.
    HWND focus = wm.focusBeforeDeactivation;
    if (FindWin(focus) && wm.focus != focus && IsSelfOrDescendant(wm.active, focus))
      SetFocus(focus);
  }
  // While the program was in the background its paints were left undone.
  for (HWND top : std::vector<HWND>(wm.topLevel)) {
    Window* w = FindWin(top);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    InvalidateRect(top, nullptr, TRUE);
    SetFrameDirty(top);
  }
  SyncCaret();
}

void CloseRequested() {
  HWND main = MainWindow();
  // A main window disabled by a modal dialog does not close under it.
  if (!main || !TakesInput(main)) {
    MessageBeep(0);
    return;
  }
  PostMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace

void HandleHostEvent(const host::Event& event) {
  switch (event.kind) {
    case host::EventKind::KeyDown:
      KeyEvent(event, true);
      break;
    case host::EventKind::KeyUp:
      KeyEvent(event, false);
      break;
    case host::EventKind::ButtonDown:
    case host::EventKind::ButtonUp:
    case host::EventKind::Motion:
      MouseEvent(event);
      break;
    case host::EventKind::FocusIn:
      AppActivated();
      break;
    case host::EventKind::FocusOut:
      AppDeactivated();
      break;
    case host::EventKind::Close:
      CloseRequested();
      break;
  }
}

void NoteInputState(const host::Event& event) {
  State& wm = Wm();
  wm.mouse.pos = POINT{static_cast<int16_t>(event.x), static_cast<int16_t>(event.y)};
  SyncModifiers(event.modifiers, 0);
  if (event.kind == host::EventKind::ButtonUp || event.kind == host::EventKind::ButtonDown) {
    if (event.button == 1 || event.button == 3)
      SetDown(event.button == 1 ? VK_LBUTTON : VK_RBUTTON,
              event.kind == host::EventKind::ButtonDown);
  }
}

bool TakeAltAlone() {
  bool alone = Wm().keyboard.altAlone;
  Wm().keyboard.altAlone = false;
  return alone;
}

}  // namespace win::wm

POINT win::wm::CursorPos() { return Wm().mouse.pos; }

int GetKeyState(int nVirtKey) {
  uint8_t key = win::wm::KeyByte(nVirtKey);
  auto state = static_cast<int16_t>(((key & 0x80) ? 0x8000 : 0) | (key & 0x01));
  return state;
}

BOOL TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg) return FALSE;
  UINT message = lpMsg->message;
  if (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_SYSKEYDOWN &&
      message != WM_SYSKEYUP)
    return FALSE;
  BYTE ch = static_cast<BYTE>((static_cast<DWORD>(lpMsg->lParam) >> 16) & 0xFF);
  if (ch == 0) return TRUE;
  if (message == WM_KEYDOWN) {
    PostMessage(lpMsg->hwnd, WM_CHAR, ch, lpMsg->lParam);
  } else if (message == WM_SYSKEYDOWN && (lpMsg->lParam & win::wm::kAltDownBit)) {
    PostMessage(lpMsg->hwnd, WM_SYSCHAR, ch, lpMsg->lParam);
  }
  return TRUE;
}

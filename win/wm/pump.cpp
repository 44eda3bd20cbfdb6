// The message pump: GetMessage and PeekMessage take posted messages, the
// quit message, input and paints, in that order, and wait for the host.
#include <algorithm>

#include "win/wm/core/wm_state.h"

namespace win::wm {
namespace {

bool Matches(const MSG& msg, HWND filter, UINT low, UINT high) {
  if (filter && msg.hwnd != filter) return false;
  if (low == 0 && high == 0) return true;
  return msg.message >= low && msg.message <= high;
}

bool TakeFrom(std::deque<MSG>& queue, MSG* out, HWND filter, UINT low, UINT high, bool remove) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!Matches(*it, filter, low, high)) continue;
    *out = *it;
    if (remove) queue.erase(it);
    return true;
  }
  return false;
}

bool PaintWanted(UINT low, UINT high) {
  return (low == 0 && high == 0) || (WM_PAINT >= low && WM_PAINT <= high);
}

// One round of looking for a message; may block only when nothing at all is
// there. False when no message came (never when blocking is allowed and a
// host is installed).
bool Fetch(MSG* out, HWND filter, UINT low, UINT high, bool remove, bool mayBlock) {
  State& wm = Wm();
  for (;;) {
    if (TakeFrom(wm.posted, out, filter, low, high, remove)) return true;
    // The quit message ignores the filters, so that every loop ends on it.
    if (wm.quit) {
      *out = MSG{0, WM_QUIT, static_cast<WPARAM>(wm.quitCode), 0, GetTickCount(), wm.mouse.pos};
      if (remove) wm.quit = false;
      return true;
    }
    if (TakeFrom(wm.input, out, filter, low, high, remove)) return true;
    host::Host* host = TheHost();
    host::Event event;
    if (host && host->pollEvent(event)) {
      HandleHostEvent(event);
      continue;
    }
    if (PaintWanted(low, high) && NextPaintMessage(filter, out)) return true;
    TickCaret();
    PresentDamage();
    if (!mayBlock) return false;
    if (!host) {
      // Nothing can ever arrive: end the loop rather than hang.
      *out = MSG{0, WM_QUIT, 0, 0, GetTickCount(), wm.mouse.pos};
      return true;
    }
    if (host->waitEvent(event, CaretTimeoutMs())) HandleHostEvent(event);
  }
}

}  // namespace

}  // namespace win::wm

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  MSG msg{};
  win::wm::Fetch(&msg, hWnd, wMsgFilterMin, wMsgFilterMax, true, true);
  if (lpMsg) *lpMsg = msg;
  return msg.message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  MSG msg{};
  if (!win::wm::Fetch(&msg, hWnd, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0,
                      false))
    return FALSE;
  if (lpMsg) *lpMsg = msg;
  return TRUE;
}

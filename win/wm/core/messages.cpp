// The message queue: posting and sending messages, and quitting.
#include <algorithm>

#include "win/wm/core/wm_state.h"

namespace win::wm {

// Both queues are filtered in place and the messages that remain keep their order. A pending quit
// survives, since PostQuitMessage sets a flag instead of queueing.
void PurgeMessagesOf(HWND hwnd) {
  auto of = [hwnd](const MSG& msg) { return msg.hwnd == hwnd; };
  auto& wm = Wm();
  wm.posted.erase(std::remove_if(wm.posted.begin(), wm.posted.end(), of), wm.posted.end());
  wm.input.erase(std::remove_if(wm.input.begin(), wm.input.end(), of), wm.input.end());
}

}  // namespace win::wm

using win::wm::FindWin;
using win::wm::TraceLevel;
using win::wm::Wm;

BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // Tracing comes before the window check, so a refused post is traced too.
  if (Wm().traceLevel != TraceLevel::Off) [[unlikely]]
    win::wm::TracePost(hWnd, Msg, wParam, lParam);
  // Zero is accepted as a message for no window; a nonzero handle must name an existing one.
  if (hWnd && !FindWin(hWnd)) return FALSE;
  Wm().posted.push_back(MSG{hWnd, Msg, wParam, lParam, GetTickCount(), Wm().mouse.pos});
  return TRUE;
}

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (Wm().traceLevel != TraceLevel::Off) [[unlikely]]
    return win::wm::TracedCall("send", hWnd, Msg, wParam, lParam);
  auto* w = FindWin(hWnd);
  // An unknown window, or one without a procedure, yields 0, which a caller cannot tell from a
  // procedure's own 0.
  if (!w || !w->proc) return 0;
  return w->proc(hWnd, Msg, wParam, lParam);
}

LONG DispatchMessage(const MSG* lpMsg) {
  if (!lpMsg) return 0;
  // Traced here, before SendMessage is reached, so the call is labelled "dispatch" and not "send".
  if (Wm().traceLevel != TraceLevel::Off) [[unlikely]]
    return win::wm::TracedCall("dispatch", lpMsg->hwnd, lpMsg->message, lpMsg->wParam,
                               lpMsg->lParam);
  return SendMessage(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

void PostQuitMessage(int nExitCode) {
  if (Wm().traceLevel != TraceLevel::Off) [[unlikely]]
    win::wm::TracePost(0, WM_QUIT, static_cast<WPARAM>(nExitCode), 0);
  // A second call overwrites the exit code.
  Wm().quit = true;
  Wm().quitCode = nExitCode;
}

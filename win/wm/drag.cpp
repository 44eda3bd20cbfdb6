// Moving a popup window by its caption: a small modal loop of its own that
// follows the mouse until the left button goes up (Escape puts it back).
#include "win/wm/core/wm_state.h"

namespace win::wm {

void DragWindow(HWND hwnd, POINT start) {
  host::Host* host = TheHost();
  Window* w = FindWin(hwnd);
  if (!host || !w) return;
  const RECT origin = w->rect;
  const int width = origin.right - origin.left;
  const int height = origin.bottom - origin.top;
  for (;;) {
    PumpPaints();
    host::Event event;
    if (!host->waitEvent(event, -1)) continue;
    if (!FindWin(hwnd)) return;
    switch (event.kind) {
      case host::EventKind::Motion:
        NoteInputState(event);
        MoveWindow(hwnd, origin.left + event.x - start.x, origin.top + event.y - start.y, width,
                   height, TRUE);
        break;
      case host::EventKind::ButtonUp:
        NoteInputState(event);
        if (event.button == 1) {
          PumpPaints();
          return;
        }
        break;
      case host::EventKind::KeyDown:
        if (event.vk == VK_ESCAPE) {
          MoveWindow(hwnd, origin.left, origin.top, width, height, TRUE);
          PumpPaints();
          return;
        }
        break;
      case host::EventKind::KeyUp:
      case host::EventKind::ButtonDown:
        break;
      case host::EventKind::FocusIn:
      case host::EventKind::FocusOut:
      case host::EventKind::Close:
        HandleHostEvent(event);
        if (event.kind == host::EventKind::FocusOut) return;
        break;
    }
  }
}

}  // namespace win::wm

// The stock cursors and the application icon.
#include <cstdint>

#include "win/wm/core/wm_state.h"

namespace {

constexpr HCURSOR kArrow = 32512;
constexpr HCURSOR kIBeam = 32513;
constexpr HCURSOR kWait = 32514;
constexpr HICON kApplicationIcon = 32512;

uintptr_t ResourceNumber(LPCSTR name) { return reinterpret_cast<uintptr_t>(name); }

}  // namespace

// Only the stock cursors exist; the program has no cursor resources.
HCURSOR LoadCursor(HINSTANCE, LPCSTR lpCursorName) {
  switch (ResourceNumber(lpCursorName)) {
    case kArrow:
      return kArrow;
    case kIBeam:
      return kIBeam;
    case kWait:
      return kWait;
    default:
      return 0;
  }
}

HCURSOR SetCursor(HCURSOR hCursor) {
  auto& wm = win::wm::Wm();
  HCURSOR previous = wm.cursor;
  if (hCursor == previous) return previous;
  wm.cursor = hCursor;
  win::host::Host* host = win::wm::TheHost();
  if (!host) return previous;
  // The host has no empty cursor; a null cursor leaves the shape as it is.
  if (hCursor == kWait)
    host->setCursor(win::host::Cursor::Wait);
  else if (hCursor == kIBeam)
    host->setCursor(win::host::Cursor::IBeam);
  else if (hCursor == kArrow)
    host->setCursor(win::host::Cursor::Arrow);
  return previous;
}

HICON LoadIcon(HINSTANCE, LPCSTR lpIconName) {
  return ResourceNumber(lpIconName) == kApplicationIcon ? kApplicationIcon : 0;
}

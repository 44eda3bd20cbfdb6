// The system colours' brushes, metrics, time and beeps.
#include <chrono>

#include "win/gdi/gdi.h"
#include "win/wm/core/wm_state.h"

namespace win::wm {

// One solid brush per system colour, made on first use and kept for the run,
// as the class background COLOR_x + 1 and WM_CTLCOLOR hand them out.
HBRUSH SysColorBrush(int index) {
  if (index < COLOR_SCROLLBAR || index > COLOR_BTNHIGHLIGHT) return 0;
  auto& brushes = Wm().sysColorBrushes;
  if (brushes.empty()) brushes.assign(COLOR_BTNHIGHLIGHT + 1, 0);
  if (!brushes[index]) brushes[index] = CreateSolidBrush(GetSysColor(index));
  return brushes[index];
}

}  // namespace win::wm

int GetSystemMetrics(int nIndex) {
  using win::wm::TheHost;
  win::host::Host* host = TheHost();
  int screenX = host ? host->width() : 640;
  int screenY = host ? host->height() : 480;
  switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return screenX;
    case SM_CYSCREEN:
      return screenY;
    case SM_CYFULLSCREEN:
      return screenY - 20;
    case SM_CYCAPTION:
      return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 16;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CYMENU:
      // One line of the system font with its leading, as the frame reserves it.
      return 18;
    default:
      return 0;
  }
}

// There is no speaker to sound: a refused click or key simply does nothing.
void MessageBeep(UINT) {}

DWORD GetTickCount() {
  static const auto start = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

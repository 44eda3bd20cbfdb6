// System colours (the Windows 3.1 default scheme), metrics, time and beeps.
#include <chrono>

#include "win/gdi/gdi.h"
#include "win/user/wm_state.h"

namespace {

constexpr COLORREF kSysColors[] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(192, 192, 192),  // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};
constexpr int kSysColorCount = sizeof(kSysColors) / sizeof(kSysColors[0]);

}  // namespace

DWORD GetSysColor(int nIndex) {
  if (nIndex < 0 || nIndex >= kSysColorCount) return 0;
  return kSysColors[nIndex];
}

namespace win::user {

// One solid brush per system colour, made on first use and kept for the run,
// as the class background COLOR_x + 1 and WM_CTLCOLOR hand them out.
HBRUSH SysColorBrush(int index) {
  if (index < 0 || index >= kSysColorCount) return 0;
  auto& brushes = Wm().sysColorBrushes;
  if (brushes.empty()) brushes.assign(kSysColorCount, 0);
  if (!brushes[index]) brushes[index] = CreateSolidBrush(kSysColors[index]);
  return brushes[index];
}

}  // namespace win::user

int GetSystemMetrics(int nIndex) {
  using win::user::TheHost;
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

// The window manager's one door to the menus: the calls the menus room
// handed in at start-up.
#include "win/wm/core/menu_bar.h"

#include "win/wm/core/wm_state.h"

namespace win::wm {

void SetMenuBarHooks(const MenuBarHooks& hooks) { Wm().menuBar = hooks; }

void PaintMenuBar(HWND hwnd, HDC hdc, const RECT& strip) {
  if (auto paint = Wm().menuBar.paint) paint(hwnd, hdc, strip);
}

void TrackMenu(HWND hwnd, MenuStart how, POINT screen, char mnemonic) {
  if (auto track = Wm().menuBar.track) track(hwnd, how, screen, mnemonic);
}

HMENU LoadClassMenu(HINSTANCE instance, LPCSTR name) {
  auto load = Wm().menuBar.load;
  return load ? load(instance, name) : 0;
}

void ReleaseWindowMenus(HWND hwnd, HMENU menu) {
  if (auto release = Wm().menuBar.release) release(hwnd, menu);
}

}  // namespace win::wm

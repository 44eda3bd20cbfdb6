// The window manager's one door to the frame painter and the menus: every
// call into win::nc and win::menu goes through here.
#include "win/menus/menus.h"
#include "win/wm/core/wm_state.h"
#include "win/wm/frame/nonclient.h"

namespace win::wm {

void PaintFrame(HWND hwnd, HDC hdc) { nc::Paint(hwnd, hdc); }

int HitTestFrame(HWND hwnd, POINT screen) { return nc::HitTest(hwnd, screen); }

void TrackMenu(HWND hwnd, MenuStart how, POINT screen, char mnemonic) {
  menu::TrackStart start = how == MenuStart::Mouse      ? menu::TrackStart::Mouse
                           : how == MenuStart::Keyboard ? menu::TrackStart::Keyboard
                                                        : menu::TrackStart::Mnemonic;
  menu::TrackMenuBar(hwnd, start, screen, mnemonic);
}

HMENU LoadClassMenu(HINSTANCE instance, LPCSTR name) { return LoadMenu(instance, name); }

void ReleaseWindowMenus(HWND hwnd, HMENU menu) {
  menu::WindowDestroyed(hwnd);
  if (menu) DestroyMenu(menu);
}

}  // namespace win::wm

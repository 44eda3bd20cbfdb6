// What the menus hand the window manager at start-up: it draws and tracks
// the menu bar, and loads and frees menus, only through these.
#include "win/menus/menu_internal.h"
#include "win/menus/menus.h"
#include "win/wm/core/menu_bar.h"

namespace win::menu {
namespace {

void PaintWindowMenuBar(HWND hwnd, HDC hdc, const RECT& strip) {
  PaintMenuBar(GetMenu(hwnd), hdc, strip, HotTitle(hwnd));
}

void ReleaseWindowMenus(HWND hwnd, HMENU menu) {
  WindowDestroyed(hwnd);
  if (menu) DestroyMenu(menu);
}

}  // namespace

void InstallMenuBarHooks() {
  wm::MenuBarHooks hooks;
  hooks.paint = &PaintWindowMenuBar;
  hooks.track = &TrackMenuBar;
  hooks.load = &LoadMenu;
  hooks.release = &ReleaseWindowMenus;
  wm::SetMenuBarHooks(hooks);
}

}  // namespace win::menu

// The menu bar as the window manager sees it. The menus room, above the
// window manager, draws the bar, tracks it and loads and frees menus; it
// hands those calls in at start-up, so that the window manager never
// includes it. Without them a window shows an empty strip and no menu opens.
#pragma once

#include "win/types.h"

namespace win::wm {

// How menu tracking starts: a click on the bar or the system-menu box, F10
// or Alt alone, or Alt with a letter (Alt+Space for the system menu).
enum class MenuStart { Mouse, Keyboard, Mnemonic };

struct MenuBarHooks {
  // Draws the bar of hwnd's menu into strip (coordinates of hdc).
  void (*paint)(HWND hwnd, HDC hdc, const RECT& strip) = nullptr;
  // Runs the menu loop for hwnd's bar (or system menu) until it closes.
  void (*track)(HWND hwnd, MenuStart how, POINT screen, char mnemonic) = nullptr;
  // The menu a class names, loaded for a new window.
  HMENU (*load)(HINSTANCE instance, LPCSTR name) = nullptr;
  // Frees what hwnd's menus hold as it is destroyed; menu is its menu bar or 0.
  void (*release)(HWND hwnd, HMENU menu) = nullptr;
};
void SetMenuBarHooks(const MenuBarHooks& hooks);

// ---- for the window manager's own files ----
void PaintMenuBar(HWND hwnd, HDC hdc, const RECT& strip);
void TrackMenu(HWND hwnd, MenuStart how, POINT screen, char mnemonic);
HMENU LoadClassMenu(HINSTANCE instance, LPCSTR name);
// The window's menu and system menu go with it.
void ReleaseWindowMenus(HWND hwnd, HMENU menu);

}  // namespace win::wm

// The menu table and the layout of the bar and the pop-ups, shared by the
// menu calls, the bar painter, the pop-up windows and menu tracking.
#pragma once

#include <string>
#include <vector>

#include "win/menus/menus.h"
#include "win/wm/core/menu_bar.h"

namespace win::menu {

struct Item {
  std::string text;  // '&' marks the mnemonic, '\t' starts the right-hand text
  UINT id = 0;
  UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
  HMENU popup = 0;
};

struct Menu {
  std::vector<Item> items;
};

// ---- the table ----
HMENU CreateMenuHandle();
// Null for a handle that names no menu.
Menu* FindMenu(HMENU menu);
// Frees the menu and every pop-up reachable from it.
void DestroyMenuTree(HMENU menu);
// The item with that command id, searched depth first through the pop-ups,
// or at that position; null when there is none.
Item* FindItem(HMENU menu, UINT idOrPos, UINT flags);
bool IsSeparator(const Item& item);
bool IsUnavailable(const Item& item);  // grayed or disabled: cannot be chosen

// ---- layout ----
struct Metrics {
  int charWidth = 0;   // average character width of the system font
  int textHeight = 0;  // tmHeight
};
Metrics MeasureMetrics(HDC hdc);

// Bar titles, left to right, inside the strip (same coordinates).
std::vector<RECT> BarItemRects(const Menu& menu, HDC hdc, const RECT& strip);

struct PopupLayout {
  int width = 0, height = 0;  // of the client area
  std::vector<RECT> items;    // client coordinates
  int textLeft = 0;           // where the left text starts
  int rightEdge = 0;          // where the right-hand text ends
};
PopupLayout LayoutPopup(const Menu& menu, HDC hdc);

// ---- tracking ----
// The highlighted title of the bar of hwnd while a menu loop runs for it,
// else -1.
int HotTitle(HWND hwnd);
// Menu-bar tracking, run as a modal loop inside the caller. It sends
// WM_INITMENU and WM_INITMENUPOPUP to the owner and posts WM_COMMAND with
// the chosen id; grayed items cannot be chosen.
void TrackMenuBar(HWND owner, wm::MenuStart how, POINT screenPt, char mnemonic);
// Draws the bar into the strip (DC coordinates); hot = highlighted pop-up or -1.
void PaintMenuBar(HMENU menu, HDC hdc, const RECT& strip, int hot);
// When hwnd is destroyed its system menu goes with it. (The window's own
// menu is freed with DestroyMenu.)
void WindowDestroyed(HWND hwnd);

// The private class of the pop-up windows.
inline constexpr const char* kPopupClassName = "#menupopup";
// Makes a pop-up window for menu at a screen position (kept on screen);
// hidden until shown. Selected item -1.
HWND CreatePopupWindow(HWND owner, HMENU menu, int x, int y);
void SetPopupSelection(HWND popup, int index);
int PopupSelection(HWND popup);
HMENU PopupMenuOf(HWND popup);
// The item under a screen point, -1 when none (or outside).
int PopupItemAt(HWND popup, POINT screen);

}  // namespace win::menu

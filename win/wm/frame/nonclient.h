// Window frames, captions and the menu bar: painting them and what a point
// hits.
#pragma once

#include "win/types.h"

namespace win::nc {

// Draws the non-client area of hwnd into hdc, a DC whose origin is the
// window's top-left corner (not the client's).
void Paint(HWND hwnd, HDC hdc);
// Which part of hwnd the screen point lies in.
int HitTest(HWND hwnd, POINT screenPt);

}  // namespace win::nc

namespace win::menu {

// Menu-bar tracking, run as a modal loop inside the caller. It sends
// WM_INITMENU and WM_INITMENUPOPUP to the owner and posts WM_COMMAND with
// the chosen id; grayed items cannot be chosen.
enum class TrackStart { Mouse, Keyboard, Mnemonic };
void TrackMenuBar(HWND owner, TrackStart how, POINT screenPt, char mnemonic);
// Draws the bar into the strip (DC coordinates); hot = highlighted pop-up or -1.
void PaintMenuBar(HMENU menu, HDC hdc, const RECT& strip, int hot);

// The window manager calls this when hwnd is destroyed: its system menu
// goes with it. (The window's own menu is freed with DestroyMenu.)
void WindowDestroyed(HWND hwnd);

}  // namespace win::menu

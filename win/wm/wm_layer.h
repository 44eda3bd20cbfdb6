// What the window manager offers the rest of the layer beyond the Windows
// calls of wm.h (menus, dialogs, message boxes, the scenario harness).
#pragma once

#include <cstddef>
#include <string>

#include "win/types.h"

namespace win::wm {

// The program's main window (the top-level window without owner that was
// shown maximized), or 0.
HWND MainWindow();
// Where the mouse was last seen, in screen coordinates.
POINT CursorPos();
// Marks the frame and menu bar of hwnd for repainting (WM_NCPAINT comes with
// the next round of paints).
void InvalidateFrame(HWND hwnd);
// Sends the pending WM_PAINT and WM_NCPAINT messages now and shows the
// result, for modal loops that read input themselves.
void UpdateAllWindows();

// How many slots PointerToLParam keeps pointers in: a number stays valid
// while at least half as many other pointers are converted after it (the
// same pointer converted again gets the same number, or a fresh one once
// its own is that old). Every number is turned back by the message it came
// with (or, for a dialog's parameter, once its controls are made), a few
// dozen conversions at most; a larger ring would only hold memory, its map
// growing by a node for every pointer converted until the ring is full.
inline constexpr size_t kPointerSlots = 4096;
// How many pointers have a number now (never more than kPointerSlots).
size_t PointersHeld();

// The window's text as a string (through WM_GETTEXT, as GetWindowText).
std::string WindowTextOf(HWND hwnd);

// For start-up: the function that registers the layer's own window classes
// (the controls, the menu pop-ups, the message box). The window manager
// calls it once, before the program's first class or window.
void SetBuiltinClassRegistrar(void (*registerAll)());

}  // namespace win::wm

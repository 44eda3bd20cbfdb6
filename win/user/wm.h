// What the window manager offers the rest of the layer beyond the Windows
// calls of user.h (menus, dialogs, message boxes, the scenario harness).
#pragma once

#include "win/types.h"

namespace win::user {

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

}  // namespace win::user

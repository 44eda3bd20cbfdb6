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

// The menu bar strip in window coordinates, empty when hwnd shows no bar.
RECT MenuStripRect(HWND hwnd);
// The system-menu box in window coordinates, empty when hwnd shows none.
RECT SystemBoxRect(HWND hwnd);

}  // namespace win::nc

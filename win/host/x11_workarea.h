// Which part of the X screen the main window gets: the window manager's work
// area (the screen less its panels) when it names a sensible one, else the
// whole screen.
#pragma once

#include <vector>

namespace win::host {

struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
};

// workArea holds _NET_WORKAREA (x, y, width, height per desktop), empty when
// the root window has none; desktop is _NET_CURRENT_DESKTOP, or 0.
ScreenArea ChooseWorkArea(const std::vector<long>& workArea, long desktop, int screenWidth,
                          int screenHeight);

}  // namespace win::host

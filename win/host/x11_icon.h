// The program's icon as the window manager and task bars take it from the
// window: _NET_WM_ICON, images of several sizes one after another.
#pragma once

#include <vector>

namespace win::host {

// The property's items: for each size (16, 32 and 48 pixels) its width, its
// height and then its pixels row by row as 0xAARRGGBB, not premultiplied.
// Xlib takes 32-bit properties as longs.
std::vector<long> WindowIconProperty();

}  // namespace win::host

// The frame of an existing window, for the frame painter and the hit test.
#pragma once

#include "win/types.h"
#include "win/wm/core/frame_layout.h"

namespace win::nc {

// The layout of an existing window, from its style, menu and size.
FrameLayout LayoutOf(HWND hwnd);
// Whether a window's frame is drawn as active: its top-level window is the
// active one.
bool IsFrameActive(HWND hwnd);

}  // namespace win::nc

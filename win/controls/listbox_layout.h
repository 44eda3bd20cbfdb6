// Where a list box puts its items and scroll bars, and where the keys move
// the selection: plain arithmetic over the client size and the item count.
#pragma once

#include "win/types.h"

namespace win::controls::listbox {

struct LayoutInput {
  int clientWidth = 0, clientHeight = 0;
  int itemHeight = 1;
  int count = 0;
  int columnWidth = 1;  // multi-column lists only
  bool multiColumn = false;
  bool verticalBar = false;    // WS_VSCROLL, single-column lists
  bool horizontalBar = false;  // WS_HSCROLL, multi-column lists
  bool barAlways = false;      // LBS_DISABLENOSCROLL
  int barWidth = 0;            // SM_CXVSCROLL
  int barHeight = 0;           // SM_CYHSCROLL
};

struct Layout {
  RECT items{};  // the part of the client area the rows are drawn in
  // Rows per column in a multi-column list; whole rows on view otherwise.
  // At least 1 even when the window is lower than an item.
  int rows = 1;
  int visibleColumns = 1;  // whole columns on view (multi-column), at least 1
  int columns = 1;         // columns the items fill (multi-column)
  int maxTop = 0;          // the largest top index
  bool vbarShown = false, vbarEnabled = false;
  bool hbarShown = false, hbarEnabled = false;
  RECT vbar{}, hbar{};
  bool multiColumn = false;
  int itemHeight = 1, columnWidth = 1;
};

Layout ComputeLayout(const LayoutInput& in);

// A valid top index: clamped to [0, maxTop] and, in a multi-column list, the
// first item of its column.
int ClampTop(const Layout& layout, int top);
// The top index that brings item into view, moving as little as possible.
int TopShowing(const Layout& layout, int top, int item);
// The item's rectangle in client coordinates for that top index.
RECT ItemRect(const Layout& layout, int top, int item);
// The item under a client point, or -1 (outside the rows, or past the end).
int ItemAt(const Layout& layout, int top, int count, POINT pt);

// Where a navigation key (VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR,
// VK_NEXT, VK_HOME, VK_END) takes the caret; -1 for other keys or an empty
// list. With no current item (caret -1) the arrows land on the first item.
int NavigationTarget(const Layout& layout, int caret, int count, UINT vk);

// The scroll position and its largest value along a bar: the top index for
// a vertical bar, the first visible column for a horizontal one.
int ScrollPosition(const Layout& layout, int top);
int ScrollRange(const Layout& layout);
// The top index for a scroll position (clamped).
int TopFromScrollPosition(const Layout& layout, int position);
// How far one page moves the scroll position.
int ScrollPage(const Layout& layout);

}  // namespace win::controls::listbox

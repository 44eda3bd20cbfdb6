/*
 * Pure arithmetic that places list box items and scroll bars and turns points, keys and scroll
 * positions into item indexes. ComputeLayout builds a Layout from the client size and item count,
 * and the other exported functions read it, so it must be computed again after any of its inputs
 * changes. The top index travels beside it as a separate argument, and the functions that return a
 * new one pass it through ClampTop. Nothing is remembered between calls.
 */
#include "win/controls/listbox_layout.h"

#include <algorithm>

#include "win/wm/wm.h"

namespace win::controls::listbox {
namespace {

// Braces refuse an implicit narrowing from int, hence the casts; coordinates must lie within
// -32768 to 32767 to survive them.
RECT MakeRect(int left, int top, int right, int bottom) {
  return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
              static_cast<int16_t>(bottom)};
}

// Rounds up, so a part-filled column counts: 10 items in rows of 4 give (10 + 3) / 4 = 3. rows
// must be at least 1, which rowsIn ensures.
int ColumnsFor(int count, int rows) { return count == 0 ? 0 : (count + rows - 1) / rows; }

}  // namespace

Layout ComputeLayout(const LayoutInput& in) {
  Layout layout;
  layout.multiColumn = in.multiColumn;
  // Both sizes are used as divisors below, so neither may be 0.
  layout.itemHeight = std::max(1, in.itemHeight);
  layout.columnWidth = std::max(1, in.columnWidth);
  int width = std::max(0, in.clientWidth);
  int height = std::max(0, in.clientHeight);
  // A partly visible row is not counted: height 50 with 16-pixel items gives 3 rows.
  auto rowsIn = [&](int h) { return std::max(1, h / layout.itemHeight); };

  if (!in.multiColumn) {
    layout.rows = rowsIn(height);
    const bool needed = in.count > layout.rows;
    // The last page is full where it can be: 10 items and 4 rows give 6, showing items 6 to 9.
    layout.maxTop = std::max(0, in.count - layout.rows);
    if (in.verticalBar && (needed || in.barAlways)) {
      layout.vbarShown = true;
      // With barAlways the bar can be present although everything fits; it is then shown disabled.
      layout.vbarEnabled = needed;
      const int left = std::max(0, width - in.barWidth);
      layout.vbar = MakeRect(left, 0, width, height);
      width = left;
    }
  } else {
    layout.rows = rowsIn(height);
    layout.visibleColumns = std::max(1, width / layout.columnWidth);
    layout.columns = ColumnsFor(in.count, layout.rows);
    bool needed = layout.columns > layout.visibleColumns;
    // The bar never lies over the items: a list too low to keep a whole row
    // above it goes without the bar and scrolls by the keys alone.
    const bool roomForBar = height - in.barHeight >= layout.itemHeight;
    if (in.horizontalBar && (needed || in.barAlways) && roomForBar) {
      // The bar takes room from the rows, which can only add columns.
      const int top = std::max(0, height - in.barHeight);
      layout.hbarShown = true;
      layout.hbar = MakeRect(0, top, width, height);
      height = top;
      layout.rows = rowsIn(height);
      layout.columns = ColumnsFor(in.count, layout.rows);
      // Fewer rows can turn an unneeded bar into a needed one. With 8 items, two visible columns
      // and barAlways, 4 rows fill 2 columns, but 3 rows need a third, so the bar becomes enabled.
      needed = layout.columns > layout.visibleColumns;
      layout.hbarEnabled = needed;
    }
    // Counted in items, not columns, and a multiple of rows: 4 columns with 2 visible and 3 rows
    // give 6.
    layout.maxTop = std::max(0, layout.columns - layout.visibleColumns) * layout.rows;
  }
  layout.items = MakeRect(0, 0, width, height);
  return layout;
}

int ClampTop(const Layout& layout, int top) {
  top = std::clamp(top, 0, layout.maxTop);
  // With 4 rows, top 10 becomes 8. As maxTop is itself a multiple of rows, rounding down cannot
  // leave the range.
  if (layout.multiColumn) top -= top % layout.rows;
  return top;
}

int TopShowing(const Layout& layout, int top, int item) {
  top = ClampTop(layout, top);
  if (item < 0) return top;
  if (!layout.multiColumn) {
    if (item < top) return ClampTop(layout, item);
    // The item becomes the last whole row: with 4 rows, item 9 gives top 6.
    if (item >= top + layout.rows) return ClampTop(layout, item - layout.rows + 1);
    return top;
  }
  const int column = item / layout.rows;
  const int topColumn = top / layout.rows;
  if (column < topColumn) return ClampTop(layout, column * layout.rows);
  if (column >= topColumn + layout.visibleColumns)
    return ClampTop(layout, (column - layout.visibleColumns + 1) * layout.rows);
  return top;
}

RECT ItemRect(const Layout& layout, int top, int item) {
  if (!layout.multiColumn) {
    const int y = (item - top) * layout.itemHeight;
    return MakeRect(0, y, layout.items.right, y + layout.itemHeight);
  }
  // Each index is reduced to its column before subtracting; items left of the view get a negative
  // x.
  const int column = item / layout.rows - top / layout.rows;
  const int x = column * layout.columnWidth;
  const int y = (item % layout.rows) * layout.itemHeight;
  return MakeRect(x, y, x + layout.columnWidth, y + layout.itemHeight);
}

int ItemAt(const Layout& layout, int top, int count, POINT pt) {
  const RECT& r = layout.items;
  if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom) return -1;
  int item;
  if (!layout.multiColumn) {
    // The bounds test leaves y at 0 or more, so the division is a plain row count. A partly
    // visible bottom row can still be hit here.
    item = top + pt.y / layout.itemHeight;
  } else {
    const int row = pt.y / layout.itemHeight;
    if (row >= layout.rows) return -1;  // the strip below the last row
    // Relies on top being the first item of a column, as ClampTop leaves it.
    item = top + (pt.x / layout.columnWidth) * layout.rows + row;
  }
  return item < count ? item : -1;
}

int NavigationTarget(const Layout& layout, int caret, int count, UINT vk) {
  if (count <= 0) return -1;
  const int last = count - 1;
  if (vk == VK_HOME) return 0;
  if (vk == VK_END) return last;
  const bool known = vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT ||
                     vk == VK_PRIOR || vk == VK_NEXT;
  if (!known) return -1;
  if (caret < 0 || caret > last) return 0;
  int target = caret;
  if (!layout.multiColumn) {
    // One row of the old page stays on view, and the minimum of 1 lets a one-row list still move.
    const int page = std::max(1, layout.rows - 1);
    switch (vk) {
      case VK_UP:
      case VK_LEFT:
        target = caret - 1;
        break;
      case VK_DOWN:
      case VK_RIGHT:
        target = caret + 1;
        break;
      case VK_PRIOR:
        target = caret - page;
        break;
      case VK_NEXT:
        target = caret + page;
        break;
    }
    return std::clamp(target, 0, last);
  }
  const int rows = layout.rows;
  const int page = layout.visibleColumns * rows;
  switch (vk) {
    case VK_UP:
      target = caret - 1;
      break;
    case VK_DOWN:
      target = caret + 1;
      break;
    // Sideways the caret keeps its row; with no column there it stays, and
    // into a short last column it lands on the last item.
    case VK_LEFT:
      target = caret - rows >= 0 ? caret - rows : caret;
      break;
    case VK_RIGHT:
      // With 10 items in rows of 4, caret 7 would go to 11, past the end; column 2 exists, so it
      // lands on 9. Caret 8 is already in the last column and stays.
      if (caret + rows <= last)
        target = caret + rows;
      else if (caret / rows + 1 < ColumnsFor(count, rows))
        target = last;
      break;
    case VK_PRIOR:
      target = caret - page;
      break;
    case VK_NEXT:
      target = caret + page;
      break;
  }
  return std::clamp(target, 0, last);
}

int ScrollPosition(const Layout& layout, int top) {
  return layout.multiColumn ? top / layout.rows : top;
}

int ScrollRange(const Layout& layout) {
  // The division is exact because maxTop is whole columns.
  return layout.multiColumn ? layout.maxTop / layout.rows : layout.maxTop;
}

int TopFromScrollPosition(const Layout& layout, int position) {
  return ClampTop(layout, layout.multiColumn ? position * layout.rows : position);
}

int ScrollPage(const Layout& layout) {
  return layout.multiColumn ? layout.visibleColumns : std::max(1, layout.rows - 1);
}

}  // namespace win::controls::listbox

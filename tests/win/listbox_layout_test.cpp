// Where the list box puts rows, columns and scroll bars, where the keys take
// the caret, and what a click on a scroll bar hits.
#include "win/controls/listbox_layout.h"

#include <gtest/gtest.h>

#include "win/controls/listbox_scrollbar.h"
#include "win/wm/wm.h"

namespace {

using namespace win::controls::listbox;

constexpr int kItem = 16;  // item height used throughout
constexpr int kBar = 17;   // scroll-bar thickness used throughout

LayoutInput Columns(int width, int height, int count, int columnWidth) {
  LayoutInput in;
  in.clientWidth = width;
  in.clientHeight = height;
  in.itemHeight = kItem;
  in.count = count;
  in.columnWidth = columnWidth;
  in.multiColumn = true;
  in.horizontalBar = true;
  in.barWidth = in.barHeight = kBar;
  return in;
}

LayoutInput Single(int width, int height, int count, bool barAlways) {
  LayoutInput in;
  in.clientWidth = width;
  in.clientHeight = height;
  in.itemHeight = kItem;
  in.count = count;
  in.verticalBar = true;
  in.barAlways = barAlways;
  in.barWidth = in.barHeight = kBar;
  return in;
}

void ExpectRect(const RECT& r, int left, int top, int right, int bottom) {
  EXPECT_EQ(r.left, left);
  EXPECT_EQ(r.top, top);
  EXPECT_EQ(r.right, right);
  EXPECT_EQ(r.bottom, bottom);
}

// The size chooser: fourteen sizes in one row of columns, one and a half
// items high, all columns on view, so no bar is needed.
TEST(ListBoxLayout, OneRowOfColumnsThatAllFit) {
  const Layout l = ComputeLayout(Columns(311, kItem + kItem / 2 - 2, 14, 21));
  EXPECT_EQ(l.rows, 1);
  EXPECT_EQ(l.columns, 14);
  EXPECT_EQ(l.visibleColumns, 14);
  EXPECT_FALSE(l.hbarShown);
  EXPECT_EQ(l.maxTop, 0);
  ExpectRect(ItemRect(l, 0, 7), 147, 0, 168, kItem);
  EXPECT_EQ(ItemAt(l, 0, 14, POINT{150, 3}), 7);
  EXPECT_EQ(ItemAt(l, 0, 14, POINT{300, 3}), -1);  // past the last column
}

// A row of columns too low for a row and the bar: the bar stays away and
// the row keeps its whole height; the keys still scroll the columns.
TEST(ListBoxLayout, NoBarOverTheItemsOfALowList) {
  const Layout l = ComputeLayout(Columns(200, kItem + kItem / 2 - 2, 14, 21));
  EXPECT_FALSE(l.hbarShown);
  EXPECT_EQ(l.rows, 1);
  EXPECT_EQ(l.visibleColumns, 9);
  ExpectRect(l.items, 0, 0, 200, kItem + kItem / 2 - 2);
  EXPECT_EQ(l.maxTop, 5);
  EXPECT_EQ(NavigationTarget(l, 8, 14, VK_RIGHT), 9);
  EXPECT_EQ(TopShowing(l, 0, 13), 5);

  // Without WS_HSCROLL there is never a bar, however many columns overflow.
  LayoutInput noBar = Columns(100, 50, 10, 40);
  noBar.horizontalBar = false;
  const Layout n = ComputeLayout(noBar);
  EXPECT_FALSE(n.hbarShown);
  EXPECT_EQ(n.rows, 3);
  ExpectRect(n.items, 0, 0, 100, 50);
}

// Items fill each column top to bottom; the bar that appears when columns
// overflow takes its height from the rows, which makes more columns.
TEST(ListBoxLayout, ColumnsOverflowIntoAScrolledRow) {
  const Layout l = ComputeLayout(Columns(100, 50, 10, 40));
  ASSERT_TRUE(l.hbarShown);
  EXPECT_TRUE(l.hbarEnabled);
  ExpectRect(l.hbar, 0, 33, 100, 50);
  EXPECT_EQ(l.rows, 2);
  EXPECT_EQ(l.columns, 5);
  EXPECT_EQ(l.visibleColumns, 2);
  EXPECT_EQ(l.maxTop, 6);  // first item of the fourth column
  ExpectRect(ItemRect(l, 0, 5), 80, 16, 120, 32);
  ExpectRect(ItemRect(l, 4, 5), 0, 16, 40, 32);
  EXPECT_EQ(ItemAt(l, 4, 10, POINT{45, 20}), 7);
  EXPECT_EQ(ItemAt(l, 0, 10, POINT{10, 40}), -1);  // on the bar
  EXPECT_EQ(TopShowing(l, 0, 9), 6);
  EXPECT_EQ(TopShowing(l, 6, 1), 0);
  EXPECT_EQ(TopShowing(l, 2, 3), 2);  // already on view
  EXPECT_EQ(ClampTop(l, 5), 4);       // a column's first item
  EXPECT_EQ(ScrollRange(l), 3);
  EXPECT_EQ(ScrollPosition(l, 4), 2);
  EXPECT_EQ(TopFromScrollPosition(l, 9), 6);
}

TEST(ListBoxLayout, VerticalBarShownWhenNeededOrAlwaysAndDisabledWhenAllFits) {
  struct Case {
    int count;
    bool always;
    bool shown, enabled;
    int maxTop;
  };
  const Case cases[] = {
      {3, false, false, false, 0},
      {3, true, true, false, 0},
      {10, false, true, true, 5},
      {10, true, true, true, 5},
  };
  for (const Case& c : cases) {
    const Layout l = ComputeLayout(Single(120, 5 * kItem + 7, c.count, c.always));
    SCOPED_TRACE(testing::Message() << c.count << " items, always " << c.always);
    EXPECT_EQ(l.rows, 5);
    EXPECT_EQ(l.vbarShown, c.shown);
    EXPECT_EQ(l.vbarEnabled, c.enabled);
    EXPECT_EQ(l.maxTop, c.maxTop);
    EXPECT_EQ(l.items.right, c.shown ? 120 - kBar : 120);
  }
}

TEST(ListBoxLayout, KeysMoveTheCaretInOneColumn) {
  const Layout l = ComputeLayout(Single(100, 4 * kItem, 10, false));
  struct Case {
    int caret;
    UINT vk;
    int expected;
  };
  const Case cases[] = {
      {4, VK_DOWN, 5},  {9, VK_DOWN, 9}, {0, VK_UP, 0},    {4, VK_LEFT, 3}, {4, VK_RIGHT, 5},
      {0, VK_NEXT, 3},  {8, VK_NEXT, 9}, {5, VK_PRIOR, 2}, {5, VK_HOME, 0}, {5, VK_END, 9},
      {-1, VK_DOWN, 0}, {-1, VK_UP, 0},  {-1, VK_END, 9},  {4, 'A', -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NavigationTarget(l, c.caret, 10, c.vk), c.expected)
        << "caret " << c.caret << " key " << c.vk;
  EXPECT_EQ(NavigationTarget(l, -1, 0, VK_DOWN), -1);
}

TEST(ListBoxLayout, KeysMoveTheCaretAcrossColumns) {
  // Three rows: columns {0 1 2} {3 4 5} {6 7 8} {9}.
  const Layout l = ComputeLayout(Columns(80, 3 * kItem + kBar, 10, 40));
  ASSERT_EQ(l.rows, 3);
  struct Case {
    int caret;
    UINT vk;
    int expected;
  };
  const Case cases[] = {
      {1, VK_RIGHT, 4}, {7, VK_RIGHT, 9}, {9, VK_RIGHT, 9}, {4, VK_LEFT, 1},  {1, VK_LEFT, 1},
      {2, VK_DOWN, 3},  {3, VK_UP, 2},    {0, VK_NEXT, 6},  {8, VK_PRIOR, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NavigationTarget(l, c.caret, 10, c.vk), c.expected)
        << "caret " << c.caret << " key " << c.vk;
}

TEST(ListBoxScrollBar, PartsUnderTheMouseAndTheDraggedThumb) {
  const RECT bar{0, 0, kBar, 100};
  const BarGeometry top = ComputeBar(bar, true, true, 0, 10, kBar, kBar);
  ExpectRect(top.thumb, 0, 17, kBar, 34);
  const BarGeometry bottom = ComputeBar(bar, true, true, 10, 10, kBar, kBar);
  ExpectRect(bottom.thumb, 0, 66, kBar, 83);
  struct Case {
    const BarGeometry* bar;
    int y;
    BarPart expected;
  };
  const Case cases[] = {
      {&top, 5, BarPart::LineBack},     {&top, 20, BarPart::Thumb},
      {&top, 50, BarPart::PageForward}, {&top, 95, BarPart::LineForward},
      {&bottom, 40, BarPart::PageBack}, {&bottom, 70, BarPart::Thumb},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HitBar(*c.bar, POINT{5, static_cast<int16_t>(c.y)}), c.expected) << c.y;
  EXPECT_EQ(PositionForThumbEdge(top, 17, 10), 0);
  EXPECT_EQ(PositionForThumbEdge(top, 66, 10), 10);
  EXPECT_EQ(PositionForThumbEdge(top, 41, 10), 5);
  EXPECT_EQ(PositionForThumbEdge(top, 500, 10), 10);

  const BarGeometry disabled = ComputeBar(bar, true, false, 0, 0, kBar, kBar);
  EXPECT_EQ(HitBar(disabled, POINT{5, 5}), BarPart::None);
  EXPECT_LE(disabled.thumb.bottom - disabled.thumb.top, 0);
}

}  // namespace

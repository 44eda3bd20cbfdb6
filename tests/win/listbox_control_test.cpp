// The "listbox" class through its messages, keys, clicks and pixels.
#include <string>
#include <vector>

#include "tests/win/listbox_edit_fixture.h"

namespace listbox_edit_test {
namespace {

// Drives the listbox class from outside, as a program and its user would: messages set up the
// rows, keys and clicks act on them, and the selection, top index, notifications and pixels are
// read back. Positions are worked out from font and system metrics, so the tests do not depend on
// particular pixel sizes. This control id links a list to the notifications recorded for it, which
// tests clear before a step whose codes they want to see alone.
constexpr int kListId = 245;

class ListBoxTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // A list without a font of its own uses the system font, whose height is the height of one
    // row.
    itemHeight_ = SystemFontMetrics().tmHeight;
  }

  // A list without a frame, so that its client area is the size asked for.
  HWND MakeList(LONG style, int width, int rows, const std::vector<std::string>& items) {
    // The height is an exact number of rows, so page and scroll results can be computed without a
    // part row.
    HWND list = Create("listbox", "", style, 10, 10, width, rows * itemHeight_, kListId);
    for (const std::string& item : items) SendText(list, LB_ADDSTRING, 0, item.c_str());
    return list;
  }

  // Reads the rows back through messages in display order, so it shows sorting and insertion as a
  // program would see them.
  static std::vector<std::string> Items(HWND list) {
    std::vector<std::string> items;
    const int count = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) items.push_back(ItemText(list, i));
    return items;
  }

  static std::vector<std::string> Numbered(int n) {
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i) items.push_back("item " + std::to_string(i));
    return items;
  }

  int itemHeight_ = 0;
};

TEST_F(ListBoxTest, MessagesReturnWhatTheProgramReliesOn) {
  HWND list = MakeList(0, 200, 5, {});
  struct Step {
    UINT msg;
    int wParam;
    const char* text;
    LRESULT expected;
  };
  // The steps build on one another, so their order matters. After the four insertions the rows are
  // c, b, a, d. With row 1 selected, inserting "e" in front moves the selection to 2, and deleting
  // "e" takes it back to 1.
  const Step steps[] = {
      {LB_ADDSTRING, 0, "b", 0},
      {LB_ADDSTRING, 0, "a", 1},  // unsorted: appended
      {LB_INSERTSTRING, 0, "c", 0},
      {LB_INSERTSTRING, -1, "d", 3},
      {LB_INSERTSTRING, 9, "x", LB_ERR},
      {LB_GETCOUNT, 0, nullptr, 4},
      {LB_GETTEXTLEN, 2, nullptr, 1},
      {LB_GETTEXTLEN, 4, nullptr, LB_ERR},
      {LB_GETCURSEL, 0, nullptr, LB_ERR},
      {LB_SETCURSEL, 1, nullptr, 1},
      {LB_GETCURSEL, 0, nullptr, 1},
      {LB_SETCURSEL, 7, nullptr, LB_ERR},
      {LB_GETCURSEL, 0, nullptr, 1},  // a bad index leaves the selection
      {LB_INSERTSTRING, 0, "e", 0},
      {LB_GETCURSEL, 0, nullptr, 2},  // the selection moves along
      {LB_DELETESTRING, 0, nullptr, 4},
      {LB_GETCURSEL, 0, nullptr, 1},
      {LB_DELETESTRING, 9, nullptr, LB_ERR},
      {LB_SETCURSEL, -1, nullptr, LB_ERR},
      {LB_GETCURSEL, 0, nullptr, LB_ERR},
      {LB_FINDSTRING, -1, "A", 2},
      {LB_FINDSTRING, 2, "", 3},
      {LB_SELECTSTRING, -1, "d", 3},
      {LB_GETCURSEL, 0, nullptr, 3},
      {LB_SELECTSTRING, -1, "zz", LB_ERR},
      {LB_GETCURSEL, 0, nullptr, 3},
      {LB_DELETESTRING, 3, nullptr, 3},
      {LB_GETCURSEL, 0, nullptr, LB_ERR},  // deleted with its row
  };
  for (const Step& s : steps) {
    // Steps without text pass 0 as lParam. Deletions return the number of rows left, and
    // LB_SETCURSEL with -1 returns LB_ERR even though clearing the selection worked.
    const LPARAM lParam = s.text ? PointerToLParam(s.text) : 0;
    EXPECT_EQ(SendMessage(list, s.msg, static_cast<WPARAM>(s.wParam), lParam), s.expected)
        << "message 0x" << std::hex << s.msg << std::dec << " wParam " << s.wParam;
  }
  EXPECT_EQ(Items(list), (std::vector<std::string>{"c", "b", "a"}));
  // The buffer is filled beforehand to show that a bad index leaves the caller's memory untouched.
  char buffer[8] = "zzzzzzz";
  EXPECT_EQ(SendMessage(list, LB_GETTEXT, 5, PointerToLParam(buffer)), LB_ERR);
  EXPECT_STREQ(buffer, "zzzzzzz");
  // These flags tell a dialog to leave arrow keys and typed characters to the list instead of
  // using them for navigation.
  EXPECT_EQ(SendMessage(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, SortedListOrdersNamesAsWindowsDoes) {
  // The order ignores case and puts punctuation before digits and digits before letters, unlike
  // plain byte order, where "42" would come before "_notes". "Apple" precedes "apple.1" because it
  // is the shorter of two names that otherwise match.
  HWND list = MakeList(LBS_SORT, 200, 5, {"zebra", "Apple", "apple.1", "_notes", "42", "Mango"});
  EXPECT_EQ(Items(list),
            (std::vector<std::string>{"_notes", "42", "Apple", "apple.1", "Mango", "zebra"}));
  // LB_ADDSTRING tells where the name went; LB_INSERTSTRING does not sort.
  EXPECT_EQ(SendText(list, LB_ADDSTRING, 0, "banana"), 4);
  EXPECT_EQ(SendText(list, LB_INSERTSTRING, 0, "zz top"), 0);
  EXPECT_EQ(ItemText(list, 0), "zz top");
}

TEST_F(ListBoxTest, SelectionAndTopIndexKeepTheItemInView) {
  HWND list = MakeList(WS_VSCROLL, 200, 5, Numbered(20));
  // The list scrolls just far enough to show the item. With five rows, item 12 on the last one
  // puts 12 - 4 = 8 at the top; item 2 lies above the view and becomes the top row itself.
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 12, 0), 12);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 8);  // item 12 on the last whole row
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 19, 0), LB_OKAY);
  // The last possible top index is 20 items less 5 rows, so a request for 19 stops at 15.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 15);  // no scrolling past the end
  EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 20, 0), LB_ERR);
  SendMessage(list, LB_DELETESTRING, 19, 0);
  SendMessage(list, LB_DELETESTRING, 18, 0);
  // Two deletions leave 18 items, and the top index is drawn back to 18 - 5 = 13 so that no blank
  // rows open at the end.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 13);
}

// Keys move the selection and say so with LBN_SELCHANGE; the program's own
// LB_SETCURSEL is never reported.
TEST_F(ListBoxTest, KeysMoveTheSelectionAndOnlyUserChangesAreReported) {
  std::vector<std::string> items = Numbered(10);
  // The one item that starts with 'j', so typing that letter has a single place to go. Nothing
  // starts with 'q', which must leave the selection alone.
  items[6] = "jam";
  HWND list = MakeList(LBS_NOTIFY, 200, 4, items);
  SetFocus(list);
  EXPECT_EQ(CodesFrom(kListId), std::vector<int>{LBN_SETFOCUS});
  SendMessage(list, LB_SETCURSEL, 2, 0);
  EXPECT_EQ(CountOf(kListId, LBN_SELCHANGE), 0);
  struct Case {
    int vk;
    char ch;
    int selected;
    bool reported;
  };
  // Each row starts from the selection the previous one left. A page key moves by one row less
  // than the four on view, so 2 goes to 5 and back. A key that can't move further reports nothing,
  // and VK_RIGHT acts as VK_DOWN in a single column.
  const Case cases[] = {
      {VK_DOWN, 0, 3, true},  {VK_UP, 0, 2, true},    {VK_NEXT, 0, 5, true}, {VK_PRIOR, 0, 2, true},
      {VK_END, 0, 9, true},   {VK_DOWN, 0, 9, false}, {VK_HOME, 0, 0, true}, {VK_UP, 0, 0, false},
      {VK_RIGHT, 0, 1, true}, {'J', 'j', 6, true},    {'Q', 'q', 6, false},
  };
  for (const Case& c : cases) {
    // Cleared for each key, so the count belongs to that key alone.
    Notifications().clear();
    Key(c.vk, false, c.ch);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), c.selected) << "key " << c.vk;
    EXPECT_EQ(CountOf(kListId, LBN_SELCHANGE), c.reported ? 1 : 0) << "key " << c.vk;
  }
  Notifications().clear();
  SetFocus(parent_);
  EXPECT_EQ(CodesFrom(kListId), std::vector<int>{LBN_KILLFOCUS});
}

TEST_F(ListBoxTest, WithoutNotifyTheListMovesButKeepsQuietAboutSelection) {
  HWND list = MakeList(0, 200, 4, Numbered(5));
  SetFocus(list);
  Key(VK_DOWN);
  // The y position is two pixels into row 3, and the last argument asks for a double click.
  Click(list, 5, 3 * itemHeight_ + 2, true);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
  // The selection did change, so the silence comes from the missing LBS_NOTIFY style. Focus codes
  // are not checked here.
  EXPECT_EQ(CountOf(kListId, LBN_SELCHANGE), 0);
  EXPECT_EQ(CountOf(kListId, LBN_DBLCLK), 0);
}

TEST_F(ListBoxTest, ClicksSelectTakeTheFocusAndDoubleClicksNotify) {
  HWND list = MakeList(LBS_NOTIFY, 200, 4, Numbered(3));
  Click(list, 5, 2 * itemHeight_ + 2);
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  // The order is part of the check: the list takes the focus before it reports the new selection.
  EXPECT_EQ(CodesFrom(kListId), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
  Notifications().clear();
  Click(list, 5, 2 * itemHeight_ + 2, true);
  EXPECT_EQ(CountOf(kListId, LBN_DBLCLK), 1);
  Notifications().clear();
  // Three items in four rows leave a blank row. A click there must neither move the selection nor
  // report anything, and the list already has the focus.
  Click(list, 5, 3 * itemHeight_ + 2);  // below the last item
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(CodesFrom(kListId).empty());
}

// The size chooser: fourteen sizes side by side in columns three average
// characters wide, one row high, with a horizontal bar only when needed.
TEST_F(ListBoxTest, MultiColumnSizeListLaysItemsOutInColumns) {
  const TEXTMETRIC tm = SystemFontMetrics();
  const int column = 3 * tm.tmAveCharWidth;
  // Wide enough for all fourteen columns with 5 pixels to spare. At one and a half rows high it
  // holds one whole row, so each column has a single item and the left and right keys move by one.
  HWND list = Create("listbox", "", WS_HSCROLL | LBS_MULTICOLUMN | LBS_NOTIFY, 10, 10,
                     14 * column + 5, tm.tmHeight + tm.tmHeight / 2, kListId);
  SendMessage(list, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(column), 0);
  // Item i shows the size i + 8, so index 7 is "15" and index 10 is "18".
  for (int size = 8; size <= 21; ++size)
    SendText(list, LB_ADDSTRING, 0, std::to_string(size).c_str());
  SendMessage(list, LB_SETCURSEL, 7, 0);
  SetFocus(list);
  Key(VK_RIGHT);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 8);
  Key(VK_LEFT);
  Key(VK_LEFT);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 6);
  // Two pixels into column 10, which is item 10 because there is one row to a column.
  Click(list, 10 * column + 2, 3);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 10);
  EXPECT_EQ(ItemText(list, 10), "18");
  // All columns fit: the strip below the row shows no bar, just the window.
  EXPECT_EQ(PixelAt(list, 3 * column, tm.tmHeight + 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListBoxTest, ColumnsThatOverflowScrollSideways) {
  const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
  // A width of 100 holds two whole columns of 40 and part of a third. The bar's height is added so
  // that two full rows remain above it.
  HWND list = Create("listbox", "", WS_HSCROLL | LBS_MULTICOLUMN, 10, 10, 100,
                     2 * itemHeight_ + barHeight, kListId);
  SendMessage(list, LB_SETCOLUMNWIDTH, 40, 0);
  for (const std::string& item : Numbered(10)) SendText(list, LB_ADDSTRING, 0, item.c_str());
  // Two rows, five columns, two of them on view.
  SetFocus(list);
  // Items run down each column first, so item 1 is the second row of column 0. Each move to the
  // right adds the two rows of a column: 1, 3, 5.
  SendMessage(list, LB_SETCURSEL, 1, 0);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 5);
  // Item 5 is in column 2. Showing it whole needs columns 1 and 2 in view, and column 1 starts
  // with item 2.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 9, 0), LB_OKAY);
  // Item 9 is in column 4, but with two whole columns in view the last of the five allows column 3
  // at the left, whose first item is 6.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 6);
  // The bar's left arrow scrolls back one column.
  Click(list, 2, 2 * itemHeight_ + barHeight / 2);
  // One column back from 6 is two items, so the top index becomes 4.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 4);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 5);  // scrolling leaves the selection
}

TEST_F(ListBoxTest, VerticalBarArrowsAndTrackScroll) {
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  HWND list = MakeList(WS_VSCROLL, 200, 6, Numbered(30));
  const int height = 6 * itemHeight_;
  Click(list, 200 - bar / 2, height - 2);  // down arrow
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
  // A click on the track moves a page, which is one row less than the six on view: 1 + 5 = 6.
  Click(list, 200 - bar / 2, height - GetSystemMetrics(SM_CYVSCROLL) - 2);  // track below the thumb
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 6);
  Click(list, 200 - bar / 2, 2);  // up arrow
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 5);
  // Dragging the thumb to the bottom of the track shows the last items.
  SendMessage(list, LB_SETTOPINDEX, 0, 0);
  // With the top index at 0 the thumb sits right under the up arrow, so its middle is the arrow's
  // height plus half the thumb's.
  const int thumbMiddle = GetSystemMetrics(SM_CYVSCROLL) + GetSystemMetrics(SM_CYVTHUMB) / 2;
  SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200 - bar / 2, thumbMiddle));
  // The pointer goes 40 pixels below the list, so the thumb has to stop at the end of the track
  // and the top index at 30 - 6 = 24.
  SendMessage(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200 - bar / 2, height + 40));
  SendMessage(list, WM_LBUTTONUP, 0, MAKELPARAM(200 - bar / 2, height + 40));
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 30 - 6);
}

TEST_F(ListBoxTest, SelectedRowIsHighlightedAndTheBarStaysWhenAllFits) {
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  // Two items fit in five rows, so the bar is there because of LBS_DISABLENOSCROLL and not because
  // scrolling is needed.
  HWND always = MakeList(WS_VSCROLL | LBS_DISABLENOSCROLL, 200, 5, {"one", "two"});
  SendMessage(always, LB_SETCURSEL, 1, 0);
  const int row = itemHeight_ + itemHeight_ / 2;
  // The point is just left of the bar and well past the short text, so it shows the row's
  // background. This also proves that the highlight covers the whole width and not just the words.
  EXPECT_EQ(PixelAt(always, 200 - bar - 2, row), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(PixelAt(always, 200 - bar - 2, 2 * itemHeight_ + 3), GetSysColor(COLOR_WINDOW));
  EXPECT_NE(PixelAt(always, 200 - bar / 2, 3 * itemHeight_), GetSysColor(COLOR_WINDOW));
  // The disabled bar takes clicks without scrolling.
  Click(always, 200 - bar / 2, 5 * itemHeight_ - 2);
  EXPECT_EQ(SendMessage(always, LB_GETTOPINDEX, 0, 0), 0);

  // The second list is created in the same place, so the first is removed before its pixels are
  // sampled.
  DestroyWindow(always);
  HWND plain = MakeList(WS_VSCROLL, 200, 5, {"one", "two"});
  SendMessage(plain, LB_SETCURSEL, 1, 0);
  // This point was on the bar in the first list. Without the style the bar is gone when all items
  // fit, and the highlight runs to the edge.
  EXPECT_EQ(PixelAt(plain, 200 - bar / 2, row), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ListBoxTest, FontDecidesTheRowHeight) {
  HWND list = MakeList(WS_VSCROLL, 200, 6, Numbered(30));
  // 0 means that no font has been set and the system font is in use.
  EXPECT_EQ(SendMessage(list, WM_GETFONT, 0, 0), 0);
  LOGFONT lf{};
  // A positive height asks for the full cell height, here twice the height of a system font row.
  lf.lfHeight = static_cast<int16_t>(2 * itemHeight_);
  lf.lfWeight = FW_NORMAL;
  HFONT big = CreateFontIndirect(&lf);
  ASSERT_NE(big, 0);
  SendMessage(list, WM_SETFONT, big, MAKELPARAM(TRUE, 0));
  EXPECT_EQ(SendMessage(list, WM_GETFONT, 0, 0), big);
  // The font that was made may not have exactly the height asked for, so the test measures it. The
  // old font is selected again before the device context is released.
  HDC hdc = GetDC(list);
  HGDIOBJ old = SelectObject(hdc, big);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  SelectObject(hdc, old);
  ReleaseDC(list, hdc);
  // Whole rows only, as the division drops a part row. If the font is exactly twice as high, 6
  // rows become 3, and selecting item 20 puts item 18 at the top.
  const int rows = 6 * itemHeight_ / tm.tmHeight;
  SendMessage(list, LB_SETCURSEL, 20, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 20 - rows + 1);
  // The window goes first because it still uses the font.
  DestroyWindow(list);
  DeleteObject(big);
}

}  // namespace
}  // namespace listbox_edit_test

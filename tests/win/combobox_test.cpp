// The "combobox" class (drop-down list) through its messages, keys, clicks
// and what its dropped list shows.
#include "win/controls/combobox.h"

#include <string>
#include <vector>

#include "tests/win/listbox_edit_fixture.h"

namespace listbox_edit_test {
namespace {

// These tests drive one drop-down list with messages, keys and clicks, and check it from the
// outside. MakeCombo creates and fills the control, then empties the notification log, so the
// counts a test reads start with its own steps. State comes back through messages to the combo,
// the codes logged for its id, and the separate pop-up window that is the open list. That window
// is looked up afresh when asked for, since it counts as dropped only while it is visible.
constexpr int kComboId = 260;
// The height given at creation does not set the height of the field, which comes out as one text
// row plus six pixels. It only leaves room for the dropped list.
constexpr int kMadeHeight = 120;

class ComboBoxTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    WNDCLASS existing{};
    // SetUp runs before each test, so the class is registered only when the lookup does not find
    // it already there.
    if (!GetClassInfo(0, "combobox", &existing)) win::controls::RegisterComboBoxClass();
    // Row positions and expected heights are worked out from this font height, so the tests do not
    // depend on one font size.
    itemHeight_ = SystemFontMetrics().tmHeight;
  }

  HWND MakeCombo(LONG style, const std::vector<std::string>& items) {
    HWND combo = Create("combobox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | style, 20, 30,
                        120, kMadeHeight, kComboId);
    for (const std::string& item : items) SendText(combo, CB_ADDSTRING, 0, item.c_str());
    // Creating and filling the combo may already have logged codes; they are dropped so that a
    // test counts only what it causes itself.
    Notifications().clear();
    return combo;
  }

  static std::vector<std::string> Items(HWND combo) {
    std::vector<std::string> items;
    // Narrowing to 16 signed bits keeps CB_ERR as -1, so a failed count makes the loop below run
    // zero times.
    const int count = static_cast<int16_t>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // CB_GETLBTEXT is given no buffer size, so test items must stay below 128 characters. The
      // buffer is zeroed anew for each item, so no text carries over from the one before.
      char buffer[128] = {};
      SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), PointerToLParam(buffer));
      items.push_back(buffer);
    }
    return items;
  }

  // Gives CB_ERR, which is -1, when no item is selected.
  static int Selection(HWND combo) {
    return static_cast<int16_t>(SendMessage(combo, CB_GETCURSEL, 0, 0));
  }

  // The dropped list: the top-most pop-up "listbox", when it is shown.
  static std::vector<HWND> DroppedLists() {
    // FindWindow looks at top-level windows only, so the child list boxes some tests create beside
    // the combo are not mistaken for its dropped list.
    HWND found = FindWindow("listbox", nullptr);
    if (found && IsWindowVisible(found) && (GetWindowLong(found, GWL_STYLE) & WS_POPUP))
      return {found};
    return {};
  }

  static bool Dropped() { return !DroppedLists().empty(); }

  void AltDown(HWND combo) {
    // KF_ALTDOWN is a flag of the high word of lParam: 0x2000 shifted by 16 sets bit 29, which
    // marks Alt as held. The message goes straight to the combo, so it does not depend on the
    // focus.
    SendMessage(combo, WM_SYSKEYDOWN, VK_DOWN, static_cast<LPARAM>(KF_ALTDOWN) << 16);
    Pump();
  }

  // A point of the combo's client area over item `row` of the dropped list.
  POINT OverRow(HWND combo, int row) {
    RECT field;
    GetClientRect(combo, &field);
    // The list starts right below the field, and the 1 skips its top border. With a client height
    // of 22 and rows of 16, row 2 gives 22 + 1 + 32 + 8 = 63, the middle of that row. The point
    // lies outside the combo's own client area.
    return POINT{20, static_cast<int16_t>(field.bottom + 1 + row * itemHeight_ + itemHeight_ / 2)};
  }

  int itemHeight_ = 0;
};

// Three items share the prefix "Top" and one starts with C, so prefix searches and typed letters
// have both repeated and single matches.
const std::vector<std::string> kPositions = {"Top, Left", "Top, Center", "Top, Right",
                                             "Center, Left"};

TEST_F(ComboBoxTest, ItemsAreKeptInTheOrderTheStyleAsks) {
  struct Case {
    LONG style;
    std::vector<std::string> added, wanted;
  } cases[] = {
      {0, {"pear", "Apple", "fig"}, {"pear", "Apple", "fig"}},
      {CBS_SORT, {"pear", "Apple", "fig"}, {"Apple", "fig", "pear"}},
  };
  for (const Case& c : cases) {
    HWND combo = MakeCombo(c.style, c.added);
    EXPECT_EQ(Items(combo), c.wanted) << c.style;
    DestroyWindow(combo);
  }
}

TEST_F(ComboBoxTest, MessagesReadAndChangeTheItems) {
  HWND combo = MakeCombo(0, kPositions);
  EXPECT_EQ(Selection(combo), CB_ERR);
  EXPECT_EQ(WindowText(combo), "");
  EXPECT_EQ(SendText(combo, CB_INSERTSTRING, 1, "Between"), 1);
  // Index -1 appends. The four items plus the one just inserted make five, so the new one gets
  // index 5.
  EXPECT_EQ(SendText(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), "Last"), 5);
  // Six items are present, so 9 lies past the end and nothing is inserted, as the list below
  // confirms.
  EXPECT_EQ(SendText(combo, CB_INSERTSTRING, 9, "Nowhere"), CB_ERR);
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"Top, Left", "Between", "Top, Center",
                                                    "Top, Right", "Center, Left", "Last"}));
  // Index 2 is now "Top, Center", 11 characters without the closing NUL.
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 2, 0), 11);
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 6, 0), CB_ERR);
  // Prefixes, without regard to case, searched after the index given.
  EXPECT_EQ(SendText(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), "top"), 0);
  // The search starts after index 0 and passes "Between" at 1, so the next match is 2.
  EXPECT_EQ(SendText(combo, CB_FINDSTRING, 0, "top"), 2);
  EXPECT_EQ(SendText(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), "Bottom"), CB_ERR);

  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 3, 0), 3);
  EXPECT_EQ(Selection(combo), 3);
  EXPECT_EQ(WindowText(combo), "Top, Right");
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 6, 0), CB_ERR);
  // A selection set by the program is not reported.
  EXPECT_TRUE(CodesFrom(kComboId).empty());

  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Selection(combo), CB_ERR);
  EXPECT_EQ(WindowText(combo), "");
}

TEST_F(ComboBoxTest, TheWindowIsTheFieldAndTheListDropsBelowIt) {
  HWND combo = MakeCombo(0, kPositions);
  RECT window;
  GetWindowRect(combo, &window);
  EXPECT_EQ(window.bottom - window.top, itemHeight_ + 6);
  EXPECT_EQ(window.right - window.left, 120);
  EXPECT_FALSE(Dropped());

  SendMessage(combo, CB_SETCURSEL, 1, 0);
  // Keys go to the window with the focus, so the combo needs it before F4 can open the list.
  SetFocus(combo);
  Key(VK_F4);
  const std::vector<HWND> lists = DroppedLists();
  ASSERT_EQ(lists.size(), 1u);
  RECT list;
  GetWindowRect(lists[0], &list);
  EXPECT_EQ(list.left, window.left);
  EXPECT_EQ(list.top, window.bottom);
  EXPECT_EQ(list.right - list.left, 120);
  // Four items need fewer rows than the height the combo was made with.
  EXPECT_EQ(list.bottom - list.top, 4 * itemHeight_ + 2);
  // The focus stays on the combo while the list is open, so later keys still reach the combo.
  EXPECT_EQ(GetFocus(), combo);
  EXPECT_EQ(CountOf(kComboId, CBN_DROPDOWN), 1);

  // The open list shows the selected item highlighted, over whatever lies
  // below the combo in its parent.
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // The list must have painted before its pixels are read.
  UpdateWindow(lists[0]);
  // Right of the text, where only the row's background shows.
  const int blank = 100;
  EXPECT_EQ(PixelAt(combo, blank, OverRow(combo, 1).y), highlight);
  EXPECT_EQ(PixelAt(combo, blank, OverRow(combo, 0).y), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(PixelAt(combo, blank, OverRow(combo, 2).y), GetSysColor(COLOR_WINDOW));
}

TEST_F(ComboBoxTest, KeysMoveTheSelectionOpenAndCloseTheList) {
  // The steps run in order on one combo, and each starts from the state the last one left. The
  // change count is a running total: two Downs in the open list take it from 3 to 5, and Escape,
  // moving the selection from 2 back to 0, makes it 6. A key that cannot move the selection adds
  // nothing.
  struct Step {
    const char* what;
    int vk;  // 0: Alt+Down
    bool dropped;
    int selection;
    int changes;  // CBN_SELCHANGE so far
  } steps[] = {
      {"Down while closed", VK_DOWN, false, 0, 1},
      {"Down again", VK_DOWN, false, 1, 2},
      {"Up", VK_UP, false, 0, 3},
      {"Up at the top", VK_UP, false, 0, 3},
      {"F4 opens", VK_F4, true, 0, 3},
      {"Down in the open list", VK_DOWN, true, 1, 4},
      {"Down again", VK_DOWN, true, 2, 5},
      {"Escape closes and puts the old choice back", VK_ESCAPE, false, 0, 6},
      {"Alt+Down opens", 0, true, 0, 6},
      {"End", VK_END, true, 3, 7},
      {"Enter chooses and closes", VK_RETURN, false, 3, 7},
      {"Down at the bottom", VK_DOWN, false, 3, 7},
      {"Alt+Down opens", 0, true, 3, 7},
      {"Alt+Down closes", 0, false, 3, 7},
  };
  HWND combo = MakeCombo(0, kPositions);
  SetFocus(combo);
  Notifications().clear();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.vk == 0)
      AltDown(combo);
    else
      Key(step.vk);
    EXPECT_EQ(Dropped(), step.dropped);
    EXPECT_EQ(Selection(combo), step.selection);
    EXPECT_EQ(CountOf(kComboId, CBN_SELCHANGE), step.changes);
  }
}

TEST_F(ComboBoxTest, ATypedLetterChoosesTheNextItemStartingWithIt) {
  HWND combo = MakeCombo(0, kPositions);
  SetFocus(combo);
  Type("c");
  EXPECT_EQ(Selection(combo), 3);
  // The search goes on after item 3 and wraps round to the first T item, index 0. The next "t"
  // then moves on to index 1 instead of staying.
  Type("t");
  EXPECT_EQ(Selection(combo), 0);
  Type("t");
  EXPECT_EQ(Selection(combo), 1);
  EXPECT_EQ(CountOf(kComboId, CBN_SELCHANGE), 3);
}

TEST_F(ComboBoxTest, ClicksOpenTheListAndChooseAnItem) {
  HWND combo = MakeCombo(0, kPositions);
  HWND other = Create("listbox", "", WS_TABSTOP, 300, 30, 100, 60, 99);
  // The focus starts on another control, so that the click's effect on it can be seen.
  SetFocus(other);
  Notifications().clear();

  Click(combo, 10, 5);
  EXPECT_TRUE(Dropped());
  EXPECT_EQ(GetFocus(), combo);
  // Holding the capture brings clicks outside the field to the combo, which is how it learns of a
  // click on a row or elsewhere.
  EXPECT_EQ(GetCapture(), combo);
  EXPECT_EQ(CountOf(kComboId, CBN_SETFOCUS), 1);

  const POINT row2 = OverRow(combo, 2);
  Click(combo, row2.x, row2.y);
  EXPECT_FALSE(Dropped());
  EXPECT_EQ(Selection(combo), 2);
  EXPECT_EQ(WindowText(combo), "Top, Right");
  EXPECT_EQ(CountOf(kComboId, CBN_SELCHANGE), 1);
  EXPECT_EQ(GetCapture(), 0);

  // A click away from the open list closes it without a choice.
  Click(combo, 10, 5);
  EXPECT_TRUE(Dropped());
  Click(combo, 400, 300);
  EXPECT_FALSE(Dropped());
  EXPECT_EQ(Selection(combo), 2);
  EXPECT_EQ(CountOf(kComboId, CBN_SELCHANGE), 1);

  // A click on the field of the open list closes it too.
  Click(combo, 10, 5);
  Click(combo, 10, 5);
  EXPECT_FALSE(Dropped());
}

TEST_F(ComboBoxTest, FocusChangesAreReportedAndLosingTheFocusClosesTheList) {
  HWND combo = MakeCombo(0, kPositions);
  HWND other = Create("listbox", "", WS_TABSTOP, 300, 30, 100, 60, 99);
  SetFocus(combo);
  EXPECT_EQ(CodesFrom(kComboId), (std::vector<int>{CBN_SETFOCUS}));
  Key(VK_F4);
  ASSERT_TRUE(Dropped());
  SetFocus(other);
  EXPECT_FALSE(Dropped());
  EXPECT_EQ(CountOf(kComboId, CBN_KILLFOCUS), 1);
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ComboBoxTest, DestroyingTheComboTakesItsListAlong) {
  HWND combo = MakeCombo(0, kPositions);
  SetFocus(combo);
  Key(VK_F4);
  // The handle is taken while the list is open, because after the combo is gone there is no other
  // way to ask about this window.
  const std::vector<HWND> lists = DroppedLists();
  ASSERT_EQ(lists.size(), 1u);
  DestroyWindow(combo);
  Pump();
  EXPECT_FALSE(IsWindow(lists[0]));
  EXPECT_EQ(GetCapture(), 0);
}

}  // namespace
}  // namespace listbox_edit_test

// The menu bar driven with the keyboard and the mouse: which command comes
// out, what stays open, and where the pop-up draws its texts.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/win/controls_fixture.h"
#include "win/menus/menu_internal.h"
#include "win/wm/frame/nonclient.h"

namespace ui_test {
namespace {

// The helpers ask the menu code's own layout functions where titles and items are and turn the
// answers into screen points, so that the tests need no fixed positions. The menus they drive are,
// by title index: 0 with Exit and Program Files, 1 with the puzzle commands, 2 with the answer
// font first.
class MenuTrackTest : public UiTest {
 protected:
  // Screen rectangles of the bar titles.
  std::vector<RECT> Titles() {
    return Read<std::vector<RECT>>([this] {
      RECT window = ScreenRect(Main());
      RECT strip = win::nc::MenuStripRect(Main());
      // The strip lies outside the client area, so a window DC is needed. Its origin is the
      // window's corner, frame included, which is why the rectangles are moved by the window's
      // left and top afterwards.
      HDC hdc = GetWindowDC(Main());
      std::vector<RECT> rects =
          win::menu::BarItemRects(*win::menu::FindMenu(GetMenu(Main())), hdc, strip);
      ReleaseDC(Main(), hdc);
      for (RECT& r : rects) OffsetRect(&r, window.left, window.top);
      return rects;
    });
  }
  void ClickTitle(int index) {
    RECT r = Titles()[static_cast<size_t>(index)];
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  HWND Popup() {
    std::vector<HWND> popups = WindowsOfClass(win::menu::kPopupClassName);
    // With no pop-up open this gives 0, which the tests use as the sign that the menu is closed.
    return popups.empty() ? 0 : popups.front();
  }
  // Screen rectangle of item `index` of the open pop-up.
  RECT PopupItem(int index) {
    // A pop-up must be open and must have an item at this index, as neither is checked. The layout
    // is in client coordinates, hence the shift by the client origin.
    return Read<RECT>([this, index] {
      HWND popup = Popup();
      HDC hdc = GetDC(popup);
      win::menu::PopupLayout layout =
          win::menu::LayoutPopup(*win::menu::FindMenu(win::menu::PopupMenuOf(popup)), hdc);
      ReleaseDC(popup, hdc);
      RECT r = layout.items[static_cast<size_t>(index)];
      POINT origin{0, 0};
      ClientToScreen(popup, &origin);
      OffsetRect(&r, origin.x, origin.y);
      return r;
    });
  }
  void ClickItem(int index) {
    RECT r = PopupItem(index);
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  HMENU SubMenu(int index) {
    return Read<HMENU>([this, index] { return GetSubMenu(GetMenu(Main()), index); });
  }
  // True when no menu loop runs: a plain key reaches the main window.
  bool MenuLoopEnded() {
    // Old keys are cleared first so that exactly one 'Q' can be expected. The check presses a real
    // key: if a menu loop still runs, the menu gets it and the main window records nothing.
    OnProgram([] { Seen().keys.clear(); });
    Press('Q');
    std::vector<WPARAM> keys = Snapshot().keys;
    return keys.size() == 1 && keys[0] == 'Q' && Popup() == 0;
  }
};

// A key of a sequence: vk 0 stands for Alt pressed and released alone.
struct Key {
  int vk;
  // Alt is held down while vk is pressed, as for Alt+F.
  bool alt = false;
};
constexpr Key kAlt{0};

TEST_F(MenuTrackTest, KeyboardChoosesTheItemAndPostsItsCommand) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    UINT command;
  };
  // Opening a pop-up by key selects its first item, so one Down and Enter give Exit. With three
  // titles, Right pressed three times goes 0, 1, 2 and back to 0. In the first pop-up Up from item
  // 0 wraps to item 1, Program Files.
  const Case cases[] = {
      {"Alt, Down, Enter", {kAlt, {VK_DOWN}, {VK_RETURN}}, kExit},
      {"Alt, Enter opens, Enter chooses", {kAlt, {VK_RETURN}, {VK_RETURN}}, kExit},
      {"Alt, Right, Down, Enter", {kAlt, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}, kNewPuzzle},
      {"Left wraps to the last title", {kAlt, {VK_LEFT}, {VK_DOWN}, {VK_RETURN}}, kAnswerFont},
      {"Right wraps to the first title",
       {kAlt, {VK_RIGHT}, {VK_RIGHT}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}},
       kExit},
      {"Down moves to the next item", {kAlt, {VK_DOWN}, {VK_DOWN}, {VK_RETURN}}, kProgramFiles},
      {"Up wraps to the last item", {kAlt, {VK_DOWN}, {VK_UP}, {VK_RETURN}}, kProgramFiles},
      {"Right with a pop-up open opens the next one",
       {kAlt, {VK_DOWN}, {VK_RIGHT}, {VK_RETURN}},
       kNewPuzzle},
      {"F10 opens the bar", {{VK_F10}, {VK_DOWN}, {VK_RETURN}}, kExit},
      {"Alt+F then the item's letter", {{'F', true}, {'P'}}, kProgramFiles},
      {"Alt+M then N", {{'M', true}, {'N'}}, kNewPuzzle},
      {"Alt+C then F", {{'C', true}, {'F'}}, kAnswerFont},
      {"a title's letter in the bar, then an item's", {kAlt, {'F'}, {'X'}}, kExit},
      {"Alt+letter inside the pop-up", {{'F', true}, {'X', true}}, kExit},
      {"Alt+letter with the bar selected after Escape closed a pop-up",
       {{'M', true}, {VK_ESCAPE}, {'F', true}, {'X'}},
       kExit},
      {"the same title again after Escape",
       {{'M', true}, {VK_ESCAPE}, {'M', true}, {'N'}},
       kNewPuzzle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases run on the same window, so the commands and keys left by the one before must go
    // first.
    OnProgram([] { Seen() = Record{}; });
    for (const Key& key : c.keys) {
      if (key.vk == 0) {
        PressAlt();
      } else {
        Press(key.vk, false, key.alt);
      }
    }
    Record seen = Snapshot();
    // Comparing whole lists also catches a command that is sent twice.
    EXPECT_EQ(seen.commands, std::vector<WPARAM>{c.command});
    EXPECT_EQ(seen.commandParams, std::vector<LPARAM>{0});
    // Windows keeps the low four bits of a system command for its own use, so they are masked off.
    // Entering the bar by key may leave SC_KEYMENU here, but nothing else.
    for (WPARAM command : seen.sysCommands) EXPECT_EQ(command & 0xFFF0, SC_KEYMENU);
    // This also makes sure that the next case starts with the menu closed.
    EXPECT_TRUE(MenuLoopEnded());
  }
}

TEST_F(MenuTrackTest, SeparatorsAreSteppedOver) {
  // Enter does not choose a grayed item, so Print has to be enabled for the walk to end in a
  // command.
  OnProgram([this] { EnableMenuItem(GetMenu(Main()), kPrint, MF_ENABLED); });
  // New, Edit, Delete, (separator), Print.
  PressAlt();
  // Right goes to title 1 and the first Down opens it on New, item 0. The next two reach Edit and
  // Delete, and the fourth passes over the separator at 3 to Print at 4. Stopping on the separator
  // would leave Enter without a command.
  for (int vk : {VK_RIGHT, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) Press(vk);
  EXPECT_EQ(Snapshot().commands, std::vector<WPARAM>{kPrint});
}

TEST_F(MenuTrackTest, GrayedItemsAreHighlightedButNotChosen) {
  PressAlt();
  Press(VK_RIGHT);
  Press(VK_DOWN);
  Press(VK_DOWN);  // "&Edit a Puzzle", grayed
  ASSERT_NE(Popup(), 0);
  // Selections count from 0, so 1 is the second item: the keys stop on a grayed item and do not
  // skip it as they do a separator.
  EXPECT_EQ(Read<int>([this] { return win::menu::PopupSelection(Popup()); }), 1);
  Press(VK_RETURN);
  Press('E');
  Press('D');  // two grayed items share the letter
  EXPECT_TRUE(Snapshot().commands.empty());
  EXPECT_NE(Popup(), 0) << "the pop-up stays open";

  // The same by mouse.
  ClickItem(2);
  // Item 2 is Delete, also grayed; a click on it neither sends a command nor closes the pop-up.
  EXPECT_TRUE(Snapshot().commands.empty());
  EXPECT_NE(Popup(), 0);
  // Leaving takes two steps: the first Escape closes the pop-up, the second leaves the bar.
  Press(VK_ESCAPE);
  Press(VK_ESCAPE);
  EXPECT_TRUE(MenuLoopEnded());
}

TEST_F(MenuTrackTest, EscapeClosesThePopupThenTheBar) {
  PressAlt();
  Press(VK_DOWN);
  ASSERT_NE(Popup(), 0);
  Press(VK_ESCAPE);
  EXPECT_EQ(Popup(), 0);
  // Still in the bar: Down opens the same title again.
  Press(VK_DOWN);
  // Comparing menu handles shows that the same title was kept, not merely that some pop-up opened.
  EXPECT_EQ(Read<HMENU>([this] { return win::menu::PopupMenuOf(Popup()); }), SubMenu(0));
  Press(VK_ESCAPE);
  Press(VK_ESCAPE);
  EXPECT_TRUE(Snapshot().commands.empty());
  EXPECT_TRUE(MenuLoopEnded());
}

TEST_F(MenuTrackTest, AltAgainLeavesTheBar) {
  PressAlt();
  // HotTitle gives the index of the selected title, or -1 when the bar is not in use.
  EXPECT_EQ(Read<int>([this] { return win::menu::HotTitle(Main()); }), 0);
  PressAlt();
  EXPECT_EQ(Read<int>([this] { return win::menu::HotTitle(Main()); }), -1);
  EXPECT_TRUE(MenuLoopEnded());
}

TEST_F(MenuTrackTest, OwnerHearsInitMenuOnceAndInitMenuPopupPerPopup) {
  PressAlt();
  Press(VK_DOWN);
  Press(VK_RIGHT);
  Press(VK_ESCAPE);
  Press(VK_ESCAPE);
  Record seen = Snapshot();
  HMENU bar = Read<HMENU>([this] { return GetMenu(Main()); });
  EXPECT_EQ(seen.initMenus, std::vector<WPARAM>{bar});
  // Right replaces the first pop-up by the second inside one menu loop, hence two pop-up messages
  // but one for the bar. The extra parentheses keep the preprocessor from splitting the macro's
  // arguments at the comma in the braces.
  EXPECT_EQ(seen.initPopups, (std::vector<WPARAM>{SubMenu(0), SubMenu(1)}));
}

TEST_F(MenuTrackTest, ChangesMadeInInitMenuPopupAreShown) {
  // The program grays items before the pop-up opens; a grayed item made so
  // late must still not be chosen.
  OnProgram([this] { EnableMenuItem(GetMenu(Main()), kExit, MF_GRAYED); });
  PressAlt();
  Press(VK_DOWN);
  // Down has selected Exit, now grayed, so Enter sends nothing and the pop-up stays open; that is
  // why two Escapes follow.
  Press(VK_RETURN);
  EXPECT_TRUE(Snapshot().commands.empty());
  Press(VK_ESCAPE);
  Press(VK_ESCAPE);
}

TEST_F(MenuTrackTest, MouseOpensTitlesAndChoosesItems) {
  ClickTitle(1);
  ASSERT_NE(Popup(), 0);
  EXPECT_EQ(Read<HMENU>([this] { return win::menu::PopupMenuOf(Popup()); }), SubMenu(1));
  ClickItem(0);
  EXPECT_EQ(Snapshot().commands, std::vector<WPARAM>{kNewPuzzle});
  EXPECT_TRUE(MenuLoopEnded());
}

TEST_F(MenuTrackTest, MousePressDragAndReleaseChooses) {
  RECT title = Titles()[0];
  MouseDown((title.left + title.right) / 2, (title.top + title.bottom) / 2);
  ASSERT_NE(Popup(), 0);
  // The pop-up opens on the press, before any release, and the item can be located only while it
  // is open. The button stays down until the release over item 1, which makes the choice.
  RECT item = PopupItem(1);
  MouseMove((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  MouseUp((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  EXPECT_EQ(Snapshot().commands, std::vector<WPARAM>{kProgramFiles});
}

TEST_F(MenuTrackTest, HoverMovesBetweenTitlesWhileAPopupIsOpen) {
  ClickTitle(0);
  RECT main = Titles()[2];
  // No button is pressed here: once a pop-up is open, moving over another title is enough to
  // switch to it.
  MouseMove((main.left + main.right) / 2, (main.top + main.bottom) / 2);
  EXPECT_EQ(Read<HMENU>([this] { return win::menu::PopupMenuOf(Popup()); }), SubMenu(2));
  EXPECT_EQ(Read<int>([this] { return win::menu::HotTitle(Main()); }), 2);
  ClickItem(0);
  EXPECT_EQ(Snapshot().commands, std::vector<WPARAM>{kAnswerFont});
}

TEST_F(MenuTrackTest, ClickOutsideOrOnTheOpenTitleClosesWithoutCommand) {
  ClickTitle(0);
  ASSERT_NE(Popup(), 0);
  Click(400, 400);  // the client area
  EXPECT_TRUE(MenuLoopEnded());
  ClickTitle(1);
  ASSERT_NE(Popup(), 0);
  // The second click on the same title closes its pop-up instead of opening it anew.
  ClickTitle(1);
  EXPECT_TRUE(MenuLoopEnded());
  EXPECT_TRUE(Snapshot().commands.empty());
}

TEST_F(MenuTrackTest, RightHandTextIsRightAlignedAndLeftTextLeftAligned) {
  ClickTitle(0);  // opened by mouse: no item highlighted
  HWND popup = Popup();
  ASSERT_NE(popup, 0);
  struct Geometry {
    int textLeft, rightEdge;
    POINT origin;
  };
  Geometry g = Read<Geometry>([popup] {
    HDC hdc = GetDC(popup);
    win::menu::PopupLayout layout =
        win::menu::LayoutPopup(*win::menu::FindMenu(win::menu::PopupMenuOf(popup)), hdc);
    ReleaseDC(popup, hdc);
    // Both edges are client coordinates; the origin starts at 0, 0 and becomes the pop-up's client
    // corner on the screen, so that edges and pixels can be compared.
    Geometry out{layout.textLeft, layout.rightEdge, {0, 0}};
    ClientToScreen(popup, &out.origin);
    return out;
  });
  const uint32_t background = HostColor(Read<COLORREF>([] { return GetSysColor(COLOR_MENU); }));
  struct Ink {
    // The start values lie outside any real column, so the first ink pixel replaces both. A row
    // without ink keeps 10000 and -1 and fails the checks below.
    int left = 10000, right = -1;
  };
  auto inkOf = [&](int index) {
    RECT r = PopupItem(index);
    Ink ink;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        // Whatever differs from the menu colour counts as ink. A highlighted row would therefore
        // seem inked from edge to edge, which is why the menu is opened by mouse.
        if (Pixel(x, y) == background) continue;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
    }
    return ink;
  };
  Ink exitRow = inkOf(0);     // "E&xit\t        ALT + F4"
  Ink programRow = inkOf(1);  // "&Program Files\tShift+P"
  const int left = g.origin.x + g.textLeft;
  const int right = g.origin.x + g.rightEdge;
  // Glyphs may have blank columns at their sides, so the ink may start up to 2 pixels after the
  // text edge and end up to 3 before the right one, but never pass either.
  for (const Ink& ink : {exitRow, programRow}) {
    EXPECT_GE(ink.left, left);
    EXPECT_LE(ink.left, left + 2);
    EXPECT_LE(ink.right, right);
    EXPECT_GE(ink.right, right - 3);
  }
  // The blanks before "ALT + F4" must not push its end away from that of "Shift+P".
  EXPECT_LE(std::abs(exitRow.right - programRow.right), 2);
  Press(VK_ESCAPE);
  Press(VK_ESCAPE);
}

TEST_F(MenuTrackTest, HighlightedTitleAndItemAreDrawnInTheHighlightColour) {
  const uint32_t highlight = HostColor(Read<COLORREF>([] { return GetSysColor(COLOR_HIGHLIGHT); }));
  PressAlt();
  Press(VK_RIGHT);
  Press(VK_DOWN);
  RECT title = Titles()[1];
  // A point one pixel in from the corner shows the background of the title or item and not its
  // text.
  EXPECT_EQ(Pixel(title.left + 1, title.top + 1), highlight);
  RECT first = PopupItem(0);
  RECT second = PopupItem(1);
  EXPECT_EQ(Pixel(first.left + 1, first.top + 1), highlight);
  EXPECT_NE(Pixel(second.left + 1, second.top + 1), highlight);
  Press(VK_ESCAPE);
  Press(VK_ESCAPE);
  // The rectangle was taken while the title was selected; leaving the bar must have repainted that
  // same spot.
  EXPECT_NE(Pixel(title.left + 1, title.top + 1), highlight);
}

TEST_F(MenuTrackTest, SystemMenuOffersCloseAndPostsSysCommand) {
  HWND popup = Read<HWND>([this] {
    // The window is of the main window's class, so its system commands reach the same record. It
    // has a system menu but no menu bar.
    HWND w = CreateWindow(kMainClass, "Box", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 300, 200,
                          Main(), 0, 0, nullptr);
    ShowWindow(w, SW_SHOW);
    return w;
  });
  struct Case {
    const char* what;
    win::wm::MenuStart how;
    char mnemonic;
    bool grayed;
  };
  const int caption = Read<int>([] { return GetSystemMetrics(SM_CYCAPTION); });
  // The box is taken as a square as high as the caption, at the window's corner, and the point is
  // its middle: a caption of 20 would give 110, 110.
  const POINT box{static_cast<int16_t>(100 + caption / 2), static_cast<int16_t>(100 + caption / 2)};
  const Case cases[] = {
      {"Alt+Space", win::wm::MenuStart::Mnemonic, ' ', false},
      {"a click on the box", win::wm::MenuStart::Mouse, 0, false},
      {"Close grayed", win::wm::MenuStart::Mnemonic, ' ', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnProgram([popup, &c] {
      Seen() = Record{};
      // Close is set either way in each case because the window, and so its system menu, is shared
      // by all of them.
      EnableMenuItem(GetSystemMenu(popup, FALSE), SC_CLOSE, c.grayed ? MF_GRAYED : MF_ENABLED);
    });
    // The loop runs inside the call; this returns once it waits for input.
    OnProgram([popup, box, how = c.how, mnemonic = c.mnemonic] {
      // The values are captured by copy because the menu loop is still running in this call when
      // the test goes on, whereas the call before has finished with its reference to the case.
      win::menu::TrackMenuBar(popup, how, box, mnemonic);
    });
    ASSERT_NE(Popup(), 0);
    EXPECT_EQ(Read<HMENU>([this] { return win::menu::PopupMenuOf(Popup()); }),
              Read<HMENU>([popup] { return GetSystemMenu(popup, FALSE); }));
    if (c.how == win::wm::MenuStart::Mouse) {
      ClickItem(0);
    } else {
      Press(VK_DOWN);  // the only item stays selected
      Press(VK_RETURN);
    }
    Record seen = Snapshot();
    // The record was taken before this Escape, so it shows what Enter alone did. One Escape is
    // enough here, as there is no bar to go back to.
    if (c.grayed) {
      EXPECT_TRUE(seen.sysCommands.empty());
      Press(VK_ESCAPE);
    } else {
      EXPECT_EQ(seen.sysCommands, std::vector<WPARAM>{SC_CLOSE});
    }
    // Items of the system menu arrive as system commands and not as ordinary ones.
    EXPECT_TRUE(seen.commands.empty());
    EXPECT_EQ(Popup(), 0);
  }
  OnProgram([popup] { DestroyWindow(popup); });
}

TEST_F(MenuTrackTest, GrayedTitleIsDrawnGrayAfterDrawMenuBarAndOpensNothing) {
  const uint32_t gray = HostColor(Read<COLORREF>([] { return GetSysColor(COLOR_GRAYTEXT); }));
  RECT title = Titles()[2];
  const uint32_t black = HostColor(Read<COLORREF>([] { return GetSysColor(COLOR_MENUTEXT); }));
  auto has = [&](uint32_t color) {
    for (int y = title.top; y < title.bottom; ++y) {
      for (int x = title.left; x < title.right; ++x) {
        if (Pixel(x, y) == color) return true;
      }
    }
    return false;
  };
  // Finding the normal text colour first shows that the scan can see the title's text, so its
  // absence later means something.
  EXPECT_TRUE(has(black));
  OnProgram([this] {
    // MF_BYPOSITION makes 2 the index of the third title; without it the number would be taken for
    // a command.
    EnableMenuItem(GetMenu(Main()), 2, MF_BYPOSITION | MF_GRAYED);
    // A change to a title is not drawn by itself; DrawMenuBar has the strip painted again.
    DrawMenuBar(Main());
  });
  EXPECT_TRUE(has(gray));
  EXPECT_FALSE(has(black));
  ClickTitle(2);
  EXPECT_EQ(Popup(), 0);
  // Escape leaves the bar in case the click selected the title without opening anything.
  Press(VK_ESCAPE);
  EXPECT_TRUE(MenuLoopEnded());
}

}  // namespace
}  // namespace ui_test

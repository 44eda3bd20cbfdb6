// Menu states and queries on a menu loaded from a registered template.
#include <cstring>
#include <string>

#include "tests/win/controls_fixture.h"

namespace ui_test {
namespace {

using MenuStateTest = UiTest;

TEST_F(MenuStateTest, LoadedMenuHasThePopupsAndItemsOfItsTemplate) {
  struct Shape {
    int count;
    std::string titles[3];
    int fileCount, mainCount;
    UINT mainIds[8];
    std::string exitText;
  };
  // Everything is gathered in one call into a struct of plain values, so the checks below need no
  // further menu calls.
  Shape shape = Read<Shape>([this] {
    Shape s{};
    HMENU bar = GetMenu(Main());
    s.count = GetMenuItemCount(bar);
    for (int i = 0; i < 3; ++i) {
      char text[64] = {};
      GetMenuString(bar, i, text, sizeof text, MF_BYPOSITION);
      s.titles[i] = text;
    }
    s.fileCount = GetMenuItemCount(GetSubMenu(bar, 0));
    s.mainCount = GetMenuItemCount(GetSubMenu(bar, 1));
    // GetMenuItemID answers 0 for a separator, which is why positions 3 and 5 of the expected
    // table are 0.
    for (int i = 0; i < 8; ++i) s.mainIds[i] = GetMenuItemID(GetSubMenu(bar, 1), i);
    char text[64] = {};
    // The search by command starts at the bar and goes down into the pop-ups, so kExit is found
    // although it lies in the File pop-up.
    GetMenuString(bar, kExit, text, sizeof text, MF_BYCOMMAND);
    s.exitText = text;
    return s;
  });
  EXPECT_EQ(shape.count, 3);
  EXPECT_EQ(shape.titles[0], "&File");
  EXPECT_EQ(shape.titles[1], "&Main Options");
  EXPECT_EQ(shape.titles[2], "&Current Options");
  EXPECT_EQ(shape.fileCount, 2);
  EXPECT_EQ(shape.mainCount, 8);
  const UINT expected[8] = {kNewPuzzle, kEditPuzzle, kDeletePuzzle, 0,
                            kPrint,     0,           kSolve,        kDeleteSolution};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(shape.mainIds[i], expected[i]) << "position " << i;
  EXPECT_EQ(shape.exitText, "E&xit\t        ALT + F4");
}

TEST_F(MenuStateTest, EnableMenuItemAnswersThePreviousStateByCommandAndPosition) {
  struct Step {
    const char* what;
    UINT idOrPos;
    UINT flags;
    int expectedPrevious;
    UINT expectedStateAfter;  // GetMenuState by command of the item
    // The command whose state is read back. It is separate from idOrPos because a row by position
    // holds an index there: position 4, for example, is the item kPrint.
    UINT stateId;
  };
  // Run in order on one menu: each step sees what the one before left.
  const Step steps[] = {
      {"gray an enabled item", kNewPuzzle, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED, MF_GRAYED,
       kNewPuzzle},
      {"gray it again", kNewPuzzle, MF_BYCOMMAND | MF_GRAYED, MF_GRAYED, MF_GRAYED, kNewPuzzle},
      {"enable a grayed item", kEditPuzzle, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED, MF_ENABLED,
       kEditPuzzle},
      {"disable without graying", kExit, MF_BYCOMMAND | MF_DISABLED, MF_ENABLED, MF_DISABLED,
       kExit},
      {"enable it back", kExit, MF_BYCOMMAND | MF_ENABLED, MF_DISABLED, MF_ENABLED, kExit},
      {"by position in the pop-up", 4, MF_BYPOSITION | MF_ENABLED, MF_GRAYED, MF_ENABLED, kPrint},
      {"unknown command", 4242, MF_BYCOMMAND | MF_GRAYED, -1, 0xFFFF, 4242},
      {"position past the end", 8, MF_BYPOSITION | MF_GRAYED, -1, MF_ENABLED, kPrint},
  };
  // The order matters: the first row leaves kNewPuzzle grayed, which is the previous state the
  // second row expects. The last row names position 8, one past the eight items, and kPrint must
  // still be enabled from the row before it, so the failed call changed nothing.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    struct Result {
      int previous;
      UINT state;
    };
    Result r = Read<Result>([this, &step] {
      HMENU bar = GetMenu(Main());
      // Positions count within the Main Options pop-up; commands are found
      // from the bar through every pop-up.
      HMENU target = (step.flags & MF_BYPOSITION) ? GetSubMenu(bar, 1) : bar;
      Result out;
      // The answer is the state before the call, or -1 when no item matches, so a caller can tell
      // an unknown item from an enabled one, whose state is 0.
      out.previous = EnableMenuItem(target, step.idOrPos, step.flags);
      // The state is always read by command from the bar, even after a change by position in the
      // pop-up, so both ways of addressing must reach the same item. An unknown command reads as
      // 0xFFFF.
      out.state = GetMenuState(bar, step.stateId, MF_BYCOMMAND);
      return out;
    });
    EXPECT_EQ(r.previous, step.expectedPrevious);
    EXPECT_EQ(r.state, step.expectedStateAfter);
  }
}

TEST_F(MenuStateTest, PopupStateByPositionCarriesItsItemCount) {
  UINT state = Read<UINT>([this] { return GetMenuState(GetMenu(Main()), 1, MF_BYPOSITION); });
  EXPECT_TRUE(state & MF_POPUP);
  // For an item that opens a pop-up the high byte holds the number of items and the low byte the
  // flags, so shifting out eight bits leaves the 8 items of Main Options.
  EXPECT_EQ(state >> 8, 8u);
  // Position 3 is the line between Delete and Print. A separator has no command of its own, so it
  // has to be addressed by position.
  UINT separator =
      Read<UINT>([this] { return GetMenuState(GetSubMenu(GetMenu(Main()), 1), 3, MF_BYPOSITION); });
  EXPECT_TRUE(separator & MF_SEPARATOR);
}

TEST_F(MenuStateTest, SystemMenuHasCloseThatCanBeGrayedPerWindow) {
  struct Result {
    HMENU first, again;
    char text[32];
    int grayPrevious;
    UINT state;
    UINT otherState;
    HMENU reverted, fresh;
    UINT freshState;
  };
  Result r = Read<Result>([this] {
    Result out{};
    // A second window of the same class, whose Close item must stay enabled while the one of the
    // main window is grayed.
    HWND other = CreateWindow(kMainClass, "Other", WS_POPUP | WS_CAPTION | WS_SYSMENU, 10, 10, 100,
                              80, Main(), 0, 0, nullptr);
    out.first = GetSystemMenu(Main(), FALSE);
    // Asking twice without reverting must give the same handle, or a change made through one
    // handle would be lost to the next caller.
    out.again = GetSystemMenu(Main(), FALSE);
    GetMenuString(out.first, SC_CLOSE, out.text, sizeof out.text, MF_BYCOMMAND);
    out.grayPrevious = EnableMenuItem(out.first, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // The menu is fetched anew instead of reusing out.first, to show that the graying stays with
    // the window.
    out.state = GetMenuState(GetSystemMenu(Main(), FALSE), SC_CLOSE, MF_BYCOMMAND);
    out.otherState = GetMenuState(GetSystemMenu(other, FALSE), SC_CLOSE, MF_BYCOMMAND);
    // TRUE throws the window's changed menu away and returns 0 rather than a handle. The next call
    // with FALSE gives a menu with Close enabled again, so out.first must not be used from here
    // on.
    out.reverted = GetSystemMenu(Main(), TRUE);
    out.fresh = GetSystemMenu(Main(), FALSE);
    out.freshState = GetMenuState(out.fresh, SC_CLOSE, MF_BYCOMMAND);
    DestroyWindow(other);
    return out;
  });
  EXPECT_NE(r.first, 0);
  EXPECT_EQ(r.first, r.again);
  EXPECT_STREQ(r.text, "&Close\tAlt+F4");
  EXPECT_EQ(r.grayPrevious, MF_ENABLED);
  EXPECT_EQ(r.state, static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(r.otherState, static_cast<UINT>(MF_ENABLED));
  EXPECT_EQ(r.reverted, 0);
  EXPECT_EQ(r.freshState, static_cast<UINT>(MF_ENABLED));
}

TEST_F(MenuStateTest, QueriesOnBadHandlesAndNamesFailQuietly) {
  struct Result {
    HMENU unknownName;
    int count;
    UINT state;
    HMENU sub;
    UINT id;
    int length;
    char text[8];
    BOOL destroyed, destroyedAgain;
  };
  Result r = Read<Result>([] {
    Result out{};
    out.unknownName = LoadMenu(0, "NoSuchMenu");
    // The calls answer a bad handle with different values: the count is -1, the state and the ID
    // are 0xFFFF, and the sub-menu is 0.
    out.count = GetMenuItemCount(0x1234);
    out.state = GetMenuState(0x1234, 1, MF_BYPOSITION);
    out.sub = GetSubMenu(0x1234, 0);
    out.id = GetMenuItemID(0x1234, 0);
    // The buffer starts with other text, so an empty string afterwards proves that the failed
    // GetMenuString wrote a terminator.
    std::strcpy(out.text, "junk");
    out.length = GetMenuString(0x1234, 1, out.text, sizeof out.text, MF_BYCOMMAND);
    HMENU menu = LoadMenu(0, kMenuName);
    out.destroyed = DestroyMenu(menu);
    // The handle is dead after the first call, so the second must return FALSE and do no harm.
    out.destroyedAgain = DestroyMenu(menu);
    return out;
  });
  EXPECT_EQ(r.unknownName, 0);
  EXPECT_EQ(r.count, -1);
  EXPECT_EQ(r.state, 0xFFFFu);
  EXPECT_EQ(r.sub, 0);
  EXPECT_EQ(r.id, 0xFFFFu);
  EXPECT_EQ(r.length, 0);
  EXPECT_STREQ(r.text, "");
  EXPECT_TRUE(r.destroyed);
  EXPECT_FALSE(r.destroyedAgain);
}

TEST_F(MenuStateTest, EachLoadGivesAMenuOfItsOwn) {
  struct Result {
    HMENU a, b;
    UINT stateA, stateB;
  };
  Result r = Read<Result>([] {
    Result out{};
    out.a = LoadMenu(0, kMenuName);
    out.b = LoadMenu(0, "uitestmenu");  // resource names ignore case
    // MF_BYCOMMAND is 0, so MF_GRAYED alone already addresses the item by command.
    EnableMenuItem(out.a, kNewPuzzle, MF_GRAYED);
    out.stateA = GetMenuState(out.a, kNewPuzzle, MF_BYCOMMAND);
    out.stateB = GetMenuState(out.b, kNewPuzzle, MF_BYCOMMAND);
    // Neither menu is attached to a window, so no window destroys them and the test has to do it.
    DestroyMenu(out.a);
    DestroyMenu(out.b);
    return out;
  });
  EXPECT_NE(r.a, 0);
  EXPECT_NE(r.b, 0);
  EXPECT_NE(r.a, r.b);
  EXPECT_EQ(r.stateA, static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(r.stateB, static_cast<UINT>(MF_ENABLED));
}

}  // namespace
}  // namespace ui_test

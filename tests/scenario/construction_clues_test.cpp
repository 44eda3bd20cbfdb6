// The clue list of a new puzzle, the clue editor, and the keyboard groups of
// the panels' controls.
#include <string>
#include <vector>

#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"

namespace {

using namespace construction_scenario;

// An 8 grid, numbered:
//   row 0:  1  $  2  $  3  4  5  6       across  3  7 10 11 13 14 15 16
//   row 1:  7  8  .  9  .  .  .  .       down    1  2  3  4  5  6  8  9 12
//   row 2: 10  .  .  .  .  .  .  $
//   row 3: 11  .  .  .  .  .  . 12
//   rows 4 to 6 start across 13 to 15, row 7 across 16, and (7, 6) is $.
const std::vector<Square> Blackened = {{0, 1}, {0, 3}, {2, 7}, {7, 6}};
const std::vector<std::string> Rows = {"          ACROSS CLUES",
                                       "    3.     ",
                                       "    7.     ",
                                       "  10.     ",
                                       "  11.     ",
                                       "  13.     ",
                                       "  14.     ",
                                       "  15.     ",
                                       "  16.     ",
                                       "          DOWN CLUES",
                                       "    1.     ",
                                       "    2.     ",
                                       "    3.     ",
                                       "    4.     ",
                                       "    5.     ",
                                       "    6.     ",
                                       "    8.     ",
                                       "    9.     ",
                                       "  12.     "};
constexpr int DownHeadingRow = 9;
constexpr int LastRow = 18;

HWND EditorShown(Scenario& s) {
  std::vector<HWND> dialogs = s.WindowsOfClass("#32770");
  return dialogs.empty() ? 0 : dialogs.front();
}

TEST(ConstructionCluesScenario, RowsCarryTheNumberAfterLeadingSpaces) {
  RunScenario([] {
    Scenario s;
    s.Start();
    // Blackened every third square from column 1: rows of open pairs give
    // more than a hundred across entries.
    OpenGrid(s, 21);
    for (int row = 0; row < 21; row++) {
      s.Key(VK_RIGHT);
      s.Type("x");
      for (int k = 0; k < 6; k++) {
        s.Key(VK_RIGHT);
        s.Key(VK_RIGHT);
        s.Type("x");
      }
      s.Key(VK_RIGHT);
    }
    std::string cells(21 * 21, ' ');
    for (int k = 0; k < 21 * 21; k++)
      if (k % 21 % 3 == 1) cells[static_cast<size_t>(k)] = '$';
    ASSERT_EQ(Cells(s), cells);
    PressAllDone(s);

    const std::vector<std::string> rows = ListRows(s, Control(s, IdClueList));
    int16_t across = 0, down = 0;
    s.OnProgramThread([&] {
      across = NumAcross;
      down = NumDown;
    });
    ASSERT_EQ(across, 6 * 21);
    ASSERT_EQ(down, 14);
    ASSERT_EQ(rows.size(), static_cast<size_t>(across + down + 2));
    EXPECT_EQ(rows[0], "          ACROSS CLUES");
    EXPECT_EQ(rows[static_cast<size_t>(across + 1)], "          DOWN CLUES");
    // Across entries start in columns 2, 5, ... of every row: 2, 4, 6, 8,
    // 10, 12 in row 0, then six new numbers a row from 15.
    EXPECT_EQ(rows[1], "    2.     ");
    EXPECT_EQ(rows[4], "    8.     ");
    EXPECT_EQ(rows[7], "  15.     ");
    EXPECT_EQ(rows[96], "104.     ");
    EXPECT_EQ(rows[static_cast<size_t>(across)], "134.     ");
    // The down entries start in row 0: clue k in row across + 1 + k.
    EXPECT_EQ(rows[static_cast<size_t>(across + 8)], "    7.     ");
    EXPECT_EQ(rows[static_cast<size_t>(across + 13)], "  12.     ");
    EXPECT_EQ(rows[static_cast<size_t>(across + 1 + down)], "  14.     ");
  });
}

struct SelectCase {
  const char* name;
  int row;
  std::vector<int> keys;  // in the list after the click
  bool caret;
  Square square;
};

TEST(ConstructionCluesScenario, TheCaretFollowsTheSelectedClue) {
  const std::vector<SelectCase> cases = {
      {"an across clue", 1, {}, true, {0, 4}},
      {"the last down clue", LastRow, {}, true, {3, 7}},
      {"a down clue sharing its square", 12, {}, true, {0, 4}},
      {"the across heading", 0, {}, false, {}},
      {"the down heading", DownHeadingRow, {}, false, {}},
      {"Down to the next clue", 1, {VK_DOWN}, true, {1, 0}},
      {"Up onto the across heading", 1, {VK_UP}, false, {}},
      {"Down onto the down heading", 8, {VK_DOWN}, false, {}},
  };
  RunScenario([&] {
    Scenario s;
    s.Start();
    Grid g = BuildPuzzle(s, 8, Blackened);
    ASSERT_EQ(ListRows(s, Control(s, IdClueList)), Rows);
    for (const SelectCase& c : cases) {
      SCOPED_TRACE(c.name);
      ClickSquare(s, g, {5, 5});
      ClickRow(s, c.row);
      for (int vk : c.keys) s.Key(vk);
      const Caret caret = ReadCaret(s, g);
      EXPECT_EQ(caret.shown, c.caret);
      if (c.caret) {
        EXPECT_EQ(caret.square, c.square);
      }
    }
    // A click on the grid ends the selection.
    ClickRow(s, LastRow);
    ClickSquare(s, g, {5, 5});
    s.OnProgramThread([] {
      EXPECT_EQ(OldRow, -1);
      EXPECT_EQ(OldCol, -1);
    });
    EXPECT_EQ(CaretSquare(s, g), (Square{5, 5}));
  });
}

TEST(ConstructionCluesScenario, NoCaretWhereTheListCoversTheClueSquare) {
  RunScenario([] {
    Scenario s;
    s.Start();
    Grid g = BuildPuzzle(s, 8, Blackened);
    // The list has a sizing border; dragged to cover the grid from the
    // middle of column 5 on.
    HWND list = Control(s, IdClueList);
    s.OnProgramThread([&] {
      RECT r;
      GetWindowRect(list, &r);
      POINT topLeft = {r.left, r.top};
      ScreenToClient(Mainwnd, &topLeft);
      MoveWindow(list, g.x + 5 * g.sqw + g.sqw / 2, topLeft.y, r.right - r.left, r.bottom - r.top,
                 TRUE);
    });
    ClickRow(s, LastRow);  // clue 12 at (3, 7), under the list
    EXPECT_FALSE(ReadCaret(s, g).shown);
    ClickRow(s, 1);  // clue 3 at (0, 4), left of it
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 4}));
  });
}

TEST(ConstructionCluesScenario, TabAndShiftTabGoRoundTheSizePanel) {
  RunScenario([] {
    Scenario s;
    s.Start();
    OpenSizePanel(s);
    const HWND list = Control(s, IdSizeList), okay = Control(s, IdSizeOkay),
               cancel = Control(s, IdSizeCancel);
    ASSERT_EQ(Focus(s), list);
    for (HWND next : {okay, cancel, list}) {
      s.Key(VK_TAB);
      EXPECT_EQ(Focus(s), next);
    }
    for (HWND previous : {cancel, okay, list}) {
      s.Key(VK_TAB, true);
      EXPECT_EQ(Focus(s), previous);
    }
    // Keys other than Tab still reach the list.
    s.Key(VK_RIGHT);
    EXPECT_EQ(SelectedRow(s, list), 8);
  });
}

TEST(ConstructionCluesScenario, TheBlackenedSquarePanelsEdgesLeadBackToTheGrid) {
  RunScenario([] {
    Scenario s;
    s.Start();
    Grid g = OpenGrid(s, 8);
    s.Key(VK_TAB, true);  // off the top row: into the panel, the caret at the bottom
    ASSERT_EQ(Focus(s), Control(s, IdAutoMirror));
    ASSERT_EQ(CaretSquare(s, g), (Square{7, 0}));
    for (int id : {IdShadingDone, IdShadingCancel}) {
      s.Key(VK_TAB);
      EXPECT_EQ(Focus(s), Control(s, id));
    }
    s.Key(VK_TAB, true);
    EXPECT_EQ(Focus(s), Control(s, IdShadingDone));
    s.Key(VK_TAB);
    s.Key(VK_TAB);  // on CANCEL: back to the grid, on square (0, 0)
    EXPECT_EQ(Focus(s), s.MainWindow());
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 0}));
    // The Tab did not press anything on its way.
    s.OnProgramThread([] {
      EXPECT_EQ(makingshade, 1);
      EXPECT_EQ(AutoMirror, 0);
    });
  });
}

TEST(ConstructionCluesScenario, TabWalksTheClueListRowByRowAndLeavesAtItsEnds) {
  RunScenario([] {
    Scenario s;
    s.Start();
    Grid g = BuildPuzzle(s, 8, Blackened);
    HWND list = Control(s, IdClueList);
    ClickRow(s, 7);
    for (int row : {8, DownHeadingRow, 10}) {
      s.Key(VK_TAB);
      EXPECT_EQ(SelectedRow(s, list), row);
      EXPECT_EQ(Focus(s), list);
    }
    EXPECT_EQ(CaretSquare(s, g), (Square{0, 0}));  // down clue 1
    s.Key(VK_TAB, true);
    EXPECT_EQ(SelectedRow(s, list), DownHeadingRow);
    EXPECT_FALSE(ReadCaret(s, g).shown);

    // Tab on the last down clue and Shift+Tab on the across heading go back
    // to the grid, to square (0, 0).
    struct Edge {
      int row;
      bool shift;
    };
    for (Edge edge : {Edge{LastRow, false}, Edge{0, true}}) {
      SCOPED_TRACE(edge.row);
      ClickRow(s, edge.row);
      s.Key(VK_TAB, edge.shift);
      EXPECT_EQ(Focus(s), s.MainWindow());
      EXPECT_EQ(CaretSquare(s, g), (Square{0, 0}));
      s.OnProgramThread([] { EXPECT_EQ(LastClueID, 0); });
      // The keys are the grid's again.
      s.Key(VK_RIGHT);
      EXPECT_EQ(CaretSquare(s, g), (Square{0, 2}));
    }
    EXPECT_EQ(ListRows(s, list), Rows);
  });
}

struct QuietEscapeCase {
  const char* name;
  int row;  // clicked before Escape; -1: the list's empty part
  bool solving;
};

TEST(ConstructionCluesScenario, EscapeOpensNoEditorOffAClueRowOrWhileSolving) {
  const std::vector<QuietEscapeCase> cases = {
      {"across heading", 0, false},
      {"down heading", DownHeadingRow, false},
      {"no row selected", -1, false},
      {"a clue row while solving", 1, true},
  };
  for (const QuietEscapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunScenario([&] {
      Scenario s;
      s.Start();
      BuildPuzzle(s, 8, Blackened);
      HWND list = Control(s, IdClueList);
      if (c.solving) s.OnProgramThread([] { TASK = TaskSolve; });
      ClickRow(s, c.row >= 0 ? c.row : LastRow + 4);
      ASSERT_EQ(Focus(s), list);
      ASSERT_EQ(SelectedRow(s, list), c.row);
      s.Key(VK_ESCAPE);
      EXPECT_EQ(EditorShown(s), 0);
      EXPECT_EQ(Focus(s), list);
      EXPECT_EQ(ListRows(s, list), Rows);
      EXPECT_EQ(Changes(s), 1);
    });
  }
}

struct EditorCase {
  const char* name;
  int row;
  std::string typed;
  std::vector<int> keys;  // after the typing, with the editor still open
  int button;             // IdClueSave, IdClueCancel
  std::string text;       // the row's text afterwards
  int16_t changesAfter;
};

TEST(ConstructionCluesScenario, TheClueEditorRewritesOnlyTheClueText) {
  const std::vector<EditorCase> cases = {
      {"SAVE a new text", 1, "Capital of France", {}, IdClueSave, "    3. Capital of France", 2},
      {"SAVE unchanged still counts", 2, "", {}, IdClueSave, "    7.     ", 2},
      {"SAVE an emptied field", 3, "", {VK_DELETE}, IdClueSave, "  10. ", 2},
      {"CANCEL changes nothing", LastRow, "xyz", {}, IdClueCancel, "  12.     ", 1},
      {"Enter and Escape do nothing",
       LastRow,
       "Ode",
       {VK_RETURN, VK_ESCAPE},
       IdClueSave,
       "  12. Ode",
       2},
      {"sixty characters at most",
       12,
       std::string(70, 'i'),
       {},
       IdClueSave,
       "    3. " + std::string(60, 'i'),
       2},
  };
  for (const EditorCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunScenario([&] {
      Scenario s;
      s.Start();
      Grid g = BuildPuzzle(s, 8, Blackened);
      HWND list = Control(s, IdClueList);
      ClickRow(s, c.row);
      s.Key(VK_ESCAPE);

      HWND editor = EditorShown(s);
      ASSERT_NE(editor, 0);
      EXPECT_EQ(s.Text(editor), "Add or Modify a Clue");
      HWND field = 0;
      LRESULT selection = 0;
      s.OnProgramThread([&] {
        field = GetDlgItem(editor, IdClueEdit);
        selection = SendMessage(field, EM_GETSEL, 0, 0);
        EXPECT_EQ(LastClueID, c.row);
        EXPECT_EQ(GetFocus(), field);
      });
      // The clue's text, all of it selected: typing replaces it.
      EXPECT_EQ(s.Text(field), "    ");
      EXPECT_EQ(selection, MAKELONG(0, 4));

      s.Type(c.typed);
      for (int vk : c.keys) s.Key(vk);
      ASSERT_EQ(EditorShown(s), editor);
      HWND button = 0;
      s.OnProgramThread([&] { button = GetDlgItem(editor, c.button); });
      s.ClickWindow(button);

      EXPECT_EQ(EditorShown(s), 0);
      std::vector<std::string> rows = Rows;
      rows[static_cast<size_t>(c.row)] = c.text;
      EXPECT_EQ(ListRows(s, list), rows);
      EXPECT_EQ(Changes(s), c.changesAfter);
      // Back in the list, on the same row, the caret on its clue.
      EXPECT_EQ(Focus(s), list);
      EXPECT_EQ(SelectedRow(s, list), c.row);
      EXPECT_TRUE(ReadCaret(s, g).shown);
    });
  }
}

TEST(ConstructionCluesScenario, TheClueEditorStandsWhereItsTemplateSays) {
  RunScenario([] {
    Scenario s;
    s.Start();
    BuildPuzzle(s, 8, Blackened);
    ClickRow(s, 1);
    s.Key(VK_ESCAPE);
    HWND editor = EditorShown(s);
    ASSERT_NE(editor, 0);
    s.OnProgramThread([&] {
      const LONG base = GetDialogBaseUnits();
      const int bx = LOWORD(base), by = HIWORD(base);
      RECT window, client;
      GetWindowRect(editor, &window);
      GetClientRect(editor, &client);
      POINT at = {static_cast<int16_t>(115 * bx / 4), static_cast<int16_t>(12 * by / 8)};
      ClientToScreen(Mainwnd, &at);
      EXPECT_EQ(window.left, at.x);
      EXPECT_EQ(window.top, at.y);
      EXPECT_EQ(client.right, 208 * bx / 4);
      EXPECT_EQ(client.bottom, 38 * by / 8);
      const LONG style = GetWindowLong(editor, GWL_STYLE);
      EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
      EXPECT_EQ(style & WS_SYSMENU, 0);
      // No button is the default one.
      EXPECT_EQ(SendMessage(editor, DM_GETDEFID, 0, 0), 0);
      EXPECT_EQ(GetWindowLong(GetDlgItem(editor, IdClueEdit), GWL_STYLE) & ES_AUTOHSCROLL, 0);
    });
  });
}

}  // namespace

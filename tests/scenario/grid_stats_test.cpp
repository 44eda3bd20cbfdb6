// Grid Statistics as the maker uses it: in the Fill menu whenever a grid is
// on screen, the figures and warnings of the grid in the window, and the
// fill refusing a square that lies in no entry, naming it.
#include <functional>
#include <string>
#include <vector>

#include "files/format.h"
#include "res/ids.h"
#include "tests/scenario/fill_scenario.h"

namespace {

using namespace fill_scenario;

// Dialogs share the window class "#32770", so the title tells them apart. The 0 returned when none
// matches also lets a test check that a dialog has closed.
HWND DialogTitled(Scenario& s, const std::string& title) {
  for (HWND dlg : s.WindowsOfClass("#32770"))
    if (s.Text(dlg) == title) return dlg;
  return 0;
}

TEST(GridStatsScenario, TheItemIsThereWheneverAGridIsOnScreen) {
  const struct {
    const char* phase;
    std::function<void(Scenario&)> reach;
    // Whether the item should be enabled: true while blackening, building, editing or solving,
    // false in the choosers and once an edited puzzle is closed.
    bool statistics;
    // Narrower than statistics: still false while squares are being blackened and while solving.
    bool earlierClues;
  } cases[] = {
      {"welcome", [](Scenario&) {}, false, false},
      {"size choice", [](Scenario& s) { OpenSizePanel(s); }, false, false},
      {"blackened squares", [](Scenario& s) { OpenGrid(s, 8); }, true, false},
      {"new puzzle after ALL DONE", [](Scenario& s) { BuildPuzzle(s, 8, {}); }, true, true},
      {"editing a saved puzzle",
       [](Scenario& s) {
         PostCommand(s, CmdEditPuzzle);
         s.ClickWindow(Control(s, IdEditOkay));
       },
       true, true},
      {"editing, then closed",
       [](Scenario& s) {
         // The puzzle is opened before it is closed, so this row shows the item going back to
         // disabled rather than never having been enabled.
         PostCommand(s, CmdEditPuzzle);
         s.ClickWindow(Control(s, IdEditOkay));
         PostCommand(s, CmdCancelPuzzle);
       },
       false, false},
      {"solve chooser", [](Scenario& s) { PostCommand(s, CmdSolvePuzzle); }, false, false},
      {"solving",
       [](Scenario& s) {
         PostCommand(s, CmdSolvePuzzle);
         s.ClickWindow(Control(s, IdSolveOkay));
       },
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    RunScenario([&] {
      ScenarioOptions options;
      options.files = {{"puzzlist.txt", ListRecord("SQUARE.TXT")}, {"SQUARE.TXT", SquarePuzzle()}};
      // Each row gets its own Scenario, so no phase inherits a grid or menu state from the row
      // before.
      Scenario s(options);
      s.Start();
      c.reach(s);
      // The states are set as the menu opens.
      s.Key('I', false, false, true);
      EXPECT_EQ(s.MenuEnabled(CmdGridStatistics), c.statistics);
      EXPECT_EQ(s.MenuEnabled(CmdEarlierClues), c.earlierClues);
      // Has no column in the table because it is expected in every phase, even with no grid.
      EXPECT_TRUE(s.MenuEnabled(CmdFindPattern));
    });
  }
}

TEST(GridStatsScenario, ShowsTheFiguresAndWarningsOfTheGridOnScreen) {
  RunScenario([] {
    Scenario s;
    s.Start();
    // (0, 0) walled in by the two blocks beside it; no mirror squares.
    const Grid g = BuildPuzzle(s, 8, {{0, 1}, {1, 0}});
    TypeAt(s, g, {2, 0}, "cats");
    FillMenu(s, 'T');
    HWND dlg = DialogTitled(s, "Grid Statistics");
    ASSERT_NE(dlg, 0) << "no Grid Statistics dialog";
    const std::vector<std::string> figures = ListRows(s, Item(s, dlg, IdStatsFigures));
    // Across, row 1 holds 6 letters, row 2 holds 7 and the other six rows 8; the columns match.
    // That makes 16 words and 122 letters, and 122 / 16 = 7.625 shows as 7.62. Likewise 2 blocks
    // of 64 squares are 3.125%, shown as 3.12.
    const std::vector<std::string> want = {
        "Size: 8 x 8",
        "Words: 16",
        "Blocks: 2 (3.12% of the grid)",
        "Average word length: 7.62",
        "Words by length:",
        "      6 letters:  2",
        "      7 letters:  2",
        "      8 letters:  12",
        "Longest entry: 8 letters (8 Across, 9 Across, 10 Across and 9 more)",
        "Unchecked squares: 1",
        "Two-letter entries: 0",
        "Symmetric: no",
        "Connected: no",
        "Letters: 4 of 62 open squares",
        "Letter counts:",
        "      A 1   C 1   S 1   T 1",
        "Repeated words: none",
    };
    EXPECT_EQ(figures, want);
    ExpectWholeRows(s, Item(s, dlg, IdStatsFigures), 8);
    ExpectWholeRows(s, Item(s, dlg, IdStatsWarnings), 4);
    EXPECT_EQ(s.Text(Item(s, dlg, IdStatsWarningCount)),
              "4 warnings against the limits editors use:");
    // Rows and columns are counted from 1 here. A half turn takes (r, c) to (7 - r, 7 - c), so the
    // block at (0, 1) lacks its partner at (7, 6), reported as row 8, column 7. The walled-in
    // corner earns two warnings of its own.
    EXPECT_EQ(ListRows(s, Item(s, dlg, IdStatsWarnings)),
              (std::vector<std::string>{
                  "unchecked square: row 1, column 1",
                  "not connected: row 1, column 1 cut off from the rest",
                  "not symmetric: row 1, column 2 is a block, row 8, column 7 is not",
                  "not symmetric: row 2, column 1 is a block, row 7, column 8 is not",
              }));
    // Escape closes it; the keyboard is the grid's again, and nothing changed.
    const int16_t before = Changes(s);
    s.Key(VK_ESCAPE);
    EXPECT_EQ(DialogTitled(s, "Grid Statistics"), 0);
    // The count was read after "cats" was typed, so only a change made by closing the dialog could
    // show.
    EXPECT_EQ(Changes(s), before);
    EXPECT_EQ(Focus(s), s.MainWindow());
    // Lands in (2, 4), just after "cats", so the typing position outlived the dialog.
    s.Type("o");
    EXPECT_EQ(Cells(s)[static_cast<size_t>(g.Index({2, 4}))], 'O');
  });
}

TEST(GridStatsScenario, AFillNamesTheSquareThatLiesInNoEntry) {
  RunScenario([] {
    // Declared before the Scenario, so it is destroyed after it.
    ListFolder lists;
    const std::string words = lists.Write("words.txt", {"ABCDEFGH"});
    ScenarioOptions options;
    options.winIni = ListsIni({words});
    Scenario s(options);
    s.Start();
    // Symmetric blocks wall in two opposite corners, so the message must name one square and count
    // the other.
    BuildPuzzle(s, 8, {{0, 1}, {1, 0}, {7, 6}, {6, 7}});
    const std::string before = Cells(s);
    FillMenu(s, 'F');
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "Fill the Grid");
    EXPECT_EQ(s.MessageBoxText(),
              "The empty square in row 1, column 1 (and 1 more: row 8, column 8) lies in no "
              "entry: blackened squares wall it in, so no word can fill it.\n"
              "Type a letter there yourself, then fill again.");
    s.PressMessageBoxButton("OK");
    // Rows 3 to 6 are eight squares long, like the listed word, yet the refused fill must leave
    // them untouched too.
    EXPECT_EQ(Cells(s), before);
  });
}

}  // namespace

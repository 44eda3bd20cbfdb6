// Fill the Grid and Undo Fill as the maker uses them: a new 15 x 15 puzzle
// with a theme entry filled from a list of the scenario's own, saved and
// opened again; the fill undone; a search cancelled from its progress box;
// a grid the lists cannot fill.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/scenario/fill_scenario.h"

namespace {

using namespace fill_scenario;

// Nine blackened squares: every fourth row and column cross at one.
std::vector<Square> Lattice() {
  std::vector<Square> squares;
  for (int r = 3; r < 15; r += 4)
    for (int c = 3; c < 15; c += 4) squares.push_back({r, c});
  return squares;
}

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Every open square holds a letter, every entry is a word of the list and
// none is used twice, the blackened squares are where they were.
void ExpectFilledFromList(const std::string& cells, const std::string& before, int n,
                          const std::vector<std::string>& words) {
  ASSERT_EQ(cells.size(), before.size());
  for (size_t k = 0; k < cells.size(); k++) {
    SCOPED_TRACE(k);
    if (before[k] == '$') {
      EXPECT_EQ(cells[k], '$');
    } else {
      EXPECT_TRUE(cells[k] >= 'A' && cells[k] <= 'Z') << "'" << cells[k] << "'";
      if (before[k] != ' ') {
        EXPECT_EQ(cells[k], before[k]) << "a letter typed before changed";
      }
    }
  }
  const std::set<std::string> listed(words.begin(), words.end());
  std::set<std::string> used;
  for (const std::string& entry : Entries(cells, n)) {
    EXPECT_EQ(listed.count(entry), 1u) << entry << " is no word of the list";
    EXPECT_TRUE(used.insert(entry).second) << entry << " is used twice";
  }
}

TEST(FillGridScenario, FillsAroundTheThemeWithListedWordsAndSavesAPuzzleThatOpens) {
  RunScenario([] {
    const KnownFill known = MakeKnownFill(15, Lattice(), 7);
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("lattice.txt", known.words)});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 15, known.blackened);
    // The theme: the top row, typed as the maker types it.
    const std::string theme = Rows(known)[0];
    TypeAt(s, g, {0, 0}, Lowered(theme));
    const std::string before = Cells(s);
    ASSERT_EQ(before.substr(0, 15), theme);
    const int16_t changesBefore = Changes(s);
    EXPECT_EQ(LetterInk(s, g, {14, 14}), 0);
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));

    FillMenu(s, 'F');
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_TRUE(s.WindowsOfClass("#32770").empty()) << "the progress box is still up";
    const std::string filled = Cells(s);
    ExpectFilledFromList(filled, before, 15, known.words);
    // Each letter counts as typed; the clues are as they were; the grid
    // shows the letters; the window takes input again.
    const int open = static_cast<int>(std::count(before.begin(), before.end(), ' '));
    EXPECT_EQ(Changes(s), changesBefore + open);
    EXPECT_GT(LetterInk(s, g, {14, 14}), 0);
    EXPECT_TRUE(WindowEnabled(s, s.MainWindow()));
    EXPECT_TRUE(s.MenuEnabled(CmdUndoFill));
    const std::vector<std::string> rows = ListRows(s, Control(s, IdClueList));
    for (const std::string& row : rows) {
      if (row.find(". ") != std::string::npos) {
        EXPECT_EQ(row.substr(row.find(". ") + 2), "    ");
      }
    }

    // Saved as a typed puzzle is saved; it opens again with its letters.
    s.Key('C', false, false, true);
    s.Key('S');
    ASSERT_FALSE(s.WindowsOfClass("#32770").empty()) << "no save dialog";
    s.Type("FILLED");
    s.Key(VK_RETURN);
    ASSERT_TRUE(s.MessageBoxShown());
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(Changes(s), 0);
    s.Key('C', false, false, true);
    s.Key('C');
    EXPECT_EQ(s.Title(), "Tessary, V2.0");
    EXPECT_FALSE(s.MenuEnabled(CmdFillGrid));
    s.Key('M', false, false, true);
    s.Key('E');
    s.ClickWindow(Control(s, IdEditOkay));
    EXPECT_EQ(s.Title(), "EDITING:  FILLED.txt");
    EXPECT_EQ(Cells(s), filled);
    EXPECT_TRUE(s.MenuEnabled(CmdFillGrid));
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill)) << "the fill of the puzzle before is no undo here";
  });
}

TEST(FillGridScenario, UndoPutsBackTheLettersBeforeTheFillUntilTheGridIsEdited) {
  RunScenario([] {
    const KnownFill known = MakeKnownFill(15, Lattice(), 11);
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("lattice.txt", known.words)});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 15, known.blackened);
    // A theme down the first column, and a letter of its own elsewhere.
    for (int r = 0; r < 15; r++) TypeAt(s, g, {r, 0}, Lowered(Rows(known)[r].substr(0, 1)));
    TypeAt(s, g, {8, 8}, Lowered(Rows(known)[8].substr(8, 1)));
    const std::string before = Cells(s);

    FillMenu(s, 'F');
    ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    const std::string filled = Cells(s);
    ExpectFilledFromList(filled, before, 15, known.words);
    const int16_t changesFilled = Changes(s);

    FillMenu(s, 'U');
    EXPECT_FALSE(s.MessageBoxShown());
    EXPECT_EQ(Cells(s), before);
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));
    EXPECT_GT(Changes(s), changesFilled) << "an undo is a change to save";
    EXPECT_EQ(LetterInk(s, g, {14, 14}), 0) << "the letters of the fill are still drawn";

    // Filled again, then a letter typed: the fill is no longer the last
    // change of the grid, and nothing is undone.
    FillMenu(s, 'F');
    ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(Cells(s), filled) << "the same lists and grid give the same fill";
    EXPECT_TRUE(s.MenuEnabled(CmdUndoFill));
    TypeAt(s, g, {14, 14}, "q");
    std::string typed = filled;
    typed[14 * 15 + 14] = 'Q';
    ASSERT_EQ(Cells(s), typed);
    FillMenu(s, 'U');
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "Undo Fill");
    EXPECT_EQ(s.MessageBoxText(), "Nothing to undo");
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(Cells(s), typed);
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));
  });
}

// Fifteen-letter words of A and B only: a grid with no blackened square
// keeps the search busy far longer than any scenario runs.
std::vector<std::string> EndlessWords() {
  std::mt19937 random(3);
  std::set<std::string> words;
  while (words.size() < 200) {
    std::string word;
    for (int k = 0; k < 15; k++) word += "AB"[random() % 2];
    words.insert(word);
  }
  return std::vector<std::string>(words.begin(), words.end());
}

TEST(FillGridScenario, CancelInTheProgressBoxStopsTheSearchAndLeavesTheGrid) {
  RunScenario([] {
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("ab.txt", EndlessWords())}, 3600);
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 15, {});
    TypeAt(s, g, {0, 0}, "ab");
    const std::string before = Cells(s);
    const int16_t changesBefore = Changes(s);

    // Escape reaches the box only through the search's message pump: it
    // waits in the input queue until the search has begun.
    CommandThenKey(s, CmdFillGrid, VK_ESCAPE, 0x1B);
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_TRUE(s.WindowsOfClass("#32770").empty()) << "the progress box is still up";
    EXPECT_EQ(Cells(s), before);
    EXPECT_EQ(Changes(s), changesBefore);
    EXPECT_TRUE(WindowEnabled(s, s.MainWindow()));
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));
    HWND focus = Focus(s);
    EXPECT_EQ(focus, s.MainWindow()) << "the keyboard is back in the grid";
    // And the grid takes letters again.
    TypeAt(s, g, {1, 0}, "b");
    EXPECT_EQ(Cells(s)[15], 'B');
  });
}

// 8 x 8: six open rows, a blackened row, and a last row whose first letter
// no word of the list begins with.
TEST(FillGridScenario, AGridTheListsCannotFillIsLeftAndTheFailingEntryNamed) {
  RunScenario([] {
    std::vector<Square> row6;
    for (int c = 0; c < 8; c++) row6.push_back({6, c});
    std::vector<Square> bottomBlack = row6;
    for (int c = 0; c < 8; c++) bottomBlack.push_back({7, c});
    const KnownFill known = MakeKnownFill(8, bottomBlack, 5);
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("block.txt", known.words)});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 8, row6);
    TypeAt(s, g, {7, 0}, "z");
    const std::string before = Cells(s);
    const int16_t changesBefore = Changes(s);

    FillMenu(s, 'F');
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "Fill the Grid");
    // The bottom row's entry is number 14: eight down entries start in the
    // top row, five across entries in the rows below it.
    EXPECT_EQ(s.MessageBoxText(),
              "The active word lists cannot fill this grid.\n"
              "The entry that failed most often: 14 Across.\n"
              "The grid is as it was.");
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(Cells(s), before);
    EXPECT_EQ(Changes(s), changesBefore);
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));
  });
}

TEST(FillGridScenario, ASquareHoldingNoLetterStopsTheFillAndSaysWhere) {
  RunScenario([] {
    const KnownFill known = MakeKnownFill(8, {}, 9);
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("open.txt", known.words)});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 8, {});
    TypeAt(s, g, {2, 5}, "7");
    const std::string before = Cells(s);
    FillMenu(s, 'F');
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxText(),
              "The square in row 3, column 6 holds \"7\", which is no letter.\n"
              "Type a letter there, or a space to empty it, and fill again.");
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(Cells(s), before);
  });
}

}  // namespace

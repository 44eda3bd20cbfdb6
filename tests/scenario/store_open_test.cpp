// The puzzle chooser, opening puzzles and solutions, answer checking, and
// what happens with files in the data directory that cannot be opened.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"

namespace {

using namespace construction_scenario;

// 8 by 8: the word square CAT / ARE / TEN in the top left corner, every
// other square blackened. Entries: across 1 4 5, down 1 2 3.
std::string SquareGrid(const std::string& rows) {
  std::string grid = rows;
  // Fills up to 8 * 8 squares with '$'. The tests pass three rows of eight characters, so five
  // blackened rows follow.
  grid.resize(64, '$');
  return grid;
}
// CAT, ARE and TEN read the same across and down, so a wrong letter off the diagonal spoils two
// different words.
const std::string KeyGrid = SquareGrid("CAT$$$$$ARE$$$$$TEN$$$$$");
// Across clues first, then down, each in number order: 1, 4, 5 and then 1, 2, 3.
const std::vector<std::string> Clues = {"Purring pet",   "Exist",      "Two fives",
                                        "Lion's cousin", "Is, plural", "Perfect score"};
// What the clue list shows for Clues. The two heading rows are 0 and 4, so the across clues are
// rows 1 to 3 and the down clues rows 5 to 7. The row numbers given to Marked count this way.
const std::vector<std::string> ClueRows = {
    "          ACROSS CLUES", "    1. Purring pet",   "    4. Exist",      "    5. Two fives",
    "          DOWN CLUES",   "    1. Lion's cousin", "    2. Is, plural", "    3. Perfect score"};

// A puzzle file made by the program's own encoder. The two justify values differ by default, 1 and
// 2, so that a mix-up of the two headings would show.
std::string PuzzleFile(const std::string& grid, const std::string& heading1 = "Word Square",
                       int16_t justify1 = 1) {
  PuzzleContent content;
  content.size = 8;
  content.grid = grid;
  content.clues = Clues;
  content.heading1 = heading1;
  content.heading2 = " ";
  content.justify1 = justify1;
  content.justify2 = 2;
  content.boxFlag = 'A';
  std::string bytes;
  EXPECT_EQ(EncodePuzzleFile(content, &bytes), FormatError::None);
  return bytes;
}

// The file holds the size in two bytes, 64 squares and then the name of the puzzle it belongs to,
// so that name starts at offset 66. Two of the damaged files below are cut at or just behind that
// point.
std::string SolutionFile(const std::string& grid, const char* puzzle) {
  std::string bytes;
  EXPECT_EQ(EncodeSolutionFile(8, grid, puzzle, &bytes), FormatError::None);
  return bytes;
}

// Joins records of NameFieldSize bytes without any separator. A shorter name is padded with NULs,
// a longer one is cut, and an empty one becomes a record of NULs only.
std::string ListFile(const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) {
    std::string record = name;
    record.resize(NameFieldSize, '\0');
    bytes += record;
  }
  return bytes;
}

using Files = std::vector<std::pair<std::string, std::string>>;

// A library: a complete puzzle, one with an empty square, a listed puzzle
// whose file is gone, and two solutions.
Files Library() {
  std::string half = KeyGrid;
  // Square 9 is row 1, column 1, the R of ARE. One empty square is enough to keep HALF.TXT out of
  // the solve list.
  half[9] = ' ';
  // puzzlist.txt must stay the first entry: some tests replace its content through files[0].
  return {{"puzzlist.txt", ListFile({"SQUARE.TXT", "HALF.TXT", "GONE.TXT", "ABC.TXT"})},
          {"solvlist.txt", ListFile({"SQUARE.1", "HALF.1"})},
          {"SQUARE.TXT", PuzzleFile(KeyGrid)},
          {"ABC.TXT", PuzzleFile(KeyGrid, "Letters", 0)},
          {"HALF.TXT", PuzzleFile(half)},
          {"SQUARE.1", SolutionFile(SquareGrid("C  $$$$$   $$$$$   $$$$$"), "SQUARE.TXT")},
          {"HALF.1", SolutionFile(SquareGrid("   $$$$$   $$$$$   $$$$$"), "HALF.TXT")}};
}

void Command(Scenario& s, int id) {
  s.OnProgramThread([id] { PostMessage(Mainwnd, WM_COMMAND, static_cast<WPARAM>(id), 0); });
}

// A snapshot of the named files to compare before and after. A file that does not exist gets no
// entry, so one that vanishes or appears makes the maps differ as well.
std::map<std::string, std::string> DataFiles(Scenario& s, const Files& files) {
  std::map<std::string, std::string> now;
  for (const auto& file : files)
    if (s.FileExists(file.first)) now[file.first] = s.ReadFile(file.first);
  return now;
}

// Opens the chooser of a menu command, moves the selection down `downs`
// rows and presses OKAY.
void ChooseAndOpen(Scenario& s, int menuCommand, int okayId, int downs) {
  // The selection starts on row 0, so `downs` is the row number in the sorted list.
  Command(s, menuCommand);
  for (int k = 0; k < downs; k++) s.Key(VK_DOWN);
  s.ClickWindow(Control(s, okayId));
}

// The pointer is taken by reference, so that its value is read on the program's thread and not
// when the test makes the call. A null pointer gives an empty string.
std::string GridBytes(Scenario& s, char* const& cells) {
  std::string grid;
  s.OnProgramThread([&] {
    if (cells != nullptr) grid.assign(cells, static_cast<size_t>(NumSqs * NumSqs));
  });
  return grid;
}

TEST(StoreOpenScenario, ChooserShowsSortedNamesWithItsControls) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = Library();
    // None of these names has a file. The edit chooser lists them all the same, and keeps the name
    // that occurs twice.
    options.files[0].second = ListFile({"ZEBRA.PZ", "APPLE.PZ", "MANGO.PZ", "APPLE.PZ"});
    Scenario s(options);
    s.Start();
    s.Key('M', false, false, true);
    s.Key('E');

    const TEXTMETRIC tm = SystemMetrics(s);
    const int16_t h = tm.tmHeight, m = tm.tmMaxCharWidth, e = tm.tmExternalLeading;
    // The expected width follows from the text metrics, so the test holds for whatever font size
    // the system gives: the measured width of a sample line plus three average characters.
    const int boxWidth =
        TextWidth(s, " Please highlight the desired puzzle, ", 38) + 3 * tm.tmAveCharWidth;
    int16_t screenX = 0;
    s.OnProgramThread([&] { screenX = ScreenX; });
    // Both distances come from the screen's width: the box is centred across and its top lies at 3
    // percent of the width, not of the height.
    const int x0 = (screenX - boxWidth) / 2, y0 = 3 * screenX / 100;
    // The list is 13 of the widest characters wide and centred under the instruction box.
    const int xl = x0 + (boxWidth - 13 * m) / 2;
    // The box is two pixels higher than four lines, so that the fourth
    // shows whole inside its frame; what stands below moves down with it.
    const int frame = 2;

    ExpectControl(s, Slot(s, 0),
                  {"static", "Please highlight the desired puzzle for EDITING, then choose 'OKAY'.",
                   251, WS_BORDER | SS_CENTER, Place(x0, y0, boxWidth, 4 * h + frame)});
    // The list starts right at the lower edge of the instruction box and is 14 lines high. It ends
    // at 18 lines, and the buttons at 19 leave one line free.
    ExpectControl(s, Slot(s, 1),
                  {"listbox", "", IdEditList,
                   WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP | LBS_DISABLENOSCROLL | LBS_SORT,
                   Place(xl, y0 + 4 * h + frame, 13 * m, 14 * h)});
    // Without this style the list does not tell its parent about selections or double clicks.
    EXPECT_EQ(Style(s, Slot(s, 1)) & LBS_NOTIFY, 0);
    ExpectControl(s, Slot(s, 2),
                  {"button", "OKAY", IdEditOkay, WS_TABSTOP | BS_DEFPUSHBUTTON,
                   Place(xl, y0 + 19 * h + frame, 4 * m, 2 * (h + e))});
    ExpectControl(s, Slot(s, 3),
                  {"button", "QUIT", IdEditQuit, WS_TABSTOP | BS_DEFPUSHBUTTON,
                   Place(xl + 6 * m, y0 + 19 * h + frame, 4 * m, 2 * (h + e))});
    EXPECT_TRUE(WelcomePanels(s).empty());

    const std::vector<std::string> sorted = {"APPLE.PZ", "APPLE.PZ", "MANGO.PZ", "ZEBRA.PZ"};
    EXPECT_EQ(ListRows(s, Slot(s, 1)), sorted);
    EXPECT_EQ(SelectedRow(s, Slot(s, 1)), 0);
    EXPECT_EQ(Focus(s), Slot(s, 1));
    // While the chooser is up, only Exit and Program Files stay available, so no other task can
    // start on top of it.
    for (UINT id : shell_scenario::AllMenuCommands()) {
      if (id == CmdExit || id == CmdProgramFiles) continue;
      EXPECT_FALSE(s.MenuEnabled(id)) << id;
    }

    // Tab goes round the three controls, Shift+Tab the other way.
    s.Key(VK_TAB);
    EXPECT_EQ(Focus(s), Slot(s, 2));
    s.Key(VK_TAB);
    EXPECT_EQ(Focus(s), Slot(s, 3));
    s.Key(VK_TAB);
    EXPECT_EQ(Focus(s), Slot(s, 1));
    s.Key(VK_TAB, true);
    EXPECT_EQ(Focus(s), Slot(s, 3));

    // Focus is on QUIT here. Tab brings it round to the list, without which the arrow keys below
    // would not move the selection.
    s.Key(VK_TAB);
    s.Key(VK_DOWN);
    s.Key(VK_DOWN);
    EXPECT_EQ(SelectedRow(s, Slot(s, 1)), 2);
    // Moving the selection opens nothing; the title changes only after OKAY.
    EXPECT_EQ(s.Title(), "Tessary, V2.0");

    s.ClickWindow(Control(s, IdEditQuit));
    EXPECT_EQ(WelcomePanels(s).size(), 1u);
    // Control gives 0 when no window has the id, so this shows that the list has been destroyed.
    EXPECT_EQ(Control(s, IdEditList), 0);
    EXPECT_EQ(s.Title(), "Tessary, V2.0");
    EXPECT_TRUE(s.MenuEnabled(CmdEditPuzzle));
    int16_t task = 0;
    s.OnProgramThread([&] { task = TASK; });
    // QUIT takes the chooser away but leaves TASK at the last task chosen.
    EXPECT_EQ(task, TaskEditPuzzle);
  });
}

// A screen narrower than the instruction box puts the chooser at the left
// edge instead of far off to the right.
TEST(StoreOpenScenario, ANarrowScreenKeepsTheChooserInView) {
  RunScenario([] {
    ScenarioOptions options;
    options.width = 160;
    options.height = 600;
    options.files = Library();
    Scenario s(options);
    s.Start();
    Command(s, CmdEditPuzzle);
    const RECT box = ClientPlace(s, Slot(s, 0));
    const RECT list = ClientPlace(s, Slot(s, 1));
    // Centring would give (160 - width) / 2, a negative number, so the left edge is held at 0. The
    // box still runs past the right edge, as the next check shows, but the list must start in
    // view.
    EXPECT_EQ(box.left, 0);
    EXPECT_GT(box.right, 160);
    EXPECT_GE(list.left, 0);
    EXPECT_LT(list.left, 160);
    EXPECT_EQ(ClientPlace(s, Slot(s, 2)).left, list.left);
  });
}

// The edit and delete lists show GONE.TXT although its file is missing, since they take the names
// as listed. The solve list leaves it out, along with the incomplete HALF.TXT, yet offers HALF.1,
// because solutions are not tested for being complete.
TEST(StoreOpenScenario, EachChooserListsItsNames) {
  struct Case {
    int command, list;
    const char* instruction;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {CmdEditPuzzle,
       IdEditList,
       "Please highlight the desired puzzle for EDITING, then choose 'OKAY'.",
       {"ABC.TXT", "GONE.TXT", "HALF.TXT", "SQUARE.TXT"}},
      {CmdDeletePuzzle,
       IdDeletePuzzleList,
       "Please highlight the desired puzzle for DELETION, then choose 'OKAY'.",
       {"ABC.TXT", "GONE.TXT", "HALF.TXT", "SQUARE.TXT"}},
      // Only complete puzzles that can be read, and every solution.
      {CmdSolvePuzzle,
       IdSolveList,
       "Highlight a puzzle to solve or a 'Solution' to continue, then choose 'OKAY'. Names "
       "with numerical extensions are 'Solutions'",
       {"ABC.TXT", "HALF.1", "SQUARE.1", "SQUARE.TXT"}},
      {CmdDeleteSolution,
       IdDeleteSolutionList,
       "Highlight the 'Solution' to delete, then choose 'OKAY'.",
       {"HALF.1", "SQUARE.1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    RunScenario([&] {
      ScenarioOptions options;
      options.files = Library();
      Scenario s(options);
      s.Start();
      Command(s, c.command);
      EXPECT_EQ(s.Text(Slot(s, 0)), c.instruction);
      EXPECT_EQ(Control(s, c.list), Slot(s, 1));
      // In each chooser the ids follow one another: list, OKAY, QUIT. Other tests use list + 1 and
      // list + 2 in the same way.
      EXPECT_EQ(Control(s, c.list + 1), Slot(s, 2));
      EXPECT_EQ(Control(s, c.list + 2), Slot(s, 3));
      EXPECT_EQ(ListRows(s, Slot(s, 1)), c.names);
      EXPECT_FALSE(s.MessageBoxShown());
    });
  }
}

TEST(StoreOpenScenario, OkayWithAnEmptyListDoesNothing) {
  RunScenario([] {
    ScenarioOptions options;
    // A puzzle list but no complete puzzle and no solution list.
    std::string half = KeyGrid;
    half[0] = ' ';
    // There is no solvlist.txt at all, and that must count as an empty list and not as an error.
    options.files = {{"puzzlist.txt", ListFile({"HALF.TXT"})}, {"HALF.TXT", PuzzleFile(half)}};
    Scenario s(options);
    s.Start();
    Command(s, CmdSolvePuzzle);
    EXPECT_TRUE(ListRows(s, Slot(s, 1)).empty());
    // -1 is the list box's answer when no row is selected. OKAY has to cope with it and not use it
    // as a row number.
    EXPECT_EQ(SelectedRow(s, Slot(s, 1)), -1);
    s.ClickWindow(Control(s, IdSolveOkay));
    EXPECT_FALSE(s.MessageBoxShown());
    // The chooser is still there, so the user can go on to QUIT.
    EXPECT_NE(Control(s, IdSolveList), 0);
    EXPECT_FALSE(s.MenuEnabled(CmdCheckAnswers));
    EXPECT_FALSE(s.MenuEnabled(CmdSaveSolution));
    EXPECT_EQ(s.Title(), "Tessary, V2.0");
    s.ClickWindow(Control(s, IdSolveQuit));
    EXPECT_EQ(WelcomePanels(s).size(), 1u);
  });
}

TEST(StoreOpenScenario, OpeningForEditingShowsTheWholePuzzle) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = Library();
    Scenario s(options);
    s.Start();
    s.Key('M', false, false, true);
    s.Key('E');
    // ABC.TXT, GONE.TXT, HALF.TXT, SQUARE.TXT
    for (int k = 0; k < 3; k++) s.Key(VK_DOWN);
    s.ClickWindow(Control(s, IdEditOkay));
    ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();

    EXPECT_EQ(s.Title(), "EDITING:  SQUARE.TXT");
    // Editing shows the key's letters, while solving starts from empty squares.
    EXPECT_EQ(Cells(s), KeyGrid);
    EXPECT_EQ(ListRows(s, Control(s, IdClueList)), ClueRows);
    EXPECT_EQ(s.Text(Slot(s, 0)), "Hit 'ESCAPE' to edit clue");
    EXPECT_EQ(Control(s, IdEditList), 0);
    EXPECT_EQ(Control(s, IdEditOkay), 0);
    std::string heading1, heading2;
    // Starts from values that the puzzle does not hold, so the checks below pass only if opening
    // has really set them.
    int32_t justify1 = -1, justify2 = -1;
    int16_t numbered = 0, shown = 0;
    s.OnProgramThread([&] {
      heading1 = hdr1;
      heading2 = hdr2;
      justify1 = justHD1;
      justify2 = justHD2;
      numbered = SquaresAreNumbered;
      shown = displaybox;
    });
    EXPECT_EQ(heading1, "Word Square");
    EXPECT_EQ(heading2, " ");
    EXPECT_EQ(justify1, 1);
    EXPECT_EQ(justify2, 2);
    EXPECT_EQ(numbered, 1);
    EXPECT_EQ(shown, 1);
    // Loading a puzzle must not count as a change, or closing it would ask about saving.
    EXPECT_EQ(Changes(s), 0);
    for (UINT id :
         {CmdSaveAs, CmdAnswerFont, CmdHeading, CmdSavePuzzle, CmdCancelPuzzle, CmdClosePuzzle})
      EXPECT_TRUE(s.MenuEnabled(id)) << id;
    for (UINT id : {CmdSaveSolution, CmdCheckAnswers, CmdEditPuzzle, CmdNewPuzzle})
      EXPECT_FALSE(s.MenuEnabled(id)) << id;

    // Nothing changed: closing asks nothing.
    Command(s, CmdClosePuzzle);
    EXPECT_FALSE(s.MessageBoxShown());
    EXPECT_EQ(s.Title(), "Tessary, V2.0");
  });
}

// What the rows show of each clue is what a save writes back: a clue with
// a NUL inside shows and keeps its text up to the NUL; empty clues, clues
// of the editor's 60 characters, Windows-1252 letters, dots and leading
// spaces stay as they are; a heading that cannot be read is saved empty.
TEST(StoreOpenScenario, ASavedPuzzleKeepsTheClueTextsItsRowsShow) {
  using namespace std::string_literals;
  const std::string sixty(60, 'x');
  PuzzleContent odd;
  odd.size = 8;
  odd.grid = KeyGrid;
  odd.clues = {"ab\0cd"s, "", sixty, "Caf\xe9 cr\xe8me", "  3.14 is pi", "Perfect score"};
  odd.heading1 = "H";
  odd.heading2 = " ";
  odd.justify1 = 1;
  odd.justify2 = 2;
  std::string oddFile;
  ASSERT_EQ(EncodePuzzleFile(odd, &oddFile), FormatError::None);
  PuzzleContent shown = odd;
  shown.clues[0] = "ab";
  std::string shownFile;
  ASSERT_EQ(EncodePuzzleFile(shown, &shownFile), FormatError::None);

  // The first heading line claims 71 characters: the clues are read, the
  // heading is not, and the justifications keep the program's own (left).
  std::string wideHeading = PuzzleFile(KeyGrid, "H");
  wideHeading.replace(wideHeading.size() - 12, 3, "71\0"s);
  PuzzleContent headless;
  headless.size = 8;
  headless.grid = KeyGrid;
  headless.clues = Clues;
  std::string headlessFile;
  ASSERT_EQ(EncodePuzzleFile(headless, &headlessFile), FormatError::None);

  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> rows;
    std::string saved;
  };
  const Case cases[] = {
      {"odd clues",
       oddFile,
       {"          ACROSS CLUES", "    1. ab", "    4. ", "    5. " + sixty, "          DOWN CLUES",
        "    1. Caf\xe9 cr\xe8me", "    2.   3.14 is pi", "    3. Perfect score"},
       shownFile},
      {"a heading that cannot be read", wideHeading, ClueRows, headlessFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunScenario([&c] {
      ScenarioOptions options;
      options.files = {{"puzzlist.txt", ListFile({"SQUARE.TXT"})}, {"SQUARE.TXT", c.file}};
      Scenario s(options);
      s.Start();
      ChooseAndOpen(s, CmdEditPuzzle, IdEditOkay, 0);
      ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      ASSERT_EQ(ListRows(s, Control(s, IdClueList)), c.rows);
      // The last clue saved as it stood is a change; Save writes the file.
      ClickRow(s, 7);
      s.Key(VK_ESCAPE);
      HWND editor = TopDialog(s);
      ASSERT_NE(editor, 0) << "no clue editor";
      s.ClickWindow(Item(s, editor, IdClueSave));
      Command(s, CmdSavePuzzle);
      ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      EXPECT_EQ(Changes(s), 0);
      EXPECT_EQ(s.ReadFile("SQUARE.TXT"), c.saved);
    });
  }
}

TEST(StoreOpenScenario, OpeningForSolvingShowsOnlyTheBlackenedSquares) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = Library();
    Scenario s(options);
    s.Start();
    s.Key('M', false, false, true);
    s.Key('S');
    // ABC.TXT, HALF.1, SQUARE.1, SQUARE.TXT
    for (int k = 0; k < 3; k++) s.Key(VK_DOWN);
    s.ClickWindow(Control(s, IdSolveOkay));
    ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();

    EXPECT_EQ(s.Title(), "SOLVING:  SQUARE.TXT");
    // The key's letters are hidden, but its blackened squares stay.
    EXPECT_EQ(Cells(s), SquareGrid("   $$$$$   $$$$$   $$$$$"));
    // The key itself is kept apart from the visible grid, for Check Answers to compare with.
    EXPECT_EQ(GridBytes(s, SolAnswerPtr), KeyGrid);
    EXPECT_EQ(ListRows(s, Control(s, IdClueList)), ClueRows);
    // No editing hint while solving, and the heading is not read.
    EXPECT_EQ(Slot(s, 0), 0);
    std::string heading1, solName;
    s.OnProgramThread([&] {
      heading1 = hdr1;
      solName = szSolName;
    });
    EXPECT_EQ(heading1, " ");
    // An empty solution name means that this solving has not come from a stored solution.
    EXPECT_EQ(solName, "");
    EXPECT_EQ(Changes(s), 0);
    for (UINT id :
         {CmdSaveSolution, CmdCancelSolution, CmdCloseSolution, CmdCheckAnswers, CmdAnswerFont})
      EXPECT_TRUE(s.MenuEnabled(id)) << id;
    for (UINT id : {CmdSaveAs, CmdHeading, CmdSavePuzzle, CmdClosePuzzle, CmdSolvePuzzle})
      EXPECT_FALSE(s.MenuEnabled(id)) << id;
  });
}

TEST(StoreOpenScenario, ContinuingASolutionShowsTheSolversLetters) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = Library();
    Scenario s(options);
    s.Start();
    ChooseAndOpen(s, CmdSolvePuzzle, IdSolveOkay, 2);  // SQUARE.1
    ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(s.Title(), "SOLVING:  SQUARE.TXT");
    // The letters come from SQUARE.1 and the key and clues from the puzzle it names, so two files
    // are read for one choice.
    EXPECT_EQ(Cells(s), SquareGrid("C  $$$$$   $$$$$   $$$$$"));
    EXPECT_EQ(GridBytes(s, SolAnswerPtr), KeyGrid);
    std::string solName, fileName;
    s.OnProgramThread([&] {
      solName = szSolName;
      fileName = szFileName;
    });
    EXPECT_EQ(solName, "SQUARE.1");
    // The file name and the title stay those of the puzzle; only szSolName holds the solution's
    // name.
    EXPECT_EQ(fileName, "SQUARE.TXT");
    EXPECT_EQ(ListRows(s, Control(s, IdClueList)), ClueRows);
    EXPECT_EQ(Changes(s), 0);
  });
}

// Only a name that solvlist.txt holds exactly is a solution.
TEST(StoreOpenScenario, ANameIsASolutionOnlyWhenTheSolutionListHoldsItExactly) {
  RunScenario([] {
    ScenarioOptions options;
    // SQ.1 is the beginning of SQ.11, so a comparison that stops at the shorter name would take
    // the puzzle for a solution. SQ.11 has CAT filled in, which would show in the grid if it were
    // opened by mistake.
    options.files = {{"puzzlist.txt", ListFile({"SQ.1"})},
                     {"solvlist.txt", ListFile({"SQ.11"})},
                     {"SQ.1", PuzzleFile(KeyGrid)},
                     {"SQ.11", SolutionFile(SquareGrid("CAT$$$$$   $$$$$   $$$$$"), "SQ.1")}};
    Scenario s(options);
    s.Start();
    ChooseAndOpen(s, CmdSolvePuzzle, IdSolveOkay, 0);  // SQ.1, SQ.11
    ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(Cells(s), SquareGrid("   $$$$$   $$$$$   $$$$$"));
    std::string solName;
    s.OnProgramThread([&] { solName = szSolName; });
    EXPECT_EQ(solName, "");
    EXPECT_EQ(s.Title(), "SOLVING:  SQ.1");
  });
}

// Builds the expected rows after a check: "* " goes in front of each row given, counted from 0
// with the heading rows included.
std::vector<std::string> Marked(const std::vector<std::string>& rows, std::vector<int> marked) {
  std::vector<std::string> result = rows;
  for (int k : marked) result[static_cast<size_t>(k)] = "* " + result[static_cast<size_t>(k)];
  return result;
}

// Runs Check Answers and closes its message, so the rows can be read afterwards. The marks stay in
// the list until the next check.
void CheckAndExpect(Scenario& s, const char* message) {
  Command(s, CmdCheckAnswers);
  ASSERT_TRUE(s.MessageBoxShown());
  EXPECT_EQ(s.MessageBoxCaption(), "Check Answers");
  EXPECT_EQ(s.MessageBoxText(), message);
  s.PressMessageBoxButton("OK");
}

const char Wrong[] = "Asterisk (*) before clue number indicates a wrong answer";
const char Right[] = "Congratulations, your answers are all correct";

TEST(StoreOpenScenario, CheckingMarksWrongCluesOnceAndTakesMarksOffExactly) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = Library();
    Scenario s(options);
    s.Start();
    ChooseAndOpen(s, CmdSolvePuzzle, IdSolveOkay, 3);  // SQUARE.TXT, blank
    HWND list = Control(s, IdClueList);

    // An empty grid: every clue is wrong; a second check adds no mark.
    CheckAndExpect(s, Wrong);
    // All rows but the two headings, 0 and 4.
    const std::vector<std::string> all = Marked(ClueRows, {1, 2, 3, 5, 6, 7});
    EXPECT_EQ(ListRows(s, list), all);
    // A check that added marks without taking off the old ones would now give "* * ".
    CheckAndExpect(s, Wrong);
    EXPECT_EQ(ListRows(s, list), all);

    // Right but for the square shared by 1 across and 1 down.
    const Grid g = ReadGrid(s);
    ClickSquare(s, g, {0, 0});
    // Nine letters fill three rows of three: after the last open square of a row, typing goes on
    // at the next open square and passes over the blackened ones.
    s.Type("XATARETEN");
    ASSERT_EQ(Cells(s), SquareGrid("XAT$$$$$ARE$$$$$TEN$$$$$"));
    CheckAndExpect(s, Wrong);
    // Row 1 is 1 across and row 5 is 1 down, the two words that start at the wrong square.
    EXPECT_EQ(ListRows(s, list), Marked(ClueRows, {1, 5}));

    ClickSquare(s, g, {0, 0});
    s.Type("C");
    CheckAndExpect(s, Right);
    // The rows must be exactly the original text again, with no asterisk or blank left over.
    EXPECT_EQ(ListRows(s, list), ClueRows);
    // The check changes no grid and counts as no change.
    EXPECT_EQ(GridBytes(s, SolAnswerPtr), KeyGrid);
    // Nine letters and the corrected C make 10 changes; the four checks add none.
    EXPECT_EQ(Changes(s), 10);
  });
}

TEST(StoreOpenScenario, CheckingIgnoresCaseAndSquaresOfNoEntry) {
  RunScenario([] {
    // The top row blackened but for a lone square at (0, 4), which belongs
    // to no entry; the key holds a letter there that the solver left empty.
    // The solver's letters are lower case.
    const std::string key =
        "$$$$Q$$$" + std::string("CAT$$$$$ARE$$$$$TEN$$$$$") + std::string(8 * 4, '$');
    // Turns the whole key to lower case and then empties square 4, where the lone Q was. The
    // solution thus differs from the key only in case and in a square that no clue covers.
    std::string solved = key;
    for (char& c : solved)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    solved[4] = ' ';
    ScenarioOptions options;
    options.files = {{"puzzlist.txt", ListFile({"TOP.TXT"})},
                     {"solvlist.txt", ListFile({"TOP.1"})},
                     {"TOP.TXT", PuzzleFile(key)},
                     {"TOP.1", SolutionFile(solved, "TOP.TXT")}};
    Scenario s(options);
    s.Start();
    // TOP.1 comes before TOP.TXT because '1' sorts before 'T', so no step down is needed.
    ChooseAndOpen(s, CmdSolvePuzzle, IdSolveOkay, 0);  // TOP.1
    ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(s.Title(), "SOLVING:  TOP.TXT");
    const std::vector<std::string> rows = ListRows(s, Control(s, IdClueList));
    CheckAndExpect(s, Right);
    EXPECT_EQ(ListRows(s, Control(s, IdClueList)), rows);

    // A wrong letter in the last row of 5 across (row 3) marks it and 3 down.
    const Grid g = ReadGrid(s);
    // This square holds the N of TEN, the last letter of both 5 across and 3 down. They are rows 3
    // and 7 of the clue list.
    ClickSquare(s, g, {3, 2});
    s.Type("Z");
    CheckAndExpect(s, Wrong);
    EXPECT_EQ(ListRows(s, Control(s, IdClueList)), Marked(rows, {3, 7}));
  });
}

// Bad files of the data directory: each is told in a message box, the
// chooser stays for another choice, no file changes, and QUIT still leads
// back to the welcome state.
TEST(StoreOpenScenario, FilesThatCannotBeOpenedAreToldAndLeftAlone) {
  std::string bigSize = PuzzleFile(KeyGrid);
  // Both size bytes become digits, giving 22. Below, changing only the first digit from 8 to 0
  // gives size 0.
  bigSize[0] = '2';
  bigSize[1] = '2';
  std::string zeroSize = PuzzleFile(KeyGrid);
  zeroSize[0] = '0';
  std::string longClue = PuzzleFile(KeyGrid);
  // The first clue record's length field at 8 * 8 + 5.
  std::memcpy(&longClue[69], "99", 3);
  std::string misfit = SquareGrid("C  $$$$$   $$$$$   $$$$$");
  // Square 3 is blackened in SQUARE.TXT but open here, so the solution is well formed and fails
  // only when compared with its puzzle.
  misfit[3] = ' ';
  // One bad file: the command that offers it, the list that names it, its bytes and the message
  // expected when OKAY is pressed.
  struct Case {
    const char* what;
    int command;
    std::string list;  // "puzzlist.txt" or "solvlist.txt"
    std::string name;
    std::string bytes;  // empty: the file is missing
    std::string message;
  };
  // The cuts fall in different parts of the file. 40 bytes end inside the grid, which runs from 2
  // to 65; 100 bytes end inside the third clue, since the first takes 69 to 83 and the second 84
  // to 92. The solution cut at 70 keeps only four letters of its puzzle's name.
  const std::vector<Case> cases = {
      {"missing puzzle", CmdEditPuzzle, "puzzlist.txt", "NONE.TXT", "",
       "The puzzle NONE.TXT cannot be read."},
      {"short puzzle", CmdEditPuzzle, "puzzlist.txt", "SHORT.TXT",
       PuzzleFile(KeyGrid).substr(0, 40),
       "The puzzle SHORT.TXT is damaged (" + std::string(FormatErrorText(FormatError::ShortFile)) +
           ") and cannot be opened."},
      {"clues cut off", CmdEditPuzzle, "puzzlist.txt", "CUT.TXT",
       PuzzleFile(KeyGrid).substr(0, 100),
       "The puzzle CUT.TXT is damaged (" + std::string(FormatErrorText(FormatError::ShortFile)) +
           ") and cannot be opened."},
      {"grid size 22", CmdEditPuzzle, "puzzlist.txt", "BIG.TXT", bigSize,
       "The puzzle BIG.TXT is damaged (" + std::string(FormatErrorText(FormatError::BadGridSize)) +
           ") and cannot be opened."},
      {"grid size 0", CmdEditPuzzle, "puzzlist.txt", "ZERO.TXT", zeroSize,
       "The puzzle ZERO.TXT is damaged (" + std::string(FormatErrorText(FormatError::BadGridSize)) +
           ") and cannot be opened."},
      // Not offered for solving: the solve list holds only puzzles that open.
      {"clue longer than its buffer", CmdEditPuzzle, "puzzlist.txt", "LONG.TXT", longClue,
       "The puzzle LONG.TXT is damaged (" + std::string(FormatErrorText(FormatError::ClueTooLong)) +
           ") and cannot be opened."},
      {"file too big to be a puzzle", CmdEditPuzzle, "puzzlist.txt", "HUGE.TXT",
       PuzzleFile(KeyGrid) + std::string(70000, 'x'), "The puzzle HUGE.TXT cannot be read."},
      {"solution of a deleted puzzle", CmdSolvePuzzle, "solvlist.txt", "GONE.1",
       SolutionFile(KeyGrid, "GONE.TXT"),
       "The puzzle GONE.TXT of the solution GONE.1 cannot be read: it may have been deleted."},
      {"short solution", CmdSolvePuzzle, "solvlist.txt", "SQUARE.7",
       SolutionFile(KeyGrid, "SQUARE.TXT").substr(0, 70),
       "The solution SQUARE.7 is damaged (" + std::string(FormatErrorText(FormatError::ShortFile)) +
           ") and cannot be opened."},
      {"solution naming a path", CmdSolvePuzzle, "solvlist.txt", "SQUARE.8",
       SolutionFile(KeyGrid, "SQUARE.TXT").substr(0, 66) + std::string("../SQUARE.TXT\0", 14),
       "The solution SQUARE.8 is damaged (" + std::string(FormatErrorText(FormatError::BadName)) +
           ") and cannot be opened."},
      {"solution of another pattern", CmdSolvePuzzle, "solvlist.txt", "SQUARE.9",
       SolutionFile(misfit, "SQUARE.TXT"),
       "The solution SQUARE.9 does not fit its puzzle SQUARE.TXT and cannot be opened."},
      {"missing solution", CmdSolvePuzzle, "solvlist.txt", "SQUARE.5", "",
       "The solution SQUARE.5 cannot be read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunScenario([&] {
      ScenarioOptions options;
      // The bad name is alone in its list, so it is the first row.
      options.files = {{"SQUARE.TXT", PuzzleFile(KeyGrid)}};
      // A solution needs its puzzle listed as well. The puzzle then also shows in the solve list,
      // but behind the bad name: "SQUARE.7" and "GONE.1" both sort before "SQUARE.TXT". For puzzle
      // cases, the push below already supplies puzzlist.txt.
      if (c.list == "solvlist.txt") {
        options.files.push_back({"puzzlist.txt", ListFile({"SQUARE.TXT"})});
      }
      options.files.push_back({c.list, ListFile({c.name})});
      // With empty bytes the name is listed but no file is made, which is the missing file case.
      if (!c.bytes.empty()) options.files.push_back({c.name, c.bytes});
      Scenario s(options);
      s.Start();
      // Taken before the chooser opens, so that the comparison at the end covers listing, the
      // failed open and QUIT.
      const std::map<std::string, std::string> before = DataFiles(s, options.files);
      const int list = c.command == CmdEditPuzzle ? IdEditList : IdSolveList;
      Command(s, c.command);
      // Building the list must raise no message; a bad file is reported only when it is chosen.
      ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
      std::vector<std::string> rows = ListRows(s, Control(s, list));
      ASSERT_FALSE(rows.empty());
      // A damaged puzzle may not have its completion byte in place and so
      // not be listed for solving; the tests then pick it for editing.
      ASSERT_EQ(rows[0], c.name);
      s.ClickWindow(Control(s, list + 1));
      ASSERT_TRUE(s.MessageBoxShown());
      EXPECT_EQ(s.MessageBoxText(), c.message);
      s.PressMessageBoxButton("OK");

      EXPECT_EQ(s.Title(), "Tessary, V2.0");
      // The same chooser is still up with the focus on its list, ready for another choice.
      EXPECT_EQ(Control(s, list), Slot(s, 1));
      EXPECT_EQ(Focus(s), Slot(s, 1));
      EXPECT_EQ(Control(s, IdClueList), 0);
      for (UINT id : {CmdSaveAs, CmdSaveSolution, CmdCheckAnswers, CmdAnswerFont})
        EXPECT_FALSE(s.MenuEnabled(id)) << id;
      // Starts at -1, so the zeros below show that the failed open left no half-loaded puzzle
      // behind: nothing displayed, size 0 and no solution name.
      int16_t shown = -1, size = -1;
      std::string solName;
      s.OnProgramThread([&] {
        shown = displaybox;
        size = NumSqs;
        solName = szSolName;
      });
      EXPECT_EQ(shown, 0);
      EXPECT_EQ(size, 0);
      EXPECT_EQ(solName, "");

      s.ClickWindow(Control(s, list + 2));
      EXPECT_EQ(WelcomePanels(s).size(), 1u);
      EXPECT_EQ(DataFiles(s, options.files), before);
    });
  }
}

TEST(StoreOpenScenario, ListRecordsNamingPathsAreNotShown) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = Library();
    // Holds one usable name among records with a path, a folder name, no name at all and no
    // closing NUL. The last one is appended by hand, to fill its record to the last byte.
    options.files[0].second = ListFile({"../SQUARE.TXT", "SQUARE.TXT", "a/b", "..", ""}) +
                              std::string(14, 'L');  // a record with no NUL
    Scenario s(options);
    s.Start();
    Command(s, CmdEditPuzzle);
    // One box speaks for the whole list: after a single OK the focus is back on the chooser,
    // although several records were bad.
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxText(),
              "A name list holds a record that is not the name of a file in the data directory. "
              "It is not shown.");
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(ListRows(s, Slot(s, 1)), std::vector<std::string>{"SQUARE.TXT"});
    EXPECT_EQ(Focus(s), Slot(s, 1));
    // The chooser goes on as usual.
    s.ClickWindow(Control(s, IdEditOkay));
    // The good record is now the first row, so OKAY opens it and not one of the records left out.
    EXPECT_EQ(s.Title(), "EDITING:  SQUARE.TXT");
  });
}

}  // namespace

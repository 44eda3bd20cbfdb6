// Saving puzzles and solutions, and deleting them, as the user does it:
// the menu, the save-file dialog, the message boxes, and the files left in
// the data directory, also when the disk refuses a write.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/data_files.h"
#include "files/format.h"
#include "grid/grid.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"
#include "tests/scenario/store_faults.h"

namespace {

using namespace construction_scenario;
using namespace std::string_literals;

// The word square: CAT, ARE, TEN in the top left corner of an 8 grid,
// every other square blackened.
const char* const SquareRows[] = {"CAT", "ARE", "TEN"};

// Collects 64 - 9 = 55 squares: a square is left out only when both its row and its column are
// below 3.
std::vector<Square> OutsideTheCorner() {
  std::vector<Square> squares;
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 8; c++)
      if (r >= 3 || c >= 3) squares.push_back({r, c});
  return squares;
}

// The 64 cells run row by row, so square {r, c} sits at index r * 8 + c, and '$' stands for a
// black square. Three rows of eight are spelled out and the last 40 characters cover the other
// five rows.
std::string SquareCells() { return "CAT$$$$$"s + "ARE$$$$$" + "TEN$$$$$" + std::string(40, '$'); }

// What the new word square's file holds: six unwritten clues, the two
// one-space headings, left-justified, complete, box position A.
std::string NewSquareFile(const std::string& cells) {
  // The s suffix matters in these literals: they hold zero bytes, and a plain C string would end
  // at the first one. Each clue entry is 8 bytes, so the six add 48.
  std::string clues;
  for (int k = 0; k < 6; k++) clues += "5\0\0    \0"s;
  // A single blank cell turns the completeness byte from Y to N. That byte and the box letter are
  // the last two of the file, which is why the font tests insert their block at size() - 2 and
  // change the box letter through back().
  return "8\0"s + cells + "6\0\0"s + clues + "1\0\0 "s + "1\0\0 "s + "LL" +
         (cells.find(' ') == std::string::npos ? "Y" : "N") + "A";
}

// Returns the grid geometry so that a test can click further squares. Each square is clicked
// before its letter is typed, so the result does not depend on where the caret goes after a
// letter.
Grid BuildWordSquare(Scenario& s) {
  Grid g = BuildPuzzle(s, 8, OutsideTheCorner());
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) {
      ClickSquare(s, g, {r, c});
      s.Type(std::string(1, SquareRows[r][c]));
    }
  return g;
}

// Goes through the keyboard and the menu, unlike PostCommand, so these tests also cover the way
// the user reaches the command.
void MenuSave(Scenario& s) {
  s.Key('C', false, false, true);
  s.Key('S');
}

void MenuSaveAs(Scenario& s) {
  s.Key('C', false, false, true);
  s.Key('A');
}

// Types a name into the save-file dialog and presses Enter.
void AnswerSaveDialog(Scenario& s, const std::string& name) {
  s.Type(name);
  s.Key(VK_RETURN);
}

// Also dismisses the box and checks that no second one follows, so the program is ready for input
// afterwards. A failed ASSERT_TRUE here leaves this helper alone; the calling test carries on.
void ExpectMessage(Scenario& s, const std::string& caption, const std::string& text) {
  ASSERT_TRUE(s.MessageBoxShown());
  EXPECT_EQ(s.MessageBoxCaption(), caption);
  EXPECT_EQ(s.MessageBoxText(), text);
  s.PressMessageBoxButton("OK");
  EXPECT_FALSE(s.MessageBoxShown());
}

// The command is posted, not sent: its handler may open a modal dialog or message box, and a sent
// message would not return to the test until that was closed.
void PostCommand(Scenario& s, int16_t id) {
  s.OnProgramThread([&] { PostMessage(Mainwnd, WM_COMMAND, static_cast<WPARAM>(id), 0); });
}

// A list file is nothing but such records placed end to end, each NameFieldSize bytes with zero
// padding and no separator. The name must not be longer than the field, as the unsigned
// subtraction would wrap to a huge count.
std::string Record(const std::string& name) {
  return name + std::string(static_cast<size_t>(NameFieldSize) - name.size(), '\0');
}

using store_faults::Fault;
using store_faults::Faults;
using store_faults::TemporaryFilesIn;

// The message of a save that could not write: the current directory
// without its leading '/', and the file's name.
// The system's reason follows on a line of its own.
std::string NotWritten(Scenario& s, const std::string& name, int error) {
  return "SavePuzzle " + s.DataDir().substr(1) + " ... " + name + " NOT open" +
         store_faults::ReasonLine(error);
}

// Follows one puzzle through three saves: the first asks for a name, the second finds nothing to
// do, and the third writes under the known name. The whole file is compared each time, so a stray
// byte anywhere fails the test.
TEST(StoreSaveScenario, FirstSaveAsksForTheNameWritesTheFileAndListsIt) {
  RunScenario([] {
    Scenario s;
    s.Start();
    const Grid g = BuildWordSquare(s);
    // Checked before saving, so that a fault in typing or blackening squares is not mistaken for a
    // fault in the saved file.
    ASSERT_EQ(Cells(s), SquareCells());

    MenuSave(s);
    ASSERT_FALSE(s.WindowsOfClass("#32770").empty()) << "no save dialog";
    AnswerSaveDialog(s, "SQUARE");
    ExpectMessage(s, "SAVE/SAVEAS",
                  "Puzzle SQUARE.txt has been saved in file " + s.DataDir() + "/SQUARE.txt");
    EXPECT_EQ(s.ReadFile("SQUARE.txt"), NewSquareFile(SquareCells()));
    // The listed name carries the .txt that the program added to the typed SQUARE.
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), Record("SQUARE.txt"));
    EXPECT_TRUE(TemporaryFilesIn(s.DataDir()).empty());
    EXPECT_EQ(Changes(s), 0);
    EXPECT_NE(s.Title().find("EDITING"), std::string::npos) << s.Title();
    EXPECT_TRUE(s.MenuEnabled(CmdSaveAs));
    EXPECT_EQ(Slot(s, 0), 0) << "the hint line stays";
    int16_t task = 0;
    // Program globals are read on the program's own thread and copied into a local, here and in
    // the other tests, so the read does not race with message handling.
    s.OnProgramThread([&] { task = TASK; });
    EXPECT_EQ(task, TaskEditPuzzle);

    // Nothing changed: nothing is written and nothing is said.
    MenuSave(s);
    EXPECT_FALSE(s.MessageBoxShown());
    EXPECT_TRUE(s.WindowsOfClass("#32770").empty());

    // A change is saved under the name without asking, and not listed again.
    ClickSquare(s, g, {1, 1});
    // The space blanks the letter in the middle, which both changes a cell and makes the puzzle
    // incomplete.
    s.Key(VK_SPACE);
    MenuSave(s);
    EXPECT_FALSE(s.MessageBoxShown());
    std::string cells = SquareCells();
    // Square {1, 1} is index 1 * 8 + 1 = 9, the R of ARE. With a blank among the cells,
    // NewSquareFile expects N in place of Y.
    cells[9] = ' ';
    EXPECT_EQ(s.ReadFile("SQUARE.txt"), NewSquareFile(cells));
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), Record("SQUARE.txt"));
  });
}

TEST(StoreSaveScenario, ALongDataDirectoryIsNamedWholeInTheMessage) {
  RunScenario([] {
    Scenario s;
    s.Start();
    // A data directory whose path alone is longer than the 100-byte scratch
    // buffer and the 80 bytes a DOS path took.
    std::string deep = s.DataDir();
    // Each pass adds 26 characters and makes one directory, since mkdir does not create missing
    // parents. A start of 60 characters, for example, grows to 86, 112, 138 and then 164, where
    // the loop ends.
    while (deep.size() < 150) {
      deep += "/a-rather-long-folder-name";
      ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    // ThePath and the current directory are changed together, on the program thread, so that the
    // folder named in the message and the folder where relative names are opened stay the same.
    s.OnProgramThread([&] {
      std::snprintf(ThePath, sizeof ThePath, "%s", deep.c_str());
      _chdir(ThePath);
    });
    BuildWordSquare(s);
    MenuSave(s);
    AnswerSaveDialog(s, "SQUARE");
    ExpectMessage(s, "SAVE/SAVEAS",
                  "Puzzle SQUARE.txt has been saved in file " + deep + "/SQUARE.txt");
    // ReadFile takes names relative to the data directory; the + 1 also drops the slash that
    // follows it.
    const std::string relative = deep.substr(s.DataDir().size() + 1);
    EXPECT_EQ(s.ReadFile(relative + "/SQUARE.txt"), NewSquareFile(SquareCells()));
    EXPECT_EQ(s.ReadFile(relative + "/puzzlist.txt"), Record("SQUARE.txt"));
  });
}

// Cancelling must leave the name, the list, the focus and the caret as they were. The second half
// then shows that the same command, when answered, adds a file and a record without touching the
// first record.
TEST(StoreSaveScenario, SaveAsCancelledKeepsTheOldNameAndWritesNothing) {
  RunScenario([] {
    Scenario s;
    s.Start();
    const Grid g = BuildWordSquare(s);
    MenuSave(s);
    AnswerSaveDialog(s, "SQUARE");
    ExpectMessage(s, "SAVE/SAVEAS",
                  "Puzzle SQUARE.txt has been saved in file " + s.DataDir() + "/SQUARE.txt");

    // The click moves the caret away from {2, 2}, where building the square left it, so the later
    // caret check can tell a restored position from an untouched one. It changes no cell.
    ClickSquare(s, g, {1, 1});
    MenuSaveAs(s);
    ASSERT_FALSE(s.WindowsOfClass("#32770").empty()) << "no save dialog";
    s.Key(VK_ESCAPE);
    // The grid had the focus: it gets it back with its caret where it was.
    EXPECT_EQ(Focus(s), s.MainWindow());
    EXPECT_EQ(CaretSquare(s, g), (Square{1, 1}));
    EXPECT_TRUE(s.WindowsOfClass("#32770").empty());
    EXPECT_FALSE(s.MessageBoxShown());
    std::string name;
    s.OnProgramThread([&] { name = szFileName; });
    EXPECT_EQ(name, "SQUARE.txt");
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), Record("SQUARE.txt"));

    // Save-as under a second name writes a second file and lists it.
    MenuSaveAs(s);
    // Home followed by a selecting End marks whatever name the field already holds, so the typed
    // one replaces it instead of being added to it.
    s.Key(VK_HOME);
    s.Key(VK_END, true);
    AnswerSaveDialog(s, "COPY.PZL");
    ExpectMessage(s, "SAVE/SAVEAS",
                  "Puzzle COPY.PZL has been saved in file " + s.DataDir() + "/COPY.PZL");
    // A name typed with an extension keeps it: COPY.PZL gets no .txt, whereas SQUARE did.
    EXPECT_EQ(s.ReadFile("COPY.PZL"), NewSquareFile(SquareCells()));
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), Record("SQUARE.txt") + Record("COPY.PZL"));
  });
}

// The list files lie among the puzzles in the data folder: the save dialog
// does not offer them, and refuses their names before it would ask to
// replace them, staying open for another name.
TEST(StoreSaveScenario, TheSaveDialogNeitherOffersNorTakesTheListFiles) {
  RunScenario([] {
    ScenarioOptions options;
    // The folder holds a puzzle, a solution and both list files, so that the dialog's filter has
    // something of each kind to show or hide.
    options.files = {{"puzzlist.txt", Record("OTHER.TXT")},
                     {"solvlist.txt", Record("OTHER.1")},
                     {"OTHER.TXT", NewSquareFile(SquareCells())},
                     {"OTHER.1", "8\0"s + SquareCells() + Record("OTHER.TXT")}};
    Scenario s(options);
    s.Start();
    BuildWordSquare(s);
    MenuSave(s);
    const std::vector<HWND> dialogs = s.WindowsOfClass("#32770");
    ASSERT_FALSE(dialogs.empty()) << "no save dialog";
    HWND files = 0;
    s.OnProgramThread([&] { files = GetDlgItem(dialogs.front(), 1120); });
    // Of the four files, OTHER.TXT alone may appear. The solution OTHER.1 is left out as well as
    // the two lists.
    EXPECT_EQ(ListRows(s, files), std::vector<std::string>{"OTHER.TXT"});

    // The upper-case name shows that the comparison ignores case. puzzlist.tmp is refused too,
    // because a list is rewritten through that name, as the tests that block it with a directory
    // show.
    for (const std::string name : {"puzzlist.txt", "SOLVLIST.TXT", "puzzlist.tmp"}) {
      AnswerSaveDialog(s, name);
      ExpectMessage(s, "SAVE/SAVEAS",
                    name +
                        " is one of the program's list files and cannot be the name of a puzzle. "
                        "Please choose another name.");
      // Comparing window handles proves that this is the same dialog still open, not a new one put
      // up after the refusal.
      EXPECT_EQ(s.WindowsOfClass("#32770"), dialogs) << "the dialog stays for another name";
    }
    // Nothing is selected by hand here, nor between the refused names, so the test relies on the
    // dialog letting new typing replace the refused name.
    AnswerSaveDialog(s, "SQUARE");
    ExpectMessage(s, "SAVE/SAVEAS",
                  "Puzzle SQUARE.txt has been saved in file " + s.DataDir() + "/SQUARE.txt");
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), Record("OTHER.TXT") + Record("SQUARE.txt"));
    EXPECT_EQ(s.ReadFile("solvlist.txt"), Record("OTHER.1"));
  });
}

// The font block is no part of what the user edits, so a save that built the file from the grid
// and clues alone would lose it. The test puts a block into the file behind the editor's back and
// expects the next ordinary save to keep it.
TEST(StoreSaveScenario, SavingCarriesThePrintedFontBlock) {
  RunScenario([] {
    Scenario s;
    s.Start();
    const Grid g = BuildWordSquare(s);
    MenuSave(s);
    AnswerSaveDialog(s, "SQUARE");
    s.PressMessageBoxButton("OK");

    // Printing put a font block into the file.
    FontBlock fonts;
    std::strcpy(fonts.clue.faceName, "Arial");
    std::strcpy(fonts.heading.faceName, "Arial");
    fonts.clue.pitchAndFamily = fonts.heading.pitchAndFamily = 34;
    fonts.clueWeight = 400;
    fonts.headingWeight = 700;
    std::string printed;
    // Builds the new contents in memory; the file itself does not change until WriteDataFile
    // stores them.
    ASSERT_EQ(ReplaceFontBlock(s.ReadFile("SQUARE.txt"), fonts, &printed), FormatError::None);
    BOOL stored = FALSE;
    s.OnProgramThread([&] { stored = WriteDataFile("SQUARE.txt", printed); });
    ASSERT_TRUE(stored);

    ClickSquare(s, g, {0, 0});
    s.Type("B");
    MenuSave(s);
    std::string cells = SquareCells();
    // Replacing C with B leaves no blank, so the expected file still ends in YA, with the block in
    // front of those two bytes.
    cells[0] = 'B';
    std::string expected = NewSquareFile(cells);
    std::string block;
    ASSERT_EQ(EncodeFontBlock(fonts, &block), FormatError::None);
    expected.insert(expected.size() - 2, block);
    EXPECT_EQ(s.ReadFile("SQUARE.txt"), expected);
  });
}

// Covers the two writers that patch an existing puzzle file directly, without the editor: first
// both succeed, then both meet each fault, then both are given input they must refuse.
TEST(StoreSaveScenario, BoxPositionAndFontBlockAreChangedWholeOrNotAtAll) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = {{"SQUARE.TXT", NewSquareFile(SquareCells())}, {"BROKEN.TXT", "8"}};
    Scenario s(options);
    s.Start();
    FontBlock fonts;
    std::strcpy(fonts.clue.faceName, "Arial");
    std::strcpy(fonts.heading.faceName, "Arial");
    fonts.clue.pitchAndFamily = fonts.heading.pitchAndFamily = 34;
    fonts.clueWeight = 400;
    fonts.headingWeight = 700;
    std::string block;
    ASSERT_EQ(EncodeFontBlock(fonts, &block), FormatError::None);

    BOOL boxStored = FALSE, fontsStored = FALSE;
    s.OnProgramThread([&] {
      boxStored = WriteBoxPosition("SQUARE.TXT", 'E');
      fontsStored = WriteFontBlock("SQUARE.TXT", fonts);
    });
    EXPECT_TRUE(boxStored);
    EXPECT_TRUE(fontsStored);
    std::string expected = NewSquareFile(SquareCells());
    // The box letter is the last byte and the block goes in before the last two, so these two
    // steps could be swapped without changing the result.
    expected.back() = 'E';
    expected.insert(expected.size() - 2, block);
    EXPECT_EQ(s.ReadFile("SQUARE.TXT"), expected);

    // A failed write (of a changed box byte or a shorter block) leaves it.
    FontBlock shorter = fonts;
    // A block of another length would move the two bytes after it, so a write that stopped halfway
    // could not pass for the old contents.
    std::strcpy(shorter.clue.faceName, "Sy");
    const std::string path = s.DataDir() + "/SQUARE.TXT";
    for (const Fault& fault : Faults) {
      SCOPED_TRACE(fault.what);
      // Starts as TRUE so that the check for FALSE proves the call really reported a failure.
      BOOL stored = TRUE;
      fault.make(path);
      s.OnProgramThread([&] { stored = WriteBoxPosition("SQUARE.TXT", 'I'); });
      EXPECT_FALSE(stored);
      s.OnProgramThread([&] { stored = WriteFontBlock("SQUARE.TXT", shorter); });
      EXPECT_FALSE(stored);
      // All the faults run in one scenario here, so each is undone before the next is made on the
      // same file.
      fault.undo(path);
      EXPECT_EQ(s.ReadFile("SQUARE.TXT"), expected);
      EXPECT_TRUE(TemporaryFilesIn(s.DataDir()).empty());
    }
    // A file that is no puzzle file is left alone; so is a box code out of range.
    s.OnProgramThread([&] {
      // The chain is false only if all four calls are refused; the first to succeed would make it
      // true and skip the rest. The last call also shows that a name leading out of the data
      // directory is turned down.
      boxStored = WriteBoxPosition("BROKEN.TXT", 'B') || WriteBoxPosition("SQUARE.TXT", 'Z') ||
                  WriteFontBlock("BROKEN.TXT", fonts) || WriteBoxPosition("../SQUARE.TXT", 'B');
    });
    EXPECT_FALSE(boxStored);
    EXPECT_EQ(s.ReadFile("BROKEN.TXT"), "8");
    EXPECT_EQ(s.ReadFile("SQUARE.TXT"), expected);
  });
}

// Each fault gets a fresh scenario, since the failed save leaves the puzzle changed and open, and
// the next fault needs a clean start.
TEST(StoreSaveScenario, AFailedSaveLeavesThePreviousFileAndSaysSo) {
  for (const Fault& fault : Faults) {
    SCOPED_TRACE(fault.what);
    RunScenario([&fault] {
      Scenario s;
      s.Start();
      const Grid g = BuildWordSquare(s);
      MenuSave(s);
      AnswerSaveDialog(s, "SQUARE");
      s.PressMessageBoxButton("OK");
      const std::string before = s.ReadFile("SQUARE.txt");

      const std::string path = s.DataDir() + "/SQUARE.txt";
      // The fault is made after a good first save, so there is a previous file to keep and the
      // save under test asks for no name.
      fault.make(path);
      ClickSquare(s, g, {2, 2});
      s.Type("X");
      MenuSave(s);
      ExpectMessage(s, "DEBUG", NotWritten(s, "SQUARE.txt", fault.error));
      EXPECT_EQ(s.ReadFile("SQUARE.txt"), before);
      // The puzzle must still count as changed; a save with nothing changed writes nothing, so the
      // user's next attempt would be silently skipped.
      EXPECT_GT(Changes(s), 0);
      EXPECT_TRUE(TemporaryFilesIn(s.DataDir()).empty());

      // Closing after the failure keeps the puzzle open while the disk
      // still refuses.
      s.Key('C', false, false, true);
      // Closing a changed puzzle tries to save it, so the same fault brings up a message again.
      // The old file and a grid still on screen show that neither copy was given up.
      s.Key('C');
      ASSERT_TRUE(s.MessageBoxShown());
      s.PressMessageBoxButton("OK");
      EXPECT_EQ(s.ReadFile("SQUARE.txt"), before);
      EXPECT_NE(Cells(s), "");
      fault.undo(path);
    });
  }
}

// The puzzle file and its list record are two separate writes. Here the first succeeds and the
// second fails, and the program must not treat the save as finished.
TEST(StoreSaveScenario, AFailedListAppendIsReportedAndTheSaveAsksAgain) {
  RunScenario([] {
    Scenario s;
    s.Start();
    BuildWordSquare(s);
    // A directory under the temporary name makes opening it for writing fail with EISDIR, even for
    // a user whom file permissions would not stop. The puzzle's own file is not affected.
    ASSERT_EQ(mkdir((s.DataDir() + "/puzzlist.tmp").c_str(), 0755), 0);
    MenuSave(s);
    AnswerSaveDialog(s, "SQUARE");
    const std::string dir = s.DataDir();
    ExpectMessage(s, "SAVE/SAVEAS",
                  "Puzzle SQUARE.txt has been saved in file " + dir +
                      "/SQUARE.txt, but it could "
                      "not be added to " +
                      dir +
                      "/puzzlist.txt, so it is not offered for editing or "
                      "solving. Please save it again." +
                      store_faults::ReasonLine(EISDIR));
    EXPECT_FALSE(s.FileExists("puzzlist.txt"));
    // Although the puzzle file was written, the change mark stays, so that saving again does the
    // work and gets the puzzle listed.
    EXPECT_GT(Changes(s), 0);

    rmdir((dir + "/puzzlist.tmp").c_str());
    MenuSave(s);
    ASSERT_FALSE(s.WindowsOfClass("#32770").empty()) << "the name is asked again";
    s.Key(VK_HOME);
    s.Key(VK_END, true);
    AnswerSaveDialog(s, "SQUARE");
    // The file exists now: the dialog asks before overwriting it.
    if (s.MessageBoxShown() && s.MessageBoxCaption() != "SAVE/SAVEAS")
      s.PressMessageBoxButton("&Yes");
    ExpectMessage(s, "SAVE/SAVEAS",
                  "Puzzle SQUARE.txt has been saved in file " + dir + "/SQUARE.txt");
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), Record("SQUARE.txt"));
  });
}

// Rewriting a list means carrying over its old records, so a list that could not be read must be
// left alone, or every puzzle in it would be dropped.
TEST(StoreSaveScenario, AListThatCannotBeReadIsNeverRewritten) {
  RunScenario([] {
    // Longer than any list the program reads: it cannot see the records.
    std::string huge;
    // The loop stops at the first size above the limit, so it overshoots by at most one record,
    // which the reservation allows for. The records are well formed; the size is the one thing
    // wrong with the list.
    huge.reserve(static_cast<size_t>(MaxListFileSize) + NameFieldSize);
    while (huge.size() <= static_cast<size_t>(MaxListFileSize)) huge += Record("SQUARE.TXT");
    ScenarioOptions options;
    options.files = {{"puzzlist.txt", huge}, {"SQUARE.TXT", NewSquareFile(SquareCells())}};
    Scenario s(options);
    s.Start();
    BuildWordSquare(s);
    MenuSave(s);
    AnswerSaveDialog(s, "NEW");
    const std::string dir = s.DataDir();
    ExpectMessage(s, "SAVE/SAVEAS",
                  "Puzzle NEW.txt has been saved in file " + dir +
                      "/NEW.txt, but it could not "
                      "be added to " +
                      dir +
                      "/puzzlist.txt, so it is not offered for editing or "
                      "solving. Please save it again." +
                      store_faults::ReasonLine(EFBIG));
    // The puzzle is saved under NEW.txt all the same; the list must match byte for byte.
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), huge);
  });
}

// ---- solutions ----

// Selects a name of a chooser list and presses its OKAY.
void DeleteFromChooser(Scenario& s, int listId, int okayId, const std::string& name) {
  // Despite its name this deletes nothing itself: it picks a row and presses the button, and the
  // solving test uses it to open a puzzle.
  HWND list = Control(s, listId);
  ASSERT_NE(list, 0);
  // LB_FINDSTRING started at -1 searches from the top, ignores case and matches a prefix, so the
  // name given must not also begin an earlier row. When nothing matches it returns -1, and
  // LB_SETCURSEL then clears the selection.
  s.OnProgramThread([&] {
    SendMessage(list, LB_SETCURSEL,
                static_cast<WPARAM>(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                                PointerToLParam(name.c_str()))),
                0);
  });
  s.ClickWindow(Control(s, okayId));
}

// A solution in progress of the word square, as opening it would leave it.
void StartSolving(Scenario& s, const char* puzzle, const char* solution, const std::string& cells) {
  // The old arrays are released before the new grid takes their place. The cells must be the 64 of
  // an 8 grid, as the copy takes its length from them. An empty solution name stands for a
  // solution not saved yet, which makes the save pick a number.
  s.OnProgramThread([&] {
    DeleteArrays();
    NumSqs = 8;
    AnswerPtr = AllocateGrid(8);
    std::memcpy(AnswerPtr, cells.data(), cells.size());
    std::snprintf(szFileName, sizeof szFileName, "%s", puzzle);
    std::snprintf(szSolName, sizeof szSolName, "%s", solution);
    TASK = TaskSolve;
    changes = 1;
  });
}

// The nine white squares hold a C and eight blanks, while the other 55 are black as in the puzzle
// itself.
std::string SolverCells() { return "C  $$$$$"s + "   $$$$$" + "   $$$$$" + std::string(40, '$'); }

TEST(StoreSaveScenario, SolutionsGetTheLowestFreeNumberAndAreListedOnce) {
  RunScenario([] {
    ScenarioOptions options;
    // For the base SQUARE, 2 and 3 are taken, the lower-case record included, while OTHER.1
    // belongs to another base. The lowest free number is therefore 1, not 4.
    options.files = {{"solvlist.txt", Record("square.2") + Record("OTHER.1") + Record("SQUARE.3")}};
    Scenario s(options);
    s.Start();
    StartSolving(s, "SQUARE.TXT", "", SolverCells());
    PostCommand(s, CmdSaveSolution);
    ExpectMessage(
        s, "SAVE SOLUTION",
        "This Solution for Puzzle SQUARE.TXT has been saved in file " + s.DataDir() + "/SQUARE.1.");
    // A solution file is the size, the 64 cells and then the puzzle's name as a full record, which
    // ties the solution to its puzzle.
    EXPECT_EQ(s.ReadFile("SQUARE.1"), "8\0"s + SolverCells() + Record("SQUARE.TXT"));
    const std::string listed =
        Record("square.2") + Record("OTHER.1") + Record("SQUARE.3") + Record("SQUARE.1");
    EXPECT_EQ(s.ReadFile("solvlist.txt"), listed);
    EXPECT_EQ(Changes(s), 0);

    // Saved again: the same file, no new record.
    std::string more = SolverCells();
    more[1] = 'A';
    // The cell is set directly and the change mark stays 0, yet the file is expected to be
    // written: unlike saving a puzzle, this command does not skip an unchanged solution.
    s.OnProgramThread([&] { AnswerPtr[1] = 'A'; });
    PostCommand(s, CmdSaveSolution);
    ExpectMessage(
        s, "SAVE SOLUTION",
        "This Solution for Puzzle SQUARE.TXT has been saved in file " + s.DataDir() + "/SQUARE.1.");
    EXPECT_EQ(s.ReadFile("SQUARE.1"), "8\0"s + more + Record("SQUARE.TXT"));
    EXPECT_EQ(s.ReadFile("solvlist.txt"), listed);

    // The next new solution of the same base takes 4.
    StartSolving(s, "SQUARE.DOC", "", SolverCells());
    PostCommand(s, CmdSaveSolution);
    ASSERT_TRUE(s.MessageBoxShown());
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(s.ReadFile("SQUARE.4"), "8\0"s + SolverCells() + Record("SQUARE.DOC"));
  });
}

// The other solution tests set the globals through StartSolving; this one reaches the same state
// by way of the chooser and the keyboard, and so checks that the real route leaves what the save
// needs.
TEST(StoreSaveScenario, ASolutionStartedFromTheChooserIsSavedByTheMenu) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = {{"puzzlist.txt", Record("SQUARE.TXT")},
                     {"SQUARE.TXT", NewSquareFile(SquareCells())}};
    Scenario s(options);
    s.Start();
    s.Key('M', false, false, true);
    s.Key('S');
    DeleteFromChooser(s, IdSolveList, IdSolveOkay, "SQUARE.TXT");
    const Grid g = ReadGrid(s);
    ASSERT_EQ(g.n, 8);
    // One C in the first square gives exactly SolverCells, the remaining white squares being
    // blank.
    ClickSquare(s, g, {0, 0});
    s.Type("C");
    s.Key('C', false, false, true);
    s.Key('V');
    ExpectMessage(
        s, "SAVE SOLUTION",
        "This Solution for Puzzle SQUARE.TXT has been saved in file " + s.DataDir() + "/SQUARE.1.");
    std::string cells = SolverCells();
    EXPECT_EQ(s.ReadFile("SQUARE.1"), "8\0"s + cells + Record("SQUARE.TXT"));
    // There was no solution list before, so the save also has to create it.
    EXPECT_EQ(s.ReadFile("solvlist.txt"), Record("SQUARE.1"));
  });
}

TEST(StoreSaveScenario, AFailedSolutionSaveIsReportedAndKeepsTheOldFile) {
  for (const Fault& fault : Faults) {
    SCOPED_TRACE(fault.what);
    RunScenario([&fault] {
      const std::string old = "8\0"s + SolverCells() + Record("SQUARE.TXT");
      ScenarioOptions options;
      options.files = {{"solvlist.txt", Record("SQUARE.1")}, {"SQUARE.1", old}};
      Scenario s(options);
      s.Start();
      std::string cells = SolverCells();
      // The grid differs from the stored file in one cell, so a write that got through would show
      // in the comparison with the old contents.
      cells[1] = 'A';
      StartSolving(s, "SQUARE.TXT", "SQUARE.1", cells);
      const std::string path = s.DataDir() + "/SQUARE.1";
      fault.make(path);
      PostCommand(s, CmdSaveSolution);
      ExpectMessage(s, "SAVE SOLUTION",
                    "This Solution for Puzzle SQUARE.TXT could not be saved in file " +
                        s.DataDir() +
                        "/SQUARE.1. The file's previous version has been left as "
                        "it was." +
                        store_faults::ReasonLine(fault.error));
      EXPECT_EQ(s.ReadFile("SQUARE.1"), old);
      EXPECT_GT(Changes(s), 0);

      // Closing the solution tries again; failing again, it stays open.
      PostCommand(s, CmdCloseSolution);
      ASSERT_TRUE(s.MessageBoxShown());
      s.PressMessageBoxButton("OK");
      int16_t task = 0, size = 0;
      s.OnProgramThread([&] {
        task = TASK;
        size = NumSqs;
      });
      EXPECT_EQ(task, TaskSolve);
      EXPECT_EQ(size, 8);
      EXPECT_EQ(s.ReadFile("SQUARE.1"), old);
    });
  }
}

TEST(StoreSaveScenario, ASolutionListThatCannotBeTakenIsReported) {
  RunScenario([] {
    Scenario s;
    s.Start();
    StartSolving(s, "SQUARE.TXT", "", SolverCells());
    // Blocks the list's temporary name before anything is saved, so the failure comes while the
    // number is being chosen and not after the solution is written.
    ASSERT_EQ(mkdir((s.DataDir() + "/solvlist.tmp").c_str(), 0755), 0);
    PostCommand(s, CmdSaveSolution);
    const std::string dir = s.DataDir();
    // The list is held while the name is chosen, the file written and the
    // name listed: a list that cannot be taken leaves nothing unlisted.
    ExpectMessage(s, "SAVE SOLUTION",
                  "No name could be found for a new solution of puzzle SQUARE.TXT in " + dir +
                      "/solvlist.txt. The solution was not saved.");
    EXPECT_FALSE(s.FileExists("solvlist.txt"));
    EXPECT_FALSE(s.FileExists("SQUARE.1"));

    rmdir((dir + "/solvlist.tmp").c_str());
    // The failed attempt left the solution in memory and still unnumbered, so repeating the
    // command is enough and it gets number 1.
    PostCommand(s, CmdSaveSolution);
    ExpectMessage(
        s, "SAVE SOLUTION",
        "This Solution for Puzzle SQUARE.TXT has been saved in file " + dir + "/SQUARE.1.");
    EXPECT_EQ(s.ReadFile("solvlist.txt"), Record("SQUARE.1"));
  });
}

// ---- deleting ----

ScenarioOptions Library() {
  // square.3 is listed in lower case and has no file, so the deletion tests also cover matching
  // without regard to case and a record whose file is missing.
  ScenarioOptions options;
  options.files = {{"puzzlist.txt", Record("SQUARE.TXT") + Record("OTHER.TXT")},
                   {"solvlist.txt", Record("SQUARE.1") + Record("OTHER.1") + Record("square.3")},
                   {"SQUARE.TXT", NewSquareFile(SquareCells())},
                   {"OTHER.TXT", NewSquareFile(SquareCells())},
                   {"SQUARE.1", "8\0"s + SolverCells() + Record("SQUARE.TXT")},
                   {"OTHER.1", "8\0"s + SolverCells() + Record("OTHER.TXT")}};
  return options;
}

// Deleting a puzzle removes its file and its record, but its solutions lose just their records.
// The chooser stays open throughout, so one PostCommand serves all three attempts.
TEST(StoreSaveScenario, DeletingAPuzzleUnlistsItAndItsSolutions) {
  RunScenario([] {
    Scenario s(Library());
    s.Start();
    PostCommand(s, CmdDeletePuzzle);

    // No changes nothing.
    DeleteFromChooser(s, IdDeletePuzzleList, IdDeletePuzzleOkay, "SQUARE.TXT");
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "Confirm/Cancel Deletion");
    EXPECT_EQ(s.MessageBoxText(), "Delete Puzzle SQUARE.TXT? Please Confirm.");
    s.PressMessageBoxButton("&No");
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), Record("SQUARE.TXT") + Record("OTHER.TXT"));
    EXPECT_TRUE(s.FileExists("SQUARE.TXT"));

    DeleteFromChooser(s, IdDeletePuzzleList, IdDeletePuzzleOkay, "SQUARE.TXT");
    s.PressMessageBoxButton("&Yes");
    // The count of 2 comes from SQUARE.1 and square.3, so it counts list records, not files found
    // on disk.
    ExpectMessage(s, "Puzzle Deletion",
                  "SQUARE.TXT and 2 corresponding 'solutions' have been removed from your puzzle "
                  "list.");
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), Record("OTHER.TXT"));
    EXPECT_EQ(s.ReadFile("solvlist.txt"), Record("OTHER.1"));
    EXPECT_FALSE(s.FileExists("SQUARE.TXT"));
    // The solution's file stays in the folder although its record is gone.
    EXPECT_TRUE(s.FileExists("SQUARE.1"));
    EXPECT_FALSE(s.FileExists("puzzlist.tmp"));
    EXPECT_EQ(ListRows(s, Control(s, IdDeletePuzzleList)), std::vector<std::string>{"OTHER.TXT"});

    // The last puzzle takes its list with it; its solution leaves an empty
    // solution list, which goes too.
    DeleteFromChooser(s, IdDeletePuzzleList, IdDeletePuzzleOkay, "OTHER.TXT");
    s.PressMessageBoxButton("&Yes");
    ExpectMessage(s, "Puzzle Deletion",
                  "OTHER.TXT and 1 corresponding 'solutions' have been removed from your puzzle "
                  "list.");
    EXPECT_FALSE(s.FileExists("puzzlist.txt"));
    EXPECT_FALSE(s.FileExists("solvlist.txt"));
    // -1 is what a list box reports when no row is selected, as must be the case once it is empty.
    EXPECT_EQ(SelectedRow(s, Control(s, IdDeletePuzzleList)), -1);
  });
}

// Here the solution's own file does go, unlike when its puzzle is deleted, and the other solutions
// keep their records in the old order.
TEST(StoreSaveScenario, DeletingASolutionLeavesThePuzzleList) {
  RunScenario([] {
    Scenario s(Library());
    s.Start();
    PostCommand(s, CmdDeleteSolution);
    DeleteFromChooser(s, IdDeleteSolutionList, IdDeleteSolutionOkay, "OTHER.1");
    s.PressMessageBoxButton("&Yes");
    ExpectMessage(s, "Puzzle Deletion", "OTHER.1 has been removed from your puzzle list.");
    EXPECT_EQ(s.ReadFile("solvlist.txt"), Record("SQUARE.1") + Record("square.3"));
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), Record("SQUARE.TXT") + Record("OTHER.TXT"));
    EXPECT_FALSE(s.FileExists("OTHER.1"));
    // The next name is selected, in the list that has the focus.
    HWND list = Control(s, IdDeleteSolutionList);
    EXPECT_EQ(Focus(s), list);
    const std::vector<std::string> rows = ListRows(s, list);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(SelectedRow(s, list), 0);
  });
}

// The list has to be rewritten before the puzzle's file is removed. In the other order a failure
// here would leave a listed puzzle with no file behind it.
TEST(StoreSaveScenario, AListThatCannotBeRewrittenStopsTheDeletion) {
  RunScenario([] {
    Scenario s(Library());
    s.Start();
    const std::string before = s.ReadFile("puzzlist.txt");
    ASSERT_EQ(mkdir((s.DataDir() + "/puzzlist.tmp").c_str(), 0755), 0);
    PostCommand(s, CmdDeletePuzzle);
    DeleteFromChooser(s, IdDeletePuzzleList, IdDeletePuzzleOkay, "SQUARE.TXT");
    s.PressMessageBoxButton("&Yes");
    ExpectMessage(s, "Puzzle Deletion",
                  "SQUARE.TXT could not be deleted: the list file " + s.DataDir() +
                      "/puzzlist.txt could not be rewritten. Nothing else has been changed." +
                      store_faults::ReasonLine(EISDIR));
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), before);
    EXPECT_TRUE(s.FileExists("SQUARE.TXT"));
    // The chooser must still offer both names, in step with the unchanged list file.
    EXPECT_EQ(ListRows(s, Control(s, IdDeletePuzzleList)).size(), 2u);
  });
}

}  // namespace

// The word square CAT / ARE / TEN made from nothing with keys and clicks
// only: built, given its clues and a centred heading, saved as SQUARE.TXT,
// solved as far as its first letter and saved as SQUARE.1, then opened
// again for editing and saved once more. Every file is compared with its
// bytes written out by hand, field by field.
#include <string>
#include <vector>

#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"

namespace {

using namespace construction_scenario;
using namespace std::string_literals;

const char* const Letters[] = {"CAT", "ARE", "TEN"};

// Across 1, 4, 5, then down 1, 2, 3: the clue list's rows 1 to 3 and 5 to 7.
struct ClueToType {
  int row;
  const char* text;
};
const ClueToType Clues[] = {{1, "Purring pet"},   {2, "Exist"},      {3, "Two fives"},
                            {5, "Lion's cousin"}, {6, "Is, plural"}, {7, "Perfect score"}};

const std::vector<std::string> ClueRows = {
    "          ACROSS CLUES", "    1. Purring pet",   "    4. Exist",      "    5. Two fives",
    "          DOWN CLUES",   "    1. Lion's cousin", "    2. Is, plural", "    3. Perfect score"};

// The grid, row by row: the square in the top left corner, the rest '$'.
const std::string GridBytes = "CAT$$$$$"s + "ARE$$$$$" + "TEN$$$$$" + "$$$$$$$$" + "$$$$$$$$" +
                              "$$$$$$$$" + "$$$$$$$$" + "$$$$$$$$";

// SQUARE.TXT, 176 bytes.
const std::string PuzzleBytes = "8\0"s                          // grid size, width 2
                                + GridBytes                     // 2..65
                                + "6\0\0"s                      // entry count, width 3
                                + "12\0"s + "Purring pet\0"s    // across 1
                                + "6\0\0"s + "Exist\0"s         // across 4
                                + "10\0"s + "Two fives\0"s      // across 5
                                + "14\0"s + "Lion's cousin\0"s  // down 1
                                + "11\0"s + "Is, plural\0"s     // down 2
                                + "14\0"s + "Perfect score\0"s  // down 3
                                + "11\0"s + "Word Square"       // heading line 1, no NUL
                                + "1\0\0"s + " "                // heading line 2
                                + "C"                           // line 1 centred
                                + "L"                           // line 2 left
                                + "Y"                           // no empty square
                                + "A";                          // box position Top, Left

// SQUARE.1, 80 bytes: the solver's grid with only the first letter typed,
// and the puzzle's name field.
const std::string SolverGrid = "C  $$$$$"s + "   $$$$$" + "   $$$$$" + "$$$$$$$$" + "$$$$$$$$" +
                               "$$$$$$$$" + "$$$$$$$$" + "$$$$$$$$";
const std::string SolutionBytes = "8\0"s + SolverGrid + "SQUARE.TXT\0\0\0\0"s;

// ---- keys and clicks ----

void Menu(Scenario& s, char title, char item) {
  s.Key(title, false, false, true);
  s.Key(item);
}

void ExpectMessage(Scenario& s, const std::string& caption, const std::string& text) {
  ASSERT_TRUE(s.MessageBoxShown());
  EXPECT_EQ(s.MessageBoxCaption(), caption);
  EXPECT_EQ(s.MessageBoxText(), text);
  s.PressMessageBoxButton("OK");
  EXPECT_FALSE(s.MessageBoxShown());
}

// Escape on a clue row opens the clue editor with the row's text selected;
// the typed text replaces it and SAVE puts it into the row.
void WriteClue(Scenario& s, const ClueToType& clue) {
  SCOPED_TRACE(clue.text);
  ClickRow(s, clue.row);
  s.Key(VK_ESCAPE);
  HWND editor = TopDialog(s);
  ASSERT_NE(editor, 0) << "no clue editor";
  s.Type(clue.text);
  s.ClickWindow(Item(s, editor, IdClueSave));
  ASSERT_EQ(TopDialog(s), 0);
}

// Current Options, then H: "Add/Modify &Heading..." shares its letter with
// "C&heck/Recheck My Answers", so H only moves to it and Enter chooses it.
HWND OpenHeadingDialog(Scenario& s) {
  Menu(s, 'C', 'H');
  s.Key(VK_RETURN);
  return TopDialog(s);
}

struct Heading {
  std::string line1, line2;
  int32_t justify1 = -1, justify2 = -1;
};

Heading ReadHeading(Scenario& s) {
  Heading h;
  s.OnProgramThread([&] {
    h.line1 = hdr1;
    h.line2 = hdr2;
    h.justify1 = justHD1;
    h.justify2 = justHD2;
  });
  return h;
}

// The word square built, written and headed, up to the moment of saving.
void BuildTheWorkedExample(Scenario& s) {
  Grid g = OpenGrid(s, 8);
  ASSERT_EQ(g.n, 8);
  for (int r = 0; r < 8; r++)
    for (int c = 0; c < 8; c++)
      if (r >= 3 || c >= 3) {
        ClickSquare(s, g, {r, c});
        s.Type("x");
      }
  PressAllDone(s);
  for (int r = 0; r < 3; r++) {
    // The caret moves on across after each letter.
    ClickSquare(s, g, {r, 0});
    s.Type(Letters[r]);
  }
  ASSERT_EQ(Cells(s), GridBytes);
  for (const ClueToType& clue : Clues) WriteClue(s, clue);
  ASSERT_EQ(ListRows(s, Control(s, IdClueList)), ClueRows);

  HWND dlg = OpenHeadingDialog(s);
  ASSERT_NE(dlg, 0) << "no heading dialog";
  ASSERT_EQ(s.Text(dlg), "Add/Modify Puzzle Heading (2 lines maximum)");
  HWND line1 = Item(s, dlg, 202);
  ASSERT_NE(line1, 0);
  // The field holds the new puzzle's single space: take it out, then type.
  s.ClickWindow(line1);
  s.Key(VK_END);
  s.Key(VK_BACK);
  s.Type("Word Square");
  s.ClickWindow(Item(s, dlg, 278));  // line 1 CENTER
  s.ClickWindow(Item(s, dlg, 211));  // DONE
  ASSERT_EQ(TopDialog(s), 0);
  const Heading h = ReadHeading(s);
  ASSERT_EQ(h.line1, "Word Square");
  ASSERT_EQ(h.line2, " ");
  ASSERT_EQ(h.justify1, 1);
  ASSERT_EQ(h.justify2, 0);
}

void SaveAsSquare(Scenario& s) {
  Menu(s, 'C', 'S');
  ASSERT_NE(TopDialog(s), 0) << "no save dialog";
  s.Type("SQUARE.TXT");
  s.Key(VK_RETURN);
  ExpectMessage(s, "SAVE/SAVEAS",
                "Puzzle SQUARE.TXT has been saved in file " + s.DataDir() + "/SQUARE.TXT");
}

std::string Record(const std::string& name) { return name + std::string(14 - name.size(), '\0'); }

TEST(WorkedExampleScenario, TheWordSquareBuiltByHandIsSavedByteForByte) {
  ASSERT_EQ(PuzzleBytes.size(), 176u);
  RunScenario([] {
    Scenario s;
    s.Start();
    ASSERT_NO_FATAL_FAILURE(BuildTheWorkedExample(s));
    ASSERT_NO_FATAL_FAILURE(SaveAsSquare(s));
    EXPECT_EQ(s.ReadFile("SQUARE.TXT"), PuzzleBytes);
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), Record("SQUARE.TXT"));
    EXPECT_EQ(s.Title(), "EDITING:  SQUARE.TXT");
  });
}

TEST(WorkedExampleScenario, ItsSolutionWithOneLetterTypedIsSavedByteForByte) {
  ASSERT_EQ(SolutionBytes.size(), 80u);
  RunScenario([] {
    Scenario s;
    s.Start();
    ASSERT_NO_FATAL_FAILURE(BuildTheWorkedExample(s));
    ASSERT_NO_FATAL_FAILURE(SaveAsSquare(s));
    // Nothing is unsaved: closing asks nothing.
    Menu(s, 'C', 'C');
    ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    ASSERT_EQ(s.Title(), "Tessary, V2.0");

    Menu(s, 'M', 'S');
    HWND list = Control(s, IdSolveList);
    ASSERT_NE(list, 0) << "no solve chooser";
    ASSERT_EQ(ListRows(s, list), std::vector<std::string>{"SQUARE.TXT"});
    s.Key(VK_HOME);
    s.ClickWindow(Control(s, IdSolveOkay));
    ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(s.Title(), "SOLVING:  SQUARE.TXT");
    const Grid g = ReadGrid(s);
    ASSERT_EQ(g.n, 8);
    ClickSquare(s, g, {0, 0});
    s.Type("C");
    EXPECT_EQ(Cells(s), SolverGrid);

    Menu(s, 'C', 'V');
    ExpectMessage(
        s, "SAVE SOLUTION",
        "This Solution for Puzzle SQUARE.TXT has been saved in file " + s.DataDir() + "/SQUARE.1.");
    EXPECT_EQ(s.ReadFile("SQUARE.1"), SolutionBytes);
    EXPECT_EQ(s.ReadFile("solvlist.txt"), Record("SQUARE.1"));
    EXPECT_EQ(s.ReadFile("SQUARE.TXT"), PuzzleBytes) << "solving leaves the puzzle file alone";
  });
}

TEST(WorkedExampleScenario, ReopenedForEditingItIsSavedAgainUnchanged) {
  RunScenario([] {
    Scenario s;
    s.Start();
    ASSERT_NO_FATAL_FAILURE(BuildTheWorkedExample(s));
    ASSERT_NO_FATAL_FAILURE(SaveAsSquare(s));
    Menu(s, 'C', 'C');
    ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();

    Menu(s, 'M', 'E');
    HWND chooser = Control(s, IdEditList);
    ASSERT_NE(chooser, 0) << "no edit chooser";
    ASSERT_EQ(ListRows(s, chooser), std::vector<std::string>{"SQUARE.TXT"});
    s.Key(VK_HOME);
    s.ClickWindow(Control(s, IdEditOkay));
    ASSERT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(s.Title(), "EDITING:  SQUARE.TXT");
    EXPECT_EQ(Cells(s), GridBytes);
    EXPECT_EQ(ListRows(s, Control(s, IdClueList)), ClueRows);
    const Heading h = ReadHeading(s);
    EXPECT_EQ(h.line1, "Word Square");
    EXPECT_EQ(h.line2, " ");
    EXPECT_EQ(h.justify1, 1);
    EXPECT_EQ(h.justify2, 0);
    // The heading dialog shows what was read, in its alignment.
    HWND dlg = OpenHeadingDialog(s);
    ASSERT_NE(dlg, 0) << "no heading dialog";
    EXPECT_EQ(s.Text(Item(s, dlg, 202)), "Word Square");
    EXPECT_EQ(Style(s, Item(s, dlg, 202)) & 3, ES_CENTER);
    EXPECT_EQ(s.Text(Item(s, dlg, 203)), " ");
    s.ClickWindow(Item(s, dlg, 212));  // CANCEL
    ASSERT_EQ(TopDialog(s), 0);
    EXPECT_EQ(Changes(s), 0);

    // A clue saved as it stood counts as a change, so Save writes the file
    // under its name without asking: the same 176 bytes.
    ClickRow(s, 2);
    s.Key(VK_ESCAPE);
    HWND editor = TopDialog(s);
    ASSERT_NE(editor, 0) << "no clue editor";
    s.ClickWindow(Item(s, editor, IdClueSave));
    ASSERT_GT(Changes(s), 0);
    Menu(s, 'C', 'S');
    EXPECT_EQ(TopDialog(s), 0) << "a named puzzle is saved without the dialog";
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(Changes(s), 0);
    EXPECT_EQ(s.ReadFile("SQUARE.TXT"), PuzzleBytes);

    // Save As under the same name, confirming the overwrite: the same bytes
    // again, and the name is listed a second time.
    Menu(s, 'C', 'A');
    ASSERT_NE(TopDialog(s), 0) << "no save dialog";
    s.Key(VK_HOME);
    s.Key(VK_END, true);
    s.Type("SQUARE.TXT");
    s.Key(VK_RETURN);
    ASSERT_TRUE(s.MessageBoxShown()) << "no question before overwriting";
    s.PressMessageBoxButton("&Yes");
    ExpectMessage(s, "SAVE/SAVEAS",
                  "Puzzle SQUARE.TXT has been saved in file " + s.DataDir() + "/SQUARE.TXT");
    EXPECT_EQ(s.ReadFile("SQUARE.TXT"), PuzzleBytes);
    EXPECT_EQ(s.ReadFile("puzzlist.txt"), Record("SQUARE.TXT") + Record("SQUARE.TXT"));
  });
}

}  // namespace

// Earlier Clues as the maker uses it: the clues an entry's answer has had
// in the library's other puzzles, newest first, and Use Clue writing the
// chosen one as the entry's clue, counted as a change.
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "files/format.h"
#include "res/ids.h"
#include "tests/scenario/fill_scenario.h"

namespace {

using namespace fill_scenario;

// CAT / ARE / TEN in the corner of an 8 x 8, with the given clues (1, 4, 5
// Across, 1, 2, 3 Down).
std::string SquarePuzzle(const std::vector<std::string>& clues) {
  return CornerPuzzle(SquareRows, clues, "Square");
}

HWND EarlierDialog(Scenario& s) {
  for (HWND dlg : s.WindowsOfClass("#32770"))
    if (s.Text(dlg) == "Earlier Clues") return dlg;
  return 0;
}

void MakeOld(Scenario& s, const std::string& name, int days) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - days * 86400, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (s.DataDir() + "/" + name).c_str(), times, 0), 0);
}

TEST(EarlierCluesScenario, ShowsTheOtherPuzzlesCluesNewestFirstAndUsesTheChosenOne) {
  RunScenario([] {
    ScenarioOptions options;
    options.files = {
        {"puzzlist.txt",
         ListRecord("SQUARE.TXT") + ListRecord("OLDER.TXT") + ListRecord("NEWER.TXT")},
        {"SQUARE.TXT", SquarePuzzle({"Purring pet", "Exist", "Two fives", "Lion's cousin",
                                     "Is, plural", "Perfect score"})},
        {"OLDER.TXT", SquarePuzzle({"Tabby", "Live", "Decade", "Kitty", "Be", "X"})},
        {"NEWER.TXT", SquarePuzzle({"Mouser", "Breathe", "    ", "Tom", "Are", "Top mark"})},
    };
    Scenario s(options);
    MakeOld(s, "OLDER.TXT", 20);
    MakeOld(s, "NEWER.TXT", 10);
    MakeOld(s, "SQUARE.TXT", 30);
    s.Start();
    s.Key('M', false, false, true);
    s.Key('E');
    // NEWER.TXT, OLDER.TXT, SQUARE.TXT
    s.Key(VK_DOWN);
    s.Key(VK_DOWN);
    s.ClickWindow(Control(s, IdEditOkay));
    ASSERT_EQ(s.Title(), "EDITING:  SQUARE.TXT");
    const Grid g = ReadGrid(s);
    const std::vector<std::string> rowsBefore = ListRows(s, Control(s, IdClueList));

    // 1 Across, under the caret; CAT is 1 Down too in the word squares. The
    // open puzzle's own clues are not offered.
    ClickSquare(s, g, {0, 1});
    FillMenu(s, 'E');
    HWND dlg = EarlierDialog(s);
    ASSERT_NE(dlg, 0) << "no Earlier Clues dialog";
    EXPECT_EQ(s.Text(Item(s, dlg, IdEarlierEntry)), "1 Across:  CAT");
    EXPECT_EQ(s.Text(Item(s, dlg, IdEarlierCount)),
              "4 clues in the library's other puzzles, the newest first:");
    EXPECT_EQ(ListRows(s, Item(s, dlg, IdEarlierList)),
              (std::vector<std::string>{"NEWER.TXT: Mouser", "NEWER.TXT: Tom", "OLDER.TXT: Tabby",
                                        "OLDER.TXT: Kitty"}));
    ExpectWholeRows(s, Item(s, dlg, IdEarlierList), 8);
    // Close changes nothing.
    s.Key(VK_ESCAPE);
    EXPECT_EQ(EarlierDialog(s), 0);
    EXPECT_EQ(Changes(s), 0);
    EXPECT_EQ(ListRows(s, Control(s, IdClueList)), rowsBefore);

    // Use Clue writes the chosen clue, keeping the row's number: a change.
    FillMenu(s, 'E');
    dlg = EarlierDialog(s);
    ASSERT_NE(dlg, 0);
    s.Key(VK_DOWN);
    s.Key(VK_DOWN);
    s.Key(VK_RETURN);
    EXPECT_EQ(EarlierDialog(s), 0);
    std::vector<std::string> rows = ListRows(s, Control(s, IdClueList));
    ASSERT_EQ(rows.size(), rowsBefore.size());
    const std::string before = rowsBefore[1];
    EXPECT_EQ(rows[1],
              before.substr(0, before.size() - std::string("Purring pet").size()) + "Tabby");
    EXPECT_EQ(Changes(s), 1);
    for (size_t k = 0; k < rows.size(); k++) {
      if (k != 1) {
        EXPECT_EQ(rows[k], rowsBefore[k]);
      }
    }
    // Save writes the chosen clue.
    s.Key('C', false, false, true);
    s.Key('S');
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(Changes(s), 0);
    EXPECT_EQ(s.ReadFile("SQUARE.TXT"),
              SquarePuzzle(
                  {"Tabby", "Exist", "Two fives", "Lion's cousin", "Is, plural", "Perfect score"}));

    // The clue chosen in the clue list names the entry: 3 Down, TEN, also
    // 5 Across, whose clue NEWER.TXT never wrote.
    ClickRow(s, static_cast<int>(rows.size()) - 1);
    FillMenu(s, 'E');
    dlg = EarlierDialog(s);
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(s.Text(Item(s, dlg, IdEarlierEntry)), "3 Down:  TEN");
    EXPECT_EQ(
        ListRows(s, Item(s, dlg, IdEarlierList)),
        (std::vector<std::string>{"NEWER.TXT: Top mark", "OLDER.TXT: Decade", "OLDER.TXT: X"}));
    s.Key(VK_ESCAPE);

    // An entry not filled yet says so.
    TypeAt(s, g, {0, 0}, " ");
    ClickSquare(s, g, {0, 0});
    FillMenu(s, 'E');
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxCaption(), "Earlier Clues");
    EXPECT_EQ(s.MessageBoxText(),
              "1 Across is not filled yet (?AT): earlier clues are found for a filled entry's "
              "answer.");
    s.PressMessageBoxButton("OK");
  });
}

}  // namespace

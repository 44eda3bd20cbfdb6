// Suggest Words: the words that fit the entry under the caret and leave
// every crossing entry a word, best first, with their count; the chosen one
// typed into the grid; Escape leaving the grid alone.
#include <string>
#include <vector>

#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/fill_scenario.h"

namespace {

using namespace fill_scenario;

struct SuggestDialog {
  HWND dialog = 0;
  std::string entry, count;
  std::vector<std::string> rows;   // as shown: "WORD  (score, list)"
  std::vector<std::string> words;  // the words of the rows
};

SuggestDialog ReadSuggestDialog(Scenario& s) {
  SuggestDialog d;
  d.dialog = TopDialog(s);
  if (d.dialog == 0) return d;
  d.entry = s.Text(Item(s, d.dialog, IdSuggestEntry));
  d.count = s.Text(Item(s, d.dialog, IdSuggestCount));
  d.rows = ListRows(s, Item(s, d.dialog, IdSuggestList));
  for (const std::string& row : d.rows) d.words.push_back(row.substr(0, row.find("  (")));
  return d;
}

std::string TopRow(Scenario& s) { return Cells(s).substr(0, 8); }

void DoubleClickItem(Scenario& s, HWND list, int item) {
  RECT r = {0, 0, 0, 0};
  s.OnProgramThread([&] {
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(item), PointerToLParam(&r));
    POINT centre = {static_cast<int16_t>((r.left + r.right) / 2),
                    static_cast<int16_t>((r.top + r.bottom) / 2)};
    ClientToScreen(list, &centre);
    r.left = centre.x;
    r.top = centre.y;
  });
  s.Click(r.left, r.top);
  s.Click(r.left, r.top);
}

TEST(FillSuggestScenario, ListsTheFittingWordsBestFirstAndTypesTheChosenOne) {
  RunScenario([] {
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("eight.txt", EightLetterWords())});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 8, {});
    TypeAt(s, g, {0, 0}, "s");
    const int16_t changesBefore = Changes(s);

    // The caret stands on the top row's second square, across.
    FillMenu(s, 'S');
    SuggestDialog d = ReadSuggestDialog(s);
    ASSERT_NE(d.dialog, 0) << "no suggestion dialog";
    EXPECT_EQ(s.Text(d.dialog), "Suggest Words");
    EXPECT_EQ(d.entry, "1 Across:  S???????");
    EXPECT_EQ(d.count, "3 words fit, the best first:");
    EXPECT_EQ(d.rows,
              (std::vector<std::string>{"SANDIEST  (90, eight.txt)", "SALTIEST  (70, eight.txt)",
                                        "SARDINES  (70, eight.txt)"}));

    // Escape: nothing typed.
    s.Key(VK_ESCAPE);
    EXPECT_EQ(TopDialog(s), 0);
    EXPECT_EQ(TopRow(s), "S       ");
    EXPECT_EQ(Changes(s), changesBefore);

    // Down and Enter type the second word, as typed letters.
    FillMenu(s, 'S');
    s.Key(VK_DOWN);
    s.Key(VK_RETURN);
    EXPECT_EQ(TopDialog(s), 0);
    EXPECT_EQ(TopRow(s), "SALTIEST");
    EXPECT_EQ(Cells(s).substr(8), std::string(56, ' ')) << "only the entry is typed";
    EXPECT_EQ(Changes(s), changesBefore + 8);
    EXPECT_GT(LetterInk(s, g, {0, 7}), 0) << "the word is drawn";

    // A complete entry is offered its own word when the lists hold it.
    FillMenu(s, 'S');
    d = ReadSuggestDialog(s);
    EXPECT_EQ(d.entry, "1 Across:  SALTIEST");
    EXPECT_EQ(d.count, "1 word fits:");
    EXPECT_EQ(d.words, (std::vector<std::string>{"SALTIEST"}));
    s.Key(VK_ESCAPE);

    // Emptied again, the third word by a double click.
    TypeAt(s, g, {0, 1}, "       ");
    ASSERT_EQ(TopRow(s), "S       ");
    ClickSquare(s, g, {0, 3});
    FillMenu(s, 'S');
    d = ReadSuggestDialog(s);
    ASSERT_EQ(d.words.size(), 3u);
    DoubleClickItem(s, Item(s, d.dialog, IdSuggestList), 2);
    EXPECT_EQ(TopDialog(s), 0);
    EXPECT_EQ(TopRow(s), "SARDINES");
  });
}

TEST(FillSuggestScenario, TheChosenClueGivesTheEntryAndNoFittingWordIsSaid) {
  RunScenario([] {
    ListFolder lists;
    ScenarioOptions options;
    options.winIni = ListsIni({lists.Write("eight.txt", EightLetterWords())});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 8, {});
    TypeAt(s, g, {0, 0}, "s");

    // 1 Down chosen in the clue list, which keeps the keyboard.
    int16_t across = 0;
    s.OnProgramThread([&] { across = NumAcross; });
    ClickRow(s, across + 2);
    ASSERT_EQ(Focus(s), Control(s, IdClueList));
    FillMenu(s, 'S');
    SuggestDialog d = ReadSuggestDialog(s);
    ASSERT_NE(d.dialog, 0);
    EXPECT_EQ(d.entry, "1 Down:  S???????");
    EXPECT_EQ(d.words, (std::vector<std::string>{"SANDIEST", "SALTIEST", "SARDINES"}));
    s.Key(VK_RETURN);
    EXPECT_EQ(Cells(s)[8], 'A');
    EXPECT_EQ(Cells(s)[56], 'T');

    // 1 Across made SX??????: no word of the list fits, and there is
    // nothing to type.
    TypeAt(s, g, {0, 1}, "x");
    FillMenu(s, 'S');
    d = ReadSuggestDialog(s);
    ASSERT_NE(d.dialog, 0);
    EXPECT_EQ(d.entry, "1 Across:  SX??????");
    EXPECT_EQ(d.count, "No word of the active lists fits.");
    EXPECT_TRUE(d.words.empty());
    const std::string before = Cells(s);
    s.Key(VK_RETURN);
    s.Key(VK_ESCAPE);
    EXPECT_EQ(TopDialog(s), 0);
    EXPECT_EQ(Cells(s), before);
  });
}

}  // namespace

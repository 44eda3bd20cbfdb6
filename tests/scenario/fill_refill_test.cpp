// Refill and the letters a fill wrote: another fill on request, the
// maker's typed letters kept through Refill and Undo Fill, and suggestions
// for an entry whose letters came from a fill.
#include <random>
#include <set>
#include <string>
#include <vector>

#include "res/ids.h"
#include "tests/scenario/fill_scenario.h"

namespace {

using namespace fill_scenario;

constexpr int N = 8;

// Every other row blackened: four eight-letter across entries (1 to 4
// Across, in rows 0, 2, 4 and 6) that cross nothing, so that any four
// different words of the list fill the grid.
std::vector<Square> OddRows() {
  std::vector<Square> squares;
  for (int r = 1; r < N; r += 2)
    for (int c = 0; c < N; c++) squares.push_back({r, c});
  return squares;
}

// Thirty eight-letter words of random letters, unscored.
std::vector<std::string> ManyWords() {
  std::mt19937 random(5);
  std::set<std::string> words;
  while (words.size() < 30) {
    std::string word;
    for (int k = 0; k < N; k++) word += static_cast<char>('A' + random() % 26);
    words.insert(word);
  }
  return {words.begin(), words.end()};
}

std::string Row(const std::string& cells, int row) {
  return cells.substr(static_cast<size_t>(row * N), N);
}

// Rows 0, 2, 4 and 6 hold four different words of the list, except those
// named in `kept`, which hold what they held.
void ExpectListedRows(const std::string& cells, const std::vector<std::string>& words,
                      const std::vector<std::pair<int, std::string>>& kept = {}) {
  const std::set<std::string> listed(words.begin(), words.end());
  std::set<std::string> used;
  for (int row = 0; row < N; row += 2) {
    SCOPED_TRACE(row);
    const std::string entry = Row(cells, row);
    bool isKept = false;
    for (const auto& [keptRow, text] : kept) {
      if (keptRow != row) continue;
      EXPECT_EQ(entry, text);
      isKept = true;
    }
    if (!isKept) {
      EXPECT_EQ(listed.count(entry), 1u) << entry << " is no word of the list";
    }
    EXPECT_TRUE(used.insert(entry).second) << entry << " is used twice";
  }
}

struct RandomList {
  ListFolder lists;
  std::vector<std::string> words = ManyWords();
  ScenarioOptions options;
  RandomList() { options.winIni = ListsIni({lists.Write("random.txt", words)}); }
};

TEST(FillRefillScenario, RefillGivesAnotherFillAroundTheTypedEntryAndUndoGoesBackOneFill) {
  RunScenario([] {
    RandomList setup;
    Scenario s(setup.options);
    s.Start();
    const Grid g = BuildPuzzle(s, N, OddRows());
    EXPECT_FALSE(s.MenuEnabled(CmdRefill)) << "no fill has been made";
    // The maker's own entry, no word of the list: a complete entry is kept.
    TypeAt(s, g, {2, 0}, "tessary");
    TypeAt(s, g, {2, 7}, "x");
    const std::vector<std::pair<int, std::string>> typed = {{2, "TESSARYX"}};

    FillMenu(s, 'F');
    CloseFillReport(s);
    const std::string first = Cells(s);
    ExpectListedRows(first, setup.words, typed);
    EXPECT_TRUE(s.MenuEnabled(CmdRefill));

    // Each Refill takes another seed: within a few, the grid changes (30
    // words give 24,360 ways to fill three rows).
    std::string before = first, refilled = first;
    for (int tries = 0; tries < 5 && refilled == first; tries++) {
      before = refilled;
      FillMenu(s, 'R');
      CloseFillReport(s);
      refilled = Cells(s);
      ExpectListedRows(refilled, setup.words, typed);
    }
    EXPECT_NE(refilled, first) << "five refills gave the same grid";
    EXPECT_TRUE(s.MenuEnabled(CmdUndoFill));

    // Undo takes back the last refill only: the grid before it returns,
    // and its letters still count as a fill's.
    FillMenu(s, 'U');
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(Cells(s), before);
    EXPECT_FALSE(s.MenuEnabled(CmdUndoFill));
    EXPECT_TRUE(s.MenuEnabled(CmdRefill));
  });
}

TEST(FillRefillScenario, TypingElsewhereKeepsUndoAndTheUndoKeepsTheTypedLetters) {
  RunScenario([] {
    RandomList setup;
    Scenario s(setup.options);
    s.Start();
    const Grid g = BuildPuzzle(s, N, OddRows());
    FillMenu(s, 'F');
    CloseFillReport(s);
    const std::string filled = Cells(s);

    // Two letters typed over the fill's: the fill can still be undone.
    TypeAt(s, g, {0, 0}, "q");
    TypeAt(s, g, {4, 3}, "z");
    EXPECT_TRUE(s.MenuEnabled(CmdUndoFill));
    const int16_t changesBefore = Changes(s);
    FillMenu(s, 'U');
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    std::string expected(N * N, ' ');
    for (Square q : OddRows()) expected[static_cast<size_t>(q.row * N + q.col)] = '$';
    expected[0] = 'Q';
    expected[4 * N + 3] = 'Z';
    EXPECT_EQ(Cells(s), expected);
    EXPECT_GT(Changes(s), changesBefore);
    EXPECT_EQ(LetterInk(s, g, {6, 6}), 0) << "the fill's letters are still drawn";
    EXPECT_FALSE(s.MenuEnabled(CmdRefill)) << "no fill's letter is left";
    EXPECT_NE(Cells(s), filled);
  });
}

TEST(FillRefillScenario, SuggestionsForAFilledEntryOpenItsFilledLettersAndShowScoreAndList) {
  RunScenario([] {
    RandomList setup;
    Scenario s(setup.options);
    s.Start();
    const Grid g = BuildPuzzle(s, N, OddRows());
    TypeAt(s, g, {4, 0}, "a");
    FillMenu(s, 'F');
    CloseFillReport(s);
    const std::string filled = Cells(s);
    const std::string entry = Row(filled, 4);
    ASSERT_EQ(entry[0], 'A');

    // 3 Across: its typed A stays, the fill's seven letters are open; the
    // words of the other rows are used already.
    ClickSquare(s, g, {4, 2});
    FillMenu(s, 'S');
    const HWND dialog = TopDialog(s);
    ASSERT_NE(dialog, 0) << "no suggestion dialog";
    EXPECT_EQ(s.Text(Item(s, dialog, IdSuggestEntry)), "3 Across:  A???????");
    std::vector<std::string> expected;
    std::set<std::string> others = {Row(filled, 0), Row(filled, 2), Row(filled, 6)};
    for (const std::string& word : setup.words)
      if (word[0] == 'A' && others.count(word) == 0)
        expected.push_back(word + "  (50, random.txt)");
    ASSERT_GE(expected.size(), 1u);
    EXPECT_EQ(ListRows(s, Item(s, dialog, IdSuggestList)), expected);

    // The chosen word is the maker's: Undo Fill takes back the other rows
    // and keeps it.
    s.Key(VK_RETURN);
    ASSERT_EQ(TopDialog(s), 0);
    const std::string chosen = Row(Cells(s), 4);
    FillMenu(s, 'U');
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(Row(Cells(s), 4), chosen);
    EXPECT_EQ(Row(Cells(s), 0), std::string(N, ' '));
  });
}

}  // namespace

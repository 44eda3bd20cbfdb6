// Find by Pattern as the maker uses it: the words of the active lists that
// match, best first, following the pattern as it is typed; the chosen word
// typed into the entry under the caret when it fits there.
#include <string>
#include <vector>

#include "res/ids.h"
#include "tests/scenario/fill_scenario.h"

namespace {

using namespace fill_scenario;

HWND FindDialog(Scenario& s) {
  for (HWND dlg : s.WindowsOfClass("#32770"))
    if (s.Text(dlg) == "Find by Pattern") return dlg;
  return 0;
}

bool Enabled(Scenario& s, HWND hwnd) {
  bool enabled = false;
  s.OnProgramThread([&] { enabled = IsWindowEnabled(hwnd) != FALSE; });
  return enabled;
}

TEST(FindPatternScenario, ListsTheMatchesBestFirstAndTypesTheChosenWord) {
  RunScenario([] {
    ListFolder lists;
    const std::string words =
        lists.Write("words.txt", {"SANDIEST;90", "SALTIEST;70", "SARDINES;70", "SEASONED;50",
                                  "ANTEATER;95", "SALTING;99", "LEAFLETS"});
    ScenarioOptions options;
    options.winIni = ListsIni({words});
    Scenario s(options);
    s.Start();
    const Grid g = BuildPuzzle(s, 8, {});
    TypeAt(s, g, {0, 0}, "s");
    ClickSquare(s, g, {0, 0});
    FillMenu(s, 'P');
    HWND dlg = FindDialog(s);
    ASSERT_NE(dlg, 0) << "no Find by Pattern dialog";
    // It starts from the pattern of the entry under the caret.
    EXPECT_EQ(s.Text(Item(s, dlg, IdPatternField)), "S???????");
    EXPECT_EQ(s.Text(Item(s, dlg, IdPatternEntry)),
              "Type Word puts the word into 1 Across:  S???????");
    EXPECT_EQ(s.Text(Item(s, dlg, IdPatternCount)), "4 words match, the best first:");
    EXPECT_EQ(ListRows(s, Item(s, dlg, IdPatternList)),
              (std::vector<std::string>{"SANDIEST  (90)", "SALTIEST  (70)", "SARDINES  (70)",
                                        "SEASONED  (50)"}));

    // The list follows what is typed; case does not matter.
    const struct {
      const char* typed;
      const char* count;
      std::vector<std::string> rows;
    } cases[] = {
        {"*e*t*",
         "4 words match, the best first:",
         {"ANTEATER  (95)", "SANDIEST  (90)", "SALTIEST  (70)", "LEAFLETS  (50)"}},
        {"s.l*", "2 words match, the best first:", {"SALTING  (99)", "SALTIEST  (70)"}},
        {"q*", "No word of the active lists matches.", {}},
        {"a-b",
         "A pattern holds only letters, '?' or '.' for one letter and '*' for any run of "
         "letters; '-' is none of them.",
         {}},
        {"", "Type a pattern: ? or . for one letter, * for any letters.", {}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      s.OnProgramThread([&] { SetDlgItemText(dlg, IdPatternField, ""); });
      s.Type(c.typed);
      EXPECT_EQ(s.Text(Item(s, dlg, IdPatternCount)), c.count);
      EXPECT_EQ(ListRows(s, Item(s, dlg, IdPatternList)), c.rows);
      EXPECT_EQ(Enabled(s, Item(s, dlg, IDOK)), !c.rows.empty());
    }

    // A word that does not fit the entry is not typed, and says why.
    s.Type("*n*r");
    EXPECT_EQ(ListRows(s, Item(s, dlg, IdPatternList)), std::vector<std::string>{"ANTEATER  (95)"});
    s.Key(VK_RETURN);
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxText(),
              "ANTEATER does not fit 1 Across (S???????"
              "): choose a word of 8 letters that keeps "
              "the letters there.");
    s.PressMessageBoxButton("OK");
    ASSERT_EQ(FindDialog(s), dlg);

    // Type Word types the chosen one: a change for each letter.
    s.OnProgramThread([&] { SetDlgItemText(dlg, IdPatternField, ""); });
    s.Type("s*");
    s.OnProgramThread([&] { SendDlgItemMessage(dlg, IdPatternList, LB_SETCURSEL, 3, 0); });
    const int16_t before = Changes(s);
    EXPECT_EQ(ListRows(s, Item(s, dlg, IdPatternList))[3], "SARDINES  (70)");
    s.ClickWindow(Item(s, dlg, IDOK));
    EXPECT_EQ(FindDialog(s), 0);
    EXPECT_EQ(Cells(s).substr(0, 8), "SARDINES");
    EXPECT_EQ(Cells(s).substr(8), std::string(56, ' '));
    EXPECT_EQ(Changes(s), before + 8);
    EXPECT_EQ(Focus(s), s.MainWindow());
  });
}

TEST(FindPatternScenario, ShowsTheBestThousandOfMoreAndNeedsNoGrid) {
  RunScenario([] {
    ListFolder lists;
    std::vector<std::string> lines;
    for (int k = 0; k < 1500; k++) {
      std::string word = "QAAA";
      for (int at = 3, v = k; at >= 1; at--, v /= 26)
        word[static_cast<size_t>(at)] = static_cast<char>('A' + v % 26);
      lines.push_back(word + ";" + std::to_string(40 + k % 61));
    }
    const std::string words = lists.Write("many.txt", lines);
    ScenarioOptions options;
    options.winIni = ListsIni({words});
    Scenario s(options);
    s.Start();
    // From the welcome screen: the words are only shown.
    FillMenu(s, 'P');
    HWND dlg = FindDialog(s);
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(s.Text(Item(s, dlg, IdPatternEntry)),
              "No entry is under the caret: the words are only shown.");
    s.Type("q???");
    EXPECT_EQ(s.Text(Item(s, dlg, IdPatternCount)), "1,500 words match; the best 1,000 are shown:");
    const std::vector<std::string> rows = ListRows(s, Item(s, dlg, IdPatternList));
    ASSERT_EQ(rows.size(), 1000u);
    EXPECT_EQ(rows.front().substr(rows.front().size() - 5), "(100)");
    EXPECT_FALSE(Enabled(s, Item(s, dlg, IDOK)));
    s.Key(VK_ESCAPE);
    EXPECT_EQ(FindDialog(s), 0);
  });
}

}  // namespace

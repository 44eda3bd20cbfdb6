// The Word Lists dialog and the lists it chooses: each list's score for
// bare words and its counts, the excluded-words file, the later list's
// score winning in suggestions.
#include <string>
#include <vector>

#include "res/ids.h"
#include "tests/scenario/fill_scenario.h"

namespace {

using namespace fill_scenario;

HWND DialogNamed(Scenario& s, const std::string& title) {
  for (HWND dlg : s.WindowsOfClass("#32770"))
    if (s.Text(dlg) == title) return dlg;
  return 0;
}

void SetField(Scenario& s, HWND dlg, int id, const std::string& text) {
  s.OnProgramThread([&] { SetDlgItemText(dlg, id, text.c_str()); });
}

std::string Profile(Scenario& s, const char* key) {
  char value[1024] = "";
  s.OnProgramThread([&] { GetProfileString("Tessary", key, "(none)", value, sizeof value); });
  return value;
}

// The second list chosen as a maker chooses it: the list box has the
// keyboard and Down moves to the next row.
void ChooseNextList(Scenario& s, HWND dlg) {
  s.OnProgramThread([&] { SetFocus(GetDlgItem(dlg, IdListsFiles)); });
  s.Key(VK_DOWN);
}

TEST(WordListsScenario, EachListKeepsItsScoreForBareWordsAndTheExcludedFileIsKept) {
  RunScenario([] {
    ListFolder lists;
    const std::string first = lists.Write("first.txt", {"ALPHA;80", "BRAVO", "CHARLIE"});
    const std::string second = lists.Write("second.txt", {"DELTA,30", "ECHO\t90"});
    const std::string excluded = lists.Write("never.txt", {"BRAVO"});
    ScenarioOptions options;
    options.winIni = ListsIni({first, second});
    Scenario s(options);
    s.Start();
    FillMenu(s, 'W');
    HWND dlg = DialogNamed(s, "Word Lists");
    ASSERT_NE(dlg, 0);

    // The first list is chosen: two bare words at 50, the lowest score 40.
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsUnscored)), "50");
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsInfo)), "3 words, 0 of them under the lowest score.");
    SetField(s, dlg, IdListsUnscored, "30");
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsInfo)), "3 words, 2 of them under the lowest score.");
    SetField(s, dlg, IdListsScore, "85");
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsInfo)), "3 words, 3 of them under the lowest score.");
    SetField(s, dlg, IdListsScore, "40");

    // The second list has its own score; the first keeps its 30.
    ChooseNextList(s, dlg);
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsUnscored)), "50");
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsInfo)), "2 words, 1 of them under the lowest score.");

    // An excluded-words file that cannot be read is named once and not taken.
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsExcludedName)), "(none)");
    const std::string missing = excluded + ".gone";
    s.ClickWindow(Item(s, dlg, IdListsExclude));
    HWND ask = DialogNamed(s, "Excluded Words");
    ASSERT_NE(ask, 0);
    SetField(s, ask, IdExcludedPath, missing);
    s.ClickWindow(Item(s, ask, IDOK));
    ASSERT_TRUE(s.MessageBoxShown());
    const std::string told = s.MessageBoxText();
    EXPECT_EQ(told.rfind("The excluded-words file " + missing + " cannot be read: ", 0), 0u)
        << told;
    EXPECT_EQ(told.find(missing, told.find(missing) + 1), std::string::npos) << told;
    s.PressMessageBoxButton("OK");
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsExcludedName)), "(none)");

    s.ClickWindow(Item(s, dlg, IdListsExclude));
    ask = DialogNamed(s, "Excluded Words");
    ASSERT_NE(ask, 0);
    SetField(s, ask, IdExcludedPath, excluded);
    s.ClickWindow(Item(s, ask, IDOK));
    EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsExcludedName)), excluded);

    // A score for bare words out of range is told at OK.
    SetField(s, dlg, IdListsUnscored, "101");
    s.ClickWindow(Item(s, dlg, IDOK));
    ASSERT_TRUE(s.MessageBoxShown());
    EXPECT_EQ(s.MessageBoxText(),
              "The score for unscored words must be a whole number from 0 to 100.");
    s.PressMessageBoxButton("OK");
    SetField(s, dlg, IdListsUnscored, "70");
    s.ClickWindow(Item(s, dlg, IDOK));
    EXPECT_EQ(DialogNamed(s, "Word Lists"), 0);
    EXPECT_EQ(Profile(s, "WordFileScore1"), "30");
    EXPECT_EQ(Profile(s, "WordFileScore2"), "70");
    EXPECT_EQ(Profile(s, "ExcludedWords"), excluded);

    // Opened again, the choice is shown.
    FillMenu(s, 'W');
    dlg = DialogNamed(s, "Word Lists");
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsUnscored)), "30");
    EXPECT_EQ(s.Text(Item(s, dlg, IdListsExcludedName)), excluded);
    s.Key(VK_ESCAPE);
  });
}

TEST(WordListsScenario, ALaterListOrTheExcludedFileKeepsAWordOutOfSuggestions) {
  const struct {
    const char* name;
    std::vector<std::string> later;  // a second list, or none
    bool excludeFile;
    std::vector<std::string> words;  // suggested for S??????? across, with score and list
  } cases[] = {
      {"the first list alone",
       {},
       false,
       {"SANDIEST  (90, eight.txt)", "SALTIEST  (70, eight.txt)", "SARDINES  (70, eight.txt)"}},
      {"a later 0",
       {"SANDIEST;0"},
       false,
       {"SALTIEST  (70, eight.txt)", "SARDINES  (70, eight.txt)"}},
      {"a later score",
       {"SARDINES;99"},
       false,
       {"SARDINES  (99, later.txt)", "SANDIEST  (90, eight.txt)", "SALTIEST  (70, eight.txt)"}},
      {"the excluded file", {}, true, {"SANDIEST  (90, eight.txt)", "SARDINES  (70, eight.txt)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunScenario([&] {
      ListFolder lists;
      std::vector<std::string> files = {lists.Write("eight.txt", EightLetterWords())};
      if (!c.later.empty()) files.push_back(lists.Write("later.txt", c.later));
      ScenarioOptions options;
      options.winIni = ListsIni(files);
      if (c.excludeFile)
        options.winIni += "ExcludedWords=" + lists.Write("never.txt", {"saltiest"}) + "\n";
      Scenario s(options);
      s.Start();
      const Grid g = BuildPuzzle(s, 8, {});
      TypeAt(s, g, {0, 0}, "s");
      FillMenu(s, 'S');
      HWND dlg = TopDialog(s);
      ASSERT_NE(dlg, 0);
      EXPECT_EQ(ListRows(s, Item(s, dlg, IdSuggestList)), c.words);
      s.Key(VK_ESCAPE);
    });
  }
}

}  // namespace

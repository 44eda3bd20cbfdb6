// The solve chooser remembers which puzzles are complete between openings;
// a puzzle file changed in between is looked at again. Lists longer than a
// chooser can show are offered as far as they fit, and the user is told.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "store/format.h"
#include "tests/scenario/construction_scenario.h"

namespace {

using namespace construction_scenario;

std::string Puzzle(bool complete) {
  PuzzleContent content;
  content.size = 8;
  content.grid = std::string(complete ? "CAT$$$$$" : "C T$$$$$") + "ARE$$$$$" + "TEN$$$$$";
  content.grid.resize(64, '$');
  content.clues = {"Purring pet",   "Exist",      "Two fives",
                   "Lion's cousin", "Is, plural", "Perfect score"};
  content.heading1 = "Word Square";
  content.heading2 = " ";
  content.justify1 = 1;
  std::string bytes;
  EXPECT_EQ(EncodePuzzleFile(content, &bytes), FormatError::None);
  return bytes;
}

std::vector<std::string> SolveChoices(Scenario& s) {
  s.OnProgramThread([] { PostMessage(MainWindow, WM_COMMAND, CmdSolvePuzzle, 0); });
  std::vector<std::string> rows = ListRows(s, Control(s, IdSolveList));
  s.ClickWindow(Control(s, IdSolveQuit));
  return rows;
}

TEST(StoreChooserFiles, APuzzleChangedBetweenOpeningsIsLookedAtAgain) {
  RunScenario([] {
    std::string list;
    AppendListRecord("", "DONE.TXT", &list);
    AppendListRecord(std::string(list), "HALF.TXT", &list);
    ScenarioOptions options;
    options.files = {
        {PuzzleListName, list}, {"DONE.TXT", Puzzle(true)}, {"HALF.TXT", Puzzle(false)}};
    Scenario s(options);
    s.Start();
    // Files as old as a real library's, whose completion is remembered.
    sleep(2);
    EXPECT_EQ(SolveChoices(s), std::vector<std::string>{"DONE.TXT"});
    EXPECT_EQ(SolveChoices(s), std::vector<std::string>{"DONE.TXT"});

    // Finished in place, with the same size: the file's change is seen.
    const std::string done = Puzzle(true);
    ASSERT_EQ(done.size(), Puzzle(false).size());
    {
      std::fstream file(s.DataDir() + "/HALF.TXT", std::ios::in | std::ios::out | std::ios::binary);
      file.write(done.data(), static_cast<std::streamsize>(done.size()));
    }
    EXPECT_EQ(SolveChoices(s), (std::vector<std::string>{"DONE.TXT", "HALF.TXT"}));

    // And back again, at once: a file just changed is never taken as known.
    {
      const std::string half = Puzzle(false);
      std::fstream file(s.DataDir() + "/HALF.TXT", std::ios::in | std::ios::out | std::ios::binary);
      file.write(half.data(), static_cast<std::streamsize>(half.size()));
    }
    EXPECT_EQ(SolveChoices(s), std::vector<std::string>{"DONE.TXT"});
  });
}

std::string ManyRecords(int count, const char* sameName) {
  std::string list;
  list.reserve(static_cast<size_t>(count) * NameFieldSize);
  for (int k = 0; k < count; k++) {
    char name[NameFieldSize] = {};
    if (sameName != nullptr)
      std::snprintf(name, sizeof name, "%s", sameName);
    else
      std::snprintf(name, sizeof name, "P%05d.TXT", k % 100000);
    list.append(name, sizeof name);
  }
  return list;
}

TEST(StoreChooserFiles, AListOfMoreNamesThanAChooserShowsIsOfferedAsFarAsItFits) {
  struct Case {
    const char* what;
    int command;
    int listId;
    const char* listFile;
    const char* sameName;  // every record names this file, or each its own
  };
  const Case cases[] = {
      {"editing", CmdEditPuzzle, IdEditList, PuzzleListName, nullptr},
      {"solving", CmdSolvePuzzle, IdSolveList, PuzzleListName, "SQUARE.TXT"},
      {"deleting a solution", CmdDeleteSolution, IdDeleteSolutionList, SolutionListName, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunScenario([&c] {
      ScenarioOptions options;
      options.files = {{c.listFile, ManyRecords(40000, c.sameName)}, {"SQUARE.TXT", Puzzle(true)}};
      Scenario s(options);
      s.Start();
      s.OnProgramThread([&c] { PostMessage(MainWindow, WM_COMMAND, c.command, 0); });
      ASSERT_TRUE(s.MessageBoxShown());
      EXPECT_EQ(s.MessageBoxCaption(), "Puzzle Names");
      EXPECT_EQ(s.MessageBoxText(),
                "The name lists hold more names than the chooser can show (32767 at most), so "
                "7233 of them are not offered here.");
      s.PressMessageBoxButton("OK");
      const std::vector<std::string> rows = ListRows(s, Control(s, c.listId));
      ASSERT_EQ(rows.size(), 32767u);
      if (c.sameName != nullptr) {
        EXPECT_EQ(rows.front(), c.sameName);
        EXPECT_EQ(rows.back(), c.sameName);
      } else {
        // The first names of the list, in order.
        EXPECT_EQ(rows.front(), "P00000.TXT");
        EXPECT_EQ(rows.back(), "P32766.TXT");
      }
    });
  }
}

}  // namespace

// The solve chooser remembers which puzzles are complete between openings;
// a puzzle file changed in between is looked at again.
#include <unistd.h>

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

}  // namespace

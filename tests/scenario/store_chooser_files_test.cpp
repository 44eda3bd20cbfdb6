// The solve chooser offers the complete puzzles that open, and remembers
// which they are between openings and, in the cache folder, between runs;
// a puzzle file changed in between is looked at again. Lists longer than a
// chooser can show are offered as far as they fit, and the user is told.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/format.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "tests/scenario/construction_scenario.h"
#include "win/kernel/regular_file.h"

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
  s.OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdSolvePuzzle, 0); });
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

// A folder of the test's own for the program's runs one after another.
class RunsFolder {
 public:
  RunsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessary-runs-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    EXPECT_FALSE(path_.empty());
  }
  ~RunsFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  RunsFolder(const RunsFolder&) = delete;
  RunsFolder& operator=(const RunsFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string data(const std::string& name) const { return path_ + "/data/tessary/" + name; }
  std::string cache() const { return path_ + "/cache/tessary/complete-puzzles"; }

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Opens a name of the edit chooser (which lists every name) and closes it
// again; false, with what the user was told, when it does not open.
bool OpensForEditing(Scenario& s, const std::string& name, std::string* told) {
  s.OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdEditPuzzle, 0); });
  const std::vector<std::string> rows = ListRows(s, Control(s, IdEditList));
  const auto row = std::find(rows.begin(), rows.end(), name);
  EXPECT_NE(row, rows.end()) << name;
  for (auto k = rows.begin(); k < row; ++k) s.Key(VK_DOWN);
  s.ClickWindow(Control(s, IdEditOkay));
  if (s.MessageBoxShown()) {
    *told = s.MessageBoxText();
    s.PressMessageBoxButton("OK");
    s.ClickWindow(Control(s, IdEditQuit));
    return false;
  }
  told->clear();
  s.OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdClosePuzzle, 0); });
  EXPECT_FALSE(s.MessageBoxShown()) << s.MessageBoxText();
  return true;
}

// Puzzles whose last bytes say complete, damaged in every part that opening
// reads or leaves alone: the solve list offers exactly those that open, in
// the run that reads them and in the next, which has the answers from the
// cache folder.
TEST(StoreChooserFiles, TheSolveListOffersExactlyTheCompletePuzzlesThatOpen) {
  const std::string whole = Puzzle(true);
  const std::string tail = whole.substr(whole.size() - 2);
  ASSERT_EQ(tail[0], 'Y');
  std::string bigSize = whole, longClue = whole, badLength = whole;
  bigSize.replace(0, 2, "22");
  // The first clue record's length field at 8 * 8 + 5.
  std::memcpy(&longClue[69], "99", 3);
  std::memcpy(&badLength[69], "x9", 2);
  struct Case {
    const char* name;
    std::string bytes;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"WHOLE.TXT", whole, true},
      {"HALF.TXT", Puzzle(false), true},  // opens, but is not complete
      {"NOHEAD.TXT", whole.substr(0, whole.find("Word Square") - 3) + tail, true},
      {"FONTS.TXT", whole.substr(0, whole.size() - 2) + "LFxxEF" + tail, true},
      {"SHORT.TXT", whole.substr(0, 40) + tail, false},
      {"CUT.TXT", whole.substr(0, 100) + tail, false},
      {"SIZE22.TXT", bigSize, false},
      {"LONG.TXT", longClue, false},
      {"LENGTH.TXT", badLength, false},
      {"HUGE.TXT", whole + std::string(70000, 'x') + tail, false},
      {"TAIL.TXT", tail, false},
      {"EMPTY.TXT", "", false},
  };
  std::vector<std::string> offered;
  std::string list;
  ScenarioOptions options;
  for (const Case& c : cases) {
    AppendListRecord(std::string(list), c.name, &list);
    options.files.push_back({c.name, c.bytes});
    if (c.opens && c.bytes[c.bytes.size() - 2] == 'Y') offered.push_back(c.name);
  }
  options.files.push_back({PuzzleListName, list});
  RunsFolder runs;
  std::sort(offered.begin(), offered.end());
  RunScenario([&] {
    Scenario s(options, runs.path());
    s.Start();
    // As old as a real library's files, whose answers are kept.
    sleep(2);
    EXPECT_EQ(SolveChoices(s), offered);
    for (const Case& c : cases) {
      std::string told;
      EXPECT_EQ(OpensForEditing(s, c.name, &told), c.opens) << c.name << ": " << told;
    }
  });
  ASSERT_TRUE(std::filesystem::exists(runs.cache()));
  options.files.clear();
  RunScenario([&] {
    Scenario s(options, runs.path());
    s.Start();
    EXPECT_EQ(SolveChoices(s), offered);
  });
}

// What an earlier run found is used only for files that are still the same:
// one finished in place, one replaced, one deleted; and a cache file that
// is damaged or belongs to another data folder is read as knowing nothing.
TEST(StoreChooserFiles, AnswersOfAnEarlierRunAreUsedOnlyForFilesStillTheSame) {
  std::string list;
  for (const char* name : {"DONE.TXT", "HALF.TXT", "GONE.TXT"})
    AppendListRecord(std::string(list), name, &list);
  ScenarioOptions options;
  options.files = {{PuzzleListName, list},
                   {"DONE.TXT", Puzzle(true)},
                   {"HALF.TXT", Puzzle(false)},
                   {"GONE.TXT", Puzzle(true)}};
  RunsFolder runs;
  RunScenario([&] {
    Scenario s(options, runs.path());
    s.Start();
    sleep(2);
    EXPECT_EQ(SolveChoices(s), (std::vector<std::string>{"DONE.TXT", "GONE.TXT"}));
  });
  options.files.clear();
  {
    // Finished in place, with the same size and inode.
    std::fstream half(runs.data("HALF.TXT"), std::ios::in | std::ios::out | std::ios::binary);
    half.write(Puzzle(true).data(), static_cast<std::streamsize>(Puzzle(true).size()));
  }
  // Replaced whole, as a save does, by a damaged file of the same size.
  std::string damaged = Puzzle(true);
  damaged.replace(0, 2, "22");
  WriteBytes(runs.data("DONE.NEW"), damaged);
  ASSERT_EQ(std::rename(runs.data("DONE.NEW").c_str(), runs.data("DONE.TXT").c_str()), 0);
  ASSERT_EQ(std::remove(runs.data("GONE.TXT").c_str()), 0);
  sleep(2);
  const std::vector<std::string> now = {"HALF.TXT"};
  RunScenario([&] {
    Scenario s(options, runs.path());
    s.Start();
    EXPECT_EQ(SolveChoices(s), now);
  });

  // The cache made to say that DONE.TXT is complete, its check line made
  // again: for this folder it is believed, for the file is still the same
  // (that is what makes a first opening fast; opening reads the file
  // anyway). With the byte changed under its old check line, cut, or with
  // lines of another data folder, it is not.
  std::ifstream in(runs.cache(), std::ios::binary);
  std::string cache((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string checkLine = cache.substr(cache.rfind('\n', cache.size() - 2) + 1);
  ASSERT_TRUE(win::kernel::UnsealCache(&cache)) << cache;
  const size_t headingEnd = cache.find('\n') + 1;
  std::string lying = cache;
  const size_t done = lying.find("\tN\n", lying.find("DONE.TXT\t"));
  ASSERT_NE(done, std::string::npos) << cache;
  lying[done + 1] = 'Y';
  std::string cut = lying;
  for (size_t at; (at = cut.find("Y\n")) != std::string::npos;) cut.replace(at, 2, "Y");
  std::string foreign = lying;
  foreign.insert(headingEnd - 1, "/elsewhere");
  const std::vector<std::string> believed = {"DONE.TXT", "HALF.TXT"};
  using win::kernel::SealCache;
  const std::pair<std::string, std::vector<std::string>> caches[] = {
      {SealCache(lying), believed},
      {lying + checkLine, now},
      {lying, now},
      {SealCache(foreign), now},
      {SealCache(cut), now},
      {SealCache("garbage\n" + lying.substr(headingEnd)), now},
  };
  for (const auto& [bytes, shown] : caches) {
    WriteBytes(runs.cache(), bytes);
    RunScenario([&] {
      Scenario s(options, runs.path());
      s.Start();
      EXPECT_EQ(SolveChoices(s), shown) << bytes;
    });
  }

  // A named pipe or a link to a device in the cache's place is not read
  // (the chooser would wait for ever, or fill the memory) but replaced.
  const auto pipe = [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; };
  const auto zeros = [](const std::string& path) {
    return symlink("/dev/zero", path.c_str()) == 0;
  };
  for (const auto& make : {+pipe, +zeros}) {
    ASSERT_EQ(std::remove(runs.cache().c_str()), 0);
    ASSERT_TRUE(make(runs.cache()));
    RunScenario([&] {
      Scenario s(options, runs.path());
      s.Start();
      EXPECT_EQ(SolveChoices(s), now);
    });
    struct stat st;
    ASSERT_EQ(lstat(runs.cache().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
  }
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

// Name lists that are a named pipe or a link to a device hold up neither the
// start (which looks whether they are there) nor a chooser (which reads
// them): the library's commands are offered, and a chooser offers nothing.
TEST(StoreChooserFiles, ListsThatAreNoOrdinaryFilesDoNotHoldUpTheProgram) {
  const auto pipe = [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; };
  const auto zeros = [](const std::string& path) {
    return symlink("/dev/zero", path.c_str()) == 0;
  };
  for (const auto& make : {+pipe, +zeros}) {
    RunsFolder runs;
    std::filesystem::create_directories(runs.data(""));
    ASSERT_TRUE(make(runs.data(PuzzleListName)));
    ASSERT_TRUE(make(runs.data(SolutionListName)));
    RunScenario([&] {
      Scenario s(ScenarioOptions(), runs.path());
      s.Start();
      EXPECT_TRUE(s.MenuEnabled(CmdEditPuzzle));
      EXPECT_TRUE(s.MenuEnabled(CmdDeleteSolution));
      s.OnProgramThread([] { PostMessage(Mainwnd, WM_COMMAND, CmdEditPuzzle, 0); });
      const HWND list = Control(s, IdEditList);
      ASSERT_NE(list, 0);
      EXPECT_EQ(ListRows(s, list), std::vector<std::string>());
    });
  }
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
      s.OnProgramThread([&c] { PostMessage(Mainwnd, WM_COMMAND, c.command, 0); });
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

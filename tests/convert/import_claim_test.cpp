// Imports run at the same time, as two terminals or scripts run them: each
// under strace, whose renames are held back so that the two overlap where
// a name is checked and its file written. (The leak checker cannot run
// under a tracer, so it is off for the traced runs.)
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "convert/puz.h"
#include "tests/convert/convert_fixtures.h"

extern char** environ;

namespace {

using namespace convert;
using namespace convert_test;

// The word square under another heading and with another first clue.
std::string PuzOf(const std::string& heading, const std::string& firstClue) {
  Crossword game;
  DecodePuzzleFile(WordSquareFile(), 6, &game.puzzle);
  game.puzzle.heading1 = heading;
  game.puzzle.clues[0] = firstClue;
  std::string puz, error;
  Losses losses;
  EXPECT_TRUE(WritePuz(game, &puz, &losses, &error)) << error;
  return puz;
}

bool HaveStrace() { return std::system("strace -V >/dev/null 2>&1") == 0; }

class ImportClaim : public ::testing::Test {
 public:
  // Starts an import whose every rename (or other `calls`) waits `delayMs`
  // first.
  pid_t StartImport(const std::vector<std::string>& args, int delayMs, const std::string& log,
                    const std::string& calls = "rename,renameat,renameat2") {
    std::string command =
        "cd '" + work_.path() + "' && XDG_DATA_HOME='" + home_.path() +
        "' ASAN_OPTIONS=detect_leaks=0 strace -qq -f -o /dev/null -e trace=" + calls +
        " -e inject=" + calls + ":delay_enter=" + std::to_string(delayMs * 1000) + " '" +
        TESSARY_CONVERT + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " >'" + home_.file(log) + "' 2>&1";
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    return pid;
  }
  static int ExitStatus(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<std::string> Listed() const {
    return ListNames(home_.read("tessary/" + std::string(PuzzleListName)));
  }
  std::string Data(const std::string& name) const { return home_.read("tessary/" + name); }
  bool DataExists(const std::string& name) const { return home_.exists("tessary/" + name); }

  TempDir home_, work_;
};

// Two imports under one name: one takes it, the other is refused and
// changes nothing; the file is whole the one that was told it succeeded.
TEST_F(ImportClaim, TwoImportsUnderOneNameAtOnceTakeItOnce) {
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
  work_.write("a.puz", PuzOf("First Square", "Purring pet"));
  work_.write("b.puz", PuzOf("Second Square", "Feline friend"));
  const pid_t a = StartImport({"import", "a.puz", "S"}, 1500, "a.log");
  const pid_t b = StartImport({"import", "b.puz", "S"}, 1500, "b.log");
  const int statusA = ExitStatus(a), statusB = ExitStatus(b);
  const std::string logA = home_.read("a.log"), logB = home_.read("b.log");
  ASSERT_EQ((statusA == 0) + (statusB == 0), 1) << logA << logB;
  const std::string& refused = statusA == 0 ? logB : logA;
  EXPECT_EQ(statusA == 0 ? statusB : statusA, 1);
  EXPECT_NE(refused.find("a file S.txt exists already"), std::string::npos) << refused;
  EXPECT_EQ(Listed(), std::vector<std::string>{"S.txt"});
  PuzzleContent stored;
  ASSERT_EQ(DecodePuzzleFile(Data("S.txt"), 6, &stored), FormatError::None);
  EXPECT_EQ(stored.heading1, statusA == 0 ? "First Square" : "Second Square");
  EXPECT_EQ(stored.clues[0], statusA == 0 ? "Purring pet" : "Feline friend");
}

// Two imports of one title: each gets a name of its own, both listed.
TEST_F(ImportClaim, TwoImportsOfOneTitleAtOnceGetTwoNames) {
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
  work_.write("a.puz", PuzOf("Word Square", "Purring pet"));
  work_.write("b.puz", PuzOf("Word Square", "Feline friend"));
  const pid_t a = StartImport({"import", "a.puz"}, 1500, "a.log");
  const pid_t b = StartImport({"import", "b.puz"}, 1500, "b.log");
  const int statusA = ExitStatus(a), statusB = ExitStatus(b);
  ASSERT_EQ(statusA, 0) << home_.read("a.log");
  ASSERT_EQ(statusB, 0) << home_.read("b.log");
  std::vector<std::string> listed = Listed();
  std::sort(listed.begin(), listed.end());
  ASSERT_EQ(listed, (std::vector<std::string>{"WordSqu1.txt", "WordSqua.txt"}));
  std::vector<std::string> firstClues;
  for (const std::string& name : listed) {
    PuzzleContent stored;
    ASSERT_EQ(DecodePuzzleFile(Data(name), 6, &stored), FormatError::None) << name;
    firstClues.push_back(stored.clues[0]);
  }
  std::sort(firstClues.begin(), firstClues.end());
  EXPECT_EQ(firstClues, (std::vector<std::string>{"Feline friend", "Purring pet"}));
}

// An import whose every fsync stalls `fsyncDelayMs` (a slow disk) while it
// holds the list keeps it, however old its temporary list file looks: a
// second import waits for it, and is listed too, or, when the stall
// outlasts its wait, says that another instance is changing the list and
// leaves nothing behind. Either way the first is listed with its file.
void StallAtTheList(ImportClaim& t, int fsyncDelayMs, bool secondListed) {
  t.work_.write("a.puz", PuzOf("First Square", "Purring pet"));
  t.work_.write("b.puz", PuzOf("Second Square", "Feline friend"));
  const pid_t a = t.StartImport({"import", "a.puz", "A"}, fsyncDelayMs, "a.log", "fsync");
  // The first holds the list once its temporary list file is there.
  const std::string temp = "tessary/" + std::string(PuzzleListTemp);
  for (int k = 0; k < 1000 && !t.home_.exists(temp); k++) usleep(10000);
  ASSERT_TRUE(t.home_.exists(temp));
  const timeval longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
  EXPECT_EQ(utimes(t.home_.file(temp).c_str(), longAgo), 0);
  const pid_t b = t.StartImport({"import", "b.puz", "B"}, 0, "b.log", "fsync");
  const int statusA = ImportClaim::ExitStatus(a), statusB = ImportClaim::ExitStatus(b);
  const std::string logB = t.home_.read("b.log");
  EXPECT_EQ(statusA, 0) << t.home_.read("a.log");
  EXPECT_EQ(statusB, secondListed ? 0 : 1) << logB;
  if (!secondListed) {
    EXPECT_NE(logB.find("Another instance of the program is changing the list"), std::string::npos)
        << logB;
  }
  std::vector<std::string> listed = t.Listed();
  std::sort(listed.begin(), listed.end());
  const std::vector<std::string> both = {"A.txt", "B.txt"}, first = {"A.txt"};
  EXPECT_EQ(listed, secondListed ? both : first);
  PuzzleContent stored;
  ASSERT_EQ(DecodePuzzleFile(t.Data("A.txt"), 6, &stored), FormatError::None);
  EXPECT_EQ(stored.heading1, "First Square");
  EXPECT_EQ(t.DataExists("B.txt"), secondListed);
  EXPECT_FALSE(t.DataExists(PuzzleListTemp));
}

TEST_F(ImportClaim, AnImportStalledAtItsListKeepsItAndTheNextWaits) {
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
  StallAtTheList(*this, 300, true);
}

TEST_F(ImportClaim, AnImportStalledLongerThanTheNextWaitsKeepsItAndTheNextSaysSo) {
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
  StallAtTheList(*this, 2000, false);
}

// An import killed while it holds the list: the kernel lets go of the
// lock, and the next import goes through at once over the remnant.
TEST_F(ImportClaim, AnImportKilledAtItsListLeavesNothingInTheWay) {
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
  work_.write("a.puz", PuzOf("First Square", "Purring pet"));
  work_.write("b.puz", PuzOf("Second Square", "Feline friend"));
  const std::string command = "cd '" + work_.path() + "' && XDG_DATA_HOME='" + home_.path() +
                              "' ASAN_OPTIONS=detect_leaks=0 strace -qq -f -o /dev/null -e "
                              "trace=rename,renameat,renameat2 " +
                              "-e inject=rename,renameat,renameat2:signal=SIGKILL '" +
                              TESSARY_CONVERT + "' import a.puz A >/dev/null 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_TRUE(DataExists(PuzzleListTemp));
  const pid_t b = StartImport({"import", "b.puz", "B"}, 0, "b.log");
  ASSERT_EQ(ExitStatus(b), 0) << home_.read("b.log");
  EXPECT_EQ(Listed(), std::vector<std::string>{"B.txt"});
  EXPECT_FALSE(DataExists(PuzzleListTemp));
}

// Kills an import of IN under NAME at the rename that puts the list whose
// temporary file is `listTemp` in place, after the file it lists was made.
void ImportKilledAtItsList(ImportClaim& t, const std::string& in, const std::string& name,
                           const char* listTemp) {
  const std::string command = "cd '" + t.work_.path() + "' && XDG_DATA_HOME='" + t.home_.path() +
                              "' ASAN_OPTIONS=detect_leaks=0 strace -qq -f -o /dev/null -P " +
                              listTemp + " -e trace=rename,renameat,renameat2 " +
                              "-e inject=rename,renameat,renameat2:signal=SIGKILL '" +
                              TESSARY_CONVERT + "' import " + in + " " + name + " >/dev/null 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0);
}

// An import killed after making its puzzle file, at the rename that puts
// its list in place: the file is unlisted until the next change of the list
// (here the next import) takes it away, and its name is free again.
TEST_F(ImportClaim, AnImportKilledBeforeItsListIsWrittenLeavesNoUnlistedFile) {
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
  work_.write("a.puz", PuzOf("First Square", "Purring pet"));
  work_.write("b.puz", PuzOf("Second Square", "Feline friend"));
  ImportKilledAtItsList(*this, "a.puz", "A", PuzzleListTemp);
  ASSERT_TRUE(DataExists("A.txt"));
  EXPECT_FALSE(DataExists(PuzzleListName));
  const pid_t b = StartImport({"import", "b.puz", "B"}, 0, "b.log");
  ASSERT_EQ(ExitStatus(b), 0) << home_.read("b.log");
  EXPECT_EQ(Listed(), std::vector<std::string>{"B.txt"});
  EXPECT_FALSE(DataExists("A.txt"));
  EXPECT_FALSE(DataExists(PuzzleListClaims));
  // The name is free for the import that was killed.
  const pid_t again = StartImport({"import", "a.puz", "A"}, 0, "a.log");
  ASSERT_EQ(ExitStatus(again), 0) << home_.read("a.log");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"B.txt", "A.txt"}));
}

// The same for the solution in progress a .puz with the player's letters
// becomes: killed before solvlist.txt names it, its file goes with the next
// change of that list.
TEST_F(ImportClaim, AnImportKilledBeforeItsSolutionIsListedLeavesNoUnlistedSolution) {
  if (!HaveStrace()) GTEST_SKIP() << "strace is not installed";
  for (const std::string name : {"a", "b"}) {
    Crossword game;
    DecodePuzzleFile(WordSquareFile(), 6, &game.puzzle);
    game.solverGrid = game.puzzle.grid;
    game.solverGrid[0] = ' ';
    std::string puz, error;
    Losses losses;
    ASSERT_TRUE(WritePuz(game, &puz, &losses, &error)) << error;
    work_.write(name + ".puz", puz);
  }
  ImportKilledAtItsList(*this, "a.puz", "A", SolutionListTemp);
  ASSERT_TRUE(DataExists("A.1"));
  EXPECT_EQ(Listed(), std::vector<std::string>{"A.txt"});
  const pid_t b = StartImport({"import", "b.puz", "B"}, 0, "b.log");
  ASSERT_EQ(ExitStatus(b), 0) << home_.read("b.log");
  EXPECT_EQ(ListNames(home_.read("tessary/" + std::string(SolutionListName))),
            std::vector<std::string>{"B.1"});
  EXPECT_FALSE(DataExists("A.1"));
  EXPECT_TRUE(DataExists("A.txt"));
}

}  // namespace

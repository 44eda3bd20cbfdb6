// The clues of the library's puzzles: tessary-convert clues over thirty
// imported puzzles whose answers repeat with other clues, and the index in
// the cache folder kept true while puzzles are changed, deleted and
// renamed between runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "convert/ipuz.h"
#include "files/clue_index.h"
#include "files/format.h"
#include "tests/win/kernel_tempdir.h"

namespace {

using kernel_test::TempDir;

struct Result {
  int status = -1;
  std::string out, err;
};

std::string Name(int k) {
  char name[16];
  std::snprintf(name, sizeof name, "P%02d.txt", k);
  return name;
}

// An 8 x 8 with a word square in its corner: CAT / ARE / TEN in the even
// puzzles, BAD / ARE / DEN in the odd ones, so that ARE is everywhere.
convert::Crossword Puzzle(int k, const std::string& extra = "") {
  convert::Crossword c;
  const bool cat = k % 2 == 0;
  c.puzzle.size = 8;
  c.puzzle.grid = std::string(cat ? "CAT" : "BAD") + "$$$$$ARE$$$$$" + (cat ? "TEN" : "DEN");
  c.puzzle.grid.resize(64, '$');
  const std::string n = std::to_string(k);
  // 1 Across, 4 Across, 5 Across, 1 Down, 2 Down, 3 Down.
  c.puzzle.clues = {cat ? "Pet " + n + extra : "Poor " + n + extra,
                    "Exist " + n,
                    cat ? "Ten " + n : "Lair " + n,
                    cat ? "Lion's cousin " + n : "Not good " + n,
                    "Is, plural " + n,
                    "    "};  // a clue not written yet
  c.puzzle.heading1 = "Puzzle " + n;
  c.puzzle.heading2 = " ";
  return c;
}

class ClueIndex : public ::testing::Test {
 protected:
  Result Run(const std::vector<std::string>& args) const {
    std::string command = "cd '" + work_.path() + "' && XDG_DATA_HOME='" + home_.path() +
                          "' XDG_CACHE_HOME='" + home_.file("cache") + "' '" + TESSARY_CONVERT +
                          "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    command += " >'" + home_.file("out") + "' 2>'" + home_.file("err") + "'";
    Result r;
    const int status = std::system(command.c_str());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = home_.read("out");
    r.err = home_.read("err");
    return r;
  }
  std::string Data() const { return home_.file("tessary"); }
  std::string Cache() const { return home_.file("cache") + "/tessary"; }

  void Import(int k, const std::string& extra = "", bool replace = false) const {
    std::string ipuz, error;
    convert::Losses losses;
    ASSERT_TRUE(convert::WriteIpuz(Puzzle(k, extra), &ipuz, &losses, &error)) << error;
    work_.write("in.ipuz", ipuz);
    std::vector<std::string> args = {"import", "in.ipuz", Name(k)};
    if (replace) args.push_back("--replace");
    const Result r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  // The puzzle file made k minutes old, so that the newest is known.
  void Age(const std::string& name, int minutes) const {
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {std::time(nullptr) - 86400 + minutes * 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (Data() + "/" + name).c_str(), times, 0), 0);
  }
  // The clues as the library finds them, with how many files it read.
  std::vector<EarlierClue> Find(const std::string& word, ClueIndexReport* report,
                                const std::string& except = "") const {
    const std::string kept = std::filesystem::current_path().string();
    std::filesystem::current_path(Data());
    const std::vector<EarlierClue> clues = FindEarlierClues(word, except, Data(), Cache(), report);
    std::filesystem::current_path(kept);
    return clues;
  }
  void Relist(const std::vector<std::string>& names) const {
    std::string list;
    for (const std::string& name : names) {
      std::string record = name;
      record.resize(NameFieldSize, '\0');
      list += record;
    }
    home_.write("tessary/puzzlist.txt", list);
  }

  TempDir home_, work_;
};

TEST_F(ClueIndex, ThirtyImportedPuzzlesNewestFirstAndTheIndexKeptTrue) {
  std::vector<std::string> names;
  for (int k = 0; k < 30; k++) {
    Import(k);
    Age(Name(k), k);  // P29.txt the newest
    names.push_back(Name(k));
  }
  // Files changed within the clock's last tick are not trusted to the index.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));

  Result r = Run({"clues", "cat"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string want;
  for (int k = 28; k >= 0; k -= 2)
    want += Name(k) + ": Pet " + std::to_string(k) + "\n" + Name(k) + ": Lion's cousin " +
            std::to_string(k) + "\n";
  EXPECT_EQ(r.out, want);
  EXPECT_EQ(r.err, "");

  // The run left the index: asking again reads no puzzle.
  ClueIndexReport report;
  std::vector<EarlierClue> are = Find("Are", &report);
  EXPECT_EQ(report.puzzles, 30);
  EXPECT_EQ(report.read, 0);
  ASSERT_EQ(are.size(), 60u);
  EXPECT_EQ(are[0].puzzle, "P29.txt");
  EXPECT_EQ(are[0].clue, "Exist 29");
  EXPECT_EQ(are[1].clue, "Is, plural 29");
  EXPECT_EQ(are[59].puzzle, "P00.txt");
  // A clue not written yet is no clue; the open puzzle can be left out.
  EXPECT_TRUE(Find("ERA", &report).empty());
  EXPECT_EQ(Find("BAD", &report, "P29.txt").front().puzzle, "P27.txt");

  // Changed: read again, and now the newest. Deleted: gone. Renamed: found
  // under its new name.
  Import(4, " (new)", true);
  std::remove((Data() + "/P06.txt").c_str());
  names.erase(std::find(names.begin(), names.end(), "P06.txt"));
  std::filesystem::rename(Data() + "/P08.txt", Data() + "/Q08.txt");
  *std::find(names.begin(), names.end(), "P08.txt") = "Q08.txt";
  Relist(names);
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  std::vector<EarlierClue> cat = Find("CAT", &report);
  EXPECT_EQ(report.puzzles, 29);
  EXPECT_EQ(report.read, 2) << "the changed and the renamed file";
  ASSERT_EQ(cat.size(), 28u);
  EXPECT_EQ(cat[0].puzzle, "P04.txt");
  EXPECT_EQ(cat[0].clue, "Pet 4 (new)");
  for (const EarlierClue& clue : cat) EXPECT_NE(clue.puzzle, "P06.txt");
  bool renamed = false;
  for (const EarlierClue& clue : cat) renamed = renamed || clue.puzzle == "Q08.txt";
  EXPECT_TRUE(renamed);
  r = Run({"clues", "CAT"});
  EXPECT_NE(r.out.find("\nQ08.txt: Pet 8\nQ08.txt: Lion's cousin 8\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("P08.txt"), std::string::npos);
  EXPECT_EQ(r.out.rfind("P04.txt: Pet 4 (new)\n", 0), 0u) << r.out;

  // A damaged index is read as knowing nothing, and made again.
  const std::string index = Cache() + "/" + ClueIndexName;
  std::string bytes = home_.read("cache/tessary/" + std::string(ClueIndexName));
  ASSERT_GT(bytes.size(), 200u);
  bytes[bytes.size() / 2] ^= 1;
  home_.write("cache/tessary/" + std::string(ClueIndexName), bytes);
  EXPECT_EQ(Find("CAT", &report).size(), 28u);
  EXPECT_EQ(report.read, 29);
  EXPECT_EQ(Find("CAT", &report).size(), 28u);
  EXPECT_EQ(report.read, 0);
}

TEST_F(ClueIndex, WrongWordsAndAnEmptyLibrary) {
  Result r = Run({"clues", "cat"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("no listed puzzle clues cat"), std::string::npos) << r.err;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"clues"},
                                             {"clues", "a", "b"},
                                             {"clues", "ca t"},
                                             {"clues", "c4t"},
                                             {"clues", std::string(22, 'A')}}) {
    r = Run(args);
    EXPECT_EQ(r.status, 2) << args.size();
    EXPECT_NE(r.err.find("clues takes"), std::string::npos) << r.err;
  }
}

}  // namespace

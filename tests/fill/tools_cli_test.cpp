// tessary-fill's constructor's tools run as a user runs them: --stats,
// --find, and a grid with a square in no entry.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files/format.h"
#include "tests/fill/fill_cli.h"
#include "tests/win/kernel_tempdir.h"

namespace {

using kernel_test::TempDir;

using Result = fill_test::ToolResult;

class FillToolsCli : public ::testing::Test {
 protected:
  Result Run(const std::vector<std::string>& args) const {
    return fill_test::RunFillTool(home_, work_, args);
  }
  TempDir home_, work_;
};

TEST_F(FillToolsCli, StatsPrintsTheFiguresAndTheWarnings) {
  // A two-letter entry, an unchecked square, the symmetry broken.
  work_.write("g.txt", "..#.\n....\n....\n#...\n");
  // Warnings do not make the run fail: they follow the figures on the standard output, the status
  // stays 0 and the error text is empty. The share is 2 blocks of 16 squares, 12.50%.
  const Result r = Run({"--stats", "g.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "size: 4x4\n"
            "words: 8\n"
            "blocks: 2\n"
            "block share: 12.50%\n"
            "average word length: 3.38\n"
            "words by length: 2:1 3:3 4:4\n"
            "longest entry: 4\n"
            "longest entries: 4 Across, 6 Across, 2 Down, 3 Down\n"
            "unchecked squares: 1\n"
            "two-letter entries: 1\n"
            "symmetric: no\n"
            "connected: yes\n"
            "unchecked square: row 1, column 4\n"
            "two-letter entry: 1 Across\n"
            "not symmetric: row 1, column 3 is a block, row 4, column 2 is not\n"
            "not symmetric: row 4, column 1 is a block, row 1, column 4 is not\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(FillToolsCli, StatsOfAListedPuzzleCountItsLetters) {
  PuzzleContent puzzle;
  puzzle.size = 8;
  // In a puzzle file's grid '$' is a block and a space an empty square. Three rows of 8 and 40
  // more blocks make the 64 squares of an 8 x 8; 9 of them are open, which leaves 55 blocks.
  puzzle.grid = "ERA$$$$$" + std::string("R A$$$$$") + "ERA$$$$$" + std::string(40, '$');
  // One clue for each entry; the number comes from the grid, so it follows when the grid is
  // changed.
  puzzle.clues.assign(static_cast<size_t>(CountEntries(puzzle.grid, 8)), "A clue");
  puzzle.heading1 = "Era";
  std::string bytes;
  ASSERT_EQ(EncodePuzzleFile(puzzle, &bytes), FormatError::None);
  home_.write("tessary/ERA.TXT", bytes);
  // The list holds the name padded with zero bytes to 14: 7 characters and 7 zeros here.
  std::string record = "ERA.TXT";
  record.resize(14, '\0');
  home_.write("tessary/puzzlist.txt", record);
  const Result r = Run({"--stats", "ERA.TXT"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The line break in front ties the text to the start of a line, so the end of a longer name
  // cannot match. Three rows and three columns of three squares make the 6 words.
  EXPECT_NE(r.out.find("\nwords: 6\nblocks: 55\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nunchecked squares: 0\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nconnected: yes\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nletters: 8\nletter counts: A:3 E:2 R:3\n"), std::string::npos) << r.out;
  // ERA across twice; the middle row and column, with an empty square, are
  // no words yet.
  EXPECT_NE(r.out.find("\nrepeated words: ERA\n"), std::string::npos) << r.out;
}

TEST_F(FillToolsCli, AnEmptySquareInNoEntryIsNamedAndNotFilled) {
  work_.write("words.txt", "ace\ngay\none\nago\ncan\neye\nabcd\n");
  const struct {
    const char* rows;
    std::vector<const char*> squares;
  } cases[] = {
      {".\n", {"row 1, column 1"}},
      {".#..\n#...\n....\n....\n", {"row 1, column 1"}},
      {"...\n#.#\n.#.\n", {"row 3, column 1", "row 3, column 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    work_.write("g.txt", c.rows);
    // The word list is there each time, so the status of 1 and the empty output come with a
    // message naming the square. The third grid has two such squares, and both must be named in
    // the same run.
    const Result r = Run({"--words", "words.txt", "g.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    for (const char* square : c.squares)
      EXPECT_NE(r.err.find(std::string("the empty square at ") + square + " lies in no entry"),
                std::string::npos)
          << r.err;
  }
  // With a letter there the square needs no word, and the rest is filled.
  work_.write("g.txt", "...\n#.#\nA#B\n");
  work_.write("words.txt", "ace\nab\n");
  const Result r = Run({"--words", "words.txt", "g.txt"});
  EXPECT_EQ(r.err.find("lies in no entry"), std::string::npos) << r.err;
}

TEST_F(FillToolsCli, FindPrintsTheMatchingWordsBestFirst) {
  // A word without a score is listed with 50, as HAVE shows, and cafe's is listed as CAFES. CAKE
  // stands in both files but is printed once, with 95.
  work_.write("a.txt", "cave;60\ncake;80\nCARE;80\ncar;90\nscare;70\nhave\ncafe's;75\n");
  work_.write("b.txt", "cane;85\ncake;95\n");
  const struct {
    const char* pattern;
    // nullptr for a pattern that is refused with status 2, "" for a valid one that no word
    // matches, which ends with status 1.
    const char* out;
  } cases[] = {
      {"?A?E", "CAKE;95\nCANE;85\nCARE;80\nCAVE;60\nHAVE;50\n"},
      {"ca.e", "CAKE;95\nCANE;85\nCARE;80\nCAVE;60\n"},
      {"*ARE", "CARE;80\nSCARE;70\n"},
      {"C*", "CAKE;95\nCAR;90\nCANE;85\nCARE;80\nCAFES;75\nCAVE;60\n"},
      {"*a*e*", "CAKE;95\nCANE;85\nCARE;80\nCAFES;75\nSCARE;70\nCAVE;60\nHAVE;50\n"},
      {"??", nullptr},
      {"c-t", nullptr},
      {"zzz", ""},
  };
  // Equal scores are no concern in these rows, but the order by score is: CAR with 90 comes
  // between CAKE and CANE for "C*". A ? takes exactly one letter, so SCARE does not match "?A?E",
  // and a * may take none, as the last one of "*a*e*" does in CAKE.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    const Result r = Run({"--find", c.pattern, "--words", "a.txt", "--words", "b.txt"});
    if (c.out == nullptr) {
      EXPECT_EQ(r.status, 2);
      EXPECT_NE(r.err.find("--find: "), std::string::npos) << r.err;
      continue;
    }
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, std::string(c.out).empty() ? 1 : 0) << r.err;
  }
  // The lowest score counts as for a fill.
  const Result r = Run({"--find", "?A?E", "--words", "a.txt", "--min-score", "80"});
  // Only a.txt is read here, so CAKE has its 80 from that file. A score equal to the limit is
  // kept, and words with equal scores come in alphabetical order.
  EXPECT_EQ(r.out, "CAKE;80\nCARE;80\n");
  // The default list answers too.
  const Result common = Run({"--find", "?A?E"});
  EXPECT_EQ(common.status, 0) << common.err;
  EXPECT_NE(common.out.find("\nCARE;"), std::string::npos);
  // Not with a grid.
  work_.write("g.txt", "...\n...\n...\n");
  EXPECT_EQ(Run({"--find", "?A?E", "g.txt"}).status, 2);
}

TEST_F(FillToolsCli, RegionFillsItsSquaresAlone) {
  work_.write("words.txt", "ace\ngay\none\nago\ncan\neye\n");
  // Q.Z starts no word: the whole grid has no fill.
  work_.write("g.txt", "Q.Z#...\n...#...\n...#...\n#######\n#######\n#######\n#######\n");
  EXPECT_EQ(Run({"--words", "words.txt", "g.txt"}).status, 1);
  // Rows and columns count from 1 and both corners belong to the region, so 1,5-3,7 is the 3 x 3
  // block of open squares on the right. Its entries can be filled although Q.Z outside it cannot.
  Result r = Run({"--words", "words.txt", "--region", "1,5-3,7", "g.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Seven rows of seven squares and a line break each. The test stops here when the size differs,
  // because the loops below index into the text.
  ASSERT_EQ(r.out.size(), 7u * 8u) << r.out;
  const std::string rows = "Q.Z#...\n...#...\n...#...\n";
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 7; ++col) {
      const char got = r.out[static_cast<size_t>(row * 8 + col)];
      if (col >= 4) {
        // The list fits both as ACE, GAY, ONE across with AGO, CAN, EYE down and the other way
        // round, so the check asks only for letters.
        EXPECT_TRUE(got >= 'A' && got <= 'Z') << row << "," << col;
      } else {
        EXPECT_EQ(got, rows[static_cast<size_t>(row * 8 + col)]) << "nothing changes outside it";
      }
    }
  }
  // The first three rows take 3 * 8 = 24 characters; the blocks below them must come out
  // unchanged.
  EXPECT_EQ(r.out.substr(24), "#######\n#######\n#######\n#######\n");
  // The corners reversed are the same rectangle.
  EXPECT_EQ(Run({"--words", "words.txt", "--region", "3,7-1,5", "g.txt"}).out, r.out);

  // The top row alone has words, but then the last column's entry would
  // have to end in Z: no fill.
  work_.write("h.txt", "...\n...\n..Z\n");
  // An entry that merely crosses the region still has to be able to become a word, even where its
  // other squares lie outside.
  r = Run({"--words", "words.txt", "--region", "1,1-1,3", "h.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");

  // A square in no entry counts only inside the region.
  work_.write("i.txt", ".#...\n#....\n.....\n.....\n.....\n");
  r = Run({"--words", "words.txt", "--region", "1,1-1,1", "i.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the empty square at row 1, column 1 lies in no entry"), std::string::npos);
  r = Run({"--words", "words.txt", "--region", "3,3-3,3", "i.txt"});
  EXPECT_EQ(r.err.find("lies in no entry"), std::string::npos) << r.err;

  // Among these are a missing corner, a row 0, a missing column, letters for numbers, text after a
  // complete region and the wrong separators.
  for (const char* wrong : {"1,5", "0,1-2,2", "1,1-2", "a,b-c,d", "1,1-2,2x", "1;1-2;2"}) {
    SCOPED_TRACE(wrong);
    r = Run({"--words", "words.txt", "--region", wrong, "g.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--region takes ROW,COL-ROW,COL"), std::string::npos) << r.err;
  }
  // This one is well formed, so it gets a message of its own about the grid's 7 rows.
  r = Run({"--words", "words.txt", "--region", "1,1-8,8", "g.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("reaches beyond the grid of 7 rows"), std::string::npos) << r.err;
}

}  // namespace

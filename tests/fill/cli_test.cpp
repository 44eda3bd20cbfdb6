// The tessary-fill executable run as a user runs it, with its own data and
// cache folders.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "files/format.h"
#include "tests/fill/fill_cli.h"
#include "tests/fill/fill_fixtures.h"
#include "tests/win/kernel_tempdir.h"

namespace {

using namespace fill_test;
using kernel_test::TempDir;

using Result = fill_test::ToolResult;

// Runs the tessary-fill tool on small grids and word lists and checks the three things a user gets
// from it: exit status, printed grid and messages. Each test writes its files to the temporary
// folders first, then calls Run, which starts the tool with both folders and returns what came
// out. The statuses tell the outcomes apart: 0 for a filled grid, 1 when no fill was found, 2 when
// the command line or an input file is refused. Later runs in a test may depend on files that
// earlier steps wrote, replaced or removed.
class FillCli : public ::testing::Test {
 protected:
  Result Run(const std::vector<std::string>& args) const {
    return fill_test::RunFillTool(home_, work_, args);
  }
  // The six words make exactly two fills of an open three by three grid: ACE GAY ONE across with
  // AGO CAN EYE down, and the reverse. Lines without a score count as 50, which the tests of
  // scores below rely on.
  void WriteSquareWords() const { work_.write("square.txt", "ace\ngay\none\nago\ncan\neye\n"); }

  TempDir home_, work_;
};

TEST_F(FillCli, HelpAndVersion) {
  Result r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  // Finding the text with rfind at position 0 means the output starts with it; the rest of the
  // help is left free.
  EXPECT_EQ(r.out.rfind("Usage: tessary-fill [--words FILE]... [--exclude FILE]... [--min-score N] "
                        "[--seed N]\n",
                        0),
            0u);
  r = Run({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("tessary-fill ") + TESSARY_VERSION + "\n");
}

TEST_F(FillCli, WrongCommandLines) {
  // The grid is a good one, so the refusals below come from the options and not from the file.
  work_.write("g.txt", "...\n...\n...\n");
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{}, "no GRID given"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "x1", "g.txt"}, "--seed takes a whole number, not 'x1'"},
      {{"--seed", "-1", "g.txt"}, "--seed takes a whole number"},
      {{"--seed", "99999999999999999999", "g.txt"}, "--seed takes a whole number"},
      {{"--min-score", "101", "g.txt"}, "--min-score takes a number from 0 to 100"},
      {{"--seconds", "0", "g.txt"}, "--seconds takes a number of seconds above 0"},
      {{"--seconds", "fast", "g.txt"}, "--seconds takes a number of seconds above 0"},
      {{"--threads", "0", "g.txt"}, "--threads takes a number from 1 to 16, not '0'"},
      {{"--threads", "17", "g.txt"}, "--threads takes a number from 1 to 16, not '17'"},
      {{"--bogus", "g.txt"}, "unknown option '--bogus'"},
      {{"g.txt", "h.txt"}, "one GRID only"},
      {{"--words"}, "--words needs a value"},
  };
  // Messages are searched for as a part of the error text, so the table may give just the start of
  // one. The seed of twenty nines is a whole number, but it is larger than 64 bits can hold.
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(FillCli, GridsThatCannotBeRead) {
  WriteSquareWords();
  // Two blank lines hold no squares, so this counts as an empty grid and not as one of two rows.
  work_.write("empty.txt", "\n\n");
  work_.write("ragged.txt", "...\n..\n...\n");
  // The number of rows sets the size: two rows call for two squares in each, so row 1 with its
  // three is the one named.
  work_.write("oblong.txt", "...\n...\n");
  work_.write("letter.txt", "...\n.?.\n...\n");
  std::string tall;
  // One row and one column past the limit of 21, and square, so the size is the sole complaint.
  for (int i = 0; i < 22; ++i) tall += std::string(22, '.') + "\n";
  work_.write("tall.txt", tall);
  const struct {
    const char* grid;
    const char* message;
  } cases[] = {
      {"missing.txt", "missing.txt: No such file or directory"},
      {".", ".: it is a folder"},
      {"empty.txt", "empty.txt: the grid is empty"},
      {"ragged.txt", "ragged.txt: row 2 has 2 squares; a grid of 3 rows has 3 in each"},
      {"oblong.txt", "oblong.txt: row 1 has 3 squares; a grid of 2 rows has 2 in each"},
      {"letter.txt", "letter.txt: row 2, column 2: '?' is not '#', '.' or a letter"},
      {"tall.txt", "tall.txt: a grid has at most 21 rows, not 22"},
  };
  for (const auto& c : cases) {
    const Result r = Run({"--words", "square.txt", c.grid});
    EXPECT_EQ(r.status, 2) << c.grid;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // Both files are bad here and the grid is the one named, so its error comes before that of the
  // missing list. With a good grid below, the list's own error shows.
  const Result r = Run({"--words", "nolist.txt", "ragged.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("ragged.txt"), std::string::npos) << r.err;
  work_.write("g.txt", "...\n...\n...\n");
  const Result words = Run({"--words", "nolist.txt", "g.txt"});
  EXPECT_EQ(words.status, 2);
  EXPECT_NE(words.err.find("nolist.txt: No such file or directory"), std::string::npos)
      << words.err;
}

TEST_F(FillCli, FillsATemplateFromTheListsGiven) {
  WriteSquareWords();
  // The C in the middle of the top row leaves one fill: ACE has it there, while AGO has a G. The
  // result is therefore known without giving a seed.
  work_.write("g.txt", ".c.\n...\n...\r\n");  // lower case and a Windows line end
  Result r = Run({"--words", "square.txt", "g.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "ACE\nGAY\nONE\n");
  EXPECT_EQ(r.err, "");

  // Two lists together; the lines of each that are no words are counted
  // for that file.
  work_.write("more.txt", "zzz\n#comment\n");
  // Both 3rd and x are left out, but the message quotes just the first of them, with its line
  // number.
  work_.write("odd.txt", "ace\n3rd\nx\n");
  work_.write("h.txt", "zzz\n...\n...\n");
  r = Run({"--words", "odd.txt", "--words", "square.txt", "--words", "more.txt", "g.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Reports follow the order of the lists on the command line, and square.txt, which lost no line,
  // gets none.
  EXPECT_EQ(r.err,
            "tessary-fill: odd.txt: 2 lines left out: 2 not a word of 3 to 21 letters (line 2: "
            "3rd)\n"
            "tessary-fill: more.txt: 1 line left out: 1 not a word of 3 to 21 letters (line 2: "
            "#comment)\n");
  // With g.txt gone, the last run of this group must end in status 2 for a missing grid, while
  // h.txt still gives status 1 for a grid without a fill.
  std::filesystem::remove(work_.file("g.txt"));
  r = Run({"--words", "square.txt", "--words", "more.txt", "--seed", "7", "h.txt"});
  EXPECT_EQ(r.status, 1);  // ZZZ fits no down word
  r = Run({"--words", "more.txt", "--words", "square.txt", "g.txt"});
  EXPECT_EQ(r.status, 2);

  r = Run({"--words", Fixture("common.txt"), "--seed", "2", Fixture("five.txt")});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> rows;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  fill::WordList list;
  fill::ListReport report;
  // The list is loaded again here so that the printed grid is checked against the words themselves
  // and not against the tool's own account.
  ASSERT_TRUE(fill::LoadWordFile(Fixture("common.txt"), list, report));
  ExpectValidFill(MakeGrid({"#...#", ".....", ".....", ".....", "#...#"}), MakeGrid(rows),
                  WordsOf(list));
  // The same seed, the same fill; another, another.
  EXPECT_EQ(Run({"--words", Fixture("common.txt"), "--seed", "2", Fixture("five.txt")}).out, r.out);
  // One thread must print the same grid as the default number: the fill may depend on the seed and
  // the lists, but not on how the work is shared out.
  EXPECT_EQ(
      Run({"--words", Fixture("common.txt"), "--seed", "2", "--threads", "1", Fixture("five.txt")})
          .out,
      r.out);
  EXPECT_NE(Run({"--words", Fixture("common.txt"), "--seed", "1", Fixture("five.txt")}).out, r.out);
}

TEST_F(FillCli, ALaterListOrAnExclusionDecidesWhatIsUsed) {
  WriteSquareWords();  // the grid's only fills use ACE
  work_.write("g.txt", "...\n...\n...\n");
  work_.write("zero.txt", "ace;0\n");
  work_.write("ex.txt", "ace\n");
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"--words", "square.txt"}, 0},
      {{"--words", "square.txt", "--words", "zero.txt"}, 1},  // the later 0 keeps ACE out
      {{"--words", "zero.txt", "--words", "square.txt"}, 0},  // the later 50 takes it back
      {{"--words", "square.txt", "--exclude", "ex.txt"}, 1},
      {{"--exclude", "ex.txt", "--words", "square.txt"}, 1},  // exclusions come last
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("g.txt");
    const Result r = Run(args);
    EXPECT_EQ(r.status, c.status) << args[1] << " " << args[3] << ": " << r.err;
  }
  EXPECT_EQ(Run({"--exclude"}).status, 2);
}

TEST_F(FillCli, SaysWhatAListLeftOutOrThatItHeldNothing) {
  WriteSquareWords();
  work_.write("g.txt", "...\n...\n...\n");
  work_.write("bad.txt", "apple;101\n");
  work_.write("empty.txt", "");
  // The literal is split after the mark because the letter a is a hex digit and would be read as
  // part of the escape before it. The length of 10 keeps the zero bytes in the text.
  work_.write("wide.txt", std::string("\xFF\xFE"
                                      "a\0c\0e\0\n\0",
                                      10));
  Result r = Run({"--words", "square.txt", "--words", "bad.txt", "--words", "empty.txt", "g.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "tessary-fill: bad.txt: 1 line left out: 1 with a score that is not a whole number "
            "from 0 to 100 (line 1: apple;101)\n"
            "tessary-fill: empty.txt: the list holds no words\n");
  // A list without words is no error in itself, so the status is 1, as for a grid without a fill.
  // Next to a good list, above, it is just a remark and the fill goes on.
  r = Run({"--words", "empty.txt", "g.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the list holds no words"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the lists give no word to fill with"), std::string::npos) << r.err;
  r = Run({"--words", "wide.txt", "g.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("wide.txt: the file is UTF-16 text"), std::string::npos) << r.err;
}

TEST_F(FillCli, NoFillNamesTheEntryThatFailedMostOften) {
  WriteSquareWords();
  // 1 Across is the maker's; no word of the list fits 2 Down, U.. below it.
  work_.write("g.txt", "CUT\n#.#\n#.#\n");
  // CUT is not in the list either, but a complete entry is kept as typed. The squares below the U
  // stand alone across, so 2 Down is the one entry left to fill.
  Result r = Run({"--words", "square.txt", "g.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("no fill found; 2 Down failed most often"), std::string::npos) << r.err;

  work_.write("h.txt", "#..\n...\n...\n");
  // The minimum of 60 shuts out the whole list. Which entry is then named is left open, so the
  // expected text stops before it.
  r = Run({"--words", "square.txt", "--min-score", "60", "h.txt"});  // every word scores 50
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no fill found; "), std::string::npos) << r.err;
}

TEST_F(FillCli, VerboseAndPartialTellOfTheSearch) {
  WriteSquareWords();
  work_.write("g.txt", "...\n...\n...\n");
  Result r = Run({"--words", "square.txt", "--verbose", "g.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Three rows of three letters, each with its line end, make 12 characters.
  EXPECT_EQ(r.out.size(), 12u);
  EXPECT_NE(r.err.find("tessary-fill: mean score 50.0; "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("tessary-fill: weakest entries:\n  1 "), std::string::npos) << r.err;
  EXPECT_EQ(Run({"--words", "square.txt", "g.txt"}).err, "");

  // Eighteen entries and seventeen words: the limit ends the search with
  // fifteen of them filled (see the engine's tests).
  std::string words, grid;
  // The words run from AAB, BAC and CAD to QAR, all different.
  for (int i = 0; i < 17; ++i) words += std::string{char('a' + i), 'a', char('b' + i), '\n'};
  // Six rows of three entries make the 18, and the blackened rows between them keep any two from
  // crossing.
  for (int row = 0; row < 11; ++row) grid += row % 2 ? "###########\n" : "...#...#...\n";
  work_.write("words.txt", words);
  work_.write("h.txt", grid);
  r = Run({"--words", "words.txt", "--seconds", "0.3", "--partial", "h.txt"});
  EXPECT_EQ(r.status, 1);
  // The time ran out before every way was tried, so the tool may not claim that no fill exists.
  EXPECT_NE(r.err.find("whether the grid has a fill is not known"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the closest fill found (15 of 18 entries) is printed"), std::string::npos)
      << r.err;
  std::vector<std::string> rows;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 11u) << r.out;
  int empty = 0;
  for (const std::string& run : Runs(MakeGrid(rows))) empty += run == "...";
  // The 18 entries less the 15 filled ones leave three still written as dots.
  EXPECT_EQ(empty, 3);
  // Without --partial nothing is printed.
  r = Run({"--words", "words.txt", "--seconds", "0.3", "h.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
}

TEST_F(FillCli, FillsAListedPuzzleByName) {
  WriteSquareWords();
  PuzzleContent puzzle;
  puzzle.size = 8;
  // In the puzzle's grid a space is an empty square and $ a blackened one. The three rows of 8 and
  // the last 40 squares make 64, which is 8 times 8.
  puzzle.grid = " C $$$$$" + std::string("   $$$$$") + "   $$$$$" + std::string(40, '$');
  // The clues are counted from the grid so that their number matches its entries when the file is
  // encoded.
  puzzle.clues.assign(static_cast<size_t>(CountEntries(puzzle.grid, 8)), "A clue");
  puzzle.heading1 = "Square";
  std::string bytes;
  ASSERT_EQ(EncodePuzzleFile(puzzle, &bytes), FormatError::None);
  home_.write("tessary/SQUARE.TXT", bytes);
  std::string record = "SQUARE.TXT";
  // A record of the list is the file name filled up with zero bytes to 14.
  record.resize(14, '\0');
  home_.write("tessary/puzzlist.txt", record);
  // The working folder has square.txt but no SQUARE.TXT, so the puzzle can be found just through
  // the list in the data folder.
  Result r = Run({"--words", "square.txt", "SQUARE.TXT"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Blackened squares come out as #, and all 8 rows are printed, not just the block that was
  // filled.
  EXPECT_EQ(r.out, "ACE#####\nGAY#####\nONE#####\n" + std::string(5, '#') + "###\n" +
                       "########\n########\n########\n########\n");
  // The puzzle file itself is not changed.
  EXPECT_EQ(home_.read("tessary/SQUARE.TXT"), bytes);

  // A name not listed is taken as a path; a listed file that is damaged is
  // reported.
  r = Run({"--words", "square.txt", "OTHER.TXT"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("OTHER.TXT: No such file or directory"), std::string::npos) << r.err;
  // The name is still listed, but its file is now cut down to a single character, so it is found
  // and then refused.
  home_.write("tessary/SQUARE.TXT", "8");
  r = Run({"--words", "square.txt", "SQUARE.TXT"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("it is not a readable Tessary puzzle file"), std::string::npos) << r.err;
}

}  // namespace

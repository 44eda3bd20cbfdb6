// The tessary-convert executable run as a user runs it, on a data folder of
// its own (XDG_DATA_HOME) and files in a working folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "convert/puz.h"
#include "tests/convert/convert_fixtures.h"

namespace {

using namespace convert;
using namespace convert_test;

// The outcome of one run. The status stays -1 unless the command ended by a normal exit, so no
// test takes an abnormal end for an expected exit code.
struct Result {
  int status = -1;
  std::string out, err;
};

// One entry of a list file: the name padded with NULs to 14 bytes, so SQUARE.TXT is its 10
// characters and 4 NULs. Entries have no separator, so a list of two names is simply two records
// joined, as the tests compare it.
std::string Record(const std::string& name) {
  std::string record = name;
  record.resize(14, '\0');
  return record;
}

// Runs the converter through the shell with two temporary folders: home_ stands for XDG_DATA_HOME
// and also takes the captured output, while work_ is the current directory, where relative file
// arguments are looked up. GoogleTest builds a new fixture for each test, so files that one test
// needs must be written by that same test.
class Cli : public ::testing::Test {
 protected:
  // The data folder, as the program finds it under XDG_DATA_HOME.
  std::string Data(const std::string& name = "") const {
    return home_.file("tessary") + (name.empty() ? "" : "/" + name);
  }
  std::string ReadData(const std::string& name) const { return home_.read("tessary/" + name); }
  void WriteData(const std::string& name, const std::string& bytes) const {
    home_.write("tessary/" + name, bytes);
  }
  // Counts the entries directly in the data folder, list files included. A folder that was never
  // created counts as 0, because iterating over a missing directory would throw.
  size_t DataFileCount() const {
    std::error_code ec;
    if (!std::filesystem::is_directory(Data(), ec)) return 0;
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(Data()),
                                             std::filesystem::directory_iterator()));
  }

  // `tracer` runs the converter under it (strace and its options).
  Result Run(const std::vector<std::string>& args, const std::string& tracer = "") const {
    // Paths and arguments stand in single quotes so that the shell passes them on whole; an
    // argument must therefore hold no single quote itself. The tracer is left unquoted so that it
    // splits into words, and because it follows an assignment it may begin with further
    // assignments, as the fsync test's ASAN_OPTIONS does.
    std::string command = "cd '" + work_.path() + "' && XDG_DATA_HOME='" + home_.path() + "' " +
                          tracer + " '" + TESSARY_CONVERT + "'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    // The captured output goes to home_, not work_, so it never adds to the files in the working
    // folder, which the fsync test counts.
    command += " >'" + home_.file("out") + "' 2>'" + home_.file("err") + "'";
    Result r;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only when
    // WIFEXITED holds.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = home_.read("out");
    r.err = home_.read("err");
    return r;
  }

  // SQUARE.TXT saved and listed as the program saves it.
  void SaveWordSquare() const {
    // Both writes are needed for a listed puzzle: the file itself and its record in puzzlist.txt.
    WriteData("SQUARE.TXT", WordSquareFile());
    WriteData("puzzlist.txt", Record("SQUARE.TXT"));
  }

  TempDir home_, work_;
};

TEST_F(Cli, HelpAndUsageErrors) {
  Result r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: tessary-convert export PUZZLE OUT.puz|OUT.ipuz"), std::string::npos);

  // In turn: no command, an unknown command, too few arguments for export and import, one too many
  // for list, an unknown option, and two file endings that are not crossword formats. Usage errors
  // exit with 2, whereas a well-formed command that fails exits with 1.
  const std::vector<std::vector<std::string>> wrong = {{},
                                                       {"frobnicate"},
                                                       {"export", "SQUARE.TXT"},
                                                       {"import"},
                                                       {"list", "more"},
                                                       {"--bogus", "list"},
                                                       {"export", "SQUARE.TXT", "out.txt"},
                                                       {"import", "in.doc"}};
  for (const auto& args : wrong) {
    r = Run(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("tessary-convert: "), std::string::npos);
  }
  EXPECT_EQ(DataFileCount(), 0u);
}

TEST_F(Cli, ExportThenImportGivesTheSamePuzzleListedAsASaveListsIt) {
  SaveWordSquare();
  Result r = Run({"export", "SQUARE.TXT", "square.ipuz"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Exported SQUARE.TXT to square.ipuz\n");

  // The name is given without an ending, and the puzzle is stored as COPY.txt. The byte comparison
  // shows that the trip through ipuz loses nothing of this puzzle, and the list check that the new
  // record goes after the old one.
  r = Run({"import", "square.ipuz", "COPY"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadData("COPY.txt"), WordSquareFile());
  EXPECT_EQ(ReadData("puzzlist.txt"), Record("SQUARE.TXT") + Record("COPY.txt"));

  // Never over an existing file without --replace; with it, listed once.
  WriteData("COPY.txt", "changed");
  r = Run({"import", "square.ipuz", "COPY.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("exists already"), std::string::npos) << r.err;
  EXPECT_EQ(ReadData("COPY.txt"), "changed");
  r = Run({"import", "--replace", "square.ipuz", "COPY.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadData("COPY.txt"), WordSquareFile());
  EXPECT_EQ(ReadData("puzzlist.txt"), Record("SQUARE.TXT") + Record("COPY.txt"));

  // A name from the title, numbered when taken.
  ASSERT_EQ(Run({"export", "SQUARE.TXT", "square.puz"}).status, 0);
  // The title "Word Square" gives WordSqua.txt: the blank is dropped and eight letters are kept.
  // On the second import that name is taken, so the digit replaces the eighth letter and the stem
  // stays eight long, WordSqu1.txt.
  ASSERT_EQ(Run({"import", "square.puz"}).status, 0);
  r = Run({"import", "square.puz"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("as puzzle WordSqu1.txt"), std::string::npos) << r.out;
  EXPECT_EQ(ReadData("puzzlist.txt"), Record("SQUARE.TXT") + Record("COPY.txt") +
                                          Record("WordSqua.txt") + Record("WordSqu1.txt"));

  r = Run({"list"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("  WordSqu1.txt  8x8  complete  \"Word Square\""), std::string::npos)
      << r.out;
}

// A new puzzle's heading begins with a blank no one sees; the list shows
// the title without it, as the exports write it.
TEST_F(Cli, ListShowsTheTitleWithoutItsBlanks) {
  PuzzleContent puzzle = FifteenPuzzle();
  // Blanks at both ends, so that trimming is checked on each side; those between the words must
  // stay.
  puzzle.heading1 = " Tessary Test Puzzle No. 1 ";
  WriteData("FIFTEEN.TXT", Encoded(puzzle));
  WriteData("puzzlist.txt", Record("FIFTEEN.TXT"));
  const Result r = Run({"list"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("  FIFTEEN.TXT  15x15  complete  \"Tessary Test Puzzle No. 1\"\n"),
            std::string::npos)
      << r.out;
}

TEST_F(Cli, PlayerLettersBecomeASolutionInProgressAndGoBackOut) {
  SaveWordSquare();
  // The older solution takes the number 1, so the import below has to choose WordSqua.2 and add
  // its record after the existing one.
  WriteData("WordSqua.1", "an older solution");
  WriteData("solvlist.txt", Record("WordSqua.1"));
  Crossword game;
  DecodePuzzleFile(WordSquareFile(), 6, &game.puzzle);
  // Row by row, 8 + 8 + 8 + 40 = 64 squares for the 8 x 8 grid: '$' is a black square and a blank
  // is one the solver has not filled, so only C and R are entered.
  const std::string solver = "C  $$$$$"s + " R $$$$$" + "   $$$$$" + std::string(40, '$');
  game.solverGrid = solver;
  std::string puz, error;
  Losses losses;
  ASSERT_TRUE(WritePuz(game, &puz, &losses, &error));
  work_.write("game.puz", puz);

  Result r = Run({"import", "game.puz"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("solution in progress WordSqua.2"), std::string::npos) << r.out;
  // A solution file is the grid size as NUL-ended text, the 64 squares, then the 14-byte record of
  // the puzzle it belongs to, here the one this import has just created.
  EXPECT_EQ(ReadData("WordSqua.2"), "8\0"s + solver + Record("WordSqua.txt"));
  EXPECT_EQ(ReadData("solvlist.txt"), Record("WordSqua.1") + Record("WordSqua.2"));

  // Exported again, the solution is its puzzle with the solver's letters.
  r = Run({"export", "WordSqua.2", "again.puz"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Split(work_.read("again.puz")).player, Split(puz).player);
}

TEST_F(Cli, ExportNeverOverwritesUnlessAskedAndRefusesEmptySquaresForPuz) {
  SaveWordSquare();
  work_.write("taken.puz", "keep me");
  Result r = Run({"export", "SQUARE.TXT", "taken.puz"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(work_.read("taken.puz"), "keep me");
  ASSERT_EQ(Run({"export", "--replace", "SQUARE.TXT", "taken.puz"}).status, 0);
  // The first two bytes are the file checksum, so the 11 characters of the format's mark begin at
  // offset 2.
  EXPECT_EQ(work_.read("taken.puz").substr(2, 11), "ACROSS&DOWN");

  // A path works as well as a listed name.
  work_.write("HALF.TXT", Encoded(IncompletePuzzle()));
  // Three squares of this puzzle are blank. The .puz export must fail without leaving a file
  // behind, while the same puzzle goes out as ipuz.
  r = Run({"export", "HALF.TXT", "half.puz"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("empty squares"), std::string::npos) << r.err;
  EXPECT_FALSE(work_.exists("half.puz"));
  EXPECT_EQ(Run({"export", "HALF.TXT", "half.ipuz"}).status, 0);

  r = Run({"export", "NOSUCH.TXT", "x.ipuz"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no such file"), std::string::npos) << r.err;
}

// An export is durable before it takes the old file's place: when the
// disk cannot make it so (fsync fails), the old file stays and the export
// says why.
TEST_F(Cli, AnExportThatCannotBeMadeDurableLeavesTheOldFile) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  SaveWordSquare();
  work_.write("old.ipuz", "keep me");
  // strace makes each fsync call fail with EIO, and -f follows child processes too. Its own trace
  // goes to /dev/null to keep it out of the captured stderr. Leak detection is turned off because
  // LeakSanitizer does not work under ptrace.
  const Result r = Run({"export", "--replace", "SQUARE.TXT", "old.ipuz"},
                       "ASAN_OPTIONS=detect_leaks=0 strace -qq -f -o /dev/null -e trace=fsync -e "
                       "inject=fsync:error=EIO");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(std::strerror(EIO)), std::string::npos) << r.err;
  EXPECT_EQ(work_.read("old.ipuz"), "keep me");
  // Only old.ipuz may remain: a temporary file left beside it would make the count 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work_.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// Bad files and bad names: a message, status 1, and nothing in the data
// folder.
TEST_F(Cli, BadInputWritesNothing) {
  Crossword square;
  DecodePuzzleFile(WordSquareFile(), 6, &square.puzzle);
  std::string puz, error;
  Losses losses;
  ASSERT_TRUE(WritePuz(square, &puz, &losses, &error));
  std::string badSum = puz;
  // Offset 0x0E holds the header checksum. Changing one bit there leaves the rest of the file
  // intact, so the error must name this checksum.
  badSum[0x0E] ^= 1;
  work_.write("good.puz", puz);
  // The header takes 52 bytes and each of the two grids 64, so a cut at 100 falls inside the
  // solution grid.
  work_.write("short.puz", puz.substr(0, 100));
  work_.write("badsum.puz", badSum);
  work_.write("broken.ipuz", "{\"kind\": [");
  work_.write("sudoku.ipuz", "{\"kind\": [\"http://ipuz.org/sudoku#1\"]}");
  // Neither waited for nor read without end; the sparse file is refused
  // before any of it is read.
  ASSERT_EQ(mkfifo(work_.file("pipe.puz").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", work_.file("zeros.ipuz").c_str()), 0);
  work_.write("huge.puz", "");
  // The shift binds before the bitwise or, giving 4194304 | 1 = 4194305, one byte over 4 MB. The
  // message rounds this, which is why it shows 4 MB twice.
  ASSERT_EQ(truncate(work_.file("huge.puz").c_str(), 4 << 20 | 1), 0);

  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The last five cases use a good file, so only the name can be at fault: path separators, the
  // parent folder, the list's own file, and a numeric ending such as solutions have.
  const std::vector<Case> cases = {
      {{"import", "short.puz"}, "truncated"},
      {{"import", "badsum.puz"}, "the header (CIB) checksum"},
      {{"import", "broken.ipuz"}, "not valid JSON"},
      {{"import", "sudoku.ipuz"}, "another kind"},
      {{"import", "missing.puz"}, "no such file"},
      {{"import", "pipe.puz"}, "pipe.puz: it is a named pipe, not an ordinary file"},
      {{"import", "zeros.ipuz"}, "zeros.ipuz: it is a device, not an ordinary file"},
      {{"import", "huge.puz"}, "huge.puz: it is 4 MB, more than a crossword file may hold (4 MB)"},
      {{"import", "good.puz", "../evil"}, "is not a puzzle name"},
      {{"import", "good.puz", "a/b"}, "is not a puzzle name"},
      {{"import", "good.puz", ".."}, "is not a puzzle name"},
      {{"import", "good.puz", "puzzlist.txt"}, "is not a puzzle name"},
      {{"import", "good.puz", "NAME.12"}, "is not a puzzle name"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 1) << c.args[1];
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing was imported"), std::string::npos) << r.err;
  }
  // Checked once after all the cases, so a file left by one of them, even an empty list, fails the
  // test.
  EXPECT_EQ(DataFileCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(home_.path() + "/evil"));
}

// Clues over 60 characters are refused, with the way out named; with
// --shorten-clues each is cut at a word, marked "...", and named in a note.
TEST_F(Cli, LongCluesAreRefusedOrShortenedOnRequest) {
  Crossword square;
  DecodePuzzleFile(WordSquareFile(), 6, &square.puzzle);
  const std::string atWord =
      "A very long clue that goes on and on, well past the sixty characters a clue holds";
  const std::string noBlank = std::string(70, 'z');
  // Clues are stored across first, then down: 1, 4 and 5 Across are indexes 0 to 2, which makes
  // index 3 the clue for 1 Down.
  square.puzzle.clues[2] = atWord;   // 5 Across
  square.puzzle.clues[3] = noBlank;  // 1 Down
  std::string puz, error;
  Losses losses;
  ASSERT_TRUE(WritePuz(square, &puz, &losses, &error)) << error;
  work_.write("long.puz", puz);

  Result r = Run({"import", "long.puz"});
  EXPECT_EQ(r.status, 1);
  // The message quotes only the first long clue but counts both, 81 and 70 characters long.
  EXPECT_NE(r.err.find("the clue for 5 Across is 81 characters long; Tessary's clues hold at most "
                       "60, and 2 clues of this puzzle are longer; import with --shorten-clues"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(DataFileCount(), 0u);

  r = Run({"import", "--shorten-clues", "long.puz", "LONG"});
  ASSERT_EQ(r.status, 0) << r.err;
  Crossword stored;
  ASSERT_EQ(DecodePuzzleFile(ReadData("LONG.txt"), 6, &stored.puzzle), FormatError::None);
  // Three of the 60 characters go to the dots, leaving 57 for text. "sixty" ends exactly at the
  // 57th, so the whole word stays; the clue without blanks has no word end and is cut at 57
  // outright.
  const std::string atWordCut = "A very long clue that goes on and on, well past the sixty...";
  const std::string noBlankCut = std::string(57, 'z') + "...";
  // Starts from the original clues, so the comparison also shows that the short ones came through
  // unchanged.
  std::vector<std::string> expected = square.puzzle.clues;
  expected[2] = atWordCut;
  expected[3] = noBlankCut;
  EXPECT_EQ(stored.puzzle.clues, expected);
  EXPECT_NE(r.out.find("note: the clue for 5 Across was cut from 81 to 60 characters: \"" + atWord +
                       "\" is now \"" + atWordCut + "\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("note: the clue for 1 Down was cut from 70 to 60 characters: \"" + noBlank +
                       "\" is now \"" + noBlankCut + "\""),
            std::string::npos)
      << r.out;

  // The option is named in the help, and is for import only.
  EXPECT_NE(Run({"--help"}).out.find("--shorten-clues"), std::string::npos);
  // LONG.txt exists by now, so the refusal comes from the option and not from a missing puzzle.
  r = Run({"export", "--shorten-clues", "LONG.txt", "x.puz"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--shorten-clues is for import"), std::string::npos) << r.err;
  EXPECT_FALSE(work_.exists("x.puz"));
}

// Whatever the title holds, the file lands in the data folder.
TEST_F(Cli, TitleNeverLeadsOutOfTheDataFolder) {
  Crossword square;
  DecodePuzzleFile(WordSquareFile(), 6, &square.puzzle);
  square.puzzle.heading1 = "../../x/..";
  std::string puz, error;
  Losses losses;
  ASSERT_TRUE(WritePuz(square, &puz, &losses, &error));
  work_.write("up.puz", puz);
  const Result r = Run({"import", "up.puz"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Only the file name is reduced, to x.txt. The heading inside keeps the title as it was, stored
  // as its length 10 in NUL-ended text followed by the 10 characters.
  EXPECT_NE(ReadData("x.txt").find("10\0"s + "../../x/.."), std::string::npos);
  EXPECT_EQ(ReadData("puzzlist.txt"), Record("x.txt"));
  EXPECT_FALSE(std::filesystem::exists(home_.path() + "/x"));
}

}  // namespace

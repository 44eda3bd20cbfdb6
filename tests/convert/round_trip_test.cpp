// Tessary -> ipuz -> Tessary gives the very bytes back; Tessary -> .puz ->
// Tessary keeps grid, clues and heading line 1, in a .puz whose every
// checksum is right by the format's rules (with --utf8 for every character;
// without, the ones ISO-8859-1 lacks become plain ones).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "convert/ipuz.h"
#include "convert/puz.h"
#include "tests/convert/convert_fixtures.h"

namespace {

using namespace convert;
using namespace convert_test;

struct Case {
  const char* name;
  std::string file;
  const char* puzVersion;
};

std::vector<Case> Cases() {
  return {{"word_square", WordSquareFile(), "1.3"},
          {"fifteen_two_line_heading", Encoded(FifteenPuzzle()), "1.3"},
          {"twenty_one_accents", Encoded(TwentyOnePuzzle()), "2.0"}};
}

Crossword Decoded(const std::string& file) {
  Crossword c;
  int16_t size = 0;
  std::string grid;
  EXPECT_EQ(DecodeGrid(file, &size, &grid), FormatError::None);
  const Entries entries = NumberEntries(grid, size);
  EXPECT_EQ(DecodePuzzleFile(file, static_cast<int16_t>(entries.Count()), &c.puzzle),
            FormatError::None);
  return c;
}

class RoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(RoundTrip, IpuzGivesTheSameBytesBack) {
  const Case& c = GetParam();
  std::string json, error;
  Losses losses;
  ASSERT_TRUE(WriteIpuz(Decoded(c.file), &json, &losses, &error)) << error;
  EXPECT_TRUE(losses.empty());
  // Plain JSON that other programs read as an ipuz crossword.
  const nlohmann::json doc = nlohmann::json::parse(json);
  EXPECT_EQ(doc["version"], "http://ipuz.org/v2");
  EXPECT_EQ(doc["kind"][0], "http://ipuz.org/crossword#1");

  Crossword back;
  ASSERT_TRUE(ReadIpuz(json, &back, &losses, &error)) << error;
  EXPECT_TRUE(losses.empty());
  EXPECT_TRUE(back.solverGrid.empty());
  EXPECT_EQ(PuzzleFileBytes(back.puzzle), c.file);
}

TEST_P(RoundTrip, PuzKeepsGridCluesAndTitleWithRightChecksums) {
  const Case& c = GetParam();
  const Crossword original = Decoded(c.file);
  std::string puz, error;
  Losses losses;
  // With --utf8, every text is kept as it is: in 2.0 when it must be.
  PuzWriteOptions utf8;
  utf8.utf8 = true;
  ASSERT_TRUE(WritePuz(original, &puz, &losses, &error, utf8)) << error;

  const PuzParts parts = Split(puz);
  EXPECT_EQ(puz.substr(2, 12), "ACROSS&DOWN\0"s);
  EXPECT_EQ(puz.substr(0x18, 4), std::string(c.puzVersion) + '\0');
  EXPECT_EQ(parts.width, original.puzzle.size);
  EXPECT_EQ(parts.height, original.puzzle.size);
  EXPECT_EQ(static_cast<size_t>(parts.clues), original.puzzle.clues.size());
  EXPECT_EQ(Read16(puz, 0x32), 0);  // not scrambled
  const Checksums expected = Expected(puz);
  EXPECT_EQ(Read16(puz, 0x00), expected.file);
  EXPECT_EQ(Read16(puz, 0x0E), expected.cib);
  EXPECT_EQ(puz.substr(0x10, 8), expected.masked);
  EXPECT_TRUE(parts.rest.empty());

  Crossword back;
  Losses readLosses;
  ASSERT_TRUE(ReadPuz(puz, &back, &readLosses, &error)) << error;
  EXPECT_EQ(back.puzzle.grid, original.puzzle.grid);
  EXPECT_EQ(back.puzzle.clues, original.puzzle.clues);
  EXPECT_EQ(back.puzzle.heading1, original.puzzle.heading1);
  EXPECT_EQ(back.puzzle.heading2, original.puzzle.heading2);  // through the notes
  EXPECT_TRUE(back.solverGrid.empty());
}

INSTANTIATE_TEST_SUITE_P(Puzzles, RoundTrip, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// .puz lists clues by number, across before down of the same number.
TEST(PuzLayout, WordSquareCluesInNumberOrderAndGridsAsTheFormatWants) {
  std::string puz, error;
  Losses losses;
  ASSERT_TRUE(WritePuz(Decoded(WordSquareFile()), &puz, &losses, &error)) << error;
  const PuzParts parts = Split(puz);
  const std::vector<std::string> expected = {
      "Word Square", "",          "", "Purring pet", "Lion's cousin", "Is, plural", "Perfect score",
      "Exist",       "Two fives", ""};
  EXPECT_EQ(parts.strings, expected);
  EXPECT_EQ(parts.solution, "CAT....."s + "ARE....." + "TEN....." + std::string(40, '.'));
  EXPECT_EQ(parts.player, "---....."s + "---....." + "---....." + std::string(40, '.'));
  // The heading's centred line 1 and left line 2 have no place in .puz.
  ASSERT_EQ(losses.size(), 1u);
  EXPECT_NE(losses[0].find("justification"), std::string::npos);
}

TEST(PuzLayout, HeadingLineTwoGoesToTheNotesAndCountsInTheChecksums) {
  std::string puz, error;
  Losses losses;
  ASSERT_TRUE(WritePuz(Decoded(Encoded(FifteenPuzzle())), &puz, &losses, &error)) << error;
  EXPECT_EQ(Split(puz).strings.back(), "by the Tessary crew");
  // Fonts and box position are lost, and said to be.
  EXPECT_EQ(losses.size(), 3u);
}

// 1.2 files leave the notes out of their checksums; 1.3 and later count
// them, and the versions compare as numbers.
TEST(PuzVersions, NotesCountInTheChecksumsFromVersionOnePointThree) {
  std::string puz, error;
  Losses losses;
  ASSERT_TRUE(WritePuz(Decoded(Encoded(FifteenPuzzle())), &puz, &losses, &error)) << error;
  for (const char* version : {"1.2\0", "1.2c", "1.3\0", "1.4\0", "2.0\0"}) {
    SCOPED_TRACE(version);
    std::string file = puz;
    file.replace(0x18, 4, std::string(version, 4));
    file = Resealed(file);
    Crossword back;
    EXPECT_TRUE(ReadPuz(file, &back, &losses, &error)) << error;
    EXPECT_EQ(back.puzzle.heading2, "by the Tessary crew");
  }
  // A 1.4 file sealed without its notes, as a reader that took 1.4 for an
  // older version would, is refused.
  std::string file = puz;
  file.replace(0x18, 4, "1.2\0"s);
  file = Resealed(file);
  file.replace(0x18, 4, "1.4\0"s);
  Crossword back;
  EXPECT_FALSE(ReadPuz(file, &back, &losses, &error));
}

TEST(PuzExport, EmptySquaresAreRefusedButIpuzTakesThemAsNull) {
  const std::string file = Encoded(IncompletePuzzle());
  std::string out, error;
  Losses losses;
  EXPECT_FALSE(WritePuz(Decoded(file), &out, &losses, &error));
  EXPECT_NE(error.find("empty squares"), std::string::npos) << error;
  EXPECT_NE(error.find("row 1, column 1"), std::string::npos) << error;

  ASSERT_TRUE(WriteIpuz(Decoded(file), &out, &losses, &error)) << error;
  const nlohmann::json doc = nlohmann::json::parse(out);
  EXPECT_TRUE(doc["solution"][0][0].is_null());
  EXPECT_TRUE(doc["solution"][1][5].is_null());
  EXPECT_EQ(doc["puzzle"][0][0], 1);
  Crossword back;
  ASSERT_TRUE(ReadIpuz(out, &back, &losses, &error)) << error;
  EXPECT_EQ(PuzzleFileBytes(back.puzzle), file);
}

// A solution in progress travels as the .puz player grid and ipuz "saved".
TEST(SolverGrid, TravelsThroughBothFormats) {
  Crossword c = Decoded(WordSquareFile());
  c.solverGrid = "C  $$$$$"s + " R $$$$$" + "  N$$$$$" + std::string(40, '$');
  std::string out, error;
  Losses losses;
  ASSERT_TRUE(WritePuz(c, &out, &losses, &error)) << error;
  EXPECT_EQ(Split(out).player.substr(0, 24), "C--....."s + "-R-....." + "--N.....");
  Crossword back;
  ASSERT_TRUE(ReadPuz(out, &back, &losses, &error)) << error;
  EXPECT_EQ(back.solverGrid, c.solverGrid);

  ASSERT_TRUE(WriteIpuz(c, &out, &losses, &error)) << error;
  ASSERT_TRUE(ReadIpuz(out, &back, &losses, &error)) << error;
  EXPECT_EQ(back.solverGrid, c.solverGrid);

  // Typed letters that the formats take for something else are refused:
  // '-' is an empty .puz square, '#' an ipuz blackened one.
  c.solverGrid[1] = '-';
  EXPECT_FALSE(WritePuz(c, &out, &losses, &error));
  EXPECT_NE(error.find("row 1, column 2"), std::string::npos) << error;
  c.solverGrid[1] = '#';
  EXPECT_FALSE(WriteIpuz(c, &out, &losses, &error));
  EXPECT_NE(error.find("row 1, column 2"), std::string::npos) << error;
}

TEST(Text, CharactersWithoutAPlaceAreReportedNotChanged) {
  Crossword c = Decoded(WordSquareFile());
  c.puzzle.clues[2] = "Two \x81 fives";  // a byte Windows-1252 leaves unassigned
  std::string out, error;
  Losses losses;
  EXPECT_FALSE(WritePuz(c, &out, &losses, &error));
  EXPECT_NE(error.find("the clue for 5 Across holds the control character U+0081"),
            std::string::npos)
      << error;
  EXPECT_FALSE(WriteIpuz(c, &out, &losses, &error));
  EXPECT_NE(error.find("U+0081"), std::string::npos) << error;

  // .puz files before 2.0 are ISO-8859-1, whose bytes 0x80 to 0x9F are
  // control characters; writers mean Windows-1252 by them, and so they are
  // read, with a note. The bytes Windows-1252 leaves unassigned are refused.
  c = Decoded(WordSquareFile());
  ASSERT_TRUE(WritePuz(c, &out, &losses, &error));
  for (const char* clue : {"\x93Two\x94 fives", "Two \x81 fives"}) {
    std::string file = out;
    file.replace(file.find("Two fives"), 9, clue);
    Crossword read;
    losses.clear();
    const bool unassigned = std::string(clue).find('\x81') != std::string::npos;
    EXPECT_EQ(ReadPuz(Resealed(file), &read, &losses, &error), !unassigned) << error;
    if (unassigned) {
      EXPECT_NE(error.find("the clue for 5 Across holds the control character U+0081"),
                std::string::npos)
          << error;
    } else {
      EXPECT_EQ(read.puzzle.clues[2], clue);
      ASSERT_EQ(losses.size(), 1u);
      EXPECT_NE(losses[0].find("2 characters stored in the bytes 0x80 to 0x9F"), std::string::npos);
    }
  }

  // A character from elsewhere that Windows-1252 lacks is not imported.
  c = Decoded(WordSquareFile());
  ASSERT_TRUE(WriteIpuz(c, &out, &losses, &error));
  const size_t at = out.find("Two fives");
  out.replace(at, 9, "Two \xE2\x82\xB9ives");  // U+20B9, the rupee sign
  Crossword back;
  EXPECT_FALSE(ReadIpuz(out, &back, &losses, &error));
  EXPECT_NE(error.find("U+20B9"), std::string::npos) << error;
}

// Another program's ipuz: wrapped, numbers as text, cell objects, clue
// objects, its own block and empty values, circles and an author.
TEST(IpuzImport, ReadsWhatOtherProgramsWrite) {
  const std::string grid = std::string(40, '$');
  std::string json = R"(ipuz({
    "version": "http://ipuz.org/v1",
    "kind": ["http://ipuz.org/crossword#1"],
    "title": "Caf\u00e9 square", "author": "Someone",
    "dimensions": {"width": 8, "height": 8},
    "block": "X", "empty": "-",
    "puzzle": [
      [{"cell": 1, "style": {"shapebg": "circle"}}, "2", 3, "X","X","X","X","X"],
      [4, "-", "-", "X","X","X","X","X"],
      [5, {"cell": "-"}, "-", "X","X","X","X","X"],
      ["X","X","X","X","X","X","X","X"], ["X","X","X","X","X","X","X","X"],
      ["X","X","X","X","X","X","X","X"], ["X","X","X","X","X","X","X","X"],
      ["X","X","X","X","X","X","X","X"]],
    "solution": [
      ["C", {"value": "A"}, "T", "X","X","X","X","X"], ["A","R","E","X","X","X","X","X"],
      ["T","E","N","X","X","X","X","X"], ["X","X","X","X","X","X","X","X"],
      ["X","X","X","X","X","X","X","X"], ["X","X","X","X","X","X","X","X"],
      ["X","X","X","X","X","X","X","X"], ["X","X","X","X","X","X","X","X"]],
    "clues": {
      "Across": [[1, "Purring pet"], {"number": 4, "clue": "Exist"}, ["5", "Two fives"]],
      "Down:Down": [[1, "Lion's cousin"], [2, "Is, plural"]]}
  }))";
  Crossword c;
  std::string error;
  Losses losses;
  ASSERT_TRUE(ReadIpuz(json, &c, &losses, &error)) << error;
  EXPECT_EQ(c.puzzle.grid, "CAT$$$$$"s + "ARE$$$$$" + "TEN$$$$$" + grid);
  const std::vector<std::string> clues = {"Purring pet",   "Exist",      "Two fives",
                                          "Lion's cousin", "Is, plural", "    "};
  EXPECT_EQ(c.puzzle.clues, clues);
  EXPECT_EQ(c.puzzle.heading1, "Caf\xE9 square");
  EXPECT_EQ(c.puzzle.heading2, " ");
  // The missing 3 Down, the circle and the author are each reported.
  EXPECT_EQ(losses.size(), 3u);
}

}  // namespace

namespace {

// Title and notes as the exchange formats hold them: absent or empty, or a
// text.
PuzzleContent WithHeading(const std::string& line1, const std::string& line2) {
  PuzzleContent p = FifteenPuzzle();
  p.heading1 = line1;
  p.heading2 = line2;
  return p;
}

// A puzzle's heading lines as read back from a .puz holding `title` and
// `notes`.
PuzzleContent ReadFromPuz(const std::string& title, const std::string& notes) {
  Crossword c = Decoded(Encoded(WithHeading("Title", " ")));
  std::string puz, error;
  Losses losses;
  EXPECT_TRUE(WritePuz(c, &puz, &losses, &error)) << error;
  const PuzParts parts = Split(puz);
  std::string file = parts.header + parts.solution + parts.player;
  for (size_t i = 0; i < parts.strings.size(); ++i) {
    const std::string& text = i == 0                          ? title
                              : i + 1 == parts.strings.size() ? notes
                                                              : parts.strings[i];
    file += text + '\0';
  }
  Crossword back;
  EXPECT_TRUE(ReadPuz(Resealed(file), &back, &losses, &error)) << error;
  return back.puzzle;
}

PuzzleContent ReadFromIpuz(const nlohmann::json& title, const nlohmann::json& notes) {
  Crossword c = Decoded(Encoded(WithHeading("Title", "Notes")));
  std::string json, error;
  Losses losses;
  EXPECT_TRUE(WriteIpuz(c, &json, &losses, &error)) << error;
  nlohmann::json doc = nlohmann::json::parse(json);
  doc.erase("org.tessary:puzzle");  // as another program writes it
  doc.erase("title");
  doc.erase("notes");
  if (!title.is_null()) doc["title"] = title;
  if (!notes.is_null()) doc["notes"] = notes;
  Crossword back;
  EXPECT_TRUE(ReadIpuz(doc.dump(), &back, &losses, &error)) << error;
  return back.puzzle;
}

}  // namespace

// A heading line with nothing on it is one blank, as a new puzzle's; the
// heading dialog can also leave it empty. Either goes out as no title and
// no notes, and a missing or empty title or notes comes in as the one
// blank, from both formats alike.
TEST(BlankHeading, MissingOrEmptyTitleAndNotesComeInAsOneBlank) {
  const nlohmann::json absent;
  for (const PuzzleContent& p :
       {ReadFromPuz("", ""), ReadFromIpuz(absent, absent), ReadFromIpuz("", "")}) {
    EXPECT_EQ(p.heading1, " ");
    EXPECT_EQ(p.heading2, " ");
  }
  // A line that holds something is kept as it is, blanks and all.
  for (const PuzzleContent& p : {ReadFromPuz("  Two ", "x"), ReadFromIpuz("  Two ", "x")}) {
    EXPECT_EQ(p.heading1, "  Two ");
    EXPECT_EQ(p.heading2, "x");
  }
}

TEST(BlankHeading, GoesOutAsNoTitleAndNoNotes) {
  for (const std::string& blank : {" "s, ""s}) {
    SCOPED_TRACE("heading line \"" + blank + "\"");
    const Crossword c = Decoded(Encoded(WithHeading(blank, blank)));
    std::string out, error;
    Losses losses;
    ASSERT_TRUE(WritePuz(c, &out, &losses, &error)) << error;
    EXPECT_EQ(Split(out).strings.front(), "");
    EXPECT_EQ(Split(out).strings.back(), "");
    Crossword back;
    ASSERT_TRUE(ReadPuz(out, &back, &losses, &error)) << error;
    EXPECT_EQ(back.puzzle.heading1, " ");
    EXPECT_EQ(back.puzzle.heading2, " ");

    ASSERT_TRUE(WriteIpuz(c, &out, &losses, &error)) << error;
    const nlohmann::json doc = nlohmann::json::parse(out);
    EXPECT_FALSE(doc.contains("title")) << out;
    EXPECT_FALSE(doc.contains("notes")) << out;
  }
}

// Whichever way the program left a heading line blank, ipuz brings back its
// very bytes.
TEST(BlankHeading, IpuzKeepsTheBytesOfEitherBlankLine) {
  for (const auto& [line1, line2] : std::vector<std::pair<std::string, std::string>>{
           {" ", " "}, {"", ""}, {"", " "}, {" ", ""}, {"", "Notes"}}) {
    SCOPED_TRACE("\"" + line1 + "\", \"" + line2 + "\"");
    const std::string file = Encoded(WithHeading(line1, line2));
    std::string json, error;
    Losses losses;
    ASSERT_TRUE(WriteIpuz(Decoded(file), &json, &losses, &error)) << error;
    Crossword back;
    ASSERT_TRUE(ReadIpuz(json, &back, &losses, &error)) << error;
    EXPECT_EQ(PuzzleFileBytes(back.puzzle), file);
  }
}

// A new puzzle's heading lines begin with the blank they start as: titles
// and notes go out without the blanks a line begins or ends with, and ipuz
// still brings back the very bytes.
TEST(TrimmedHeading, TitleAndNotesGoOutWithoutTheirBlanks) {
  struct Case {
    std::string line1, line2, title, notes;
  };
  for (const Case& t : std::vector<Case>{{" Tessary Test Puzzle No. 1", " by the crew",
                                          "Tessary Test Puzzle No. 1", "by the crew"},
                                         {"  Sunday  ", "Notes ", "Sunday", "Notes"},
                                         {"   ", " x ", "", "x"},
                                         {"Plain", " ", "Plain", ""}}) {
    SCOPED_TRACE("\"" + t.line1 + "\", \"" + t.line2 + "\"");
    const std::string file = Encoded(WithHeading(t.line1, t.line2));
    std::string out, error;
    Losses losses;
    ASSERT_TRUE(WritePuz(Decoded(file), &out, &losses, &error)) << error;
    EXPECT_EQ(Split(out).strings.front(), t.title);
    EXPECT_EQ(Split(out).strings.back(), t.notes);

    ASSERT_TRUE(WriteIpuz(Decoded(file), &out, &losses, &error)) << error;
    const nlohmann::json doc = nlohmann::json::parse(out);
    EXPECT_EQ(doc.value("title", ""), t.title) << out;
    EXPECT_EQ(doc.value("notes", ""), t.notes) << out;
    Crossword back;
    ASSERT_TRUE(ReadIpuz(out, &back, &losses, &error)) << error;
    EXPECT_EQ(PuzzleFileBytes(back.puzzle), file);
  }
}

// The stored line 1 that ipuz keeps gives way to a title another program
// changed.
TEST(TrimmedHeading, AChangedIpuzTitleWinsOverTheStoredLine) {
  std::string json, error;
  Losses losses;
  ASSERT_TRUE(WriteIpuz(Decoded(Encoded(WithHeading(" Old title", " "))), &json, &losses, &error));
  nlohmann::json doc = nlohmann::json::parse(json);
  doc["title"] = "New title";
  Crossword back;
  ASSERT_TRUE(ReadIpuz(doc.dump(), &back, &losses, &error)) << error;
  EXPECT_EQ(back.puzzle.heading1, "New title");
}

// Damaged files and what Tessary cannot keep: each is refused with a
// message that says what is wrong, and gives no puzzle.
#include <gtest/gtest.h>

#include <functional>

#include "convert/ipuz.h"
#include "convert/puz.h"
#include "tests/convert/convert_fixtures.h"

namespace {

using namespace convert;
using namespace convert_test;

// Builds damaged puzzles, from scratch or by changing a good file, and checks that the readers
// refuse them with the right message. GoodPuz and GoodIpuz write the good files; the helpers after
// them alter bytes or text, and reseal a .puz when the refusal should come from its content and
// not from a checksum. Each row of the two case tables pairs a maker with a piece of the expected
// message, and the two parameterised tests run those rows through ReadPuz and ReadIpuz. The other
// tests cover the border with what is still accepted: padding after the sections, details that are
// dropped and reported, and sizes written as fractions.
std::string GoodPuz() {
  Crossword c;
  const std::string file = Encoded(FifteenPuzzle());
  int16_t size = 0;
  std::string grid;
  // Decoding the whole file needs the number of entries, so the grid is read first and numbered.
  // The fifteen puzzle has 48 entries, the count the clue messages below rely on.
  DecodeGrid(file, &size, &grid);
  DecodePuzzleFile(file, static_cast<int16_t>(NumberEntries(grid, size).Count()), &c.puzzle);
  std::string puz, error;
  Losses losses;
  WritePuz(c, &puz, &losses, &error);
  return puz;
}

// The word square is 8 x 8 with six entries, three Across and three Down, hence the plain 6 below.
// The replacements in BadIpuzzes depend on the exact spelling and spacing WriteIpuz gives this
// text.
std::string GoodIpuz() {
  Crossword c;
  const std::string file = WordSquareFile();
  DecodePuzzleFile(file, 6, &c.puzzle);
  std::string json, error;
  Losses losses;
  WriteIpuz(c, &json, &losses, &error);
  return json;
}

// A .puz of an n x m grid with every square open and the right clue count.
std::string OpenPuz(int width, int height) {
  // In an open grid each row is one Across entry and each column one Down entry, so 15 x 10 needs
  // 25 clues. With the clue count right, only the shape or size is left to refuse.
  const size_t cells = static_cast<size_t>(width) * height;
  std::string file(0x34, '\0');
  // The s suffix keeps the NUL inside the literal; without it the string would end before the NUL
  // and the replacement would shorten the header, moving the fields behind it.
  file.replace(2, 12, "ACROSS&DOWN\0"s);
  file.replace(0x18, 4, "1.3\0"s);
  file[0x2C] = static_cast<char>(width);
  file[0x2D] = static_cast<char>(height);
  const int clues = width + height;
  Write16(&file, 0x2E, static_cast<uint16_t>(clues));
  Write16(&file, 0x30, 1);
  file += std::string(cells, 'A') + std::string(cells, '-') + "Title\0\0\0"s;
  for (int i = 0; i < clues; ++i) file += "Clue\0"s;
  file += "\0"s;
  return Resealed(file);
}

// One row of the table. `make` is a function, so the file is built when the test runs; `message`
// is only a part of the error, and `name` becomes part of the test's name.
struct BadPuz {
  const char* name;
  std::function<std::string()> make;
  const char* message;
};

// Changes the lowest bit of one byte and leaves the checksums as they were, so the stored and the
// computed values no longer agree.
std::string Flip(std::string file, size_t at) {
  file[at] = static_cast<char>(file[at] ^ 0x01);
  return file;
}

// The file sealed as its writer sealed what it wrote, with `said` then put
// into the header's clue count: the texts' checksums fit the clues the file
// holds, the header's checksum the count it gives.
std::string WithClueCount(std::string file, uint16_t said) {
  // The texts are split while the header still gives the true count; splitting after the next line
  // would divide them by the false one and the text checksum would cover other clues.
  const PuzParts parts = Split(file);
  Write16(&file, 0x2E, said);
  // The eight bytes from 0x2C include the clue count at 0x2E, so this sum must be taken after the
  // new count is written.
  const uint16_t cib = Sum(file.substr(0x2C, 8));
  // The file checksum is one running sum: header, solution, player grid, then texts, each started
  // from the result before it. The separate sums below start from zero.
  Write16(&file, 0x00, TextSum(parts, Sum(parts.player, Sum(parts.solution, cib))));
  Write16(&file, 0x0E, cib);
  const uint16_t sums[4] = {cib, Sum(parts.solution), Sum(parts.player), TextSum(parts, 0)};
  // The four sums are masked with ICHEATED: the low bytes go to 0x10 to 0x13 and the high bytes to
  // 0x14 to 0x17. So the solution's low byte is at 0x11 and the player grid's high byte at 0x16,
  // which the masked cases below rely on.
  for (int i = 0; i < 4; ++i) {
    file[0x10 + i] = static_cast<char>("ICHE"[i] ^ (sums[i] & 0xFF));
    file[0x14 + i] = static_cast<char>("ATED"[i] ^ (sums[i] >> 8));
  }
  return file;
}

// The file without its last `n` clues, every checksum and the count right.
std::string WithoutLastClues(const std::string& file, int n) {
  const PuzParts p = Split(file);
  std::string out = p.header + p.solution + p.player;
  for (int i = 0; i < static_cast<int>(p.strings.size()); ++i)
    if (i < 3 + p.clues - n || i >= 3 + p.clues) out += p.strings[i] + '\0';
  Write16(&out, 0x2E, static_cast<uint16_t>(p.clues - n));
  return Resealed(out + p.rest);
}

// Rows that test a checksum leave the file unsealed after the change; rows that test content
// reseal it, or the checksum would be refused first. The clue count rows vary three numbers: what
// the header says, what the file holds and the grid's 48 entries. For example, dropping three
// clues and then writing 47 gives a file of 45 clues that disagrees with both.
std::vector<BadPuz> BadPuzzles() {
  return {
      {"truncated_header", [] { return GoodPuz().substr(0, 40); }, "truncated"},
      {"truncated_grids", [] { return GoodPuz().substr(0, 0x34 + 200); }, "truncated"},
      {"truncated_texts",
       [] {
         // The cut falls in the texts at the end of the file, with the header and both grids
         // whole.
         std::string f = GoodPuz();
         return f.substr(0, f.size() - 30);
       },
       "truncated"},
      {"wrong_magic",
       [] {
         // The magic starts at offset 2, so this replaces the R of ACROSS.
         std::string f = GoodPuz();
         f[4] = 'X';
         return f;
       },
       "ACROSS&DOWN"},
      {"file_checksum", [] { return Flip(GoodPuz(), 0x00); }, "the file checksum"},
      {"cib_checksum", [] { return Flip(GoodPuz(), 0x0E); }, "the header (CIB) checksum"},
      {"masked_header", [] { return Flip(GoodPuz(), 0x14); }, "masked header checksum"},
      {"masked_solution", [] { return Flip(GoodPuz(), 0x11); }, "masked solution checksum"},
      {"masked_player", [] { return Flip(GoodPuz(), 0x16); }, "masked player grid checksum"},
      {"masked_text", [] { return Flip(GoodPuz(), 0x13); }, "masked text checksum"},
      {"changed_letter", [] { return Flip(GoodPuz(), 0x34); }, "checksum failed"},
      {"changed_clue",
       [] {
         // One letter of a clue changes and nothing is resealed, so the text no longer fits its
         // checksums.
         std::string f = GoodPuz();
         f[f.find("Clue number 9")] = 'K';
         return f;
       },
       "checksum failed"},
      {"wrong_clue_count",
       [] {
         // Resealing makes the checksums agree with the lowered count of 47, so the refusal has to
         // come from comparing the clues with the grid.
         std::string f = GoodPuz();
         Write16(&f, 0x2E, static_cast<uint16_t>(Read16(f, 0x2E) - 1));
         return Resealed(f);
       },
       "the file holds 47 clues where its grid has 48 entries"},
      {"clues_missing", [] { return WithClueCount(WithoutLastClues(GoodPuz(), 2), 48); },
       "the file holds 46 clues where its grid has 48 entries"},
      {"clues_missing_before_sections",
       [] { return WithClueCount(WithoutLastClues(GoodPuz(), 2), 48) + Section("LTIM", "42,1"); },
       "the file holds 46 clues where its grid has 48 entries"},
      {"count_too_high", [] { return WithClueCount(GoodPuz(), 50); },
       "its header gives 50 clues, but the file holds 48, one for each entry of its grid"},
      {"count_too_low", [] { return WithClueCount(GoodPuz(), 44) + Section("LTIM", "42,1"); },
       "its header gives 44 clues, but the file holds 48, one for each entry of its grid"},
      {"count_and_grid_differ", [] { return WithClueCount(WithoutLastClues(GoodPuz(), 3), 47); },
       "the file holds 45 clues where its grid has 48 entries (its header gives 47)"},
      {"non_square", [] { return OpenPuz(15, 10); }, "the grid is 15 x 10 squares"},
      {"too_big", [] { return OpenPuz(25, 25); }, "the grid is 25 x 25 squares"},
      {"too_small", [] { return OpenPuz(5, 5); }, "the grid is 5 x 5 squares"},
      {"scrambled",
       [] {
         // The word at 0x32 marks a scrambled solution. It lies in the bytes the header checksum
         // covers, so the file must be resealed.
         std::string f = GoodPuz();
         Write16(&f, 0x32, 4);
         return Resealed(f);
       },
       "scrambled"},
      {"rebus",
       [] {
         // GRBS holds one byte for each of the 225 squares. The value 1 in the first square refers
         // to key 0 of the RTBL table, so that square holds CAT.
         std::string grbs(225, '\0');
         grbs[0] = 1;
         return GoodPuz() + Section("GRBS", grbs) + Section("RTBL", " 0:CAT;");
       },
       "rebus squares"},
      {"section_checksum",
       [] {
         // Section has already stored the checksum of 225 zero bytes. Byte 8 is the first one
         // after the section's header, so changing it leaves the header readable and the checksum
         // wrong.
         std::string s = Section("GEXT", std::string(225, '\0'));
         s[8] = '\x80';
         return GoodPuz() + s;
       },
       "the checksum of the extra section GEXT"},
      {"section_truncated",
       [] {
         // Ten bytes keep the whole 8-byte header and two of the four bytes of data, so the
         // section promises more than the file has.
         std::string s = Section("LTIM", "10,0");
         return GoodPuz() + s.substr(0, 10);
       },
       "truncated"},
      {"dollar_letter",
       [] {
         // Offset 0x34 is the first square of the solution; resealing leaves the letter itself as
         // the reason to refuse.
         std::string f = GoodPuz();
         f[0x34] = '$';
         return Resealed(f);
       },
       "Tessary cannot keep as a letter"},
      {"long_clue",
       [] {
         // The 60 added letters come on top of at least the 13 of "Clue number 9", so the clue is
         // well over the limit.
         std::string f = GoodPuz();
         f.insert(f.find("Clue number 9"), std::string(60, 'y'));
         return Resealed(f);
       },
       "characters long; Tessary's clues hold at most 60"},
  };
}

class BadPuzInput : public ::testing::TestWithParam<BadPuz> {};

// The size of -1 is a mark no real puzzle has: if it is still there after the call, the refused
// file did not reach the caller's puzzle.
TEST_P(BadPuzInput, IsRefusedWithItsMessage) {
  Crossword c;
  c.puzzle.size = -1;
  std::string error;
  Losses losses;
  EXPECT_FALSE(ReadPuz(GetParam().make(), &c, &losses, &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  EXPECT_EQ(c.puzzle.size, -1);  // nothing was given back
}

// The test names come from the rows, so each `name` must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadPuzInput, ::testing::ValuesIn(BadPuzzles()),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that ends inside the 8-byte header of an extra section is cut
// short, however few of the header's bytes are there. Blank bytes after the
// last section are padding, not a section.
TEST(PuzSections, AFileEndingInsideASectionHeaderIsTruncated) {
  const std::string whole = GoodPuz() + Section("LTIM", "42,1");
  const std::vector<std::string> sections = {Section("GEXT", std::string(225, '\0')),
                                             Section("LTIM", "0,1")};
  // The cut section is tried both right after the texts and after a complete section, as the
  // reader can come to a header from either place.
  for (const std::string& before : {GoodPuz(), whole}) {
    for (const std::string& section : sections) {
      // Zero bytes would be no section at all and eight a whole header, so 1 to 7 are the lengths
      // that cut one. The length 225 of GEXT has a zero high byte, so its cut after six bytes ends
      // in a NUL that must still count as header and not as padding.
      for (size_t kept = 1; kept < 8; ++kept) {
        SCOPED_TRACE(section.substr(0, 4) + " cut after " + std::to_string(kept) + " bytes");
        Crossword c;
        std::string error;
        Losses losses;
        EXPECT_FALSE(ReadPuz(before + section.substr(0, kept), &c, &losses, &error));
        EXPECT_NE(error.find("the file is truncated: it ends " + std::to_string(kept) +
                             " bytes into the header of an extra section"),
                  std::string::npos)
            << error;
      }
    }
  }
  // Seven NULs are as long as the longest cut header above, so it is the content of the tail and
  // not its length that makes it padding.
  for (const std::string& tail : {"\0"s, "\0\0\0\0\0\0\0"s, "\r\n"s, " "s}) {
    Crossword c;
    std::string error;
    Losses losses;
    EXPECT_TRUE(ReadPuz(whole + tail, &c, &losses, &error)) << error;
  }
  Crossword c;
  std::string error;
  Losses losses;
  // Two letters that begin no section name used here are neither padding nor a cut header, and get
  // a message of their own.
  EXPECT_FALSE(ReadPuz(whole + "ab", &c, &losses, &error));
  EXPECT_NE(error.find("unreadable bytes after its texts"), std::string::npos) << error;
}

// What can be dropped is dropped and said: circles, timer, author, notes
// that do not fit heading line 2.
TEST(PuzDropped, CirclesTimerAuthorAndLongNotesAreReported) {
  std::string f = GoodPuz();
  const PuzParts parts = Split(f);
  // The author goes after the title's NUL; notes of 80 characters at the end.
  f.insert(0x34 + 2 * 225 + parts.strings[0].size() + 1, "A. Uthor");
  // The place is counted back from the end of the file, so inserting the author before it does not
  // matter. It is the start of the notes, whose 19 characters grow to 80.
  f.insert(f.size() - 1 - parts.strings.back().size(), std::string(80 - 19, 'n'));
  // The texts are resealed before the sections are added; the sections carry their own checksums.
  f = Resealed(f);
  // One byte for each square, with 0x80 marking a circle. Two marked squares give the "2 squares"
  // of the message.
  std::string gext(225, '\0');
  gext[3] = '\x80';
  gext[4] = '\x80';
  f += Section("GEXT", gext) + Section("LTIM", "42,1");
  Crossword c;
  std::string error;
  Losses losses;
  ASSERT_TRUE(ReadPuz(f, &c, &losses, &error)) << error;
  // The notes are joined into one text so that the checks do not depend on their order or number.
  const std::string all = [&] {
    std::string s;
    for (const std::string& l : losses) s += l + "\n";
    return s;
  }();
  EXPECT_NE(all.find("the circles of 2 squares"), std::string::npos) << all;
  EXPECT_NE(all.find("timer"), std::string::npos) << all;
  EXPECT_NE(all.find("the author \"A. Uthor\""), std::string::npos) << all;
  EXPECT_NE(all.find("the notes"), std::string::npos) << all;
  // Notes that do not fit are dropped whole: the second heading line is a single blank, not the
  // part that would fit.
  EXPECT_EQ(c.puzzle.heading2, " ");
}

struct BadIpuz {
  const char* name;
  std::function<std::string()> make;
  const char* message;
};

// Changes the first match only. When `from` is not found the text comes back unchanged, and the
// refusal test then fails because the good file is accepted.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The number rows sit at the edges of the integer types: 9223372036854775808 is one more than a
// signed 64-bit number can hold, and 18446744073709551615 is the largest unsigned one. The
// messages must repeat such values as written, not wrapped or cut. The 200000 open brackets check
// that nesting is limited by a count.
std::vector<BadIpuz> BadIpuzzes() {
  return {
      {"invalid_json", [] { return GoodIpuz().substr(0, 100); }, "not valid JSON"},
      {"not_json", [] { return std::string("ACROSS&DOWN"); }, "not valid JSON"},
      {"array", [] { return std::string("[1, 2]"); }, "not an ipuz puzzle"},
      {"number_overflow", [] { return std::string("{\"kind\": [146e2053657269663430]}"); },
       "not valid JSON"},
      {"deep_nesting", [] { return std::string(200000, '['); }, "nested too deeply"},
      {"no_kind", [] { return Replaced(GoodIpuz(), "\"kind\"", "\"sort\""); }, "no \"kind\""},
      {"sudoku",
       [] {
         // Only the kind changes; the rest is still a good crossword, so the refusal must rest on
         // the kind.
         return Replaced(GoodIpuz(), "http://ipuz.org/crossword#1", "http://ipuz.org/sudoku#1");
       },
       "another kind"},
      {"non_square", [] { return Replaced(GoodIpuz(), "\"height\":8", "\"height\":9"); },
       "the grid is 8 x 9 squares"},
      {"too_big",
       [] {
         // Both sides are changed, because with only one the grid would be refused for not being
         // square.
         return Replaced(Replaced(GoodIpuz(), "\"height\":8", "\"height\":25"), "\"width\":8",
                         "\"width\":25");
       },
       "the grid is 25 x 25 squares"},
      {"huge_width",
       [] { return Replaced(GoodIpuz(), "\"width\":8", "\"width\":9223372036854775808"); },
       "the grid is 9223372036854775808 x 8 squares; Tessary puzzles are square grids of 8 to 21"},
      {"huge_float_width", [] { return Replaced(GoodIpuz(), "\"width\":8", "\"width\":1e300"); },
       "the grid is 1e+300 x 8 squares"},
      {"negative_height",
       [] { return Replaced(GoodIpuz(), "\"height\":8", "\"height\":-9223372036854775808"); },
       "the grid is 8 x -9223372036854775808 squares"},
      {"fractional_width", [] { return Replaced(GoodIpuz(), "\"width\":8", "\"width\":8.5"); },
       "the grid's width, 8.5, is not a whole number of squares"},
      {"huge_clue_number",
       [] {
         return Replaced(GoodIpuz(), "[5,\"Two fives\"]", "[18446744073709551615,\"Two fives\"]");
       },
       "the Across clue [18446744073709551615,\"Two fives\"] has no plain number"},
      {"huge_cell_number",
       [] { return Replaced(GoodIpuz(), "[4,0,0,", "[18446744073709551615,0,0,"); },
       "is numbered 18446744073709551615 in the file but 4 by Tessary's numbering"},
      {"short_rows", [] { return Replaced(GoodIpuz(), "[4,0,0,", "[4,0,"); }, "8 rows of 8"},
      {"rebus", [] { return Replaced(GoodIpuz(), "[\"C\",\"A\"", "[\"C\",\"AB\""); },
       "rebus square"},
      {"clue_without_entry",
       [] { return Replaced(GoodIpuz(), "[5,\"Two fives\"]", "[6,\"Two fives\"]"); },
       "a clue for 6 Across, but no such entry"},
      {"long_clue", [] { return Replaced(GoodIpuz(), "Two fives", std::string(61, 'f')); },
       "at most 60"},
      {"block_mismatch",
       [] { return Replaced(GoodIpuz(), "[\"T\",\"E\",\"N\"", "[\"T\",\"#\",\"N\""); }, "disagree"},
      {"nul_in_clue", [] { return Replaced(GoodIpuz(), "Two fives", "Two\\u0000fives"); },
       "control character U+0000"},
      {"wrong_type",
       [] { return Replaced(GoodIpuz(), "\"title\": \"Word Square\"", "\"title\": 7"); },
       "the title is not a text"},
      {"other_numbering", [] { return Replaced(GoodIpuz(), "[4,0,0,", "[6,0,0,"); },
       "is numbered 6 in the file but 4 by Tessary's numbering"},
      {"block_object", [] { return Replaced(GoodIpuz(), "\"block\": \"#\"", "\"block\": {}"); },
       "neither a text nor a number"},
      {"bad_tessary_fields", [] { return Replaced(GoodIpuz(), "\"box\":\"A\"", "\"box\":\"Z\""); },
       "damaged"},
  };
}

class BadIpuzInput : public ::testing::TestWithParam<BadIpuz> {};

TEST_P(BadIpuzInput, IsRefusedWithItsMessage) {
  Crossword c;
  c.puzzle.size = -1;
  std::string error;
  Losses losses;
  EXPECT_FALSE(ReadIpuz(GetParam().make(), &c, &losses, &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  EXPECT_EQ(c.puzzle.size, -1);
}

INSTANTIATE_TEST_SUITE_P(Files, BadIpuzInput, ::testing::ValuesIn(BadIpuzzes()),
                         [](const auto& info) { return std::string(info.param.name); });

// Sizes written as whole numbers of another JSON type are still sizes.
TEST(IpuzDimensions, WholeNumbersWrittenWithAFractionAreTaken) {
  // 8.0 and 8e0 both have the value 8, unlike the 8.5 refused above.
  const std::string json = Replaced(Replaced(GoodIpuz(), "\"width\":8", "\"width\":8.0"),
                                    "\"height\":8", "\"height\":8e0");
  Crossword c;
  std::string error;
  Losses losses;
  ASSERT_TRUE(ReadIpuz(json, &c, &losses, &error)) << error;
  // Comparing the stored bytes shows that the whole puzzle came through, not just its size.
  EXPECT_EQ(PuzzleFileBytes(c.puzzle), WordSquareFile());
}

}  // namespace

// .puz texts every reader shows alike: the Windows-1252 characters that
// ISO-8859-1 lacks go out as plain ones in a 1.3 file, each kind named once;
// --utf8 keeps them in 2.0. And an import that meets a character Tessary
// cannot store keeps the puzzle with "?" when asked.
#include <gtest/gtest.h>

#include "convert/ipuz.h"
#include "convert/puz.h"
#include "tests/convert/convert_fixtures.h"

namespace {

using namespace convert;
using namespace convert_test;

// The 6 is the number of clues to decode, three across and three down. Decoded clues run across
// first, then down (1, 4, 5 Across, 1, 2, 3 Down), so clues[2] is 5 Across in the tests below. A
// failed decode is recorded, but the puzzle is still returned.
Crossword WordSquare() {
  Crossword c;
  EXPECT_EQ(DecodePuzzleFile(WordSquareFile(), 6, &c.puzzle), FormatError::None);
  return c;
}

// Each search restarts one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct PlainCase {
  const char* name;
  std::string written;  // Windows-1252
  std::string shown;    // the bytes of the 1.3 file
};

class PlainText : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainText, GoesOutAsItsPlainEquivalentInVersionOnePointThree) {
  Crossword c = WordSquare();
  c.puzzle.clues[2] = GetParam().written;  // 5 Across
  std::string puz, error;
  Losses losses;
  ASSERT_TRUE(WritePuz(c, &puz, &losses, &error)) << error;
  // The s suffix keeps the closing NUL in the comparison. As a plain C string the literal would
  // end at "1.3" and never equal the four bytes of the version field.
  EXPECT_EQ(puz.substr(0x18, 4), "1.3\0"s);
  const PuzParts parts = Split(puz);
  // Clues in number order: 1 Across, 1 Down, 2 Down, 3 Down, 4 Across, 5 Across.
  EXPECT_EQ(parts.strings[3 + 5], GetParam().shown);
  // Worked out afresh from the bytes written: a replacement can be longer than what it replaces,
  // as "..." is for one ellipsis byte, and the checksums must cover the text as it went out.
  const Checksums expected = Expected(puz);
  EXPECT_EQ(Read16(puz, 0x00), expected.file);
  EXPECT_EQ(puz.substr(0x10, 8), expected.masked);

  // The project's own reader takes the plain text back.
  Crossword back;
  Losses readLosses;
  ASSERT_TRUE(ReadPuz(puz, &back, &readLosses, &error)) << error;
  EXPECT_EQ(back.puzzle.clues[2], GetParam().shown);
}

// A hex escape takes in every hex digit that follows, so "\x97B" would be read as one oversized
// escape. The em dash case therefore ends the literal before the B.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlainText,
    ::testing::Values(PlainCase{"curly_double_quotes", "\x93Hi\x94", "\"Hi\""},
                      PlainCase{"curly_single_quotes", "\x91It\x92s\x92", "'It's'"},
                      PlainCase{"en_dash", "A \x96 B", "A - B"},
                      PlainCase{"em_dash",
                                "A\x97"
                                "B",
                                "A--B"},
                      PlainCase{"ellipsis", "Wait\x85", "Wait..."},
                      PlainCase{"euro_and_trade_mark", "5\x80 Brand\x99", "5EUR BrandTM"},
                      PlainCase{"letters_lose_their_marks",
                                "\x8A"
                                "koda \x8C"
                                "uvre \x9F",
                                "Skoda OEuvre Y"},
                      PlainCase{"latin1_letters_kept", "Caf\xE9 \xBD", "Caf\xE9 \xBD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainText, EachKindIsNamedOnceAndUtf8KeepsThemInVersionTwo) {
  Crossword c = WordSquare();
  // Both curly double quotes stand in the heading and in two clues, the em dash in one clue only.
  // This brings out both wordings of the note: a count with the first place, and the single place
  // by itself.
  c.puzzle.heading1 = "The \x93Square\x94";
  c.puzzle.clues[0] = "\x93Purring\x94 pet \x97 a cat";  // 1 Across
  c.puzzle.clues[2] =
      "Two \x93"
      "fives\x94";  // 5 Across
  std::string puz, error;
  Losses losses;
  ASSERT_TRUE(WritePuz(c, &puz, &losses, &error)) << error;
  std::string notes;
  // Joined into one string, so that Count sees a character named again in a different note.
  for (const std::string& loss : losses) notes += loss + "\n";
  EXPECT_EQ(Count(notes, "U+201C"), 1u) << notes;
  EXPECT_EQ(Count(notes, "U+201D"), 1u) << notes;
  EXPECT_EQ(Count(notes, "U+2014"), 1u) << notes;
  EXPECT_NE(notes.find("\"\xE2\x80\x9C\" (U+201C) was written as \"\"\", which every .puz reader "
                       "shows alike (in 3 texts, the first the heading)"),
            std::string::npos)
      << notes;
  EXPECT_NE(notes.find("(U+2014) was written as \"--\", which every .puz reader shows alike (in "
                       "the clue for 1 Across)"),
            std::string::npos)
      << notes;
  EXPECT_EQ(Split(puz).strings[0], "The \"Square\"");

  PuzWriteOptions utf8;
  utf8.utf8 = true;
  // Emptied so that the notes checked below come from the 2.0 write alone.
  losses.clear();
  ASSERT_TRUE(WritePuz(c, &puz, &losses, &error, utf8)) << error;
  EXPECT_EQ(puz.substr(0x18, 4), "2.0\0"s);
  // strings[3] is the first clue, after the title and two more texts. Each Windows-1252 byte has
  // become three bytes of UTF-8.
  EXPECT_EQ(Split(puz).strings[3], "\xE2\x80\x9CPurring\xE2\x80\x9D pet \xE2\x80\x94 a cat");
  notes.clear();
  for (const std::string& loss : losses) notes += loss + "\n";
  EXPECT_NE(notes.find("written as .puz version 2.0 with UTF-8 texts"), std::string::npos) << notes;
  // The version note just found must not itself say "was written as", or this check would fail.
  EXPECT_EQ(notes.find("was written as"), std::string::npos) << notes;
}

// A character Tessary cannot store: refused by default, "?" on request,
// each text that held one named.
TEST(ReplaceUnknown, KeepsThePuzzleWithQuestionMarksWhenAsked) {
  const Crossword square = WordSquare();
  std::string ipuz, puz, error;
  Losses losses;
  ASSERT_TRUE(WriteIpuz(square, &ipuz, &losses, &error)) << error;
  PuzWriteOptions utf8;
  utf8.utf8 = true;
  Crossword accented = square;
  // In a file before 2.0 the emoji's four bytes would be read as four separate characters, not as
  // U+1F600.
  accented.puzzle.clues[2] = "Two fives \x93";  // makes the file 2.0, with UTF-8 texts
  ASSERT_TRUE(WritePuz(accented, &puz, &losses, &error, utf8)) << error;

  // An emoji (U+1F600) in 5 Across and a Greek letter (U+03A9) in the title.
  ipuz.replace(ipuz.find("Two fives"), 9, "Two \xF0\x9F\x98\x80 fives");
  ipuz.replace(ipuz.find("Word Square"), 11, "Word \xCE\xA9 Square");
  // Only "Two fives" is replaced, so the curly quote after it stays, and the .puz reader's
  // expected clue ends in \x93.
  puz.replace(puz.find("Two fives"), 9, "Two \xF0\x9F\x98\x80 fives");
  // The new bytes change the checksums. Without resealing, the file would be refused for those and
  // not for its character.
  puz = Resealed(puz);

  struct Reader {
    const char* name;
    std::string file;
    // A call through a function pointer has no default arguments, so the options are always
    // passed, {} standing for the defaults.
    bool (*read)(std::string_view, Crossword*, Losses*, std::string*, const ImportOptions&);
    std::string clue;
  };
  const Reader readers[] = {{"ipuz", ipuz, ReadIpuz, "Two ? fives"},
                            {"puz", puz, ReadPuz, "Two ? fives \x93"}};
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    Crossword back;
    losses.clear();
    EXPECT_FALSE(reader.read(reader.file, &back, &losses, &error, {}));
    EXPECT_NE(error.find("U+1F600"), std::string::npos) << error;

    ImportOptions replace;
    replace.replaceUnknown = true;
    ASSERT_TRUE(reader.read(reader.file, &back, &losses, &error, replace)) << error;
    EXPECT_EQ(back.puzzle.clues[2], reader.clue);
    // Comparing the whole list shows that the other five clues come through untouched.
    std::vector<std::string> expected = square.puzzle.clues;
    expected[2] = reader.clue;
    EXPECT_EQ(back.puzzle.clues, expected);
    std::string notes;
    for (const std::string& loss : losses) notes += loss + "\n";
    EXPECT_NE(notes.find("the clue for 5 Across held \"\xF0\x9F\x98\x80\" (U+1F600) that Tessary "
                         "cannot store, written as \"?\""),
              std::string::npos)
        << notes;
    // Made a std::string because == on two C strings compares addresses. Only the ipuz file was
    // given the Greek letter.
    if (std::string(reader.name) == "ipuz") {
      EXPECT_EQ(back.puzzle.heading1, "Word ? Square");
      EXPECT_NE(notes.find("the title held \"\xCE\xA9\" (U+03A9)"), std::string::npos) << notes;
    }
  }

  // Malformed UTF-8 is a damaged file, refused even so.
  std::string broken = puz;
  // \xC3 opens a two-byte sequence, but "(" cannot continue one. Four bytes replace four, so the
  // file keeps its length.
  broken.replace(broken.find("Two "), 4, "T\xC3(o");
  Crossword back;
  ImportOptions replace;
  replace.replaceUnknown = true;
  EXPECT_FALSE(ReadPuz(Resealed(broken), &back, &losses, &error, replace));
  EXPECT_NE(error.find("malformed UTF-8"), std::string::npos) << error;
}

}  // namespace

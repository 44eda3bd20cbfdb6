// The bytes of puzzle, solution and list files, written and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/format.h"

using namespace std::string_literals;

namespace {

// Builds small puzzle, solution and list files in memory and compares the format functions' output
// with bytes written out by hand. Most puzzle cases start from one word-square file of 176 bytes,
// which is then cut, overwritten at fixed offsets or given a font block, so those offsets hold
// only while the sample's grid, clues and headings stay as they are. The encoders are checked
// against the expected bytes first, and the decoders are then run on those bytes or on damaged
// copies. The later tests cover the 14-byte name records of lists, puzzle titles, solution
// numbering and the text of a clue row.
std::string SquareGrid() { return "CAT$$$$$"s + "ARE$$$$$" + "TEN$$$$$" + std::string(40, '$'); }

// The completion byte and the font block are not set here. The writer works out 'Y' from the grid,
// which has no blank square, and an empty font block adds no bytes to the file.
PuzzleContent SquarePuzzle() {
  PuzzleContent p;
  p.size = 8;
  p.grid = SquareGrid();
  p.clues = {"Purring pet", "Exist", "Two fives", "Lion's cousin", "Is, plural", "Perfect score"};
  p.heading1 = "Word Square";
  p.heading2 = " ";
  p.justify1 = 1;
  p.justify2 = 0;
  p.boxFlag = 'A';
  return p;
}

// The 176 bytes of the word-square puzzle, spelled out field by field.
std::string SquareFileBytes() {
  // Offsets used by the tests below: size 0, grid 2, clue count 66, first clue length 69 and its
  // text 72, first heading length 154, justification letters 172 and 173, completion 174, box 175.
  // A clue's length counts its closing NUL, so "Purring pet" has 12; a heading's length does not,
  // so "Word Square" has 11 and no NUL follows it.
  return "8\0"s + SquareGrid() + "6\0\0"s + "12\0Purring pet\0"s + "6\0\0Exist\0"s +
         "10\0Two fives\0"s + "14\0Lion's cousin\0"s + "11\0Is, plural\0"s +
         "14\0Perfect score\0"s + "11\0Word Square"s + "1\0\0 "s + "CLYA";
}

// Both fonts get the same values, so the two halves of the encoded block are alike. A test that
// needs them to differ changes its own copy.
FontBlock ArialFonts() {
  FontBlock f;
  for (StoredFont* font : {&f.clue, &f.heading}) {
    font->italic = 0;
    font->charSet = 0;
    font->outPrecision = 3;
    font->clipPrecision = 2;
    font->pitchAndFamily = 34;
    std::strcpy(font->faceName, "Arial");
  }
  f.hasWeights = true;
  f.clueWeight = 400;
  f.headingWeight = 700;
  return f;
}

// Four two-byte lengths come first: pitch digits and face name of the clue font, then of the
// heading font. Each font follows as four one-character fields, the pitch and the face, then the
// two weights and "EF": 10 + 11 + 11 + 6 + 2 = 40 bytes. The literal is split after each \0
// because a digit straight after it would be read as part of an octal escape, and the s suffix
// keeps the bytes past the first NUL.
const std::string kArialBlock =
    "LF2\0"
    "5\0"
    "2\0"
    "5\0"
    "003234Arial003234Arial400700EF"s;

}  // namespace

TEST(StoreFormat, WordSquarePuzzleIsWrittenByteForByteAndReadBack) {
  std::string file;
  ASSERT_EQ(EncodePuzzleFile(SquarePuzzle(), &file), FormatError::None);
  ASSERT_EQ(file.size(), 176u);
  EXPECT_EQ(file, SquareFileBytes());

  PuzzleContent back;
  // The number of clue records to read is passed in by the caller; here it is the six entries of
  // the grid.
  ASSERT_EQ(DecodePuzzleFile(file, 6, &back), FormatError::None);
  EXPECT_EQ(back.size, 8);
  EXPECT_EQ(back.grid, SquareGrid());
  EXPECT_EQ(back.entryCount, 6);
  EXPECT_EQ(back.clues, SquarePuzzle().clues);
  EXPECT_EQ(back.heading1, "Word Square");
  EXPECT_EQ(back.heading2, " ");
  EXPECT_EQ(back.justify1, 1);
  EXPECT_EQ(back.justify2, 0);
  EXPECT_TRUE(back.fontBlock.empty());
  EXPECT_EQ(back.completion, 'Y');
  EXPECT_EQ(back.boxFlag, 'A');
}

TEST(StoreFormat, PrintedWordSquareCarriesItsFortyByteFontBlock) {
  std::string block;
  ASSERT_EQ(EncodeFontBlock(ArialFonts(), &block), FormatError::None);
  EXPECT_EQ(block, kArialBlock);
  ASSERT_EQ(block.size(), 40u);

  std::string printed;
  ASSERT_EQ(ReplaceFontBlock(SquareFileBytes(), ArialFonts(), &printed), FormatError::None);
  ASSERT_EQ(printed.size(), 216u);
  // The block goes in at 174, between the justification letters and the last two bytes, so "YA"
  // moves from 174 to 214 and the file grows from 176 to 216 bytes.
  EXPECT_EQ(printed.substr(174, 40), kArialBlock);
  EXPECT_EQ(printed.substr(214), "YA");

  size_t start = 0, length = 0;
  ASSERT_TRUE(LocateFontBlock(printed, FontWindowSave, &start, &length));
  EXPECT_EQ(start, 174u);
  EXPECT_EQ(length, 40u);
  FontBlock parsed;
  ASSERT_EQ(ParseFontBlock(std::string_view(printed).substr(start, length), &parsed),
            FormatError::None);
  EXPECT_STREQ(parsed.clue.faceName, "Arial");
  EXPECT_EQ(parsed.clue.pitchAndFamily, 34);
  EXPECT_EQ(parsed.clue.outPrecision, 3);
  EXPECT_EQ(parsed.clue.clipPrecision, 2);
  EXPECT_TRUE(parsed.hasWeights);
  EXPECT_EQ(parsed.clueWeight, 400);
  EXPECT_EQ(parsed.headingWeight, 700);

  // The whole file reads back with the block, and a save carries it on.
  PuzzleContent back;
  ASSERT_EQ(DecodePuzzleFile(printed, 6, &back), FormatError::None);
  EXPECT_EQ(back.fontBlock, kArialBlock);
  std::string resaved;
  ASSERT_EQ(EncodePuzzleFile(back, &resaved), FormatError::None);
  EXPECT_EQ(resaved, printed);

  // Printing again with a shorter face leaves no bytes of the longer block.
  FontBlock shorter = ArialFonts();
  // "Sy" is three letters shorter than "Arial", so the block shrinks from 40 to 37 bytes, the file
  // to 213, and the tail starts at 211. The heading font keeps its own length field and is not
  // affected.
  std::strcpy(shorter.clue.faceName, "Sy");
  std::string reprinted;
  ASSERT_EQ(ReplaceFontBlock(printed, shorter, &reprinted), FormatError::None);
  EXPECT_EQ(reprinted.size(), 213u);
  EXPECT_EQ(reprinted.substr(0, 174), SquareFileBytes().substr(0, 174));
  EXPECT_EQ(reprinted.substr(211), "YA");
}

TEST(StoreFormat, FontBlockEdges) {
  // A block without weights leaves the weights in memory as they were.
  std::string old =
      "LF2\0"
      "5\0"
      "2\0"
      "5\0"
      "003234Arial003234ArialEF"s;
  FontBlock fonts;
  // A marker value: if parsing wrote a weight that the block does not hold, 123 would be lost.
  fonts.clueWeight = 123;
  ASSERT_EQ(ParseFontBlock(old, &fonts), FormatError::None);
  EXPECT_FALSE(fonts.hasWeights);
  EXPECT_EQ(fonts.clueWeight, 123);

  // A character set of 255 is stored as '2' and read as 2.
  FontBlock wide = ArialFonts();
  // The field is one character wide, so 255 keeps just its first digit. The clue font's character
  // set is at offset 11, after the ten bytes of lengths and the italic flag.
  wide.clue.charSet = 255;
  std::string block;
  ASSERT_EQ(EncodeFontBlock(wide, &block), FormatError::None);
  EXPECT_EQ(block[11], '2');
  ASSERT_EQ(ParseFontBlock(block, &fonts), FormatError::None);
  EXPECT_EQ(fonts.clue.charSet, 2);

  // Length fields out of range, or parts that overrun the block.
  for (std::string bad : {"LF4\0"
                          "5\0"
                          "2\0"
                          "5\0"
                          "003234Arial003234Arial400700EF"s,
                          "LF2\0"
                          "40"
                          "2\0"
                          "5\0"
                          "003234Arial003234Arial400700EF"s,
                          "LF2\0"
                          "9\0"
                          "2\0"
                          "9\0"
                          "003234Arial003234Arial400700EF"s,
                          "LF2\0"
                          "5\0"
                          "2\0"
                          "5\0"
                          "003234Arial003234Arial4007EF"s}) {
    EXPECT_EQ(ParseFontBlock(bad, &fonts), FormatError::BadFontBlock) << bad;
  }

  // Heading letters "LF"/"EF" near the end are no block: the bytes before
  // the tail are justification letters.
  PuzzleContent p = SquarePuzzle();
  // The heading ends in something that looks like a block, close to the end of the file. A search
  // for the letters would find it; walking the lengths shows that nothing lies between the
  // justification letters and the last two bytes.
  p.heading2 = std::string(20, ' ') + "LFxxEF";
  std::string file;
  ASSERT_EQ(EncodePuzzleFile(p, &file), FormatError::None);
  size_t start, length;
  EXPECT_FALSE(LocateFontBlock(file, &start, &length));
}

// The block's place comes from the file's structure, so face names that
// hold "LF" and blocks of any length are found by opening, saving and
// printing alike.
TEST(StoreFormat, FontBlockIsFoundWhateverItsFacesAndLength) {
  struct Faces {
    const char* clue;
    const char* heading;
  };
  // The last pair has empty names, so a face length of 0 must work as well. In the 93-byte case
  // the lengths 31 and 30 fill their two-byte fields with no NUL: 10 + 38 + 37 + 8 = 93.
  for (const Faces& faces :
       {Faces{"GOLF", "Times New Roman"}, Faces{"LF", "LFEF"}, Faces{"Arial", "EFLF"},
        // a 93-byte block: long names, three-digit pitches
        Faces{"Nimbus Sans Narrow Bold Oblique", "Liberation Sans Narrow LFLF EF"},
        Faces{"", ""}}) {
    SCOPED_TRACE(std::string(faces.clue) + " / " + faces.heading);
    FontBlock fonts = ArialFonts();
    std::strcpy(fonts.clue.faceName, faces.clue);
    std::strcpy(fonts.heading.faceName, faces.heading);
    fonts.clue.pitchAndFamily = fonts.heading.pitchAndFamily = 255;
    std::string block, printed;
    ASSERT_EQ(EncodeFontBlock(fonts, &block), FormatError::None);
    ASSERT_EQ(ReplaceFontBlock(SquareFileBytes(), fonts, &printed), FormatError::None);
    size_t start = 0, length = 0;
    ASSERT_TRUE(LocateFontBlock(printed, &start, &length));
    EXPECT_EQ(start, 174u);
    EXPECT_EQ(printed.substr(start, length), block);
    FontBlock parsed;
    ASSERT_EQ(ParseFontBlock(printed.substr(start, length), &parsed), FormatError::None);
    EXPECT_STREQ(parsed.clue.faceName, faces.clue);
    EXPECT_STREQ(parsed.heading.faceName, faces.heading);
    PuzzleContent back;
    ASSERT_EQ(DecodePuzzleFile(printed, 6, &back), FormatError::None);
    EXPECT_EQ(back.fontBlock, block);
    // Printing again replaces the block, leaving no bytes of the old one.
    std::string again;
    ASSERT_EQ(ReplaceFontBlock(printed, ArialFonts(), &again), FormatError::None);
    EXPECT_EQ(again, SquareFileBytes().substr(0, 174) + kArialBlock + "YA");
  }
  // A file whose structure cannot be walked gets no block written into it.
  std::string out = "untouched";
  // The first 100 bytes end inside the third clue, so the walk cannot reach the place of the
  // block. On failure the output string must keep what it held.
  EXPECT_NE(ReplaceFontBlock(SquareFileBytes().substr(0, 100), ArialFonts(), &out),
            FormatError::None);
  EXPECT_EQ(out, "untouched");
}

TEST(StoreFormat, EntriesAreCountedAsTheNumberingCountsThem) {
  // The 3 x 3 square of letters gives three entries across and three down. A fully open grid of 21
  // gives one for each row and each column, 42.
  EXPECT_EQ(CountEntries(SquareGrid(), 8), 6);
  EXPECT_EQ(CountEntries(std::string(64, '$'), 8), 0);
  EXPECT_EQ(CountEntries(std::string(441, 'A'), 21), 42);
  // One open square alone starts no entry; two side by side start one.
  std::string grid(64, '$');
  // Index 9 is the second square of the second row in a grid of 8, and index 10 is its right-hand
  // neighbour, so the pair forms one entry across and none down.
  grid[9] = 'A';
  EXPECT_EQ(CountEntries(grid, 8), 0);
  grid[10] = 'B';
  EXPECT_EQ(CountEntries(grid, 8), 1);
}

TEST(StoreFormat, FieldEncodings) {
  struct Case {
    int32_t value;
    int width;
    std::string bytes;
  };
  for (const Case& c :
       {Case{8, 2, "8\0"s}, Case{9, 2, "9\0"s}, Case{10, 2, "10"s}, Case{21, 2, "21"s},
        Case{5, 3, "5\0\0"s}, Case{61, 3, "61\0"s}, Case{123, 3, "123"s}, Case{0, 3, "0\0\0"s}}) {
    std::string out;
    // A value shorter than the field is filled up with NULs, while one that fills it, such as 10
    // in two bytes or 123 in three, has no NUL at all. A reader therefore has to stop at the width
    // as well as at a NUL.
    ASSERT_EQ(PutDecimalField(&out, c.value, c.width), FormatError::None);
    EXPECT_EQ(out, c.bytes);
    int32_t back = -1;
    ASSERT_EQ(GetDecimalField(out, 0, c.width, &back), FormatError::None);
    EXPECT_EQ(back, c.value);
  }
  std::string out;
  EXPECT_EQ(PutDecimalField(&out, 1000, 3), FormatError::TooLong);
  EXPECT_EQ(PutDecimalField(&out, -1, 3), FormatError::TooLong);
  int32_t value = 0;
  // The bytes after the NUL are not significant; the field must be whole.
  ASSERT_EQ(GetDecimalField("5\0"
                            "9"s,
                            0, 3, &value),
            FormatError::None);
  EXPECT_EQ(value, 5);
  // Two bytes cannot hold a field of three, even though they are readable digits; a start past the
  // end of the data gives the same error.
  EXPECT_EQ(GetDecimalField("12"s, 0, 3, &value), FormatError::ShortFile);
  EXPECT_EQ(GetDecimalField("12"s, 5, 1, &value), FormatError::ShortFile);

  EXPECT_EQ(OneCharField(0), '0');
  EXPECT_EQ(OneCharField(255), '2');
  EXPECT_EQ(ReadOneCharField('3'), 3);

  std::string name;
  ASSERT_EQ(PutNameField(&name, "SQUARE.TXT"), FormatError::None);
  EXPECT_EQ(name, "SQUARE.TXT\0\0\0\0"s);
  // This name has 14 characters, the full width of the field, which leaves no room for the closing
  // NUL; 13 is the longest that fits.
  EXPECT_EQ(PutNameField(&name, "FOURTEENCHARS."), FormatError::TooLong);
}

TEST(StoreFormat, SolutionFileOfTheWordSquare) {
  // A space is an open square still to be filled and '$' a black one. Because blanks remain, the
  // completion byte of this grid is 'N'.
  std::string grid = "C  $$$$$"s + "   $$$$$" + "   $$$$$" + std::string(40, '$');
  std::string file;
  ASSERT_EQ(EncodeSolutionFile(8, grid, "SQUARE.TXT", &file), FormatError::None);
  ASSERT_EQ(file.size(), 80u);
  EXPECT_EQ(file, "8\0"s + grid + "SQUARE.TXT\0\0\0\0"s);

  int16_t size = 0;
  std::string back;
  char puzzle[NameFieldSize];
  ASSERT_EQ(DecodeSolutionFile(file, &size, &back, puzzle), FormatError::None);
  EXPECT_EQ(size, 8);
  EXPECT_EQ(back, grid);
  EXPECT_STREQ(puzzle, "SQUARE.TXT");
  EXPECT_EQ(CompletionByte(grid), 'N');

  // The file is 2 + 64 + 14 = 80 bytes, so leaving off one byte cuts the name field short.
  EXPECT_EQ(DecodeSolutionFile(file.substr(0, 79), &size, &back, puzzle), FormatError::ShortFile);
  // The path and its NUL fill the 14 bytes exactly, so the length is right and the file is refused
  // for the separators in the name alone.
  std::string badName = "8\0"s + grid + "../etc/passwd\0"s;
  EXPECT_EQ(DecodeSolutionFile(badName, &size, &back, puzzle), FormatError::BadName);
}

TEST(StoreFormat, DamagedPuzzleFilesGiveErrorsNotReads) {
  const std::string good = SquareFileBytes();
  PuzzleContent out;
  struct Case {
    const char* what;
    std::string bytes;
    FormatError error;
  };
  std::string longClue = good;
  // A clue record holds at most 61 bytes with its NUL. Both 62 and 999 must give the length error,
  // not the error for a short file, although 999 also runs past the end.
  longClue.replace(69, 3, "62\0"s);  // claims a 61-character clue
  std::string hugeClue = good;
  hugeClue.replace(69, 3, "999"s);
  std::string unended = good;
  // The real length is 12. With 11 the record would end at offset 82, one byte before the NUL at
  // 83.
  unended.replace(69, 3, "11\0"s);  // the record's last byte is 't', not NUL
  std::string wideHeading = good;
  wideHeading.replace(154, 3, "71\0"s);
  for (const Case& c : {
           Case{"empty", "", FormatError::ShortFile},
           Case{"one byte", "8", FormatError::ShortFile},
           Case{"grid cut short", good.substr(0, 40), FormatError::ShortFile},
           Case{"size 7", "7\0"s + good.substr(2), FormatError::BadGridSize},
           Case{"size 22", "22"s + good.substr(2), FormatError::BadGridSize},
           Case{"size not a number", "x\0"s + good.substr(2), FormatError::BadGridSize},
           Case{"cut in the clues", good.substr(0, 100), FormatError::ShortFile},
           Case{"clue longer than its buffer", longClue, FormatError::ClueTooLong},
           Case{"clue length 999", hugeClue, FormatError::ClueTooLong},
           Case{"clue without its NUL", unended, FormatError::ClueNotEnded},
       }) {
    EXPECT_EQ(DecodePuzzleFile(c.bytes, 6, &out), c.error) << c.what;
  }
  // A record that claims more bytes than are left stops at the end.
  EXPECT_EQ(DecodePuzzleFile(good.substr(0, 69) + "20\0abc"s, 6, &out), FormatError::ShortFile);
  // More records than the file holds: the heading read as a clue lacks its NUL.
  EXPECT_EQ(DecodePuzzleFile(good, 40, &out), FormatError::ClueNotEnded);
  EXPECT_NE(std::string(FormatErrorText(FormatError::ClueTooLong)), "");
}

// What follows the clue records is not needed to edit or solve a puzzle:
// a file whose grid and clues can be read is read, whatever stands there.
TEST(StoreFormat, PuzzlesWithReadableGridAndCluesAreRead) {
  const std::string good = SquareFileBytes();
  struct Case {
    const char* what;
    std::string bytes;
    bool headingRead;
    int16_t justify1, justify2;
    char boxFlag;
  };
  std::string unknownJustify = good;
  // Offsets 172 and 173 hold the two justification letters. A letter that is not known, lower-case
  // 'r' included, reads as 0.
  unknownJustify[172] = 'X';
  unknownJustify[173] = 'r';  // only 'R' and 'C' are right and centre
  std::string rightJustify = good;
  rightJustify[172] = 'R';
  std::string badBox = good;
  badBox[175] = 'Z';
  std::string wideHeading = good;
  wideHeading.replace(154, 3, "71\0"s);
  // Four bytes now stand where a font block would be. They are left out of the decoded font block,
  // and the headings and the last two bytes are still read.
  const std::string trailing = good.substr(0, 174) + "junk" + good.substr(174);
  // When a heading cannot be read, both justifications are 0 and headingRead is false, but
  // decoding still succeeds. The box byte is taken from the end of the file, so the file cut at
  // 160 gives 'r', the third letter of "Word".
  for (const Case& c : {
           Case{"justification letters other than R and C", unknownJustify, true, 0, 0, 'A'},
           Case{"right justification", rightJustify, true, 2, 0, 'A'},
           Case{"box byte outside A to I", badBox, true, 1, 0, 'Z'},
           Case{"heading over 70", wideHeading, false, 0, 0, 'A'},
           Case{"cut in the headings", good.substr(0, 160), false, 0, 0, 'r'},
           Case{"bytes before the tail that are no block", trailing, true, 1, 0, 'A'},
       }) {
    SCOPED_TRACE(c.what);
    PuzzleContent out;
    ASSERT_EQ(DecodePuzzleFile(c.bytes, 6, &out), FormatError::None);
    EXPECT_EQ(out.clues.size(), 6u);
    EXPECT_EQ(out.clues[5], "Perfect score");
    EXPECT_EQ(out.headingRead, c.headingRead);
    EXPECT_EQ(out.justify1, c.justify1);
    EXPECT_EQ(out.justify2, c.justify2);
    EXPECT_EQ(out.boxFlag, c.boxFlag);
    EXPECT_EQ(out.fontBlock, "");
  }
  // The box byte, whatever it was, can be replaced.
  std::string moved;
  ASSERT_EQ(ReplaceBoxByte(badBox, 'A', &moved), FormatError::None);
  EXPECT_EQ(moved, good);
}

// Without a count the decoder reads the records the file's own grid
// numbers, and refuses a file as the opening and the solve list do.
TEST(StoreFormat, APuzzleFileIsDecodedWithTheCountOfItsOwnGrid) {
  const std::string good = SquareFileBytes();
  PuzzleContent out;
  ASSERT_EQ(DecodePuzzleFile(good, &out), FormatError::None);
  EXPECT_EQ(out.clues, SquarePuzzle().clues);
  EXPECT_EQ(out.heading1, "Word Square");
  EXPECT_EQ(out.justify1, 1);
  // With the E of TEN blackened 5 Across is gone: five records are read.
  std::string fewer = good;
  // The grid starts at offset 2, and square 17 is the second of the third row. T and N are then
  // single squares across, while the three columns still make entries down: 2 + 3 = 5. The count
  // field of the file still says 6, so the five come from the grid.
  fewer[2 + 17] = '$';
  ASSERT_EQ(DecodePuzzleFile(fewer, &out), FormatError::None);
  const std::vector<std::string> clues = SquarePuzzle().clues;
  EXPECT_EQ(out.clues, std::vector<std::string>(clues.begin(), clues.begin() + 5));
  // The decoder must give the same error as the separate readability check for an empty file, a
  // cut grid, cut clues and a bad size; otherwise a puzzle could be listed and then fail to open,
  // or the reverse.
  for (const std::string& bytes :
       {std::string(), good.substr(0, 40), good.substr(0, 100), "7\0"s + good.substr(2)})
    EXPECT_EQ(DecodePuzzleFile(bytes, &out), CheckPuzzleReadable(bytes));
  EXPECT_EQ(DecodePuzzleFile(good.substr(0, 100), &out), FormatError::ShortFile);
}

TEST(StoreFormat, PuzzleWriterEdges) {
  PuzzleContent p = SquarePuzzle();
  // Sixty characters is the longest clue: with its NUL it makes the 61 bytes a record may have.
  p.clues[0] = std::string(60, 'x');
  p.clues[1] = "";
  p.heading1 = "";
  // One open square without a letter is enough to make the completion byte 'N'. The file therefore
  // ends in "CRNI": centre, right, not complete, box I.
  p.grid[0] = ' ';
  p.boxFlag = 'I';
  p.justify2 = 2;
  std::string file;
  ASSERT_EQ(EncodePuzzleFile(p, &file), FormatError::None);
  EXPECT_EQ(file.substr(69, 3), "61\0"s);
  EXPECT_EQ(file.substr(72 + 61, 4), "1\0\0\0"s);  // an emptied clue: length 1, a NUL
  EXPECT_EQ(file.substr(file.size() - 4), "CRNI");
  PuzzleContent back;
  ASSERT_EQ(DecodePuzzleFile(file, 6, &back), FormatError::None);
  EXPECT_EQ(back.clues[0], std::string(60, 'x'));
  EXPECT_EQ(back.clues[1], "");
  EXPECT_EQ(back.heading1, "");
  EXPECT_EQ(back.completion, 'N');

  PuzzleContent big;
  big.size = 21;
  big.grid = std::string(441, 'A');
  // The count written is the number of clues given, 100, not the 42 entries of this grid. It fills
  // its three-byte field at 2 + 441 = 443 without a NUL.
  big.clues.assign(100, "    ");
  big.heading1 = big.heading2 = " ";
  ASSERT_EQ(EncodePuzzleFile(big, &file), FormatError::None);
  EXPECT_EQ(file.substr(0, 2), "21");
  EXPECT_EQ(file.substr(443, 3), "100");
  ASSERT_EQ(DecodePuzzleFile(file, 100, &back), FormatError::None);
  EXPECT_EQ(back.clues[99], "    ");

  PuzzleContent tooLong = SquarePuzzle();
  tooLong.clues[2] = std::string(61, 'x');
  EXPECT_EQ(EncodePuzzleFile(tooLong, &file), FormatError::TooLong);
  tooLong = SquarePuzzle();
  tooLong.heading2 = std::string(71, 'x');
  EXPECT_EQ(EncodePuzzleFile(tooLong, &file), FormatError::TooLong);
  tooLong = SquarePuzzle();
  // The grid string still has 64 squares where a size of 9 needs 81, so the writer refuses the
  // mismatch.
  tooLong.size = 9;
  EXPECT_EQ(EncodePuzzleFile(tooLong, &file), FormatError::BadGridSize);

  std::string moved;
  ASSERT_EQ(ReplaceBoxByte(SquareFileBytes(), 'E', &moved), FormatError::None);
  EXPECT_EQ(moved, SquareFileBytes().substr(0, 175) + "E");
  // The writer accepts just A to I, though the decoder hands on whatever box byte a file holds.
  EXPECT_EQ(ReplaceBoxByte(SquareFileBytes(), 'J', &moved), FormatError::BadTail);
}

TEST(StoreFormat, ListRecordsAndUnsafeNames) {
  std::string list;
  ASSERT_EQ(AppendListRecord("", "SQUARE.TXT", &list), FormatError::None);
  ASSERT_EQ(AppendListRecord(list, "OTHER.TXT", &list), FormatError::None);
  // The same string is passed as input and output, so appending must work in place. The four bytes
  // of "tail" are no whole record and are dropped before the new one is added; keeping them would
  // shift every later record. Three records of 14 give 42 bytes.
  ASSERT_EQ(AppendListRecord(list + "tail", "SQUARE.TXT", &list), FormatError::None);
  ASSERT_EQ(list.size(), 42u);
  EXPECT_EQ(ListNames(list), (std::vector<std::string>{"SQUARE.TXT", "OTHER.TXT", "SQUARE.TXT"}));
  EXPECT_EQ(ListRecords(list + "short").size(), 3u);

  int16_t removed = -1;
  // Every record of the name goes, not just the first: SQUARE.TXT was appended twice, so two are
  // removed.
  std::string without = ListWithout(list, "SQUARE.TXT", &removed);
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(without, "OTHER.TXT\0\0\0\0\0"s);

  char name[NameFieldSize];
  struct Case {
    std::string record;
    FormatError error;
  };
  // A record must hold a name that is not empty, ends in a NUL within its 14 bytes, has no slash
  // or backslash and is not "..". The record of fourteen letters fails because nothing ends it.
  for (const Case& c :
       {Case{"../passwd\0\0\0\0\0"s, FormatError::BadName},
        Case{"a/b\0\0\0\0\0\0\0\0\0\0\0"s, FormatError::BadName},
        Case{"..\0\0\0\0\0\0\0\0\0\0\0\0"s, FormatError::BadName},
        Case{"a\\b.txt\0\0\0\0\0\0\0"s, FormatError::BadName},
        Case{std::string(14, '\0'), FormatError::BadName},
        Case{std::string(14, 'A'), FormatError::BadName}, Case{"SHORT"s, FormatError::ShortFile},
        Case{"OK.TXT\0\0\0\0\0\0\0\0"s, FormatError::None}}) {
    EXPECT_EQ(DecodeListRecord(c.record, name), c.error) << c.record;
  }
  // A bad record is passed over and the names after it are still listed.
  std::string mixed = "../x\0\0\0\0\0\0\0\0\0\0"s + "GOOD.TXT\0\0\0\0\0\0"s;
  EXPECT_EQ(ListNames(mixed), (std::vector<std::string>{"GOOD.TXT"}));
}

TEST(StoreFormat, PuzzleTitles) {
  // A title has one to eight characters, then optionally a dot and up to three more, so "a."
  // passes. The list files' own names are refused in either case of letters, since a puzzle saved
  // under one would overwrite the list.
  for (const char* good : {"SQUARE.TXT", "a.", "abcdefgh.xyz", "x.1", "noext"})
    EXPECT_TRUE(IsValidPuzzleTitle(good)) << good;
  for (const char* bad : {"", "abcdefghi", ".txt", "abcdefghi.txt", "a.abcd", "a/b.txt", "a.b.c",
                          "..", "a\\b.txt", "puzzlist.txt", "SOLVLIST.TXT", "puzzlist.tmp"})
    EXPECT_FALSE(IsValidPuzzleTitle(bad)) << bad;
}

TEST(StoreFormat, SolutionNumbers) {
  auto records = [](std::initializer_list<const char*> names) {
    std::string list;
    for (const char* n : names) AppendListRecord(list, n, &list);
    return ListRecords(list);
  };
  struct Case {
    const char* puzzle;
    std::vector<std::string> list;
    const char* expected;
  };
  // The lowest free number is taken, not one past the highest: with 3 and 2 in use the answer is
  // 1. Names are compared without regard to case and by the whole part before the dot, so
  // SQUARE.DOC shares its numbers with SQUARE.TXT, while SQUARES and SQUAR have their own.
  for (const Case& c : {
           Case{"SQUARE.TXT", {}, "SQUARE.1"},
           Case{"SQUARE.TXT", records({"SQUARE.1", "SQUARE.2"}), "SQUARE.3"},
           Case{"SQUARE.TXT", records({"SQUARE.3", "SQUARE.2"}), "SQUARE.1"},
           Case{"SQUARE.TXT", records({"square.1"}), "SQUARE.2"},
           Case{"SQUARE.DOC", records({"SQUARE.1"}), "SQUARE.2"},
           Case{"SQUARE.TXT", records({"SQUARES.1", "SQUAR.1"}), "SQUARE.1"},
       }) {
    char name[NameFieldSize];
    ASSERT_EQ(NewSolutionName(c.puzzle, c.list, name), FormatError::None);
    EXPECT_STREQ(name, c.expected);
  }
  int16_t removed = 0;
  std::string list;
  for (const char* n : {"SQUARE.1", "OTHER.1", "square.3", "SQUARES.2"})
    AppendListRecord(list, n, &list);
  // Both SQUARE.1 and square.3 go, because the extension and the case are ignored; SQUARES.2
  // merely begins with the same letters and stays.
  std::string left = ListWithoutBase(list, "SQUARE.DOC", &removed);
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(ListNames(left), (std::vector<std::string>{"OTHER.1", "SQUARES.2"}));
}

TEST(StoreFormat, ClueTextOfARow) {
  EXPECT_EQ(ClueTextOfRow("  12. Purring pet"), "Purring pet");
  // Just one space after the number's dot belongs to the row's layout. Five follow it here, so a
  // clue of four blanks is left as it was typed.
  EXPECT_EQ(ClueTextOfRow(" 1.     "), "    ");
  // The text is split at the first dot, so later dots stay part of the clue.
  EXPECT_EQ(ClueTextOfRow(" 3. Is, plural. Yes"), "Is, plural. Yes");
  EXPECT_EQ(ClueTextOfRow(" 3."), "");
}

// The page record print draws from: a puzzle file's grid, box position and
// numbering, its clue texts and heading read again for each page, and its
// print fonts stored into and loaded from the file's font block.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/data_files.h"
#include "files/format.h"
#include "print/page.h"
#include "print/print.h"
#include "state/crosswrd.h"
#include "tests/win/kernel_tempdir.h"

using namespace std::string_literals;

namespace {

std::string SquareGrid() { return "CAT$$$$$"s + "ARE$$$$$" + "TEN$$$$$" + std::string(40, '$'); }

// The word-square puzzle of the file format's worked example, its box at
// "Center, Center".
std::string SquareFileBytes() {
  return "8\0"s + SquareGrid() + "6\0\0"s + "12\0Purring pet\0"s + "6\0\0Exist\0"s +
         "10\0Two fives\0"s + "14\0Lion's cousin\0"s + "11\0Is, plural\0"s +
         "14\0Perfect score\0"s + "11\0Word Square"s + "1\0\0 "s + "CLYE";
}

// The data folder of one test: a fresh directory made current.
class PageRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(before_); }
  void Write(const char* name, const std::string& bytes) {
    ASSERT_TRUE(WriteDataFile(name, bytes));
  }

  kernel_test::TempDir dir_;
  std::filesystem::path before_;
};

LOGFONT Face(const char* name, int16_t weight) {
  LOGFONT lf = {};
  lf.lfHeight = 40;
  lf.lfWeight = weight;
  lf.lfOutPrecision = 3;
  lf.lfClipPrecision = 2;
  lf.lfPitchAndFamily = 34;
  std::strcpy(lf.lfFaceName, name);
  return lf;
}

}  // namespace

TEST_F(PageRecordTest, TheWordSquareGivesItsGridNumberingTextAndFonts) {
  Write("SQUARE.TXT", SquareFileBytes());
  PagePuzzle page;
  ASSERT_EQ(ReadPagePuzzle("SQUARE.TXT", &page), 1);
  EXPECT_STREQ(page.fileName, "SQUARE.TXT");
  EXPECT_EQ(page.numSqs, 8);
  EXPECT_EQ(page.grid, SquareGrid());
  EXPECT_EQ(page.boxFlg, 'E');
  ASSERT_EQ(page.numAcross, 3);
  ASSERT_EQ(page.numDown, 3);
  EXPECT_EQ(std::vector<int16_t>(page.across, page.across + 3), (std::vector<int16_t>{1, 4, 5}));
  EXPECT_EQ(std::vector<int16_t>(page.down, page.down + 3), (std::vector<int16_t>{1, 2, 3}));
  EXPECT_EQ(std::vector<int16_t>(page.locations, page.locations + page.locSize),
            (std::vector<int16_t>{1, 0, 0, 2, 0, 1, 3, 0, 2, 4, 1, 0, 5, 2, 0}));
  EXPECT_FALSE(page.textRead) << "the text is read for a page, not with the grid";

  ASSERT_EQ(ReadPageText(&page), 1);
  EXPECT_EQ(page.text.clues,
            (std::vector<std::string>{"Purring pet", "Exist", "Two fives", "Lion's cousin",
                                      "Is, plural", "Perfect score"}));
  EXPECT_EQ(page.text.heading1, "Word Square");
  EXPECT_EQ(page.text.heading2, " ");
  EXPECT_EQ(page.text.justify1, 1);
  EXPECT_EQ(page.text.justify2, 0);
  EXPECT_TRUE(page.text.fontBlock.empty());

  // The printed page's fonts go into the file's 40-byte block, in front of
  // the last two bytes, and come back from the text read for the next page.
  ASSERT_EQ(StorePrintFonts(page, Face("Arial", 400), Face("Arial", 700)), 1);
  std::string stored;
  ASSERT_TRUE(ReadDataFile("SQUARE.TXT", &stored, MaxDataFileSize));
  const std::string block =
      "LF2\0"
      "5\0"
      "2\0"
      "5\0"
      "003234Arial003234Arial400700EF"s;
  EXPECT_EQ(stored, SquareFileBytes().substr(0, 174) + block + "YE");
  ASSERT_EQ(ReadPageText(&page), 1);
  EXPECT_EQ(page.text.fontBlock, block);
  Printlf = Face("Courier", 100);
  Titlelf = Face("Courier", 100);
  Printlf.lfPitchAndFamily = Titlelf.lfPitchAndFamily = 0;
  LoadPrintFonts(page);
  EXPECT_STREQ(Printlf.lfFaceName, "Arial");
  EXPECT_EQ(Printlf.lfWeight, 400);
  EXPECT_EQ(Printlf.lfPitchAndFamily, 34);
  EXPECT_EQ(Printlf.lfHeight, 40) << "the size is not the file's";
  EXPECT_STREQ(Titlelf.lfFaceName, "Arial");
  EXPECT_EQ(Titlelf.lfWeight, 700);
}

TEST_F(PageRecordTest, AFileWithoutAGridAndItsTailGivesNoPuzzle) {
  const std::string bytes = SquareFileBytes();
  const struct {
    const char* why;
    std::string file;  // empty: no file at all
  } cases[] = {
      {"no such file", ""},
      {"a grid size below 8", "7" + bytes.substr(1)},
      {"a grid size above 21", "22" + bytes.substr(2)},
      {"cut inside the grid", bytes.substr(0, 40)},
      {"cut before the two last bytes", bytes.substr(0, 2 + 64 + 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    if (!c.file.empty()) Write("BAD.TXT", c.file);
    // A record that held a puzzle before holds none afterwards.
    Write("SQUARE.TXT", bytes);
    PagePuzzle page;
    ASSERT_EQ(ReadPagePuzzle("SQUARE.TXT", &page), 1);
    EXPECT_EQ(ReadPagePuzzle(c.file.empty() ? "NONE.TXT" : "BAD.TXT", &page), 0);
    EXPECT_EQ(page.numSqs, 0);
    EXPECT_EQ(page.numAcross + page.numDown + page.locSize, 0);
    EXPECT_EQ(ReadPageText(&page), 0);
    std::filesystem::remove("BAD.TXT");
  }
}

TEST_F(PageRecordTest, AGridWhoseTextCannotBeReadGivesAPageWithoutText) {
  const std::string bytes = SquareFileBytes();
  const size_t heading = bytes.find("11\0Word"s);
  std::string longClue = bytes;
  longClue.replace(69, 3, "62\0"s);  // the first clue's length past the 61 bytes a clue takes
  const struct {
    const char* why;
    std::string file;
  } cases[] = {
      {"cut inside the heading", bytes.substr(0, heading + 8)},
      {"a clue record too long", longClue},
      {"a clue record not ended", bytes.substr(0, 83) + "x" + bytes.substr(84)},
      {"a heading line longer than 70",
       bytes.substr(0, heading) + "71\0"s + bytes.substr(heading + 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Write("CUT.TXT", c.file);
    PagePuzzle page;
    ASSERT_EQ(ReadPagePuzzle("CUT.TXT", &page), 1) << "the grid is shown";
    EXPECT_EQ(ReadPageText(&page), 0);
    EXPECT_FALSE(page.textRead);
    EXPECT_TRUE(page.text.clues.empty());
  }

  // A file saved again with a grid of another size since the page was read.
  Write("SQUARE.TXT", bytes);
  PagePuzzle page;
  ASSERT_EQ(ReadPagePuzzle("SQUARE.TXT", &page), 1);
  ASSERT_EQ(ReadPageText(&page), 1);
  PuzzleContent nine;
  nine.size = 9;
  nine.grid = std::string(81, '$');
  nine.heading1 = nine.heading2 = " ";
  std::string ninefile;
  ASSERT_EQ(EncodePuzzleFile(nine, &ninefile), FormatError::None);
  Write("SQUARE.TXT", ninefile);
  EXPECT_EQ(ReadPageText(&page), 0);
  EXPECT_FALSE(page.textRead);
}

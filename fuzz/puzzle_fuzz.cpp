// Puzzle files: grid, clue records, heading, font block and the last two
// bytes, through the in-memory decoders and, for a share of inputs, through
// the data directory's reader and the two writers that change a puzzle in
// place (box position, font block).
#include <cstring>
#include <string>
#include <string_view>

#include "files/data_files.h"
#include "files/format.h"
#include "files/numbering.h"
#include "fuzz/fuzz_files.h"
#include "win/windows.h"

namespace {

using fuzz::Check;

// Runs the full numbering and keeps only the sum of the two counts; the lists are scratch space.
// NumberGrid gets a bare pointer, so the grid must hold size * size cells.
int16_t NumberedEntries(const std::string& grid, int16_t size) {
  int16_t across[MaxAcross], down[MaxDown], locations[NumberedSlots];
  int16_t numAcross = 0, numDown = 0, locSize = 0;
  NumberGrid(grid.data(), size, across, &numAcross, down, &numDown, locations, &locSize);
  return static_cast<int16_t>(numAcross + numDown);
}

// Decodes in two steps, since DecodePuzzleFile is given the number of entries here and that is
// known only once the grid has been decoded and numbered. The content is to be used only when this
// returns true.
bool Opens(std::string_view file, PuzzleContent* content) {
  int16_t size = 0;
  std::string grid;
  if (DecodeGrid(file, &size, &grid) != FormatError::None) return false;
  return DecodePuzzleFile(file, NumberedEntries(grid, size), content) == FormatError::None;
}

// Leaves out the font block, the box flag and the completion byte, because callers change some of
// these on purpose. Each caller checks those parts itself where they matter.
void SameContent(const PuzzleContent& a, const PuzzleContent& b) {
  Check(a.size == b.size && a.grid == b.grid, "grid read back");
  Check(a.clues == b.clues, "clues read back");
  Check(a.headingRead == b.headingRead && a.heading1 == b.heading1 && a.heading2 == b.heading2 &&
            a.justify1 == b.justify1 && a.justify2 == b.justify2,
        "heading read back");
}

// The pitch follows from the file's length alone, so a finding reproduces: 1234 bytes give 234. It
// ranges from 0 to 999.
FontBlock SomeFonts(std::string_view file) {
  FontBlock fonts;
  std::strcpy(fonts.clue.faceName, "GOLF");
  std::strcpy(fonts.heading.faceName, "Times New Roman");
  fonts.clue.pitchAndFamily = static_cast<int16_t>(file.size() % 1000);
  fonts.heading.pitchAndFamily = 34;
  fonts.clueWeight = 400;
  fonts.headingWeight = 700;
  return fonts;
}

// Expects a file that has already been decoded into content, which is what both changed copies are
// compared with. Each change is made to the original file, not to the result of the other.
void CheckInPlaceChanges(std::string_view file, const PuzzleContent& content) {
  std::string moved;
  size_t place = 0;
  // FontBlockPlace and ReplaceBoxByte must agree on every file: both succeed or both refuse.
  const bool tailed = FontBlockPlace(file, &place) == FormatError::None;
  Check((ReplaceBoxByte(file, 'E', &moved) == FormatError::None) == tailed,
        "the box byte is replaced where the file has one");
  if (!tailed) return;
  PuzzleContent afterMove;
  Check(Opens(moved, &afterMove) && moved.back() == 'E', "opens after the box byte");
  SameContent(content, afterMove);
  Check(afterMove.fontBlock == content.fontBlock, "box byte leaves the block");

  const FontBlock fonts = SomeFonts(file);
  std::string printed, block;
  // A refusal here is no finding, but once these fonts have been accepted, encoding them alone
  // must succeed too.
  if (ReplaceFontBlock(file, fonts, &printed) != FormatError::None) return;
  Check(EncodeFontBlock(fonts, &block) == FormatError::None, "block encoded");
  PuzzleContent afterPrint;
  Check(Opens(printed, &afterPrint), "opens after printing");
  SameContent(content, afterPrint);
  size_t start = 0, length = 0;
  Check(LocateFontBlock(printed, &start, &length) && printed.substr(start, length) == block,
        "the printed block is found");
  // The new block may differ in length from the old one, so the last two bytes are compared from
  // the end of each file.
  Check(printed.substr(printed.size() - 2) == file.substr(file.size() - 2), "tail kept");
}

// Takes the in-memory verdict as opened, so it also runs on files that do not decode. The writers
// work on the stored file one after the other, and the second sees what the first left.
void CheckThroughFiles(std::string_view file, bool opened) {
  fuzz::WriteFile("PUZZLE.TXT", file);
  std::string bytes;
  const BOOL read = ReadDataFile("PUZZLE.TXT", &bytes, MaxDataFileSize);
  // A file of exactly MaxDataFileSize bytes must still be read; one byte more must be refused.
  Check(read == (file.size() <= static_cast<size_t>(MaxDataFileSize)), "read whole or refused");
  if (!read) return;
  Check(bytes == file, "read as written");
  PuzzleContent content;
  if (WriteBoxPosition("PUZZLE.TXT", 'C')) {
    ReadDataFile("PUZZLE.TXT", &bytes, MaxDataFileSize);
    Check(bytes.size() == file.size() && bytes.back() == 'C', "box byte stored");
    // The box byte may also be stored in a file that does not open, so the result is compared with
    // the earlier verdict and not with true.
    Check(Opens(bytes, &content) == opened, "a puzzle opens as before its box byte changed");
  }
  if (WriteFontBlock("PUZZLE.TXT", SomeFonts(file))) {
    ReadDataFile("PUZZLE.TXT", &bytes, MaxDataFileSize);
    // Stricter than the check after the box byte: a font block written with success means that the
    // file opens, whatever opened says.
    Check(Opens(bytes, &content), "a puzzle opens after its font block was written");
  }
}

}  // namespace

// Decodes the input step by step first, and that verdict, opened, is the yardstick for the
// one-call decoder, the readability check and the file writers. Only an input that opens goes on
// to the font block, rewriting and in-place checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  int16_t n = 0;
  std::string grid;
  PuzzleContent content;
  bool opened = false;
  if (DecodeGrid(file, &n, &grid) == FormatError::None) {
    const int16_t entries = NumberedEntries(grid, n);
    Check(CountEntries(grid, n) == entries, "entries counted as the numbering counts them");
    opened = DecodePuzzleFile(file, entries, &content) == FormatError::None;
  }
  PuzzleContent whole;
  // When the grid itself is refused, opened stays false, so the one-call decoder must refuse such
  // a file as well.
  Check((DecodePuzzleFile(file, &whole) == FormatError::None) == opened,
        "the one-call decoding refuses what the numbered decoding refuses");
  Check((CheckPuzzleReadable(file) == FormatError::None) == opened, "readable as it decodes");
  if (opened) {
    SameContent(content, whole);
    size_t start = 0, length = 0;
    const bool located = LocateFontBlock(file, &start, &length);
    // An empty fontBlock stands for a file without a block, and the locator must then find none.
    Check(located == !content.fontBlock.empty(), "locator and reader agree on the block");
    if (located) Check(file.substr(start, length) == content.fontBlock, "the same block");
    // What was read is written again and reads back the same.
    if (content.headingRead && content.boxFlag >= 'A' && content.boxFlag <= 'I') {
      std::string again;
      Check(EncodePuzzleFile(content, &again) == FormatError::None, "what was read is written");
      PuzzleContent back;
      Check(Opens(again, &back), "what was written opens");
      SameContent(content, back);
      // The completion byte is expected to follow from the grid, not from the input, whose own
      // byte may say something else.
      Check(back.fontBlock == content.fontBlock && back.boxFlag == content.boxFlag &&
                back.completion == CompletionByte(content.grid),
            "block and tail read back");
    }
    CheckInPlaceChanges(file, content);
  }
  if (fuzz::ThroughFile(data, size)) CheckThroughFiles(file, opened);
  return 0;
}

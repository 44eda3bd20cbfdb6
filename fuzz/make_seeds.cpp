// Writes the seed corpora of the fuzz targets with the program's own
// writers: fuzz/corpus/<target>/seed-*. Run by `scripts/fuzz --seeds`.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/format.h"

namespace {

// Creates the directory when needed and replaces a seed of the same name. Binary mode keeps the
// bytes as the encoders made them, with no newline translation.
void Put(const std::string& dir, const std::string& name, const std::string& bytes) {
  std::filesystem::create_directories(dir);
  std::FILE* file = std::fopen((dir + "/seed-" + name).c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// The names are copied with strcpy, so each must fit faceName with its NUL. Only the face names
// and the clue font's pitch vary between seeds.
FontBlock Fonts(const char* clue, const char* heading, int16_t pitch) {
  FontBlock fonts;
  std::strcpy(fonts.clue.faceName, clue);
  std::strcpy(fonts.heading.faceName, heading);
  fonts.clue.outPrecision = fonts.heading.outPrecision = 3;
  fonts.clue.clipPrecision = fonts.heading.clipPrecision = 2;
  fonts.clue.pitchAndFamily = pitch;
  fonts.heading.pitchAndFamily = 34;
  fonts.clueWeight = 400;
  fonts.headingWeight = 700;
  return fonts;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string top = argc > 1 ? argv[1] : "fuzz/corpus";
  PuzzleContent square;
  square.size = 8;
  // Three rows of eight and 40 blackened squares make the 64 cells of size 8. The words read the
  // same across and down, which gives three across and three down entries.
  square.grid = "CAT$$$$$ARE$$$$$TEN$$$$$" + std::string(40, '$');
  // The across clues come first, then the down clues: CAT, ARE and TEN each way.
  square.clues = {"Purring pet",   "Exist",      "Two fives",
                  "Lion's cousin", "Is, plural", "Perfect score"};
  square.heading1 = "Word Square";
  square.heading2 = " ";
  square.justify1 = 1;
  std::string bytes, printed, block;
  EncodePuzzleFile(square, &bytes);
  Put(top + "/puzzle", "square", bytes);
  const FontBlock golf = Fonts("GOLF", "Times New Roman", 34);
  // Both names are 31 characters long, 32 with the NUL.
  const FontBlock longest =
      Fonts("Nimbus Sans Narrow Bold Oblique", "Liberation Sans Narrow Bold Ita", 255);
  // Both replacements start from the unprinted bytes, so the second seed does not build on the
  // first one's block.
  ReplaceFontBlock(bytes, golf, &printed);
  Put(top + "/puzzle", "golf", printed);
  ReplaceFontBlock(bytes, longest, &printed);
  Put(top + "/puzzle", "longest-block", printed);

  PuzzleContent big;
  big.size = 21;
  big.grid = std::string(441, 'A');
  // Index 220 is row 10, column 10 (10 * 21 + 10), the centre of the 441 squares. It splits its
  // row and column into two runs of ten each.
  big.grid[220] = '$';
  big.grid[5] = ' ';
  // The number of clues is counted from the grid, so the blackened centre has to be set before
  // this loop.
  for (int16_t k = 0; k < CountEntries(big.grid, 21); k++) big.clues.push_back("    ");
  big.heading1 = std::string(70, 'H');
  big.heading2 = "";
  big.justify2 = 2;
  big.boxFlag = 'I';
  EncodePuzzleFile(big, &bytes);
  Put(top + "/puzzle", "twenty-one", bytes);

  EncodeFontBlock(golf, &block);
  Put(top + "/fontblock", "golf", block);
  EncodeFontBlock(longest, &block);
  Put(top + "/fontblock", "longest", block);
  EncodeFontBlock(Fonts("", "", 0), &block);
  Put(top + "/fontblock", "empty-faces", block);

  // The blackened squares match those of the square puzzle; of the open ones only the first is
  // filled in, so this is a solution just begun.
  EncodeSolutionFile(8, "C  $$$$$   $$$$$   $$$$$" + std::string(40, '$'), "SQUARE.TXT", &bytes);
  Put(top + "/solution", "square", bytes);
  EncodeSolutionFile(21, std::string(441, ' '), "LONGNAME.PZL", &bytes);
  Put(top + "/solution", "twenty-one", bytes);

  std::string list;
  // Three names share the base SQUARE in two spellings, and among them the number 2 is free
  // between 1 and 3. Each pass appends to a copy, which then becomes the list.
  for (const char* name : {"SQUARE.TXT", "HALF.TXT", "square.1", "SQUARE.3", "ABCDEFGH.XYZ"}) {
    std::string longer;
    AppendListRecord(list, name, &longer);
    list = longer;
  }
  Put(top + "/list", "five", list);
  Put(top + "/list", "one", list.substr(0, 14));

  // This text is written by hand: it has values with and without spaces and quotes, a comment
  // line, and a section that follows without a blank line.
  Put(top + "/profile", "devices",
      "[windows]\ndevice=PDF,pdf,PDF:\n\n[devices]\nPDF=pdf,PDF:\nLaser = \"cups,Laser:\"\n"
      "; a comment\n[PrinterPorts]\nPDF=pdf,PDF:,15,45\n");
  return 0;
}

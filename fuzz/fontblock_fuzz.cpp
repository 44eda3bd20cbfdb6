// The font block alone: parsed, written again and parsed back; and put into
// a puzzle file, where opening and printing must find it again.
#include <cstring>
#include <string>
#include <string_view>

#include "files/format.h"
#include "fuzz/fuzz_files.h"

namespace {

using fuzz::Check;

// Weights are not compared here, since they belong to the FontBlock. strncmp stops at the name's
// end mark or the array's end, so bytes behind the mark may differ.
bool SameFont(const StoredFont& a, const StoredFont& b) {
  return a.italic == b.italic && a.charSet == b.charSet && a.outPrecision == b.outPrecision &&
         a.clipPrecision == b.clipPrecision && a.pitchAndFamily == b.pitchAndFamily &&
         std::strncmp(a.faceName, b.faceName, sizeof a.faceName) == 0;
}

// Built on the first call and shared by all later runs, so callers copy it before changing it.
const std::string& Square() {
  static const std::string file = [] {
    PuzzleContent content;
    content.size = 8;
    // Three rows of 8 and 40 blocks make the 64 squares of size 8. The words read the same across
    // and down, giving six entries for the six clues.
    content.grid = "CAT$$$$$ARE$$$$$TEN$$$$$" + std::string(40, '$');
    content.clues = {"Purring pet", "Exist", "Two fives", "Lion's cousin", "Is, plural", "x"};
    content.heading1 = "Word Square";
    content.heading2 = " ";
    std::string bytes;
    EncodePuzzleFile(content, &bytes);
    return bytes;
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view block(reinterpret_cast<const char*>(data), size);
  FontBlock fonts;
  // Refused input ends the run quietly; the checks below hold for blocks that parse.
  if (ParseFontBlock(block, &fonts) != FormatError::None) return 0;
  std::string again;
  Check(EncodeFontBlock(fonts, &again) == FormatError::None, "a parsed block is written");
  FontBlock back;
  // The fields are compared rather than the bytes, so the new block may differ from the input in
  // form.
  Check(ParseFontBlock(again, &back) == FormatError::None, "a written block parses");
  Check(SameFont(fonts.clue, back.clue) && SameFont(fonts.heading, back.heading),
        "fonts read back");
  // A written block must carry weights whether or not the input did.
  Check(back.hasWeights && back.clueWeight == fonts.clueWeight &&
            back.headingWeight == fonts.headingWeight,
        "weights read back");

  // In a puzzle file: the block as it stood is found by its place.
  std::string file = Square();
  // Puts the block in front of the file's last two bytes.
  file.insert(file.size() - 2, block);
  size_t start = 0, length = 0;
  Check(LocateFontBlock(file, &start, &length) && file.substr(start, length) == block,
        "the stored block is found");
  std::string printed;
  Check(ReplaceFontBlock(file, fonts, &printed) == FormatError::None, "the block is replaced");
  Check(LocateFontBlock(printed, &start, &length) && printed.substr(start, length) == again,
        "the replaced block is found");
  // The size must not depend on the old block's length.
  Check(printed.size() == Square().size() + again.size(), "nothing of the old block is left");
  return 0;
}

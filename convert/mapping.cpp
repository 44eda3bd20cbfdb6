// Numbering, clue order and the last checks of an import.
#include "convert/mapping.h"

#include <string>

#include "convert/text.h"
#include "files/format.h"
#include "files/numbering.h"

namespace convert {

namespace {

// The three dots count towards the clue limit, so ShortenedClue sets their length aside before it
// looks for a cut.
constexpr std::string_view Ellipsis = "...";
// A cut at a word must keep at least this much of the clue; a longer first
// stretch without a blank (a long word, a web address) is cut hard.
constexpr size_t LeastKeptAtWord = 30;

// A Tessary text as the terminal shows it.
std::string Quoted(const std::string& cp1252) {
  // The conversion runs before utf8 is read, because the condition of ?: is evaluated first. A
  // text that cannot be converted is shown with its stored bytes, so a message still comes out.
  std::string utf8;
  size_t badAt = 0;
  return "\"" + (EncodeText(cp1252, Coding::Utf8, &utf8, &badAt) ? utf8 : cp1252) + "\"";
}

}  // namespace

// A size out of range, or a grid whose length is not size * size, gives no entries instead of an
// error. Callers notice because Count() then differs from their number of clues.
Entries NumberEntries(std::string_view grid, int16_t size) {
  Entries entries;
  if (size < MinGridSize || size > MaxGridSize || grid.size() != static_cast<size_t>(size) * size)
    return entries;
  // These arrays have a fixed length and NumberGrid gets bare pointers, so the checks above have
  // to come first.
  int16_t across[MaxAcross], down[MaxDown], locations[NumberedSlots];
  int16_t numAcross = 0, numDown = 0, locSize = 0;
  NumberGrid(grid.data(), size, across, &numAcross, down, &numDown, locations, &locSize);
  entries.across.assign(across, across + numAcross);
  entries.down.assign(down, down + numDown);
  return entries;
}

// The result has one number for each byte of the grid even when the size is refused; then they are
// all 0.
std::vector<int16_t> CellNumbers(std::string_view grid, int16_t size) {
  std::vector<int16_t> numbers(grid.size(), 0);
  if (size < MinGridSize || size > MaxGridSize || grid.size() != static_cast<size_t>(size) * size)
    return numbers;
  int16_t across[MaxAcross], down[MaxDown], locations[NumberedSlots];
  int16_t numAcross = 0, numDown = 0, locSize = 0;
  NumberGrid(grid.data(), size, across, &numAcross, down, &numDown, locations, &locSize);
  // locations holds groups of three values: clue number, row, column. With size 15, the group 4,
  // 0, 5 puts number 4 into cell 0 * 15 + 5 = 5.
  for (int16_t k = 0; k + 2 < locSize; k += 3)
    numbers[static_cast<size_t>(locations[k + 1]) * size + locations[k + 2]] = locations[k];
  return numbers;
}

// Merges two lists that are each in rising order. Across 1, 4, 5 and down 1, 2, 3 give 0, 3, 4, 5,
// 1, 2: the down clues have the indexes 3 to 5, after the three across clues.
std::vector<size_t> NumberOrder(const Entries& entries) {
  std::vector<size_t> order;
  order.reserve(entries.Count());
  size_t a = 0, d = 0;
  while (a < entries.across.size() || d < entries.down.size()) {
    // Once the down list is used up the across clue is taken without a comparison, so down[d] is
    // not read past its end. The <= puts the across clue first when both have the same number.
    const bool acrossFirst = d == entries.down.size() ||
                             (a < entries.across.size() && entries.across[a] <= entries.down[d]);
    if (acrossFirst) {
      order.push_back(a++);
    } else {
      order.push_back(entries.across.size() + d++);
    }
  }
  return order;
}

std::string EntryLabel(const Entries& entries, size_t index) {
  if (index < entries.across.size()) return std::to_string(entries.across[index]) + " Across";
  index -= entries.across.size();
  if (index < entries.down.size()) return std::to_string(entries.down[index]) + " Down";
  // index was reduced by the across count above, so that is added back. With three across and
  // three down entries, index 6 becomes "clue 7".
  return "clue " + std::to_string(index + entries.across.size() + 1);
}

// Cells run row by row: with size 15, cell 37 is 37 / 15 + 1 = row 3 and 37 % 15 + 1 = column 8.
// size must not be 0.
std::string CellLabel(size_t cell, int16_t size) {
  return "row " + std::to_string(cell / size + 1) + ", column " + std::to_string(cell % size + 1);
}

// The sides are compared as long, so a caller can check them before it narrows them to the int16_t
// the puzzle uses.
bool CheckGridSize(long width, long height, std::string* error) {
  if (width == height && width >= MinGridSize && width <= MaxGridSize) return true;
  *error = "the grid is " + std::to_string(width) + " x " + std::to_string(height) +
           " squares; Tessary puzzles are square grids of 8 to 21 squares a side";
  return false;
}

// The result points into the caller's text and is valid only as long as that text is. A line of
// nothing but spaces gives an empty view; tabs are kept.
std::string_view ExportedHeadingLine(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

bool IsBlankHeadingLine(std::string_view line) { return ExportedHeadingLine(line).empty(); }

std::string ShortenedClue(std::string_view clue) {
  if (clue.size() <= static_cast<size_t>(MaxClueLength)) return std::string(clue);
  // With a limit of 60 this leaves 57 characters for the clue's own text.
  const size_t room = MaxClueLength - Ellipsis.size();
  std::string_view kept;
  // The search starts at index 57, one past the text that fits, so a word ending exactly at the
  // 57th character is kept whole.
  const size_t blank = clue.rfind(' ', room);
  if (blank != std::string_view::npos) {
    kept = clue.substr(0, blank);
    // Separators go too, so "red, green" cut after the comma becomes "red..." and not "red,...". A
    // stretch of nothing but separators becomes empty and falls to the hard cut below.
    const size_t last = kept.find_last_not_of(" ,;:-\x96\x97");  // en and em dash too
    kept = last == std::string_view::npos ? std::string_view() : kept.substr(0, last + 1);
  }
  if (kept.size() < LeastKeptAtWord) kept = clue.substr(0, room);
  return std::string(kept) + std::string(Ellipsis);
}

// Clue count first, then text lengths, then the derived fields, then the trial encoding that needs
// them. The crossword is changed in place, so a caller should use it only after true is returned.
bool FinishImport(Crossword* crossword, const ImportOptions& options, Losses* losses,
                  std::string* error) {
  PuzzleContent& puzzle = crossword->puzzle;
  const Entries entries = NumberEntries(puzzle.grid, puzzle.size);
  if (entries.Count() != puzzle.clues.size()) {
    *error = "the grid has " + std::to_string(entries.Count()) + " entries but " +
             std::to_string(puzzle.clues.size()) + " clues were found";
    return false;
  }
  size_t firstLong = puzzle.clues.size(), longClues = 0;
  for (size_t i = 0; i < puzzle.clues.size(); ++i) {
    if (puzzle.clues[i].size() <= static_cast<size_t>(MaxClueLength)) continue;
    // The count before the increment is tested, so firstLong keeps the first long clue, the one
    // the refusal names.
    if (longClues++ == 0) firstLong = i;
  }
  if (longClues > 0 && !options.shortenClues) {
    *error = "the clue for " + EntryLabel(entries, firstLong) + " is " +
             std::to_string(puzzle.clues[firstLong].size()) +
             " characters long; Tessary's clues hold at most 60" +
             (longClues == 1 ? std::string("; import with --shorten-clues to cut it at a word")
                             : ", and " + std::to_string(longClues) +
                                   " clues of this puzzle are longer; import with "
                                   "--shorten-clues to cut them at a word");
    return false;
  }
  for (size_t i = firstLong; longClues > 0 && i < puzzle.clues.size(); ++i) {
    std::string& clue = puzzle.clues[i];
    if (clue.size() <= static_cast<size_t>(MaxClueLength)) continue;
    const std::string cut = ShortenedClue(clue);
    // The note is built before the clue is overwritten, since it quotes the old text and gives its
    // length.
    losses->push_back("the clue for " + EntryLabel(entries, i) + " was cut from " +
                      std::to_string(clue.size()) + " to " + std::to_string(cut.size()) +
                      " characters: " + Quoted(clue) + " is now " + Quoted(cut));
    clue = cut;
  }
  const std::string* lines[] = {&puzzle.heading1, &puzzle.heading2};
  for (int line = 0; line < 2; ++line) {
    if (lines[line]->size() > static_cast<size_t>(MaxHeadingLength)) {
      *error = std::string(line == 0 ? "the title" : "heading line 2") + " is " +
               std::to_string(lines[line]->size()) +
               " characters long; Tessary's heading lines hold at most 70";
      return false;
    }
  }
  // Both fields are derived from the checked clues and grid, and have to be set before the puzzle
  // is encoded below.
  puzzle.entryCount = static_cast<int16_t>(puzzle.clues.size());
  puzzle.completion = CompletionByte(puzzle.grid);

  // What the program will read from the file must be this very puzzle.
  std::string bytes;
  PuzzleContent back;
  if (EncodePuzzleFile(puzzle, &bytes) != FormatError::None ||
      DecodePuzzleFile(bytes, static_cast<int16_t>(entries.Count()), &back) != FormatError::None ||
      back.grid != puzzle.grid || back.clues != puzzle.clues || back.heading1 != puzzle.heading1 ||
      back.heading2 != puzzle.heading2 || back.fontBlock != puzzle.fontBlock) {
    *error = "the puzzle cannot be stored as a Tessary puzzle file";
    return false;
  }
  // An empty solver's grid means that no solution is in progress, so its length is compared only
  // when there is one.
  if (!crossword->solverGrid.empty() && crossword->solverGrid.size() != puzzle.grid.size()) {
    *error = "the solver's grid does not match the puzzle";
    return false;
  }
  return true;
}

// Expects a puzzle FinishImport has accepted. The same encoding succeeded there, so its result is
// not looked at again.
std::string PuzzleFileBytes(const PuzzleContent& puzzle) {
  std::string bytes;
  EncodePuzzleFile(puzzle, &bytes);
  return bytes;
}

}  // namespace convert

// What Tessary's puzzles and the exchange formats have in common: the
// numbering of the grid into entries, the two orders of the clues, and the
// checks every imported puzzle passes before it may become a Tessary file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/format.h"

namespace convert {

// A puzzle as it comes out of a reader or goes into a writer: the Tessary
// puzzle file's content and, for a solution in progress, the solver's grid
// (size * size cells, '$' blackened, ' ' not filled yet; empty when none).
struct Crossword {
  PuzzleContent puzzle;
  std::string solverGrid;
};

// What a reader or writer could not carry over, one sentence each.
using Losses = std::vector<std::string>;

// The clue numbers of the across and of the down entries, as Tessary's
// numbering gives them.
struct Entries {
  std::vector<int16_t> across, down;
  size_t Count() const { return across.size() + down.size(); }
};
Entries NumberEntries(std::string_view grid, int16_t size);
// The clue number of each cell, 0 for a cell that starts no entry.
std::vector<int16_t> CellNumbers(std::string_view grid, int16_t size);
// Tessary keeps every across clue, then every down clue. The exchange
// formats list clues by number, the across clue before the down clue of the
// same number: this gives, in that order, each clue's index in Tessary's.
std::vector<size_t> NumberOrder(const Entries& entries);
// "4 Across" for Tessary's clue index 1 of a grid whose across entries are
// 1, 4, 5.
std::string EntryLabel(const Entries& entries, size_t index);
// "row 3, column 5" for a cell index, counted from 1 as a user would.
std::string CellLabel(size_t cell, int16_t size);

// Only square grids of 8 to 21 become Tessary puzzles. False with a message
// that names the size otherwise.
bool CheckGridSize(long width, long height, std::string* error);

// A heading line as every exporter writes it (title, notes) and `list`
// shows it: without the blanks (spaces) it begins and ends with. A new
// puzzle's heading lines start as one blank, and what the maker types is
// added after it, so a title would otherwise begin with a blank no one
// sees. The stored bytes keep the blanks; only what goes out is trimmed.
std::string_view ExportedHeadingLine(std::string_view line);
// A heading line with nothing on it (ExportedHeadingLine empty): a new
// puzzle's lines hold one blank, and the heading dialog may leave a line
// empty. Such a line goes out as no title and no notes; a missing or empty
// title or notes comes in as the one blank a new puzzle has.
constexpr const char BlankHeadingLine[] = " ";
bool IsBlankHeadingLine(std::string_view line);

// What the user asked of an import.
struct ImportOptions {
  // A clue over 60 characters is shortened (see ShortenedClue) and named in
  // a note, instead of the puzzle being refused.
  bool shortenClues = false;
  // A character Tessary cannot store (one Windows-1252 lacks, a control
  // character) in a clue, the title or the notes becomes "?", each such text
  // named in a note, instead of the puzzle being refused.
  bool replaceUnknown = false;
};

// A clue cut to fit Tessary's 60 characters, "..." included: after the
// last word that fits, without the blanks and separators (, ; : -) before
// the cut, or hard after 57 characters when that would keep fewer than 30
// (a clue without a blank in reach). A clue that fits is given back whole.
std::string ShortenedClue(std::string_view clue);

// A reader's last step. Checks the texts against the file's limits (clues
// of 60, heading lines of 70 characters; long clues are shortened instead
// when `options` asks, each named in *losses), sets the entry count and the
// completion byte, and makes sure the program will read back exactly this
// puzzle. False with a message naming what does not fit.
bool FinishImport(Crossword* crossword, const ImportOptions& options, Losses* losses,
                  std::string* error);

// The Tessary puzzle file's bytes of a finished import.
std::string PuzzleFileBytes(const PuzzleContent& puzzle);

}  // namespace convert

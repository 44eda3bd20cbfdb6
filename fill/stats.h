// The figures editors judge a grid by: words, blocks, lengths, unchecked
// squares, two-letter entries, symmetry, connection, letter counts, and the
// warnings they give against the usual limits. No display: the program's
// Grid Statistics dialog and tessary-fill --stats print the same.
#pragma once

#include <string>
#include <vector>

#include "fill/fill.h"

namespace fill {

struct GridEntry {
  EntryPlace place;
  int number = 0;  // its clue number
  int length = 0;
  std::string letters;  // '.' for an empty square
};

struct GridStats {
  int size = 0;
  int squares = 0;  // size * size
  int blocks = 0;
  int white = 0;
  std::vector<GridEntry> entries;  // across first, each in grid order
  // words_by_length[n]: entries of n squares (n from 2 to size).
  std::vector<int> words_by_length;
  double average_length = 0;  // of the entries; 0 without one
  int longest = 0;            // squares of the longest entry, 0 without one
  // White squares in fewer than two entries, row by row: square numbers.
  std::vector<int> unchecked;
  // White squares in no entry at all (walled in by blocks), row by row.
  std::vector<int> in_no_entry;
  std::vector<GridEntry> two_letter;
  // Blocks whose 180-degree mirror square is white, row by row.
  std::vector<int> unmirrored_blocks;
  bool symmetric = true;
  // The white squares, in groups that reach each other: the largest first
  // (the first found on a tie), each row by row.
  std::vector<std::vector<int>> regions;
  bool connected = true;
  // Letters in the grid: count per letter A-Z and all together.
  int letter_counts[26] = {};
  int letters = 0;
  // Complete entries that stand in the grid more than once, alphabetically,
  // each once.
  std::vector<std::string> repeated_words;
};

// The grid must be valid (see ValidGrid); an invalid one gives size 0.
GridStats MeasureGrid(const Grid& grid);

// "row 3, column 5" for square number `square` of a grid of `size`.
std::string SquareName(int size, int square);
// "23 Across".
std::string EntryName(const GridEntry& entry);
// "0.00" style: two decimals.
std::string TwoDecimals(double value);

// One line each: too many words for a 15 x 15 (78, or 72 for a themeless)
// or a 21 x 21 (140), each unchecked square, each two-letter entry, each
// region cut off from the largest, each block without its mirror.
std::vector<std::string> GridWarnings(const GridStats& stats);

// The figures as "name: value" lines, the names tessary-fill --stats prints;
// the warnings are not among them.
std::vector<std::string> StatsLines(const GridStats& stats);

}  // namespace fill

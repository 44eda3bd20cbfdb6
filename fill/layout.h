// The entries of a grid: every across and down run of two or more squares.
#pragma once

#include <vector>

#include "fill/fill.h"

namespace fill {

struct Slot {
  EntryPlace place;
  int length = 0;
  std::vector<int> cells;      // square numbers, row by row
  std::vector<int> cross;      // per position: the crossing entry, or -1
  std::vector<int> cross_pos;  // per position: its position in the crossing entry
};

struct Layout {
  int size = 0;
  std::vector<Slot> slots;
  // Per square and direction, the entry through it, or -1.
  std::vector<int> slot_at[2];
};

// False when the grid is not size * size squares of '#', '.' and 'A'-'Z'.
bool ValidGrid(const Grid& grid);
Layout MakeLayout(const Grid& grid);
// Sets every entry's crossings from its squares and `slot_at`: after an
// entry's squares change, its crossings and theirs follow.
void LinkCrossings(Layout* layout);
// The entry of `layout` at `place` (its start or any square of it), or -1.
int SlotAt(const Layout& layout, const EntryPlace& place);
// The clue numbers of the squares (0 for a square that starts no entry), in
// the usual order: row by row, each square starting an across or down entry.
std::vector<int> ClueNumbers(const Grid& grid);

}  // namespace fill

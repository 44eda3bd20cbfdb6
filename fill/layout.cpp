// Finding a grid's entries.
#include "fill/layout.h"

namespace fill {

// The range test comes first, so a negative size is refused before the cast could turn it into a
// huge unsigned count.
bool ValidGrid(const Grid& grid) {
  if (grid.size < 1 || grid.size > MaxWordLength ||
      grid.cells.size() != static_cast<std::size_t>(grid.size) * grid.size)
    return false;
  for (char ch : grid.cells)
    if (ch != '#' && ch != '.' && (ch < 'A' || ch > 'Z')) return false;
  return true;
}

// Expects a grid that holds size * size cells, since the scan indexes them without a check.
// Entries are numbered in the order found: across ones row by row, then down ones column by
// column.
Layout MakeLayout(const Grid& grid) {
  Layout layout;
  const int n = grid.size;
  layout.size = n;
  layout.slot_at[0].assign(static_cast<std::size_t>(n) * n, -1);
  layout.slot_at[1].assign(static_cast<std::size_t>(n) * n, -1);
  for (int d = 0; d < 2; ++d) {
    for (int line = 0; line < n; ++line) {
      int run = 0;
      // k runs one step past the line, so a run that touches the edge is closed by the same code
      // as one that meets a '#'. In a row "#AB.." of size 5, k reaches 5 with run at 4, so the
      // entry starts at column 1.
      for (int k = 0; k <= n; ++k) {
        const int square = d == 0 ? line * n + k : k * n + line;
        if (k < n && grid.cells[square] != '#') {
          ++run;
          continue;
        }
        if (run >= 2) {
          Slot slot;
          slot.length = run;
          const int first = k - run;
          slot.place = d == 0 ? EntryPlace{line, first, Direction::Across}
                              : EntryPlace{first, line, Direction::Down};
          for (int i = first; i < k; ++i) {
            const int cell = d == 0 ? line * n + i : i * n + line;
            slot.cells.push_back(cell);
            // This is the index the slot gets from the push_back below, so the two must stay in
            // this order.
            layout.slot_at[d][cell] = static_cast<int>(layout.slots.size());
          }
          layout.slots.push_back(std::move(slot));
        }
        run = 0;
      }
    }
  }
  // Has to wait until both directions are scanned, as each entry looks up its crossings in the
  // other direction's slot_at.
  LinkCrossings(&layout);
  return layout;
}

void LinkCrossings(Layout* layout_in) {
  Layout& layout = *layout_in;
  for (Slot& slot : layout.slots) {
    const int d = slot.place.direction == Direction::Across ? 0 : 1;
    // Both lists are reset first, which lets the function run again on a layout whose squares have
    // changed.
    slot.cross.assign(slot.length, -1);
    slot.cross_pos.assign(slot.length, -1);
    for (int p = 0; p < slot.length; ++p) {
      const int other = layout.slot_at[1 - d][slot.cells[p]];
      if (other < 0) continue;
      slot.cross[p] = other;
      const std::vector<int>& cells = layout.slots[other].cells;
      // The position is searched for by square number rather than computed from place, so it
      // follows whatever cells holds now.
      for (int q = 0; q < static_cast<int>(cells.size()); ++q)
        if (cells[q] == slot.cells[p]) slot.cross_pos[p] = q;
    }
  }
}

int SlotAt(const Layout& layout, const EntryPlace& place) {
  const int n = layout.size;
  // Without the column test, column 5 of row 0 in a grid of size 5 would read the first square of
  // row 1.
  if (place.row < 0 || place.col < 0 || place.row >= n || place.col >= n) return -1;
  const int d = place.direction == Direction::Across ? 0 : 1;
  return layout.slot_at[d][place.row * n + place.col];
}

std::vector<int> ClueNumbers(const Grid& grid) {
  const int n = grid.size;
  std::vector<int> numbers(grid.cells.size(), 0);
  int next = 1;
  const auto open = [&](int row, int col) {
    return row >= 0 && col >= 0 && row < n && col < n && grid.cells[row * n + col] != '#';
  };
  for (int row = 0; row < n; ++row)
    for (int col = 0; col < n; ++col) {
      if (!open(row, col)) continue;
      const bool across = !open(row, col - 1) && open(row, col + 1);
      const bool down = !open(row - 1, col) && open(row + 1, col);
      // A square that starts entries both ways takes one number: an open 3 by 3 grid gets 1, 2, 3
      // along the top, then 4 and 5 down the left side.
      if (across || down) numbers[row * n + col] = next++;
    }
  return numbers;
}

EntryPlace EntryAt(const Grid& grid, int row, int col, Direction direction) {
  const int n = grid.size;
  if (!ValidGrid(grid) || row < 0 || col < 0 || row >= n || col >= n ||
      grid.cells[row * n + col] == '#')
    return EntryPlace{-1, -1, direction};
  const int dr = direction == Direction::Down ? 1 : 0;
  const int dc = 1 - dr;
  const auto open = [&](int r, int c) {
    return r >= 0 && c >= 0 && r < n && c < n && grid.cells[r * n + c] != '#';
  };
  int r = row, c = col;
  while (open(r - dr, c - dc)) r -= dr, c -= dc;
  int length = 0;
  while (open(r + length * dr, c + length * dc)) ++length;
  if (length < 2) return EntryPlace{-1, -1, direction};
  return EntryPlace{r, c, direction};
}

}  // namespace fill

// Fill Selection: the empty squares of the selected rectangle filled from
// the word lists, the rest of the grid kept as it is. The fill itself, its
// progress box and its undo are Fill the Grid's, given the region.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/autofill.h"
#include "app/tools.h"
#include "grid/grid.h"
#include "state/crosswrd.h"

namespace {

const char SelectionTitle[] = "Fill Selection";

}  // namespace

void FillSelection(HWND hwnd) {
  int16_t top = 0, left = 0, bottom = 0, right = 0;
  if (!LettersCanBeTyped() || !GridSelection(&top, &left, &bottom, &right)) return;
  const int n = NumSqs;
  std::vector<std::uint8_t> region(static_cast<size_t>(n * n), 0);
  int empty = 0;
  for (int r = top; r <= bottom; r++)
    for (int c = left; c <= right; c++) {
      const char cell = AnswerPtr[r * n + c];
      if (cell == '$') continue;
      region[static_cast<size_t>(r * n + c)] = 1;
      empty += cell == ' ';
    }
  if (empty == 0) {
    MessageBox(hwnd,
               "Every open square of the selection already holds a letter: there is nothing to "
               "fill.",
               SelectionTitle, MB_OK);
    return;
  }
  FillTheGrid(hwnd, region);
}

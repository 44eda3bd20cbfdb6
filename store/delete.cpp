// Deleting saved puzzles and solutions.
#include "app/crosswrd.h"

// Filled by the deletion work.
void DeletePuzzle(HWND /*hwnd*/, int16_t /*LBx*/, int16_t /*flg*/) {}

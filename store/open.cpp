// Opening a saved puzzle or solution.
#include "app/crosswrd.h"

// Filled by the puzzle-opening work.
void PutUpPuzzle(HWND /*hwnd*/, int16_t /*indx*/) {}

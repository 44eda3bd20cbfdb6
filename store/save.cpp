// Saving a puzzle and the save-file dialog it uses.
#include "app/crosswrd.h"

// Filled by the puzzle-saving work, once the save-file dialog exists.
void PopFileInitialize(HWND /*hwnd*/) {}

// Filled by the puzzle-saving work. Until then nothing is written, and it
// says so: 0, not saved.
int16_t SavePuzzle(HWND /*hwnd*/, int16_t /*flag*/) { return 0; }

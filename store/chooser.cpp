// The puzzle chooser: a list of saved puzzles or solutions to pick from.
#include "app/crosswrd.h"

// Filled by the chooser work.
void SetEditViewScreen(HWND /*hwnd*/, int16_t /*indxLB*/, int16_t /*indxBN*/, int16_t /*indxQ*/) {}

// Checking the solver's answers against the puzzle's.
#include "app/crosswrd.h"

// Filled by the answer-checking work.
void CheckAnswers(HWND /*hwnd*/) {}

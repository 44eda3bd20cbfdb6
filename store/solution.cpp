// Saving a solution in progress.
#include "app/crosswrd.h"

// Filled by the solution-saving work.
void SaveSolutions(HWND /*hwnd*/) {}

// Building a new puzzle: the size panel and the blackened-square panel.
#include "app/crosswrd.h"

// Filled by the new-puzzle work: the command has already set the task,
// emptied the name and grayed the Main Options; this replaces the welcome
// panel with the size panel.
void StartNewPuzzle(HWND /*hwnd*/) {}

// Choosing the font of the answer letters.
#include "app/crosswrd.h"

// Filled once the font dialog exists.
void ChooseAnswerFont(HWND /*hwnd*/) {}

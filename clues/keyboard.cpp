// The keyboard handling shared by the child controls of the panel on screen.
#include "app/crosswrd.h"

// Filled by the child-control keyboard work.
void SubClassMakeProcs(HWND /*hwnd*/, int16_t /*low*/, int16_t /*high*/) {}

// Filled by the child-control keyboard work.
void EndSubclassing(HWND /*hwnd*/, int16_t /*lowID*/, int16_t /*NumOfIDs*/) {}

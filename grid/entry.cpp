// Caret, keys and mouse clicks in the grid.
#include "app/crosswrd.h"

// Filled by the grid entry work.
void CrossWrd_OnKey(HWND /*hwnd*/, UINT /*vk*/, BOOL /*fDown*/, int16_t /*cRepeat*/,
                    UINT /*flags*/) {}

// Filled by the grid entry work.
void CrossWrd_OnChar(HWND /*hwnd*/, UINT /*ch*/, int16_t /*cRepeat*/) {}

// Filled by the grid entry work.
void CrossWrd_OnLButtonDown(HWND /*hwnd*/, BOOL /*fDoubleClick*/, int16_t /*x*/, int16_t /*y*/,
                            UINT /*keyFlags*/) {}

// Filled by the grid entry work.
void SetColorBack(HWND /*hwnd*/) {}

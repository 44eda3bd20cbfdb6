// The page layout dialog and its preview.
#include "app/crosswrd.h"

// Filled by the page-layout work.
BOOL LAYOUTPROC(HWND /*hwnd*/, UINT /*Msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return FALSE; }

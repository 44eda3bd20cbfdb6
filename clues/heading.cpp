// The heading dialog.
#include "app/crosswrd.h"

// Filled by the heading-dialog work.
BOOL HDRPROC(HWND /*hwnd*/, UINT /*Msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return FALSE; }

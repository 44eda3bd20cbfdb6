// The Publish menu: the open puzzle, as it is on screen, written as a web
// page solvers play in a browser, the submission PDF editors ask for, an
// Across Lite .puz or an ipuz file, to a file chosen with the save dialog
// (app/publish.cpp).
#pragma once

#include <cstdint>

#include "win/windows.h"

// Runs one of the Publish commands (CmdPublishWebPage, CmdPublishPdf,
// CmdPublishPuz, CmdPublishIpuz) on the open puzzle.
void PublishPuzzle(HWND hwnd, int16_t command);
// Enables or grays every Publish item: enabled while a puzzle is built or
// edited, grayed with the other puzzle items everywhere else.
// SetPublishItems (state/state.h), as the shell does it.
void SetExportItems(HWND hwnd, UINT state);

BOOL BYLINEPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

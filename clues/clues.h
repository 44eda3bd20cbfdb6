// The clue list and its editor, the heading dialog and the keyboard groups
// of the child controls.
#pragma once

#include <cstdint>

#include "win/windows.h"

void SubClassMakeProcs(HWND hwnd, int16_t low, int16_t high);
void EndSubclassing(HWND hwnd, int16_t lowID, int16_t NumOfIDs);
// The last control id of the keyboard group in force (LowestID the first);
// 0 when none.
int16_t GroupHighestID();
LRESULT SUBCLASSPROC(HWND hwnd, UINT Message, WPARAM wParam, LPARAM lParam);
void InitClueDlg(HWND hwnd);
// The clue list's notifications (command 245).
void ClueListNotify(HWND hwnd, UINT codeNotify);
BOOL EDITCLUEPROC(HWND hwnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void CluePlace(HWND hwnd, int16_t ClueID);
void ClueUpdate(HWND hwnd, int16_t ClueID);
BOOL HDRPROC(HWND hwnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// The clue list and its editor, the heading dialog and the keyboard groups
// of the child controls.
#pragma once

#include <cstdint>
#include <string>

#include "win/windows.h"

struct PuzzleContent;

void SubClassMakeProcs(HWND hwnd, int16_t low, int16_t high);
void EndSubclassing(HWND hwnd, int16_t lowID, int16_t NumOfIDs);
// The last control id of the keyboard group in force (LowestID the first);
// 0 when none.
int16_t GroupHighestID();
LRESULT SUBCLASSPROC(HWND hwnd, UINT Message, WPARAM wParam, LPARAM lParam);
// The clue list of the grid on screen: for a puzzle opened for editing or
// solving, its clue texts (and, when editing, its heading) from `opened`,
// the puzzle file as the opening decoded it; blank clues for a new puzzle,
// which has none (nullptr).
void InitClueDlg(HWND hwnd, const PuzzleContent* opened);
// Puts `text` in place of row `row` of the clue list (the clue editor,
// Earlier Clues); the clue text kept for the row follows it.
void ReplaceClueRow(int16_t row, const char* text);
// The clue text of entry `index` (across entries first, then down) as its
// row shows it; empty when no clue list is up or it has no such entry.
std::string ShownClueText(int16_t index);
// The clue list's notifications (command 245).
void ClueListNotify(HWND hwnd, UINT codeNotify);
BOOL EDITCLUEPROC(HWND hwnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void CluePlace(HWND hwnd, int16_t ClueID);
void ClueUpdate(HWND hwnd, int16_t ClueID);
BOOL HDRPROC(HWND hwnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// The constructor's tools of the Fill menu: Grid Statistics
// (app/gridstats.cpp), Find by Pattern (app/findword.cpp) and Earlier Clues
// (app/earlierclues.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fill/fill.h"
#include "win/windows.h"

// The Fill menu is opening: the tools' items enabled or grayed for what is
// on screen now.
void CrossWrd_OnInitMenuPopup(HWND hwnd, HMENU hMenu, UINT item, BOOL fSystemMenu);

void ShowGridStatistics(HWND hwnd);
void FindByPattern(HWND hwnd);
void ShowEarlierClues(HWND hwnd);

// Before a fill: an empty square that lies in no entry can take no word.
// FALSE, with a message naming the square, when the grid has one (one of
// the region's, when a region is given).
BOOL CheckSquaresInEntries(HWND hwnd, const fill::Grid& grid, const char* title,
                           const std::vector<std::uint8_t>& region = {});
void FillSelection(HWND hwnd);

// The grid on screen in the engine's form ('#', '.', 'A'-'Z'; anything
// else in a square counts as empty). FALSE when no grid is on screen.
BOOL ScreenGrid(fill::Grid* grid);
// Letters are typed into entries now: a puzzle built or edited, numbered.
BOOL LettersCanBeTyped();
// The entry whose words are wanted: the clue chosen in the clue list while
// it has the keyboard, else the one under the caret in the direction Tab
// walks (else the other); row -1 when there is none.
fill::EntryPlace CaretEntry(const fill::Grid& grid);
// "17 Across", as the clue list numbers it.
std::string ScreenEntryName(const fill::Grid& grid, const fill::EntryPlace& place);

// A dialog that offers a list to choose from (the suggestions, the earlier
// clues): its first row chosen and the list focused, or, with no row, OK
// grayed and the keyboard on Cancel.
void FocusPickList(HWND hDlg, int listId, size_t rows);
// OK, or a double click in the list, ends the dialog with the chosen row + 1,
// Cancel with 0; FALSE when the command was none of these.
BOOL TakePickListCommand(HWND hDlg, int listId, WPARAM wParam, LPARAM lParam);

BOOL GRIDSTATSPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FINDPATTERNPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL EARLIERCLUESPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

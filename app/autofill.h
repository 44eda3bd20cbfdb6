// Filling the grid from word lists: the Fill menu's commands, their dialogs
// and the settings of the word lists (app/autofill.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/windows.h"

// What the maker chose in the word-list dialog, kept in the profile's
// [Tessary] section.
struct FillSettings {
  bool useDefaultList = true;
  std::vector<std::string> files;  // the maker's own list files
  int lowestScore = 0;             // words scored lower are not used
  int seconds = 0;                 // time limit of a fill
};
constexpr int LowestScoreLimit = 100;
constexpr int MinFillSeconds = 1;
constexpr int MaxFillSeconds = 3600;
constexpr int DefaultFillSeconds = 30;

FillSettings ReadFillSettings();
// FALSE when the profile cannot be written.
BOOL WriteFillSettings(const FillSettings& settings);

// The commands of the Fill menu. With a region (NumSqs * NumSqs flags), only
// its flagged empty squares are filled (Fill Selection).
void FillTheGrid(HWND hwnd, const std::vector<std::uint8_t>& region = {});
void UndoFill(HWND hwnd);
void ShowSuggestions(HWND hwnd);
void ChooseWordLists(HWND hwnd);
// The index of the active lists (FillIndex, FillWords) made unless it is
// there; FALSE, after a message, when they give no word.
BOOL MakeWordIndex(HWND hwnd);
// A puzzle was opened or started: the undo of an earlier fill goes.
void ForgetFill(HWND hwnd);

BOOL FILLBOXPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SUGGESTPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WORDLISTSPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

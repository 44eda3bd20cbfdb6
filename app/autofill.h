// Filling the grid from word lists: the Fill menu's commands, their dialogs
// and the settings of the word lists (app/autofill.cpp).
#pragma once

#include <string>
#include <vector>

#include "app/crosswrd.h"

// The progress box of a fill: what it is doing, entries filled, time.
constexpr int16_t IdFillStatus = 3110;
constexpr int16_t IdFillCount = 3111;
constexpr int16_t IdFillTime = 3112;

// The suggestion dialog: the entry and its pattern, the count, the words.
constexpr int16_t IdSuggestEntry = 3120;
constexpr int16_t IdSuggestCount = 3121;
constexpr int16_t IdSuggestList = 3122;

// The word-list dialog.
constexpr int16_t IdListsDefault = 3130;
constexpr int16_t IdListsFiles = 3131;
constexpr int16_t IdListsPath = 3132;
constexpr int16_t IdListsAdd = 3133;
constexpr int16_t IdListsRemove = 3134;
constexpr int16_t IdListsScore = 3135;
constexpr int16_t IdListsSeconds = 3136;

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

// The commands of the Fill menu.
void FillTheGrid(HWND hwnd);
void UndoFill(HWND hwnd);
void ShowSuggestions(HWND hwnd);
void ChooseWordLists(HWND hwnd);
// A puzzle was opened or started: the undo of an earlier fill goes.
void ForgetFill(HWND hwnd);

BOOL FILLBOXPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SUGGESTPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WORDLISTSPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Filling the grid from word lists: the Fill menu's commands, their dialogs
// (app/autofill.cpp) and the settings of the word lists with their dialog
// (app/wordlists.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fill/fill.h"
#include "win/windows.h"

// What the maker chose in the word-list dialog, kept in the profile's
// [Tessary] section.
struct FillSettings {
  bool useDefaultList = true;
  std::vector<std::string> files;  // the maker's own list files, each overriding those before it
  std::vector<int> unscored;       // per file, the score of its words given without one
  std::string excludedFile;        // words never used, one a line; empty for none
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
// The active lists of `settings` read into `words` in their order (the
// default list, the maker's files, the excluded words last). What could not
// be read, or held no words, is returned as lines of a message; empty when
// every list was read (app/wordlists.cpp). *shortOfMemory, when given, is
// set when a list stopped for want of memory: `words` then holds part of it.
std::string LoadActiveLists(const FillSettings& settings, fill::WordList& words,
                            bool* shortOfMemory = nullptr);

// The commands of the Fill menu. With a region (NumSqs * NumSqs flags), only
// its flagged empty squares are filled (Fill Selection).
void FillTheGrid(HWND hwnd, const std::vector<std::uint8_t>& region = {});
// Fills again every square whose letter a fill wrote and the maker has not
// typed over, with another seed.
void Refill(HWND hwnd);
void UndoFill(HWND hwnd);
void ShowSuggestions(HWND hwnd);
void ChooseWordLists(HWND hwnd);
// The index of the active lists (FillIndex, FillWords) made unless it is
// there; FALSE, after a message, when they give no word.
BOOL MakeWordIndex(HWND hwnd);
// ForgetFill and NoteTypedSquare (state/state.h), as the shell does them.
// A puzzle was opened or started: the undo of an earlier fill goes, and
// no letter counts as a fill's any more.
void ForgetFillMemory(HWND hwnd);
// The maker typed into the square (row-major index): its letter is the
// maker's now, for Refill, Undo Fill and the suggestions.
void NoteTypedFillSquare(HWND hwnd, int square);

// Shared by the Fill menu's dialogs.
// The active lists' words and index go; the next fill or suggestion reads
// the lists again.
void DropWordIndex();
// Where the keyboard was before a dialog, so that it goes back there; the
// dialog took the grid's caret with the focus.
struct KeptFocus {
  HWND focus = 0;
  POINT caret = {0, 0};
};
KeptFocus KeepFocus();
void RestoreFocus(const KeptFocus& kept);
// The list made as tall as a whole number of its rows, so that no word at
// its foot is shown cut in half.
void WholeRows(HWND list);

BOOL FILLBOXPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SUGGESTPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WORDLISTSPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// "Excluded words..." of the Word Lists dialog.
BOOL EXCLUDEDPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

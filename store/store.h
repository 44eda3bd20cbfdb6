// The puzzle library on screen: the chooser, saving, opening and deleting
// puzzles and solutions. The files themselves are files/data_files.h and
// files/format.h.
#pragma once

#include <cstdint>
#include <string>

#include "files/data_folder.h"
#include "win/windows.h"

void PopFileInitialize(HWND hwnd);
int16_t SavePuzzle(HWND hwnd, int16_t flag);
void SetEditViewScreen(HWND hwnd, int16_t indxLB, int16_t indxBN, int16_t indxQ);
void PutUpPuzzle(HWND hwnd, int16_t indx);
// Nonzero when the solution was saved and listed; a failure has been reported.
BOOL SaveSolutions(HWND hwnd);
void DeletePuzzle(HWND hwnd, int16_t LBx, int16_t flg);
// The open puzzle's file bytes as Save would write them now, unsaved edits
// included, with nothing written.
struct PuzzleContent;
enum class FormatError : int16_t;
FormatError EncodeShownPuzzle(std::string* bytes);

// The save dialog's answer: the data directory's path and a name, which
// need more than the 80 bytes a DOS path took; a buffer too small for the
// answer would make the dialog end as if cancelled.
constexpr int PathNameSize = ThePathSize + 16;
// Runs the save-file dialog on the caller's buffers (PathNameSize and 14
// characters); nonzero when a name was chosen.
BOOL PopFileSaveDlg(HWND hwnd, LPSTR lpstrFileName, LPSTR lpstrTitleName);

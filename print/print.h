// Page layout and printing: the printer device and job, the layout dialog
// and its preview, clue placement, and the printing of puzzles and answers.
#pragma once

#include <cstdint>

#include "win/windows.h"

// Printer device and print job (print/printer.cpp).
HDC GetPrinterDC();
HDC PaperSetUp(HWND hwnd, int16_t orientation, int16_t papersize);
void StartPtrDialogs(HWND hwnd, HDC dc);
// Frees the procedure instances StartPtrDialogs made, once the job is over.
void EndPtrDialogs();
BOOL ABORTPROC(HDC hPrinterDC, int nCode);
BOOL PRINTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The layout dialog and its preview (print/layout.cpp).
BOOL LAYOUTPROC(HWND hwnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void SetForPuzzle(HWND hwnd);
// Nonzero when the preview could read the puzzle file.
int16_t SetLayout(HWND hwnd, HDC dc);
// The part of the preview's paper inside the side margins, in dialog pixels.
void PaperInsideMargins(int16_t* left, int16_t* right);
void ChangeClueFontDisp(HWND hwnd);
void ChangeTitleFontDisp(HWND hwnd);

// Clue columns and heading lines of a page (print/clues.cpp): flg 0 on
// the printer, 1 in the preview. 0 when the puzzle file could not be read,
// and nothing was drawn.
int16_t PlaceClues(HDC dc, int16_t flg, LOGFONT lgf, LOGFONT tgf);

// Printing puzzles and answers (print/printing.cpp).
// Fills every member of a print font record: the height, weight and quality
// given, the printer's default face (no face name, pitch or family), no
// slant or decoration, character set 0, output precision 2 and clip
// precision 1. The preview's text and the printed square numbers are light
// (PreviewNumberWeight); printed letters and labels are FW_NORMAL.
constexpr int16_t PreviewNumberWeight = 200;
void FillPrintFont(LOGFONT* lf, int16_t height, int16_t weight, BYTE quality);
// Loads szFileName's grid, box position and numbering; 0, with a message
// owned by hwnd and no puzzle loaded, when the file cannot be read.
int16_t SetupPzlCoor(HWND hwnd);
void SetupBox(int16_t flg);
// NumSqs + 1 lines each way, SqSize apart, from (BoxX, BoxY).
void DrawGridLines(HDC dc);
void PrtShade(HDC dc, int16_t flg);
void PrtAnswers();
int16_t PrintPage(HWND hwnd, int16_t prtanswers);
int16_t PrintAll(HWND hwnd);
// Nonzero when a listed puzzle can be printed by PrintAll; else 0, having
// told the user why in a message box owned by the layout dialog hwnd.
int16_t CheckAnswersToPrint(HWND hwnd);

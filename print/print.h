// Page layout and printing: the printer device and job, the layout dialog
// and its preview, clue placement, and the printing of puzzles and answers.
#pragma once

#include <cstdint>

#include "print/page.h"
#include "print/page_measures.h"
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
void ChangeClueFontDisp(HWND hwnd);
void ChangeTitleFontDisp(HWND hwnd);
// What the preview shows, for the tests that look at it or draw it once
// more: the paper in dialog pixels, its margins and box side, the puzzle
// and the box it was last drawn in.
const RECT& PreviewPaperRect();
const PreviewMeasures& PreviewedMeasures();
const PagePuzzle& PreviewedPuzzle();
const PageBox& PreviewedBox();

// Clue columns and heading lines of a page (print/clues.cpp): flg 0 on
// the printer, 1 in the preview, from the page's text as ReadPageText
// read it, around the box. 0 when that text could not be read, and
// nothing was drawn.
int16_t PlaceClues(HDC dc, int16_t flg, const PagePuzzle& puzzle, const PageBox& box, LOGFONT lgf,
                   LOGFONT tgf);
// The print fonts kept in the font block of the page's file, into Printlf
// and Titlelf; fonts the file does not keep stay as they are.
void LoadPrintFonts(const PagePuzzle& puzzle);
// Writes the clue and heading fonts into the font block of the page's file,
// the file written whole; 0 when it could not be written.
int16_t StorePrintFonts(const PagePuzzle& puzzle, const LOGFONT& clue, const LOGFONT& heading);

// Printing puzzles and answers (print/printing.cpp).
// Fills every member of a print font record: the height, weight and quality
// given, the printer's default face (no face name, pitch or family), no
// slant or decoration, character set 0, output precision 2 and clip
// precision 1. The preview's text and the printed square numbers are light
// (PreviewNumberWeight); printed letters and labels are FW_NORMAL.
constexpr int16_t PreviewNumberWeight = 200;
void FillPrintFont(LOGFONT* lf, int16_t height, int16_t weight, BYTE quality);
// Reads the grid, box position and numbering of puzzle file name into
// *page (ReadPagePuzzle); 0, with a message owned by hwnd (when it is not
// 0) and no puzzle in *page, when the file cannot be read.
int16_t SetupPzlCoor(HWND hwnd, const char* name, PagePuzzle* page);
// The box of a numSqs grid on the page of printer: its squares and clue
// columns, and with flg 0 its place by boxFlg and its grid lines drawn;
// with flg 1 it is left at the top left and nothing is drawn.
PageBox SetupBox(HDC printer, int16_t numSqs, char boxFlg, int16_t flg);
// numSqs + 1 lines each way, sqSize apart, from the box's corner.
void DrawGridLines(HDC dc, int16_t numSqs, const PageBox& box);
void PrtShade(HDC dc, const PagePuzzle& puzzle, const PageBox& box, int16_t flg);
// The letters in the font selected in dc.
void PrtAnswers(HDC dc, const PagePuzzle& puzzle, const PageBox& box);
// Prints the page of puzzle, from a record of the job's own.
int16_t PrintPage(HWND hwnd, const PagePuzzle& puzzle, int16_t prtanswers);
int16_t PrintAll(HWND hwnd);
// Nonzero when a listed puzzle can be printed by PrintAll; else 0, having
// told the user why in a message box owned by the layout dialog hwnd.
int16_t CheckAnswersToPrint(HWND hwnd);

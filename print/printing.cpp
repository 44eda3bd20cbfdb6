// Printing a puzzle page (blank or with its answers) and the answer grids
// of all listed puzzles, six to a page; loading a puzzle for them and for
// the preview; the grid box of a printed page.
#include <cstdio>
#include <cstring>
#include <string>

#include "files/data_files.h"
#include "files/format.h"
#include "print/page_measures.h"
#include "print/print.h"
#include "res/ids.h"
#include "state/crosswrd.h"

namespace {

int16_t bSuccess = 0;

// The page of printerDC. Without a printer the standard letter page at
// 300 dots an inch stands in, so that the preview still shows the page a
// letter printer would print.
PageSize MeasurePage(HDC dc) {
  PageSize page;
  POINT pt = {0, 0};
  if (dc != 0) {
    page.printableX = static_cast<int16_t>(GetDeviceCaps(dc, HORZRES));
    page.printableY = static_cast<int16_t>(GetDeviceCaps(dc, VERTRES));
    Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &pt);
  }
  if (page.printableX <= 0 || page.printableY <= 0 || pt.x <= 0 || pt.y <= 0) {
    page.printableX = 2400;
    page.printableY = 3150;
    pt = {2550, 3300};
  }
  page.physicalX = pt.x;
  page.physicalY = pt.y;
  return page;
}

// Opens the printer, puts up the cancel box and starts the document
// docName. False, with bSuccess 0, when the printer cannot be opened;
// else *docStarted tells whether StartDoc succeeded, for EndJob.
bool BeginJob(HWND hwnd, const char* docName, bool* docStarted) {
  printerDC = PaperSetUp(hwnd, 1, 1);
  if (printerDC == 0) {
    bSuccess = 0;
    return false;
  }
  SetTextColor(printerDC, RGB(0, 0, 0));
  StartPtrDialogs(hwnd, printerDC);
  bSuccess = 1;
  bUserAbort = 0;
  const DOCINFO doc = {static_cast<int16_t>(sizeof(DOCINFO)), docName, nullptr};
  *docStarted = StartDoc(printerDC, &doc) > 0;
  if (!*docStarted) bSuccess = 0;
  return true;
}

// Ends the job's document (or drops it) and the cancel box, and deletes
// the printer DC. docStarted: StartDoc succeeded.
void EndJob(HWND hwnd, bool docStarted) {
  if (docStarted) {
    if (bSuccess == 1 && bUserAbort == 0) {
      // A document that cannot be finished (a full disk, a refused job)
      // is a failed print.
      if (EndDoc(printerDC) < 0) bSuccess = 0;
    } else {
      AbortDoc(printerDC);
    }
  }
  if (bUserAbort == 0) {
    EnableWindow(hwnd, TRUE);
    if (hDlgPrint != 0) DestroyWindow(hDlgPrint);
    hDlgPrint = 0;
  }
  EndPtrDialogs();
  DeleteDC(printerDC);
  printerDC = 0;
}

// Draws with a font made from lf selected, then puts the old one back.
template <typename Draw>
void WithFont(HDC dc, const LOGFONT& lf, Draw draw) {
  const HFONT made = CreateFontIndirect(&lf);
  const HGDIOBJ displaced = SelectObject(dc, made);
  draw();
  SelectObject(dc, displaced);
  DeleteObject(made);
}

void ReportUnstoredFonts(HWND hwnd, const char* name) {
  char text[96];
  std::snprintf(text, sizeof text, "The print fonts could not be stored in the puzzle file %s.",
                name);
  MessageBox(hwnd, text, "Print", MB_OK);
}

}  // namespace

void FillPrintFont(LOGFONT* lf, int16_t height, int16_t weight, BYTE quality) {
  lf->lfHeight = height;
  lf->lfWidth = 0;
  lf->lfEscapement = 0;
  lf->lfOrientation = 0;
  lf->lfWeight = weight;
  lf->lfItalic = 0;
  lf->lfUnderline = 0;
  lf->lfStrikeOut = 0;
  lf->lfCharSet = 0;
  lf->lfOutPrecision = 2;
  lf->lfClipPrecision = 1;
  lf->lfQuality = quality;
  lf->lfPitchAndFamily = 0;
  std::memset(lf->lfFaceName, 0, sizeof lf->lfFaceName);
}

// Grid lines of the box with the current pen: on paper and in the preview
// alike.
void DrawGridLines(HDC dc, int16_t numSqs, const PageBox& box) {
  const int16_t s = static_cast<int16_t>(numSqs * box.sqSize);
  for (int16_t k = 0; k <= numSqs; k++) {
    const int16_t at = static_cast<int16_t>(k * box.sqSize);
    MoveTo(dc, box.boxX + at, box.boxY);
    LineTo(dc, box.boxX + at, box.boxY + s);
    MoveTo(dc, box.boxX, box.boxY + at);
    LineTo(dc, box.boxX + s, box.boxY + at);
  }
}

int16_t SetupPzlCoor(HWND hwnd, const char* name, PagePuzzle* page) {
  if (ReadPagePuzzle(name, page)) return 1;
  if (hwnd != 0) {
    char text[80];
    std::snprintf(text, sizeof text, "The puzzle file %s cannot be read.", name);
    MessageBox(hwnd, text, "Print", MB_OK);
  }
  return 0;
}

PageBox SetupBox(HDC printer, int16_t numSqs, char boxFlg, int16_t flg) {
  const PageSize page = MeasurePage(printer);
  const PrintedBox printed = PrintedBoxFor(page, numSqs, flg == 1 ? 'A' : boxFlg);
  PageBox box;
  box.sqSize = printed.sqSize;
  box.nPrtCols = printed.nPrtCols;
  box.boxX = printed.boxX;
  box.boxY = printed.boxY;
  box.place = boxFlg;
  if (flg == 0) DrawGridLines(printer, numSqs, box);
  return box;
}

void PrtShade(HDC dc, const PagePuzzle& puzzle, const PageBox& box, int16_t flg) {
  // A blackened square is painted opaque black over its whole cell, its
  // grid lines included: the lines are black already, so the page keeps the
  // same dots, and neighbouring squares overlap on their shared line, so a
  // viewer that smooths a page drawn at low resolution shows no light seam
  // between them.
  const int16_t n = puzzle.numSqs, sq = box.sqSize;
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  for (int16_t r = 0; r < n; r++)
    for (int16_t c = 0; c < n; c++) {
      if (puzzle.grid[static_cast<size_t>(r * n + c)] != '$') continue;
      const RECT cell = {static_cast<int16_t>(box.boxX + c * sq),
                         static_cast<int16_t>(box.boxY + r * sq),
                         static_cast<int16_t>(box.boxX + (c + 1) * sq + 1),
                         static_cast<int16_t>(box.boxY + (r + 1) * sq + 1)};
      FillRect(dc, &cell, black);
    }
  if (flg == 1) return;
  // The numbers are drawn without a box of their own: a number stands one
  // dot below its square's top line, and a white box behind it would cover
  // that line where a viewer shows the page at a coarser resolution.
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  for (int16_t k = 0; k + 2 < puzzle.locSize; k += 3) {
    char number[8];
    const int length = std::snprintf(number, sizeof number, "%d", puzzle.locations[k]);
    const int16_t row = puzzle.locations[k + 1], col = puzzle.locations[k + 2];
    TextOut(dc, static_cast<int16_t>(box.boxX + col * sq + 0.1f * sq),
            static_cast<int16_t>(box.boxY + row * sq + 1), number, length);
  }
  SetBkMode(dc, oldMode);
}

void PrtAnswers(HDC dc, const PagePuzzle& puzzle, const PageBox& box) {
  SetTextColor(dc, RGB(0, 0, 0));
  // As the numbers: a letter's box reaches below its square's bottom line.
  const int16_t n = puzzle.numSqs, sq = box.sqSize;
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  for (int16_t r = 0; r < n; r++)
    for (int16_t c = 0; c < n; c++) {
      const char letter = puzzle.grid[static_cast<size_t>(r * n + c)];
      if (letter == '$') continue;
      const int16_t w = static_cast<int16_t>(LOWORD(GetTextExtent(dc, &letter, 1)));
      TextOut(dc, static_cast<int16_t>(box.boxX + c * sq + (sq - w) / 2),
              static_cast<int16_t>(box.boxY + r * sq + 0.34f * sq), &letter, 1);
    }
  SetBkMode(dc, oldMode);
}

int16_t PrintPage(HWND hwnd, const PagePuzzle& puzzle, int16_t prtanswers) {
  // A puzzle whose file could not be read is not printed.
  if (puzzle.numSqs <= 0) {
    bSuccess = 0;
    return 0;
  }
  // The job's own record: each copy reads the page's text again, while the
  // preview, repainted during the job, keeps drawing from its own.
  PagePuzzle page = puzzle;
  bool started = false;
  if (!BeginJob(hwnd, "Crossword", &started)) return 0;
  bool fontsNotStored = false;
  for (UINT copy = 0; copy < pd.nCopies && bSuccess == 1 && bUserAbort == 0; copy++) {
    if (StartPage(printerDC) <= 0) bSuccess = 0;
    const PageBox box = SetupBox(printerDC, page.numSqs, BoxFlg[0], 0);
    if (bSuccess == 1 && bUserAbort == 0) {
      LOGFONT numbers = {};
      FillPrintFont(&numbers, static_cast<int16_t>(box.sqSize * 0.35f + 1.0f), PreviewNumberWeight,
                    0);
      WithFont(printerDC, numbers, [&] { PrtShade(printerDC, page, box, 0); });
      if (prtanswers == 1) {
        LOGFONT letters = {};
        FillPrintFont(&letters, static_cast<int16_t>(box.sqSize * 0.6f), FW_NORMAL, 1);
        WithFont(printerDC, letters, [&] {
          TEXTMETRIC metrics;
          GetTextMetrics(printerDC, &metrics);
          PrtAnswers(printerDC, page, box);
        });
      }
      if (bUserAbort == 0) {
        if (!ReadPageText(&page) || PlaceClues(printerDC, 0, page, box, Printlf, Titlelf) == 0)
          bSuccess = 0;
        else if (!StorePrintFonts(page, Printlf, Titlelf))
          fontsNotStored = true;
      }
    }
    EndPage(printerDC);
  }
  EndJob(hwnd, started);
  if (fontsNotStored) ReportUnstoredFonts(hwnd, page.fileName);
  return bSuccess == 1 && bUserAbort == 0 ? 1 : 0;
}

namespace {

// Whether PrintAll can print the puzzle file name.
bool PuzzleReadable(const char* name) {
  PagePuzzle page;
  return ReadPagePuzzle(name, &page) != 0;
}

}  // namespace

int16_t CheckAnswersToPrint(HWND hwnd) {
  const HWND list = GetDlgItem(hwnd, IdPuzzleChoice);
  const int16_t count = static_cast<int16_t>(SendMessage(list, CB_GETCOUNT, 0, 0));
  const char* why = "No puzzle answers were printed: the puzzle list is empty.";
  for (int16_t k = 0; k < count; k++) {
    char name[NameFieldSize] = "";
    if (SendMessage(list, CB_GETLBTEXTLEN, k, 0) >= NameFieldSize) continue;
    SendMessage(list, CB_GETLBTEXT, k, PointerToLParam(name));
    if (PuzzleReadable(name)) return 1;
    why = "No puzzle answers were printed: none of the listed puzzle files can be read.";
  }
  MessageBox(hwnd, why, "Print", MB_OK);
  return 0;
}

int16_t PrintAll(HWND hwnd) {
  const HWND list = GetDlgItem(hwnd, IdPuzzleChoice);
  int16_t count = static_cast<int16_t>(SendMessage(list, CB_GETCOUNT, 0, 0));
  // An empty list has no page to print.
  if (count <= 0) {
    bSuccess = 0;
    return 0;
  }
  bool started = false;
  if (!BeginJob(hwnd, "All Answers", &started)) return 0;

  const AnswersPage geometry = AnswersPageFor(MeasurePage(printerDC));
  int16_t unread = 0;
  char firstUnread[NameFieldSize] = "";
  // The letters and labels; the heights follow each use.
  LOGFONT letters = {};
  FillPrintFont(&letters, 0, FW_NORMAL, 1);
  // One listed puzzle after another, none of them the preview's.
  PagePuzzle puzzle;
  const int16_t pages = AnswersPageCount(count);
  // The copies chosen in the Print dialog: whole sets one after the other
  // when they are collated, else each page as many times in a row.
  const int16_t copies = static_cast<int16_t>(pd.nCopies >= 1 ? pd.nCopies : 1);
  const bool collate = (pd.Flags & PD_COLLATE) != 0;
  const int32_t sheets = static_cast<int32_t>(pages) * copies;
  for (int32_t sheet = 0; sheet < sheets && bUserAbort == 0; sheet++) {
    const int16_t page = static_cast<int16_t>(collate ? sheet % pages : sheet / copies);
    const bool firstCopy = collate ? sheet < pages : sheet % copies == 0;
    if (StartPage(printerDC) <= 0) bSuccess = 0;
    int16_t c = 0, r = 0;
    int16_t nextfile = static_cast<int16_t>(page * 6);
    const int16_t left = static_cast<int16_t>(count - nextfile);
    const int16_t thispage = left < 6 ? left : 6;
    for (int16_t b = 0; b < thispage && bUserAbort == 0; b++) {
      char name[NameFieldSize] = "";
      if (SendMessage(list, CB_GETLBTEXTLEN, nextfile, 0) < NameFieldSize)
        SendMessage(list, CB_GETLBTEXT, nextfile, PointerToLParam(name));
      nextfile++;
      if (ReadPagePuzzle(name, &puzzle)) {
        // The program keeps the box position last read from any puzzle: a
        // new puzzle is saved with it.
        BoxFlg[0] = puzzle.boxFlg;
        // The label is the name before its first '.', or all of a name
        // without one.
        const int length = static_cast<int>(std::strcspn(name, "."));
        letters.lfHeight = geometry.labelHeight;
        letters.lfWidth = 0;
        WithFont(printerDC, letters, [&] {
          const int16_t w = static_cast<int16_t>(LOWORD(GetTextExtent(printerDC, name, length)));
          TextOut(printerDC, static_cast<int16_t>(geometry.x[c] + (geometry.boxWidth - w) / 2),
                  geometry.labelTop[r], name, length);
        });
        PageBox box;
        box.sqSize = static_cast<int16_t>(geometry.boxWidth / puzzle.numSqs);
        box.boxX = geometry.x[c];
        box.boxY = geometry.y[r];
        DrawGridLines(printerDC, puzzle.numSqs, box);
        PrtShade(printerDC, puzzle, box, 1);
        letters.lfHeight = static_cast<int16_t>(box.sqSize * 0.6f);
        letters.lfWidth = 0;
        WithFont(printerDC, letters, [&] { PrtAnswers(printerDC, puzzle, box); });
      } else if (firstCopy && unread++ == 0) {
        std::memcpy(firstUnread, name, sizeof firstUnread);
      }
      c = static_cast<int16_t>(1 - c);
      if (c == 0 && ++r == 3) r = 0;
    }
    EndPage(printerDC);
  }
  EndJob(hwnd, started);

  // The dialog reloads the puzzle that is selected when its list gets the
  // focus and finds no puzzle name.
  std::memset(szFileName, 0, sizeof szFileName);
  PostMessage(list, CB_SETCURSEL, static_cast<WPARAM>(SendMessage(list, CB_GETCURSEL, 0, 0)), 0);
  if (GetFocus() == list)
    SendMessage(hwnd, WM_COMMAND, IdPuzzleChoice, MAKELONG(list, CBN_SETFOCUS));
  else
    SetFocus(list);
  if (unread > 0) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "%d puzzle file(s) could not be read and were left out, the first being %s.",
                  unread, firstUnread);
    MessageBox(hwnd, text, "Print", MB_OK);
  }
  return bSuccess == 1 && bUserAbort == 0 ? 1 : 0;
}

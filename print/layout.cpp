// The page layout dialog: the puzzle and box position chosen, the print
// fonts picked, the page previewed with the printer's own drawing routines,
// the print jobs started and the box position stored.
#include <cstdio>
#include <cstring>
#include <string>

#include "files/data_files.h"
#include "files/format.h"
#include "print/page_measures.h"
#include "print/print.h"
#include "res/ids.h"
#include "state/crosswrd.h"
#include "store/store.h"

namespace {

// The preview's paper, in dialog pixels, its margins and box side.
RECT PaperR = {0, 0, 0, 0};
PreviewMeasures measures;
// The puzzle the preview shows, read when it is chosen, and the box it was
// last drawn in. Print jobs read puzzles of their own: while a job runs,
// the cancel box keeps messages flowing and the dialog repaints from this
// record, so that the user keeps seeing the page chosen (for the
// all-answers job, the selected puzzle's page), whole.
PagePuzzle shown;
PageBox shownBox;

int16_t redraw = 0;
int16_t init = 0;
HFONT CFont = 0, OCFont = 0, HFont = 0, OHFont = 0;
CHOOSEFONT cfPrtClue = {}, cfPrtHdr = {};

const char* const BoxPositions[] = {"Top, Left",    "Top, Center",    "Top, Right",
                                    "Center, Left", "Center, Center", "Center, Right",
                                    "Bottom, Left", "Bottom, Center", "Bottom, Right"};

// Set when the preview found the puzzle file unreadable and said so, so
// that the repaints after the message do not say it again.
int16_t unreadableShown = 0;

void Report(HWND hwnd, const char* format, const char* name) {
  char text[120];
  std::snprintf(text, sizeof text, format, name);
  MessageBox(hwnd, text, "Print", MB_OK);
}

// The stock system font's record, the font dialogs' starting point.
void SystemFontInto(LOGFONT* lf) { GetObject(GetStockObject(SYSTEM_FONT), sizeof(LOGFONT), lf); }

void BindFontDialog(CHOOSEFONT* record, LOGFONT* lf, HWND hwnd, HDC printer) {
  std::memset(record, 0, sizeof *record);
  record->lStructSize = sizeof(CHOOSEFONT);
  record->hwndOwner = hwnd;
  record->hDC = printer;
  record->lpLogFont = lf;
  record->Flags = CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
}

// Shows a print font's face, written in the face itself at 70 % of the
// field's height, in display field id; *shownFont is the font the field
// shows.
// The field is given the font as its own (WM_SETFONT): it draws with it on
// every repaint, so no font is left selected in a borrowed DC, and the old
// font is deleted only once the field no longer uses it.
void ShowFontIn(HWND hwnd, int id, LOGFONT* lf, HFONT* shownFont) {
  const HWND field = GetDlgItem(hwnd, id);
  RECT place;
  GetWindowRect(field, &place);
  lf->lfHeight = static_cast<int16_t>((place.bottom - place.top) * 0.7f);
  const HFONT previous = *shownFont;
  *shownFont = CreateFontIndirect(lf);
  SendMessage(field, WM_SETFONT, *shownFont, FALSE);
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lf->lfFaceName, LF_FACESIZE);
  SetWindowText(field, face);
  if (previous != 0) DeleteObject(previous);
}

void ReleaseShownFont(HWND hwnd, int id, HFONT* shownFont) {
  if (*shownFont == 0) return;
  SendMessage(GetDlgItem(hwnd, id), WM_SETFONT, 0, FALSE);
  DeleteObject(*shownFont);
  *shownFont = 0;
}

void InitialFonts(HWND hwnd) {
  const HDC printer = GetPrinterDC();
  SystemFontInto(&Printlf);
  BindFontDialog(&cfPrtClue, &Printlf, hwnd, printer);
  SystemFontInto(&Titlelf);
  BindFontDialog(&cfPrtHdr, &Titlelf, hwnd, printer);
  HFont = 0;
  CFont = 0;
  Printlf.lfQuality = 1;
  Titlelf.lfQuality = 1;
  ChangeClueFontDisp(hwnd);
  ChangeTitleFontDisp(hwnd);
  if (printer != 0) DeleteDC(printer);
  fontchange = 0;
}

// Runs the font dialog for one print font. The dialog opens on the system
// font; when the user cancels, the font in force stays what it was.
void ChoosePrintFont(HWND hwnd, CHOOSEFONT* record, LOGFONT* lf, void (*show)(HWND)) {
  const HDC printer = GetPrinterDC();
  const LOGFONT before = *lf;
  SystemFontInto(lf);
  BindFontDialog(record, lf, hwnd, printer);
  if (ChooseFont(record)) {
    show(hwnd);
    lf->lfQuality = 1;
    fontchange = 1;
  } else {
    *lf = before;
  }
  if (printer != 0) DeleteDC(printer);
}

// The paper is measured from the screen's height and meets the dialog's
// controls on the right, which suits a screen of 480 lines and a system
// font 8 pixels wide on average. On a taller screen it would run past the
// dialog's bottom, and with a narrower font under its controls: it is then
// made as large as the dialog can show left of them, keeping the page's
// proportions.
void FitPaperToDialog(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  const int16_t lowest = static_cast<int16_t>(client.bottom - PaperR.top);
  if (PaperR.bottom > lowest) {
    PaperR.bottom = lowest;
    PaperR.right = static_cast<int16_t>((PaperR.bottom - PaperR.top) * 0.7727f);
  }
  RECT label;
  GetWindowRect(GetDlgItem(hwnd, IdBoxLabel), &label);
  POINT controls = {label.left, label.top};
  ScreenToClient(hwnd, &controls);
  const int16_t rightmost = static_cast<int16_t>(controls.x - PaperR.left);
  if (PaperR.right > rightmost) {
    PaperR.right = rightmost;
    PaperR.bottom = static_cast<int16_t>(PaperR.top + PaperR.right / 0.7727f);
  }
}

// Fills the two lists and measures the preview paper.
void LayoutLists(HWND hwnd) {
  PopFileInitialize(hwnd);
  for (const char* text : BoxPositions)
    SendDlgItemMessage(hwnd, IdBoxPosition, CB_ADDSTRING, 0, PointerToLParam(text));
  std::string list;
  if (!ReadDataFile(PuzzleListName, &list)) {
    Report(hwnd, "The puzzle list %s cannot be read.", PuzzleListName);
  } else {
    for (const std::string& name : ListNames(list))
      SendDlgItemMessage(hwnd, IdPuzzleChoice, CB_ADDSTRING, 0, PointerToLParam(name.c_str()));
  }
  const HDC dc = GetDC(hwnd);
  PaperR = PreviewPaper(static_cast<int16_t>(GetDeviceCaps(dc, VERTRES)));
  ReleaseDC(hwnd, dc);
  FitPaperToDialog(hwnd);
  std::memset(szFileName, 0, sizeof szFileName);
  if (SendDlgItemMessage(hwnd, IdPuzzleChoice, CB_GETCOUNT, 0, 0) <= 0) {
    shown = PagePuzzle{};
    return;
  }
  SendDlgItemMessage(hwnd, IdPuzzleChoice, CB_SETCURSEL, 0, 0);
  SendDlgItemMessage(hwnd, IdPuzzleChoice, CB_GETLBTEXT, 0, PointerToLParam(szFileName));
  SetForPuzzle(hwnd);
}

void ChoosePuzzle(HWND hwnd) {
  fontchange = 0;
  shown = PagePuzzle{};
  std::memset(szFileName, 0, sizeof szFileName);
  const LRESULT index = SendDlgItemMessage(hwnd, IdPuzzleChoice, CB_GETCURSEL, 0, 0);
  if (index < 0 ||
      SendDlgItemMessage(hwnd, IdPuzzleChoice, CB_GETLBTEXTLEN, index, 0) >= NameFieldSize)
    return;
  SendDlgItemMessage(hwnd, IdPuzzleChoice, CB_GETLBTEXT, index, PointerToLParam(szFileName));
  SetForPuzzle(hwnd);
}

void QuitLayout(HWND hwnd) {
  // The place shown in the list, which keys typed ahead of the preview's
  // repaint may have changed since the preview last took it.
  const LRESULT indx = SendDlgItemMessage(hwnd, IdBoxPosition, CB_GETCURSEL, 0, 0);
  if (shown.numSqs > 0 && indx >= 0 && indx <= 8) BoxFlg[0] = static_cast<char>('A' + indx);
  if (szFileName[0] != '\0' && shown.numSqs > 0 && !WriteBoxPosition(szFileName, BoxFlg[0]))
    Report(hwnd, "The box position could not be stored in the puzzle file %s.", szFileName);
  PostMessage(hwnd, WM_CLOSE, 0, 0);
}

BOOL LayoutCommand(HWND hwnd, int16_t id, UINT code) {
  switch (id) {
    case CmdInitialFonts:
      InitialFonts(hwnd);
      return TRUE;
    case CmdLayoutLists:
      LayoutLists(hwnd);
      return TRUE;
    case IdPuzzleChoice:
      if (code == CBN_SELCHANGE || szFileName[0] == '\0') ChoosePuzzle(hwnd);
      return TRUE;
    case IdBoxPosition:
      if (code != CBN_SELCHANGE) return FALSE;
      redraw = 1;
      InvalidateRect(hwnd, &PaperR, TRUE);
      return TRUE;
    case IdChooseClueFont:
      ChoosePrintFont(hwnd, &cfPrtClue, &Printlf, ChangeClueFontDisp);
      return TRUE;
    case IdChooseHeadingFont:
      ChoosePrintFont(hwnd, &cfPrtHdr, &Titlelf, ChangeTitleFontDisp);
      return TRUE;
    case IdPrintPuzzle:
    case IdPrintWithAnswers: {
      const int16_t printed = PrintPage(hwnd, shown, id == IdPrintWithAnswers ? 1 : 0);
      InvalidateRect(hwnd, &PaperR, TRUE);
      if (!printed) MessageBox(hwnd, "Print Failed/Cancelled", "Print", MB_OK);
      return TRUE;
    }
    case IdPrintAll: {
      // Nothing is printed, not even a blank page, when no listed puzzle
      // can be; the user is told why instead.
      if (!CheckAnswersToPrint(hwnd)) return TRUE;
      const int16_t printed = PrintAll(hwnd);
      InvalidateRect(hwnd, &PaperR, TRUE);
      if (!printed) MessageBox(hwnd, "Print all answers Failed/Cancelled", "Print", MB_OK);
      return TRUE;
    }
    case IdLayoutQuit:
      QuitLayout(hwnd);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void SetForPuzzle(HWND hwnd) {
  // SetupPzlCoor says so itself when the file cannot be read; the preview,
  // repainted while its message is up, must not say it again.
  unreadableShown = 1;
  if (!SetupPzlCoor(hwnd, szFileName, &shown)) {
    // Nothing of a puzzle that cannot be read is shown or printed.
    SendDlgItemMessage(hwnd, IdBoxPosition, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    redraw = 1;
    InvalidateRect(hwnd, &PaperR, TRUE);
    return;
  }
  unreadableShown = 0;
  // The program keeps the box position last read from any puzzle: a new
  // puzzle is saved with it.
  BoxFlg[0] = shown.boxFlg;
  const HDC printer = GetPrinterDC();
  const PageBox printed = SetupBox(printer, shown.numSqs, 'A', 1);
  if (printer != 0) DeleteDC(printer);
  measures = PreviewMeasuresFor(PaperR, printed.nPrtCols, shown.numSqs);
  shownBox = PageBox{};
  shownBox.nPrtCols = printed.nPrtCols;
  shownBox.paper = PaperR;
  shownBox.topMargin = measures.topMargin;
  shownBox.sideMargin = measures.sideMargin;
  SendDlgItemMessage(hwnd, IdBoxPosition, CB_SETCURSEL, static_cast<WPARAM>(BoxFlg[0] - 'A'), 0);
  redraw = 1;
  InvalidateRect(hwnd, &PaperR, TRUE);
}

namespace {

// The preview's paper, box and text. While a print job runs, the page is
// drawn as it stood when the job started: the text is not read again, and
// neither the program's box position nor the print fonts change.
int16_t DrawPreview(HWND hwnd, HDC dc, bool duringJob) {
  int16_t indx = static_cast<int16_t>(SendDlgItemMessage(hwnd, IdBoxPosition, CB_GETCURSEL, 0, 0));
  if (indx < 0 || indx > 8) {
    indx = 0;
    PostMessage(GetDlgItem(hwnd, IdBoxPosition), CB_SETCURSEL, 0, 0);
  }
  if (!duringJob) BoxFlg[0] = static_cast<char>('A' + indx);

  SetBkMode(dc, TRANSPARENT);
  const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  const HGDIOBJ oldPen = SelectObject(dc, pen);
  Rectangle(dc, PaperR.left, PaperR.top, PaperR.right, PaperR.bottom);
  RECT inside = PaperR;
  InflateRect(&inside, -1, -1);
  const HBRUSH paper = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(dc, &inside, paper);
  DeleteObject(paper);
  if (shown.numSqs <= 0) {
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    return 0;
  }

  const POINT origin = PreviewBoxOrigin(indx, PaperR, measures);
  shownBox.boxX = origin.x;
  shownBox.boxY = origin.y;
  shownBox.sqSize = static_cast<int16_t>(measures.side / shown.numSqs);
  shownBox.place = static_cast<char>('A' + indx);
  DrawGridLines(dc, shown.numSqs, shownBox);
  PrtShade(dc, shown, shownBox, 1);

  // The height is the clue placement's to set.
  FillPrintFont(&Numberlf, Numberlf.lfHeight, PreviewNumberWeight, 0);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  // Every other repaint shows the file as it is saved now, and the print
  // fonts it keeps unless the user picked fonts for this puzzle.
  if (!duringJob) ReadPageText(&shown);
  const int16_t drawn = PlaceClues(dc, 1, shown, shownBox, Numberlf, Numberlf);
  if (drawn != 0 && !duringJob && fontchange == 0) LoadPrintFonts(shown);
  return drawn;
}

}  // namespace

int16_t SetLayout(HWND hwnd, HDC dc) {
  const int16_t drawn = DrawPreview(hwnd, dc, false);
  ChangeClueFontDisp(hwnd);
  ChangeTitleFontDisp(hwnd);
  return drawn;
}

void ChangeClueFontDisp(HWND hwnd) { ShowFontIn(hwnd, IdClueFontField, &Printlf, &CFont); }

void ChangeTitleFontDisp(HWND hwnd) { ShowFontIn(hwnd, IdHeadingFontField, &Titlelf, &HFont); }

BOOL LAYOUTPROC(HWND hwnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  switch (Msg) {
    case WM_INITDIALOG:
      init = 0;
      PostMessage(hwnd, WM_COMMAND, CmdInitialFonts, 0);
      PostMessage(hwnd, WM_COMMAND, CmdLayoutLists, 0);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(hwnd, &ps);
      RECT overlap;
      int16_t drawn = 1;
      if (printerDC != 0) {
        // A print job is running: the preview shows the page as it stood
        // when the job started. The one after the job reads the file again.
        if (IntersectRect(&overlap, &ps.rcPaint, &PaperR)) DrawPreview(hwnd, dc, true);
        redraw = 1;
      } else if ((init != 0 || redraw == 1) && IntersectRect(&overlap, &ps.rcPaint, &PaperR)) {
        init = 1;
        redraw = 0;
        drawn = SetLayout(hwnd, dc);
      }
      EndPaint(hwnd, &ps);
      if (drawn == 0 && unreadableShown == 0 && szFileName[0] != '\0') {
        unreadableShown = 1;
        Report(hwnd, "The puzzle file %s cannot be read.", szFileName);
      }
      return TRUE;
    }
    case WM_CLOSE:
      ReleaseShownFont(hwnd, IdClueFontField, &CFont);
      ReleaseShownFont(hwnd, IdHeadingFontField, &HFont);
      OCFont = 0;
      OHFont = 0;
      EndDialog(hwnd, 1);
      return TRUE;
    case WM_COMMAND:
      return LayoutCommand(hwnd, static_cast<int16_t>(wParam), HIWORD(lParam));
  }
  return FALSE;
}

const RECT& PreviewPaperRect() { return PaperR; }

const PreviewMeasures& PreviewedMeasures() { return measures; }

const PagePuzzle& PreviewedPuzzle() { return shown; }

const PageBox& PreviewedBox() { return shownBox; }

// The text of a puzzle page: the clue columns flowing around the grid box,
// with their ACROSS and DOWN headings, and the two heading lines. One routine
// serves the printer (flg 0) and the layout dialog's preview (flg 1). Also
// the print fonts of the page's file: stored with every printed page, read
// for the preview.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/data_files.h"
#include "files/format.h"
#include "print/page_measures.h"
#include "print/print.h"
#include "state/crosswrd.h"

namespace {

constexpr int16_t MaxColumns = 6;

uint16_t TextWidth(HDC dc, const char* text, int count) {
  return LOWORD(GetTextExtent(dc, text, count));
}

// Clue texts are broken at blanks, and a word wider than the column (a
// long name, a run of underscores to fill in) where it meets the column's
// edge, so that no line reaches into the next column.
constexpr UINT ClueBreaks = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

int16_t WrappedHeight(HDC dc, const char* text, int count, RECT* r) {
  return static_cast<int16_t>(DrawText(dc, text, count, r, DT_CALCRECT | ClueBreaks));
}

// A clue is measured as the file holds it, its text and the NUL that ends
// it, which the string's own terminator stands for.
int WithNul(const std::string& clue) { return static_cast<int>(clue.size()) + 1; }

void CopyStoredFont(const StoredFont& from, LOGFONT* to) {
  to->lfItalic = static_cast<BYTE>(from.italic);
  to->lfCharSet = static_cast<BYTE>(from.charSet);
  to->lfOutPrecision = static_cast<BYTE>(from.outPrecision);
  to->lfClipPrecision = static_cast<BYTE>(from.clipPrecision);
  to->lfPitchAndFamily = static_cast<BYTE>(from.pitchAndFamily);
  std::memset(to->lfFaceName, 0, sizeof to->lfFaceName);
  std::memcpy(to->lfFaceName, from.faceName, sizeof from.faceName - 1);
}

StoredFont StoredFontOf(const LOGFONT& lf) {
  StoredFont font;
  font.italic = lf.lfItalic;
  font.charSet = lf.lfCharSet;
  font.outPrecision = lf.lfOutPrecision;
  font.clipPrecision = lf.lfClipPrecision;
  font.pitchAndFamily = lf.lfPitchAndFamily;
  std::snprintf(font.faceName, sizeof font.faceName, "%.*s", MaxFaceLength, lf.lfFaceName);
  return font;
}

// The working quantities of one call. They live on the caller's stack:
// while a page is printed, the abort procedure lets the layout dialog
// repaint, and a preview may then run inside the print.
struct ClueLayout {
  ClueLayout(const PagePuzzle& puzzle_, const PageBox& box_) : puzzle(puzzle_), box(box_) {}
  const PagePuzzle& puzzle;
  const PageBox& box;
  int16_t PageX = 0, PageY = 0;
  POINT pt = {0, 0};
  int16_t MaxHt = 0, FullColW = 0, UseColW = 0;
  uint16_t fillerX = 0;
  int16_t NumColLines = 0, RunningCount = 0;
  // The weight of the clue texts on paper: the clue font's own.
  int16_t clueWeight = 0;
  int32_t ColPixelLen = 0;
  int16_t ColsXs[MaxColumns] = {}, ColsYs[MaxColumns] = {};
  float L = 0;
  // The font made here, the one it displaced, and the metrics of the
  // font selected.
  HFONT NFont = 0, OFont = 0;
  TEXTMETRIC tm = {};

  // Selects a font made from lf in place of the one made before.
  void ReplaceFont(HDC dc, const LOGFONT& lf, bool readMetrics = true) {
    if (NFont != 0) {
      SelectObject(dc, OFont);
      DeleteObject(NFont);
    }
    NFont = CreateFontIndirect(&lf);
    OFont = SelectObject(dc, NFont);
    if (readMetrics) GetTextMetrics(dc, &tm);
  }

  void ReleaseFont(HDC dc) {
    if (NFont == 0) return;
    SelectObject(dc, OFont);
    DeleteObject(NFont);
    NFont = 0;
    OFont = 0;
  }

  // The number area: wide enough for "99999" once a number passes 99.
  void MeasureFiller(HDC dc) {
    const bool wide = (puzzle.numAcross > 0 && puzzle.across[puzzle.numAcross - 1] > 99) ||
                      (puzzle.numDown > 0 && puzzle.down[puzzle.numDown - 1] > 99);
    fillerX = wide ? TextWidth(dc, "99999", 5) : TextWidth(dc, "9999", 4);
  }

  // Column tops and lefts for the box's place, in the current font's metrics.
  void SetColumnOrigins(int16_t flg) {
    const int16_t NPrtCols = box.nPrtCols;
    const int16_t top = flg == 0 ? static_cast<int16_t>(pt.y * 0.05f)
                                 : static_cast<int16_t>(box.paper.top + box.topMargin);
    for (int i = 0; i < NPrtCols; i++) ColsYs[i] = top;
    const int16_t underBox =
        static_cast<int16_t>(box.boxY + puzzle.numSqs * box.sqSize + tm.tmHeight);
    int first = -1, last = -2;
    switch (box.place) {
      case 'A':
        first = 0, last = NPrtCols - 3;
        break;
      case 'B':
        first = 1, last = NPrtCols - 2;
        break;
      case 'C':
        first = 2, last = NPrtCols - 1;
        break;
      default:
        break;
    }
    for (int i = first; i >= 0 && i <= last; i++) ColsYs[i] = underBox;
    const int16_t left = flg == 0 ? 0 : static_cast<int16_t>(box.paper.left + box.sideMargin);
    for (int i = 0; i < NPrtCols; i++) ColsXs[i] = static_cast<int16_t>(left + i * FullColW);
    const int16_t rightOfBox =
        static_cast<int16_t>(box.boxX + puzzle.numSqs * box.sqSize + 2 * tm.tmAveCharWidth);
    switch (box.place) {
      case 'A':
      case 'D':
      case 'G':
        ColsXs[NPrtCols - 2] = rightOfBox;
        ColsXs[NPrtCols - 1] = static_cast<int16_t>(rightOfBox + FullColW);
        break;
      case 'B':
      case 'E':
      case 'H':
        ColsXs[NPrtCols - 1] = rightOfBox;
        break;
      default:
        break;
    }
  }

  // Whether a text of height h starting at (x, y) would touch the box.
  bool TouchesBox(int16_t x, int16_t y, int16_t h) {
    const int16_t boxSide = static_cast<int16_t>(puzzle.numSqs * box.sqSize);
    return static_cast<uint16_t>(x + fillerX) >= static_cast<uint16_t>(box.boxX) &&
           x <= box.boxX + boxSide && y + h + tm.tmHeight >= box.boxY &&
           y + h <= box.boxY + boxSide;
  }

  void DrawColumnHeading(HDC dc, LOGFONT* lgf, int16_t headingWeight, int16_t textWeight,
                         const char* text, int16_t x, int16_t* y, bool draw) {
    lgf->lfUnderline = 1;
    lgf->lfWeight = headingWeight;
    ReplaceFont(dc, *lgf);
    if (draw) TextOut(dc, x, *y, text, static_cast<int>(std::strlen(text)));
    *y = static_cast<int16_t>(*y + tm.tmHeight + tm.tmExternalLeading);
    lgf->lfUnderline = 0;
    lgf->lfWeight = textWeight;
    ReplaceFont(dc, *lgf);
  }

  // Lays the clues out column by column, drawing them when draw is set. False
  // when they do not all fit into the last column; a drawing pass then leaves
  // out what would fall off the page.
  bool FlowClues(HDC dc, int16_t flg, LOGFONT lgf, bool draw) {
    SetColumnOrigins(flg);
    const int16_t headingWeight = flg == 0 ? 900 : 400;
    const int16_t textWeight = flg == 0 ? clueWeight : 100;
    const int16_t NPrtCols = box.nPrtCols, NumAcross = puzzle.numAcross;
    const int16_t BoxX = box.boxX, BoxY = box.boxY;
    const int16_t boxSide = static_cast<int16_t>(puzzle.numSqs * box.sqSize);
    int16_t c = 0;
    int16_t x = ColsXs[0], y = ColsYs[0];
    auto nextColumn = [&] {
      if (c + 1 >= NPrtCols) return false;
      c++;
      y = ColsYs[c];
      x = ColsXs[c];
      return true;
    };
    DrawColumnHeading(dc, &lgf, headingWeight, textWeight, "ACROSS", x, &y, draw);
    const int16_t count = static_cast<int16_t>(NumAcross + puzzle.numDown);
    for (int16_t i = 0; i < count; i++) {
      const std::string& text = puzzle.text.clues[static_cast<size_t>(i)];
      const int n = WithNul(text);
      if (i == NumAcross) {
        y = static_cast<int16_t>(y + tm.tmHeight);
        // DOWN goes only where its first clue, however many lines it takes,
        // can stand right under it: never alone above the box or at the
        // foot of a column.
        RECT first = {static_cast<int16_t>(x + fillerX), y, static_cast<int16_t>(x + UseColW), y};
        const int16_t withFirst =
            static_cast<int16_t>(tm.tmHeight + WrappedHeight(dc, text.data(), n, &first));
        if (static_cast<uint16_t>(x + fillerX) >= static_cast<uint16_t>(BoxX) &&
            x <= BoxX + boxSide && y + withFirst + tm.tmHeight >= BoxY &&
            y + tm.tmHeight <= BoxY + boxSide)
          y = static_cast<int16_t>(BoxY + boxSide + tm.tmHeight);
        if (y + withFirst >= L && !nextColumn()) return false;
        DrawColumnHeading(dc, &lgf, headingWeight, textWeight, "DOWN", x, &y, draw);
      }
      RECT r = {static_cast<int16_t>(x + fillerX), y, static_cast<int16_t>(x + UseColW), y};
      int16_t ht = WrappedHeight(dc, text.data(), n, &r);
      if (TouchesBox(x, y, ht)) y = static_cast<int16_t>(BoxY + boxSide + tm.tmHeight);
      if (y + ht >= L && !nextColumn()) return false;
      const int16_t number = i < NumAcross ? puzzle.across[i] : puzzle.down[i - NumAcross];
      char label[12];
      const int length = std::snprintf(label, sizeof label, "%d. ", number);
      // The measured rectangles hold their text, lines and glyphs whole: it
      // is drawn unclipped, so that no ascender or descender is shaved off
      // where the device rounds a clip to its own units.
      if (draw) {
        RECT area = {x, y, static_cast<int16_t>(x + fillerX),
                     static_cast<int16_t>(y + tm.tmHeight)};
        DrawText(dc, label, length, &area,
                 DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
      }
      if (n > 1) {
        RECT t = {static_cast<int16_t>(x + fillerX), y, static_cast<int16_t>(x + UseColW), y};
        ht = WrappedHeight(dc, text.data(), n - 1, &t);
        if (draw)
          DrawText(dc, text.data(), n - 1, &t,
                   (ht <= tm.tmHeight ? DT_SINGLELINE | DT_NOPREFIX : ClueBreaks) | DT_NOCLIP);
      }
      y = static_cast<int16_t>(y + ht);
    }
    return true;
  }

  // Sets the clue font to height h (never above MaxHt) and measures again.
  // A clue entry keeps two average characters of the first estimate's font
  // clear of the next column, or of this font's when it is the larger.
  void UseClueHeight(HDC dc, LOGFONT* lgf, int16_t h, int16_t estimateAveWidth) {
    lgf->lfHeight = h > MaxHt ? MaxHt : h;
    lgf->lfWidth = 0;
    ReplaceFont(dc, *lgf);
    MeasureFiller(dc);
    const int16_t gap = tm.tmAveCharWidth > estimateAveWidth
                            ? static_cast<int16_t>(tm.tmAveCharWidth)
                            : estimateAveWidth;
    UseColW = static_cast<int16_t>(FullColW - 2 * gap);
  }

  // Centred and right-aligned lines are placed on the usable width of the
  // page; in the preview that width starts at the paper's side margin, as
  // the printable area starts a margin in from the paper's edge.
  int16_t HeadingPlace(HDC dc, int16_t flg, const char* line, int length, int16_t justify) {
    const int16_t w = static_cast<int16_t>(TextWidth(dc, line, length));
    const int16_t left = flg == 0 ? 0 : static_cast<int16_t>(box.paper.left + box.sideMargin);
    if (justify == 1) return static_cast<int16_t>(left + (PageX - w) / 2);
    if (justify == 2) return static_cast<int16_t>(left + PageX - w - tm.tmAveCharWidth);
    return ColsXs[0];
  }

  int16_t Run(HDC dc, int16_t flg, LOGFONT lgf, LOGFONT tgf) {
    // Both passes over the clues and the heading come from the text read
    // once for the page, and nothing is drawn of a text that could not be
    // read.
    if (puzzle.numSqs <= 0 || box.nPrtCols < 3 || box.nPrtCols > MaxColumns || !puzzle.textRead)
      return 0;
    const int16_t NPrtCols = box.nPrtCols;

    // Mode set-up.
    if (flg == 0) {
      PageX = static_cast<int16_t>(GetDeviceCaps(dc, HORZRES));
      PageY = static_cast<int16_t>(GetDeviceCaps(dc, VERTRES));
      POINT size = {0, 0};
      Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &size);
      pt = size;
      clueWeight = lgf.lfWeight;
    } else {
      const RECT& paper = box.paper;
      PageX = static_cast<int16_t>(paper.right - paper.left - 2 * box.sideMargin);
      PageY = static_cast<int16_t>(paper.bottom - paper.top - 2 * box.sideMargin);
      pt = {static_cast<int16_t>(paper.right - paper.left),
            static_cast<int16_t>(paper.bottom - paper.top)};
    }

    // First size estimate.
    const int16_t count = static_cast<int16_t>(puzzle.numAcross + puzzle.numDown);
    const ClueEstimate estimate =
        FirstClueEstimate(PageX, PageY, pt, NPrtCols, box.sqSize, puzzle.numSqs, count);
    MaxHt = estimate.maxHt;
    FullColW = estimate.fullColW;
    NumColLines = estimate.numColLines;
    ColPixelLen = estimate.colPixelLen;
    L = estimate.bottom;
    NFont = 0;
    lgf.lfHeight = estimate.height;
    lgf.lfWidth = 0;
    ReplaceFont(dc, lgf);
    const int16_t estimateAveWidth = static_cast<int16_t>(tm.tmAveCharWidth);
    UseColW = static_cast<int16_t>(FullColW - 2 * estimateAveWidth);
    MeasureFiller(dc);

    // Fitting pass: how many lines the clues take in this font.
    RunningCount = static_cast<int16_t>(2 * NPrtCols);
    for (const std::string& text : puzzle.text.clues) {
      const int n = WithNul(text);
      if (static_cast<uint16_t>(TextWidth(dc, text.data(), n) + fillerX) >
          static_cast<uint16_t>(UseColW)) {
        RECT r = {0, 0, static_cast<int16_t>(UseColW - fillerX), 0};
        RunningCount = static_cast<int16_t>(RunningCount +
                                            WrappedHeight(dc, text.data(), n, &r) / tm.tmHeight);
      } else {
        RunningCount++;
      }
    }
    if (RunningCount > NumColLines) {
      NumColLines = RunningCount;
      lgf.lfHeight = static_cast<int16_t>(ColPixelLen / NumColLines);
      if (lgf.lfHeight > MaxHt) lgf.lfHeight = MaxHt;
      lgf.lfWidth = 0;
      ReplaceFont(dc, lgf);
      if (tm.tmHeight > lgf.lfHeight) {
        // The face cannot be had this small: any face the mapper likes.
        lgf.lfPitchAndFamily = 0;
        std::memset(lgf.lfFaceName, 0, sizeof lgf.lfFaceName);
        ReplaceFont(dc, lgf, false);
      }
      MeasureFiller(dc);
    }

    // The line count above is an estimate, and it overcounts: a list that
    // would fit larger is not left small. The clue font is the largest
    // height, at most MaxHt, at which every clue fits into the columns, the
    // search starting at the top; only when none does, the smallest.
    LOGFONT fitted = lgf;
    int16_t best = 1;
    for (int16_t h = MaxHt; h >= 1; h--) {
      UseClueHeight(dc, &fitted, h, estimateAveWidth);
      if (FlowClues(dc, flg, fitted, false)) {
        best = h;
        break;
      }
    }
    if (fitted.lfHeight != best) UseClueHeight(dc, &fitted, best, estimateAveWidth);
    FlowClues(dc, flg, fitted, true);

    // Heading lines; in the preview they start one clue line down the paper.
    int16_t y = flg == 0 ? 0 : static_cast<int16_t>(box.paper.top + tm.tmHeight);
    tgf.lfHeight = HeadingFontHeight(static_cast<int16_t>(pt.y));
    tgf.lfWidth = 0;
    ReplaceFont(dc, tgf);
    const std::string& heading1 = puzzle.text.heading1;
    const std::string& heading2 = puzzle.text.heading2;
    const int length1 =
        static_cast<int>(std::min(heading1.size(), static_cast<size_t>(MaxHeadingLength)));
    const int length2 =
        static_cast<int>(std::min(heading2.size(), static_cast<size_t>(MaxHeadingLength)));
    TextOut(dc, HeadingPlace(dc, flg, heading1.data(), length1, puzzle.text.justify1), y,
            heading1.data(), length1);
    TextOut(dc, HeadingPlace(dc, flg, heading2.data(), length2, puzzle.text.justify2),
            static_cast<int16_t>(y + tm.tmHeight + tm.tmExternalLeading), heading2.data(), length2);
    ReleaseFont(dc);
    return 1;
  }
};

}  // namespace

int16_t PlaceClues(HDC dc, int16_t flg, const PagePuzzle& puzzle, const PageBox& box, LOGFONT lgf,
                   LOGFONT tgf) {
  ClueLayout layout(puzzle, box);
  return layout.Run(dc, flg, lgf, tgf);
}

void LoadPrintFonts(const PagePuzzle& puzzle) {
  if (!puzzle.textRead || puzzle.text.fontBlock.empty()) return;
  FontBlock block;
  if (ParseFontBlock(puzzle.text.fontBlock, &block) != FormatError::None) return;
  CopyStoredFont(block.clue, &Printlf);
  CopyStoredFont(block.heading, &Titlelf);
  if (block.hasWeights) {
    Printlf.lfWeight = block.clueWeight;
    Titlelf.lfWeight = block.headingWeight;
  }
}

int16_t StorePrintFonts(const PagePuzzle& puzzle, const LOGFONT& clue, const LOGFONT& heading) {
  FontBlock block;
  block.clue = StoredFontOf(clue);
  block.heading = StoredFontOf(heading);
  block.hasWeights = true;
  block.clueWeight = clue.lfWeight;
  block.headingWeight = heading.lfWeight;
  std::string changed;
  return ReplaceFontBlock(puzzle.file, block, &changed) == FormatError::None &&
                 WriteDataFile(puzzle.fileName, changed)
             ? 1
             : 0;
}

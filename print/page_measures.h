// The arithmetic of a page: the preview paper and its box, the printed box
// and its clue columns, the first clue-font estimate and the six boxes of
// the all-answers page. Pure functions of the page's measures, shared by the
// preview and the printer so that both place things alike.
//
// Geometry is 16-bit with truncating division; the fractions of the page are
// single-precision factors and their products are truncated towards zero.
#pragma once

#include <cstdint>

#include "win/windows.h"

// The physical page and the printable area of a device, in its units.
struct PageSize {
  int16_t physicalX = 0, physicalY = 0;    // pt
  int16_t printableX = 0, printableY = 0;  // xPage, yPage
};

// The preview paper on a dialog of yPage screen lines: a letter page
// (width 0.7727 of its height) at (4, 4) filling 0.94 of the height.
RECT PreviewPaper(int16_t yPage);

struct PreviewMeasures {
  int16_t quarterInch = 0, topMargin = 0, sideMargin = 0, useLeft = 0, useRight = 0;
  int16_t side = 0;  // a whole multiple of the grid size
};
// The preview's margins and box side for nPrtCols clue columns.
PreviewMeasures PreviewMeasuresFor(const RECT& paper, int16_t nPrtCols, int16_t numSqs);
// Top-left corner of the preview box at position index 0..8.
POINT PreviewBoxOrigin(int16_t index, const RECT& paper, const PreviewMeasures& m);

struct PrintedBox {
  int16_t quarterInch = 0, boxWidth = 0, sqSize = 0, nPrtCols = 0;
  int16_t boxX = 0, boxY = 0;
};
// Size of the printed box and the number of clue columns: 4 columns and
// half the printable width, or 5 and 0.6, or 6 and 0.666, the first whose
// squares are at least a quarter inch (the last one in any case). The box
// is placed by boxFlg ('A'..'I'; any other code leaves it at the top left).
PrintedBox PrintedBoxFor(const PageSize& page, int16_t numSqs, char boxFlg);

// The first estimate of the clue columns. pageX, pageY: the usable width
// and height; pt: the page (the paper in the preview).
struct ClueEstimate {
  int16_t maxHt = 0, fullColW = 0, numColLines = 0;
  int32_t colPixelLen = 0;  // summed over the columns: past 16 bits at 600 dpi
  int16_t height = 0;       // the clue font height asked for
  float bottom = 0;         // L, the bottom limit of every column
};
ClueEstimate FirstClueEstimate(int16_t pageX, int16_t pageY, POINT pt, int16_t nPrtCols,
                               int16_t sqSize, int16_t numSqs, int16_t clueCount);
// Height of the heading font on a page pt.y high.
int16_t HeadingFontHeight(int16_t ptY);

// The six answer boxes of an all-answers page: two columns, three rows.
struct AnswersPage {
  int16_t maxWidth = 0, boxWidth = 0;
  int16_t x[2] = {0, 0}, y[3] = {0, 0, 0};
  int16_t labelHeight = 0;
  int16_t labelTop[3] = {0, 0, 0};
};
AnswersPage AnswersPageFor(const PageSize& page);
// How many pages an all-answers job of count puzzles takes (at least 1).
int16_t AnswersPageCount(int16_t count);

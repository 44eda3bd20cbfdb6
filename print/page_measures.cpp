// The arithmetic of the preview and the printed page.
#include "print/page_measures.h"

#include <cmath>
#include <cstdint>

namespace {

// Truncated towards zero, and held to the 16-bit range: a page of a
// resolution higher than the program was laid out for (600 dots an inch
// and more) gives products past it, and a real number outside the range
// of the integer it is converted to has no defined value.
int16_t Trunc(float value) {
  // A NaN fails both range tests below and would reach the cast, which has no defined result for
  // it.
  if (std::isnan(value)) return 0;
  if (value <= INT16_MIN) return INT16_MIN;
  if (value >= INT16_MAX) return INT16_MAX;
  return static_cast<int16_t>(value);
}

// The whole-number counterpart of Trunc: 40000 becomes 32767 instead of wrapping to a negative
// value.
int16_t Bounded(int32_t value) {
  return static_cast<int16_t>(value < INT16_MIN   ? INT16_MIN
                              : value > INT16_MAX ? INT16_MAX
                                                  : value);
}

}  // namespace

RECT PreviewPaper(int16_t yPage) {
  RECT paper;
  paper.left = 4;
  paper.top = 4;
  // A screen of 480 lines gives a bottom of 451 and a right edge of 345 (447 * 0.7727), so the
  // paper is 341 wide.
  paper.bottom = Trunc(yPage * 0.94f);
  // The right edge is the width itself, not left plus the width.
  paper.right = Trunc((paper.bottom - paper.top) * 0.7727f);
  return paper;
}

PreviewMeasures PreviewMeasuresFor(const RECT& paper, int16_t nPrtCols, int16_t numSqs) {
  PreviewMeasures m;
  m.quarterInch = Trunc((paper.right - paper.left) * 0.0294f);
  m.topMargin = static_cast<int16_t>(6 * m.quarterInch);
  m.sideMargin = m.quarterInch;
  m.useRight = static_cast<int16_t>(paper.right - m.sideMargin);
  m.useLeft = static_cast<int16_t>(paper.left + m.sideMargin);
  const int16_t usable = static_cast<int16_t>(m.useRight - m.useLeft);
  m.side = static_cast<int16_t>(usable / 2);
  // The same fractions PrintedBoxFor uses for 5 and 6 columns, here taken of the width between the
  // margins. Any other column count keeps the half.
  if (nPrtCols == 5) m.side = Trunc(usable * 0.6f);
  if (nPrtCols == 6) m.side = Trunc(usable * 0.666f);
  // Rounds the side to the nearest multiple of the grid size, so that side / NumSqs in DrawPreview
  // leaves no remainder. A side of 160 with 15 squares has q = 10 and r = 10, which is over 7, and
  // becomes 165; an exact half rounds down. With no puzzle the side stays unrounded, which avoids
  // dividing by zero.
  if (numSqs > 0) {
    const int16_t q = static_cast<int16_t>(m.side / numSqs);
    const int16_t r = static_cast<int16_t>(m.side % numSqs);
    m.side = static_cast<int16_t>(q * numSqs + (r > numSqs / 2 ? numSqs : 0));
  }
  return m;
}

POINT PreviewBoxOrigin(int16_t index, const RECT& paper, const PreviewMeasures& m) {
  const int16_t w = static_cast<int16_t>(paper.right - paper.left);
  const int16_t h = static_cast<int16_t>(paper.bottom - paper.top);
  const int16_t centreX = static_cast<int16_t>(paper.left + w / 2 - m.side / 2);
  const int16_t rightX = static_cast<int16_t>(paper.right - m.sideMargin - m.side);
  const int16_t middleY = static_cast<int16_t>(paper.top + h / 2 - m.side / 2);
  const int16_t bottomY = static_cast<int16_t>(paper.bottom - m.sideMargin - m.side);
  const int16_t topY = static_cast<int16_t>(paper.top + m.topMargin);
  POINT origin = {0, 0};
  // The index runs row by row, as BoxPositions does: index / 3 is the row and index % 3 the
  // column. Index 8 and anything out of range share the default.
  switch (index) {
    case 0:
      origin = {static_cast<int16_t>(paper.left + m.sideMargin), topY};
      break;
    case 1:
      origin = {centreX, topY};
      break;
    case 2:
      origin = {rightX, topY};
      break;
    case 3:
      origin = {m.useLeft, middleY};
      break;
    case 4:
      origin = {centreX, middleY};
      break;
    case 5:
      origin = {rightX, middleY};
      break;
    case 6:
      origin = {m.useLeft, bottomY};
      break;
    case 7:
      origin = {centreX, bottomY};
      break;
    default:
      origin = {rightX, bottomY};
      break;
  }
  return origin;
}

PrintedBox PrintedBoxFor(const PageSize& page, int16_t numSqs, char boxFlg) {
  PrintedBox box;
  if (numSqs <= 0) return box;
  const int16_t xPage = page.printableX, yPage = page.printableY;
  box.quarterInch = Trunc(page.physicalX * 0.0294f);
  box.boxWidth = static_cast<int16_t>(xPage / 2);
  box.nPrtCols = 4;
  box.sqSize = static_cast<int16_t>(box.boxWidth / numSqs);
  // Each retry tests the size just recomputed. With a quarter inch of 74 and a printable width of
  // 2400, 21 squares get 57 units at 4 columns, 68 at 5 and 76 at 6.
  if (box.sqSize < box.quarterInch) {
    box.boxWidth = Trunc(xPage * 0.6f);
    box.nPrtCols = 5;
    box.sqSize = static_cast<int16_t>(box.boxWidth / numSqs);
  }
  if (box.sqSize < box.quarterInch) {
    box.boxWidth = Trunc(xPage * 0.666f);
    box.nPrtCols = 6;
    box.sqSize = static_cast<int16_t>(box.boxWidth / numSqs);
  }
  // The width the squares really cover, at most boxWidth because of the division. Placing by it
  // keeps the drawn grid centred or flush right.
  const int16_t s = static_cast<int16_t>(numSqs * box.sqSize);
  box.boxX = 0;
  box.boxY = Trunc(page.physicalY * 0.05f);
  switch (boxFlg) {
    case 'B':
    case 'E':
    case 'H':
      box.boxX = static_cast<int16_t>(xPage / 2 - s / 2);
      break;
    case 'C':
    case 'F':
    case 'I':
      box.boxX = static_cast<int16_t>(xPage - s - 2);
      break;
    default:
      break;
  }
  // The first switch chose the column from the letter, this one chooses the row: 'F' is right,
  // then middle. The top row keeps the boxY set above.
  switch (boxFlg) {
    case 'D':
    case 'E':
    case 'F':
      box.boxY = static_cast<int16_t>(yPage / 2 - s / 2);
      break;
    case 'G':
    case 'H':
    case 'I':
      box.boxY = Trunc(yPage - (numSqs + 1) * box.sqSize - 0.00568f * page.physicalY);
      break;
    default:
      break;
  }
  return box;
}

ClueEstimate FirstClueEstimate(int16_t pageX, int16_t pageY, POINT pt, int16_t nPrtCols,
                               int16_t sqSize, int16_t numSqs, int16_t clueCount) {
  ClueEstimate e;
  e.maxHt = Trunc(pt.x * 0.0165f);
  e.fullColW = nPrtCols > 0 ? static_cast<int16_t>(pageX / nPrtCols) : pageX;
  // 78 clues count as 23 + 78 + 15 = 116 lines.
  e.numColLines = static_cast<int16_t>(23 + clueCount + clueCount / 5);
  e.bottom = pageY - 0.00568f * pt.y;
  // The column heights summed over the columns pass 16 bits on a page of
  // 600 dots an inch: they are added up in 32.
  const auto total = static_cast<int32_t>(e.bottom * nPrtCols);
  // The box covers all but two of the columns (half the width is 2 of 4, 0.6 is 3 of 5), so its
  // height, with two squares to spare, is taken from each column it covers.
  const int32_t box = static_cast<int32_t>(sqSize) * (numSqs + 2) * (nPrtCols - 2);
  const auto top = static_cast<int32_t>(pt.y * 0.0909f * nPrtCols);
  e.colPixelLen = total - box - top;
  const int32_t height = e.numColLines > 0 ? e.colPixelLen / e.numColLines : e.maxHt;
  e.height = height > e.maxHt ? e.maxHt : Bounded(height);
  return e;
}

int16_t HeadingFontHeight(int16_t ptY) { return Trunc(ptY * 0.017f); }

AnswersPage AnswersPageFor(const PageSize& page) {
  AnswersPage a;
  const POINT pt = {page.physicalX, page.physicalY};
  a.maxWidth = Trunc(pt.y * 0.2727f);
  a.boxWidth = Trunc((page.printableY - 0.0568f * pt.y) / 3.0f);
  // The cap matters when the height would allow boxes wider than the two columns should have.
  if (a.boxWidth > a.maxWidth) a.boxWidth = a.maxWidth;
  const int16_t half = static_cast<int16_t>(page.printableX / 2);
  a.x[0] = Trunc(half - a.boxWidth - 0.02941f * pt.x);
  a.x[1] = Trunc(half + 0.02941f * pt.x);
  a.y[0] = Trunc(pt.y * 0.01138f);
  // Each row starts from the truncated position above it; the gap between rows also holds the next
  // row's label.
  a.y[1] = Trunc(a.y[0] + a.boxWidth + 0.02272f * pt.y);
  a.y[2] = Trunc(a.y[1] + a.boxWidth + 0.02272f * pt.y);
  a.labelHeight = Trunc(pt.x * 0.01286f);
  for (int r = 0; r < 3; r++) a.labelTop[r] = Trunc(a.y[r] - 0.0147f * pt.x);
  return a;
}

int16_t AnswersPageCount(int16_t count) {
  // Rounds up to whole pages of six: 7 puzzles take 12 / 6 = 2 pages, and 0 gives 0, raised to 1
  // below.
  const int16_t pages = static_cast<int16_t>((count + 5) / 6);
  return pages < 1 ? 1 : pages;
}

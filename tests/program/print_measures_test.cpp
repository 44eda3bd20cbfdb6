// The page arithmetic shared by the preview and the printer: the worked
// figures of a 480-line screen and of a 300-dpi letter page.
#include <gtest/gtest.h>

#include "print/page_measures.h"

namespace {

const PageSize Letter300 = {2550, 3300, 2400, 3150};

TEST(PrintMeasures, PreviewOnA480LineScreen) {
  const RECT paper = PreviewPaper(480);
  EXPECT_EQ(paper.left, 4);
  EXPECT_EQ(paper.top, 4);
  EXPECT_EQ(paper.right, 345);
  EXPECT_EQ(paper.bottom, 451);
  const PreviewMeasures m = PreviewMeasuresFor(paper, 4, 15);
  EXPECT_EQ(m.quarterInch, 10);
  EXPECT_EQ(m.topMargin, 60);
  EXPECT_EQ(m.sideMargin, 10);
  EXPECT_EQ(m.useLeft, 14);
  EXPECT_EQ(m.useRight, 335);
  // 160 is 10 squares of 15 and 10 over, more than half a square: 165.
  EXPECT_EQ(m.side, 165);
}

TEST(PrintMeasures, PreviewBoxSideIsAWholeMultipleOfTheGrid) {
  const RECT paper = PreviewPaper(480);
  for (int16_t cols = 4; cols <= 6; cols++)
    for (int16_t n = 8; n <= 21; n++) {
      const PreviewMeasures m = PreviewMeasuresFor(paper, cols, n);
      EXPECT_EQ(m.side % n, 0) << "columns " << cols << ", grid " << n;
      EXPECT_GT(m.side, 0);
    }
}

TEST(PrintMeasures, PreviewBoxOriginsOfTheNinePositions) {
  const RECT paper = PreviewPaper(480);
  const PreviewMeasures m = PreviewMeasuresFor(paper, 4, 15);
  // W = 341, H = 447: centre x 4 + 170 - 82, right x 345 - 10 - 165,
  // middle y 4 + 223 - 82, bottom y 451 - 10 - 165.
  const POINT want[9] = {{14, 64},   {92, 64},  {170, 64}, {14, 145}, {92, 145},
                         {170, 145}, {14, 276}, {92, 276}, {170, 276}};
  for (int16_t i = 0; i < 9; i++) {
    const POINT at = PreviewBoxOrigin(i, paper, m);
    EXPECT_EQ(at.x, want[i].x) << "position " << i;
    EXPECT_EQ(at.y, want[i].y) << "position " << i;
  }
}

TEST(PrintMeasures, PrintedBoxColumnsAndWidthsBySize) {
  struct Case {
    int16_t n, cols, boxWidth, sqSize;
  };
  const Case cases[] = {
      {8, 4, 1200, 150}, {15, 4, 1200, 80}, {16, 4, 1200, 75}, {17, 5, 1440, 84},
      {19, 5, 1440, 75}, {20, 6, 1598, 79}, {21, 6, 1598, 76},
  };
  for (const Case& c : cases) {
    const PrintedBox box = PrintedBoxFor(Letter300, c.n, 'A');
    EXPECT_EQ(box.quarterInch, 74);
    EXPECT_EQ(box.nPrtCols, c.cols) << "grid " << c.n;
    EXPECT_EQ(box.boxWidth, c.boxWidth) << "grid " << c.n;
    EXPECT_EQ(box.sqSize, c.sqSize) << "grid " << c.n;
  }
}

TEST(PrintMeasures, PrintedBoxPlaces) {
  struct Case {
    char flag;
    int16_t x, y;
  };
  // 15 x 15 of 80: side 1200. Centre x 1200 - 600, right x 2400 - 1202,
  // middle y 1575 - 600, bottom y trunc(3150 - 1280 - 18.744).
  const Case cases[] = {{'A', 0, 165},     {'B', 600, 165},  {'C', 1198, 165}, {'D', 0, 975},
                        {'E', 600, 975},   {'F', 1198, 975}, {'G', 0, 1851},   {'H', 600, 1851},
                        {'I', 1198, 1851}, {'Z', 0, 165}};
  for (const Case& c : cases) {
    const PrintedBox box = PrintedBoxFor(Letter300, 15, c.flag);
    EXPECT_EQ(box.boxX, c.x) << c.flag;
    EXPECT_EQ(box.boxY, c.y) << c.flag;
  }
}

TEST(PrintMeasures, FirstClueEstimateOfTheWorkedExample) {
  // Printer: 15 x 15 of 80, 4 columns, 78 clues.
  const ClueEstimate e = FirstClueEstimate(2400, 3150, {2550, 3300}, 4, 80, 15, 78);
  EXPECT_EQ(e.maxHt, 42);
  EXPECT_EQ(e.fullColW, 600);
  EXPECT_EQ(e.numColLines, 116);
  EXPECT_EQ(e.colPixelLen, 8606);  // 12525 - 2720 - 1199
  EXPECT_EQ(e.height, 42);         // 74, capped
  EXPECT_FLOAT_EQ(e.bottom, 3131.256f);
  EXPECT_EQ(HeadingFontHeight(3300), 56);
  // The same puzzle previewed on a 480-line screen: paper 341 x 447,
  // usable 321 x 427, squares of 11.
  const ClueEstimate p = FirstClueEstimate(321, 427, {341, 447}, 4, 11, 15, 78);
  EXPECT_EQ(p.maxHt, 5);
  EXPECT_EQ(p.fullColW, 80);
  EXPECT_EQ(HeadingFontHeight(447), 7);
}

TEST(PrintMeasures, FirstClueEstimateOnPagesOfHigherResolution) {
  // 21 x 21 in 6 columns, 140 clues. The columns summed pass 16 bits from
  // 600 dots an inch on; the estimate stays that of the 300-dpi page, at
  // the scale of the dots.
  struct Case {
    int16_t dpi;
    int32_t colPixelLen;
    int16_t maxHt;
  };
  const Case cases[] = {
      {300, 9996, 42},     // 18787 - 6992 - 1799
      {600, 19992, 84},    // 37575 - 13984 - 3599
      {1200, 39983, 168},  // 75150 - 27968 - 7199
  };
  for (const Case& c : cases) {
    const int16_t k = static_cast<int16_t>(c.dpi / 300);
    const POINT pt = {static_cast<int16_t>(2550 * k), static_cast<int16_t>(3300 * k)};
    const ClueEstimate e =
        FirstClueEstimate(static_cast<int16_t>(2400 * k), static_cast<int16_t>(3150 * k), pt, 6,
                          static_cast<int16_t>(76 * k), 21, 140);
    EXPECT_EQ(e.colPixelLen, c.colPixelLen) << c.dpi;
    EXPECT_EQ(e.maxHt, c.maxHt) << c.dpi;
    EXPECT_EQ(e.height, c.maxHt) << "capped, " << c.dpi;
  }
  // Far past any page: held to the 16-bit range, never wrapped round.
  const ClueEstimate huge = FirstClueEstimate(32000, 32000, {32000, 32000}, 6, 1, 21, 140);
  EXPECT_GT(huge.colPixelLen, 32767);
  EXPECT_GT(huge.height, 0);
  EXPECT_EQ(HeadingFontHeight(32767), 557);
}

TEST(PrintMeasures, AllAnswersPage) {
  const AnswersPage a = AnswersPageFor(Letter300);
  EXPECT_EQ(a.maxWidth, 899);
  EXPECT_EQ(a.boxWidth, 899);  // min(987, 899)
  EXPECT_EQ(a.x[0], 226);
  EXPECT_EQ(a.x[1], 1274);
  EXPECT_EQ(a.y[0], 37);
  EXPECT_EQ(a.y[1], 1010);
  EXPECT_EQ(a.y[2], 1983);
  EXPECT_EQ(a.labelHeight, 32);
  EXPECT_EQ(a.labelTop[0], 0);
  EXPECT_EQ(a.labelTop[1], 972);
  EXPECT_EQ(a.labelTop[2], 1945);
}

TEST(PrintMeasures, AllAnswersPageCount) {
  const int16_t counts[][2] = {{0, 1}, {1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}, {1000, 167}};
  for (const auto& c : counts) EXPECT_EQ(AnswersPageCount(c[0]), c[1]) << c[0];
}

}  // namespace

// Pixel-exact lines, rectangles, fills, inversion, clipping and the drawn box.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/win/gdi_canvas.h"

namespace {

using gdi_test::Box;
using gdi_test::Canvas;
using gdi_test::Is;
using gdi_test::kBlack;
using gdi_test::kRed;
using gdi_test::kWhite;

using PixelSet = std::set<std::pair<int, int>>;

// Collects the pixels that match the colour exactly. The set is ordered by x and then y, which the
// shallow line test relies on when it walks the columns.
PixelSet PixelsOf(const Canvas& canvas, COLORREF color) {
  PixelSet pixels;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.Pixel(x, y) == color) pixels.insert({x, y});
  return pixels;
}

// The right and bottom edges are excluded, as in a RECT: BoxPixels(2, 5, 8, 6) is the six pixels x
// = 2 to 7 of row 5. A box without width or height gives an empty set.
PixelSet BoxPixels(int l, int t, int r, int b) {
  PixelSet pixels;
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) pixels.insert({x, y});
  return pixels;
}

struct LineCase {
  int x1, y1, x2, y2;
  PixelSet expected;
};

TEST(GdiLines, OnePixelPenCoversStartButNotEnd) {
  // The direction matters because the start is drawn and the end is not: 2 to 8 covers columns 2
  // to 7, while 8 to 2 covers columns 3 to 8.
  const std::vector<LineCase> cases = {
      {2, 5, 8, 5, BoxPixels(2, 5, 8, 6)},             // rightwards
      {8, 5, 2, 5, BoxPixels(3, 5, 9, 6)},             // leftwards
      {4, 1, 4, 6, BoxPixels(4, 1, 5, 6)},             // downwards
      {4, 6, 4, 1, BoxPixels(4, 2, 5, 7)},             // upwards
      {0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},  // diagonal
      {3, 3, 3, 3, {}},                                // zero length draws nothing
  };
  for (const LineCase& c : cases) {
    // A new canvas for each case keeps pixels of an earlier line out of the comparison.
    Canvas canvas(20, 12);
    MoveTo(canvas.dc(), c.x1, c.y1);
    EXPECT_TRUE(LineTo(canvas.dc(), c.x2, c.y2));
    EXPECT_EQ(PixelsOf(canvas, kBlack), c.expected)
        << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
  }
}

TEST(GdiLines, CurrentPositionMovesAndShallowLinesAreContinuous) {
  Canvas canvas(40, 12);
  HDC dc = canvas.dc();
  // MoveTo returns the previous position with x in the low word and y in the high word. A new DC
  // starts at (0, 0), hence the 0.
  EXPECT_EQ(MoveTo(dc, 1, 2), 0u);
  EXPECT_EQ(MoveTo(dc, 3, 4), static_cast<DWORD>(MAKELONG(1, 2)));
  LineTo(dc, 33, 9);
  // One pixel per column from x = 3 to 32, rows rising by at most one.
  const PixelSet pixels = PixelsOf(canvas, kBlack);
  ASSERT_EQ(pixels.size(), 30u);
  int previousY = 4;
  int x = 3;
  // The set is walked in x order, so comparing with x++ proves one pixel per column: a second
  // pixel in a column or a skipped column would break the sequence.
  for (const auto& [px, py] : pixels) {
    EXPECT_EQ(px, x++);
    EXPECT_TRUE(py == previousY || py == previousY + 1);
    previousY = py;
  }
  EXPECT_EQ(previousY, 9);
  // LineTo moves the current position to its end point, although the pixel there is not drawn.
  EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(33, 9)));
}

TEST(GdiLines, GridOfLinesLeavesFarCornerOpen) {
  // Lines drawn as a crossword grid: N+1 each way, ends excluded.
  Canvas canvas(40, 40);
  HDC dc = canvas.dc();
  const int x0 = 2, y0 = 3, sq = 10, n = 3;
  for (int k = 0; k <= n; ++k) {
    MoveTo(dc, x0, y0 + k * sq);
    LineTo(dc, x0 + n * sq, y0 + k * sq);
  }
  for (int k = 0; k <= n; ++k) {
    MoveTo(dc, x0 + k * sq, y0);
    LineTo(dc, x0 + k * sq, y0 + n * sq);
  }
  // The grid runs from (2, 3) to (32, 33). The last column is drawn down to row 32 and the last
  // row across to column 31, so the far corner (32, 33) belongs to neither line.
  EXPECT_EQ(canvas.Pixel(x0, y0), kBlack);
  EXPECT_EQ(canvas.Pixel(x0 + n * sq, y0 + n * sq - 1), kBlack);
  EXPECT_EQ(canvas.Pixel(x0 + n * sq - 1, y0 + n * sq), kBlack);
  EXPECT_EQ(canvas.Pixel(x0 + n * sq, y0 + n * sq), kWhite);
  EXPECT_EQ(canvas.Pixel(x0 + 5, y0 + 5), kWhite);
  // Each line's pixels once; n * n crossings are shared.
  EXPECT_EQ(PixelsOf(canvas, kBlack).size(), static_cast<size_t>(2 * (n + 1) * n * sq - n * n));
}

TEST(GdiLines, DottedPenShowsBackgroundInGapsOnlyWhenOpaque) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    Canvas canvas(20, 4);
    HDC dc = canvas.dc();
    HPEN pen = CreatePen(PS_DOT, 1, kBlack);
    HGDIOBJ old = SelectObject(dc, pen);
    SetBkColor(dc, kRed);
    SetBkMode(dc, mode);
    MoveTo(dc, 0, 1);
    LineTo(dc, 12, 1);
    for (int x = 0; x < 12; ++x) {
      // Dashes and gaps are three pixels each, counted from the start of the line: 0 to 2 and 6 to
      // 8 are drawn, 3 to 5 and 9 to 11 are gaps. A gap takes the background colour in OPAQUE mode
      // and keeps the white canvas in TRANSPARENT mode.
      const bool dash = (x / 3) % 2 == 0;
      EXPECT_EQ(canvas.Pixel(x, 1), dash ? kBlack : mode == OPAQUE ? kRed : kWhite) << x;
    }
    EXPECT_EQ(canvas.Pixel(12, 1), kWhite);
    // The old pen goes back first, so the dotted pen is not selected when it is deleted.
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(pen));
  }
}

TEST(GdiRectangle, OutlineInsideAndBrushWithin) {
  Canvas canvas(12, 10);
  HDC dc = canvas.dc();
  SelectObject(dc, GetStockObject(GRAY_BRUSH));
  EXPECT_TRUE(Rectangle(dc, 2, 2, 8, 6));
  // The right and bottom coordinates are excluded: the outline lies on columns 2 and 7 and rows 2
  // and 5, and the brush fills what it encloses.
  const PixelSet all = BoxPixels(2, 2, 8, 6), inside = BoxPixels(3, 3, 7, 5);
  PixelSet outline;
  for (const auto& p : all)
    if (!inside.count(p)) outline.insert(p);
  EXPECT_EQ(PixelsOf(canvas, kBlack), outline);
  EXPECT_EQ(PixelsOf(canvas, RGB(128, 128, 128)), inside);
}

TEST(GdiRectangle, NullPenAndHollowBrush) {
  {
    Canvas canvas(12, 10);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    Rectangle(canvas.dc(), 2, 2, 8, 6);
    // Without a pen the figure is one pixel smaller at the right and bottom: columns 2 to 6 and
    // rows 2 to 4, where an outlined rectangle would reach 7 and 5.
    EXPECT_EQ(PixelsOf(canvas, kBlack), BoxPixels(2, 2, 7, 5));
  }
  {
    Canvas canvas(12, 10);
    HBRUSH red = CreateSolidBrush(kRed);
    RECT all{0, 0, 12, 10};
    FillRect(canvas.dc(), &all, red);
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc(), 2, 2, 8, 6);
    // The outline is the 6 * 4 box less its 4 * 2 inside, 24 - 8 = 16 pixels. The hollow brush
    // leaves the red inside untouched.
    EXPECT_EQ(PixelsOf(canvas, kRed).size(), 120u - 16u);  // only the outline changed
    DeleteObject(red);
  }
}

TEST(GdiFill, FillRectAndFrameRectCoverExactPixels) {
  Canvas canvas(12, 10);
  HDC dc = canvas.dc();
  HBRUSH red = CreateSolidBrush(kRed);
  RECT r{1, 1, 4, 3};
  EXPECT_NE(FillRect(dc, &r, red), 0);
  EXPECT_EQ(PixelsOf(canvas, kRed), BoxPixels(1, 1, 4, 3));
  // Left equals right, so this rectangle has height but no width and must add nothing to the 3 * 2
  // pixels already red.
  RECT empty{5, 5, 5, 9};
  FillRect(dc, &empty, red);
  EXPECT_EQ(PixelsOf(canvas, kRed).size(), 6u);

  RECT frame{5, 2, 10, 7};
  FrameRect(dc, &frame, (HBRUSH)GetStockObject(BLACK_BRUSH));
  // FrameRect paints a border one pixel thick inside the rectangle's edges: the 5 * 5 box without
  // its 3 * 3 middle.
  PixelSet outline = BoxPixels(5, 2, 10, 7);
  for (const auto& p : BoxPixels(6, 3, 9, 6)) outline.erase(p);
  EXPECT_EQ(PixelsOf(canvas, kBlack), outline);
  DeleteObject(red);
}

TEST(GdiInvert, InvertRectIsExactAndUndoesItself) {
  Canvas canvas(12, 10);
  HDC dc = canvas.dc();
  HBRUSH color = CreateSolidBrush(RGB(200, 100, 30));
  RECT left{0, 0, 6, 10};
  FillRect(dc, &left, color);
  // The rectangle straddles both halves: columns 4 and 5 are coloured, 6 to 8 are white. Each
  // channel becomes 255 minus itself, so (200, 100, 30) turns into (55, 155, 225) and white into
  // black.
  RECT r{4, 2, 9, 5};
  InvertRect(dc, &r);
  EXPECT_EQ(canvas.Pixel(4, 2), RGB(55, 155, 225));
  EXPECT_EQ(canvas.Pixel(8, 4), kBlack);
  // The next three pixels lie just outside the right, bottom and left edges and must keep their
  // colours.
  EXPECT_EQ(canvas.Pixel(9, 4), kWhite);
  EXPECT_EQ(canvas.Pixel(8, 5), kWhite);
  EXPECT_EQ(canvas.Pixel(3, 2), RGB(200, 100, 30));
  EXPECT_EQ(PixelsOf(canvas, kBlack), BoxPixels(6, 2, 9, 5));
  InvertRect(dc, &r);
  EXPECT_EQ(PixelsOf(canvas, RGB(200, 100, 30)), BoxPixels(0, 0, 6, 10));
  EXPECT_EQ(PixelsOf(canvas, kWhite).size(), 60u);
  DeleteObject(color);
}

// Inverting through a DC whose clip is several boxes, with an origin: only
// the pixels inside both the rectangle and the clip change.
TEST(GdiInvert, InvertRectKeepsToAClipOfSeveralBoxes) {
  Canvas canvas(40, 30);
  cairo_region_t* region = cairo_region_create();
  for (cairo_rectangle_int_t box : {cairo_rectangle_int_t{5, 5, 10, 4}, {20, 10, 6, 6}})
    cairo_region_union_rectangle(region, &box);
  win::gdi::SurfaceDCParams params;
  params.surface = canvas.surface();
  params.originX = 3;
  params.originY = 2;
  params.clip = region;
  params.horzRes = 40;
  params.vertRes = 30;
  HDC dc = win::gdi::CreateSurfaceDC(params);
  cairo_region_destroy(region);
  ASSERT_NE(dc, 0);
  RECT r{0, 0, 20, 12};  // surface 3..23 by 2..14
  InvertRect(dc, &r);
  // The first clip box lies wholly inside the rectangle. The second spans 20..26 by 10..16 and is
  // cut to 20..23 by 10..14.
  PixelSet inverted = BoxPixels(5, 5, 15, 9);
  for (const auto& p : BoxPixels(20, 10, 23, 14)) inverted.insert(p);
  EXPECT_EQ(PixelsOf(canvas, kBlack), inverted);
  int x, y, w, h;
  win::gdi::DrawnBounds(dc, x, y, w, h);
  // The bounds are in surface coordinates and form one box around both pieces, including the
  // unchanged gap between them.
  EXPECT_EQ(Box({x, y, x + w, y + h}), Box({5, 5, 23, 14}));
  win::gdi::DestroySurfaceDC(dc);
}

TEST(GdiInvert, FocusRectIsADottedFrameThatUndoesItself) {
  Canvas canvas(12, 10);
  RECT r{2, 1, 9, 7};
  DrawFocusRect(canvas.dc(), &r);
  const PixelSet dotted = PixelsOf(canvas, kBlack);
  // Without this check an empty set would pass the loop below unnoticed.
  EXPECT_FALSE(dotted.empty());
  for (const auto& [x, y] : dotted) {
    EXPECT_TRUE(x == 2 || x == 8 || y == 1 || y == 6) << x << "," << y;
    EXPECT_EQ((x + y) % 2, 0);  // every other pixel
  }
  EXPECT_EQ(dotted.size(), 11u);  // half of the 22 frame pixels
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_TRUE(PixelsOf(canvas, kBlack).empty());
}

TEST(GdiClip, OriginAndClipRegionBoundEveryDrawing) {
  Canvas canvas(40, 30);
  // The clip is given in surface coordinates, 12..17 by 7..11, and is not shifted by the origin.
  cairo_rectangle_int_t allowed{12, 7, 5, 4};
  cairo_region_t* region = cairo_region_create_rectangle(&allowed);
  win::gdi::SurfaceDCParams params;
  params.surface = canvas.surface();
  params.originX = 10;
  params.originY = 5;
  params.clip = region;
  params.horzRes = 40;
  params.vertRes = 30;
  HDC dc = win::gdi::CreateSurfaceDC(params);
  cairo_region_destroy(region);  // the DC keeps its own copy
  ASSERT_NE(dc, 0);

  int x, y, w, h;
  win::gdi::DrawnBounds(dc, x, y, w, h);
  // Before anything is drawn the bounds have no width.
  EXPECT_EQ(w, 0);
  RECT all{-100, -100, 100, 100};
  FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(PixelsOf(canvas, kBlack), BoxPixels(12, 7, 17, 11));
  win::gdi::DrawnBounds(dc, x, y, w, h);
  // The bounds follow what the clip let through, not the far larger rectangle that was asked for.
  EXPECT_EQ(Box({x, y, x + w, y + h}), Box({12, 7, 17, 11}));

  // Logical coordinates are relative to the origin.
  EXPECT_EQ(GetPixel(dc, 2, 2), kBlack);
  // Logical (0, 0) is surface (10, 5), left of and above the clip; (2, 2) is surface (12, 7), its
  // first pixel.
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);  // outside the clip
  SetTextColor(dc, kRed);
  TextOut(dc, -50, -50, "far away", 8);
  MoveTo(dc, 0, 3);
  LineTo(dc, 30, 3);
  // Red text reaching the canvas would be neither black nor white, and the sum would fall below 40
  // * 30 = 1200.
  EXPECT_EQ(PixelsOf(canvas, kBlack).size() + PixelsOf(canvas, kWhite).size(), 1200u);
  win::gdi::DestroySurfaceDC(dc);
}

TEST(GdiClip, DrawnBoundsIsTheUnionOfWhatWasDrawn) {
  Canvas canvas(100, 80);
  HDC dc = canvas.dc();
  RECT a{10, 10, 20, 15}, b{30, 40, 35, 50};
  InvertRect(dc, &a);
  FillRect(dc, &b, (HBRUSH)GetStockObject(GRAY_BRUSH));
  int x, y, w, h;
  win::gdi::DrawnBounds(dc, x, y, w, h);
  EXPECT_EQ(Box({x, y, x + w, y + h}), Box({10, 10, 35, 50}));
  // Text reaches at least its cell box.
  TextOut(dc, 50, 60, "Wg", 2);
  const DWORD extent = GetTextExtent(dc, "Wg", 2);
  win::gdi::DrawnBounds(dc, x, y, w, h);
  EXPECT_LE(x, 10);
  // Text running off the 100 by 80 canvas cannot extend the bounds past it, so the expected edge
  // is capped there.
  EXPECT_GE(x + w, std::min(100, 50 + LOWORD(extent)));
  EXPECT_GE(y + h, std::min(80, 60 + HIWORD(extent)));
  // The bounds may be larger than the visible change, but no pixel that is not white may lie
  // outside them.
  const Box painted = canvas.BoundsOfNot(kWhite);
  EXPECT_TRUE(painted.left >= x && painted.top >= y && painted.right <= x + w &&
              painted.bottom <= y + h);
}

}  // namespace

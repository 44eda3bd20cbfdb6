// The handle table: stock objects, selection, deletion, descriptions, and
// what invalid handles get.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/win/gdi_canvas.h"
#include "win/gdi/objects.h"

namespace {

using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kRed;
using gdi_test::kWhite;

// A stock index stands for one fixed handle: asking again gives the same value. DeleteObject
// reports success on it but removes nothing, as the size query afterwards shows.
TEST(GdiObjects, StockObjectsAreStableAndSurviveDeletion) {
  for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                    WHITE_PEN, BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT,
                    SYSTEM_FONT, DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
    const HGDIOBJ stock = GetStockObject(index);
    ASSERT_NE(stock, 0) << index;
    EXPECT_EQ(GetStockObject(index), stock);
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_GT(GetObject(stock, 0, nullptr), 0) << index;
  }
  // Index 9 is the hole between NULL_PEN (8) and OEM_FIXED_FONT (10), so a check of the lowest and
  // highest index alone would not be enough.
  EXPECT_EQ(GetStockObject(9), 0);
  EXPECT_EQ(GetStockObject(-1), 0);
  EXPECT_EQ(GetStockObject(100), 0);

  LOGBRUSH brush{};
  EXPECT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof brush, &brush),
            static_cast<int>(sizeof brush));
  EXPECT_EQ(brush.lbStyle, BS_SOLID);
  EXPECT_EQ(brush.lbColor, RGB(192, 192, 192));
}

TEST(GdiObjects, NewDcHasDefaultObjectsAndSelectReturnsThePrevious) {
  Canvas canvas;
  HDC dc = canvas.dc();
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kRed);
  const LOGFONT lf = gdi_test::MakeLogFont(20);
  HFONT font = CreateFontIndirect(&lf);
  // SelectObject returns the object it displaces, so these three calls both select the new objects
  // and reveal what a fresh DC starts with.
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
  // Putting the stock objects back hands out the created handles again and leaves them selected
  // nowhere, so the deletes below meet the simple case.
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
  EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
  EXPECT_EQ(GetTextColor(dc), kBlack);
  EXPECT_EQ(GetBkColor(dc), kWhite);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(pen));  // already gone
}

TEST(GdiObjects, DeletingASelectedObjectKeepsTheDcWorking) {
  // Later counts are compared with this value instead of zero, so handles that existed before the
  // test do not matter.
  const int baseline = win::gdi::LiveObjectCount();
  {
    Canvas canvas(20, 20);
    HDC dc = canvas.dc();
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(dc, red);
    // Deleting a selected brush succeeds and its handle is refused from then on, but the DC goes
    // on painting with it until another brush is selected.
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_EQ(GetObject(red, 0, nullptr), 0);  // the handle counts as deleted
    EXPECT_EQ(SelectObject(dc, red), 0);
    Rectangle(dc, 2, 2, 10, 10);  // still drawn with the brush
    // The default black pen draws the outline along columns and rows 2 and 9, so (5, 5) shows the
    // brush.
    EXPECT_EQ(canvas.Pixel(5, 5), kRed);
    // The displaced brush is still reported by its old handle value, even though that handle can
    // no longer be selected. Once displaced it must not be counted any more.
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), red);
    EXPECT_EQ(win::gdi::LiveObjectCount(), baseline + 1);  // just the DC

    // Destroying a DC leaves its objects alive; a deleted one goes with it.
    const LOGFONT lf = gdi_test::MakeLogFont(12);
    HFONT kept = CreateFontIndirect(&lf);
    HPEN doomed = CreatePen(PS_SOLID, 1, kRed);
    SelectObject(dc, kept);
    SelectObject(dc, doomed);
    DeleteObject(doomed);
    // The two objects selected at this point differ: the font was never deleted and must outlive
    // the DC, while the pen was deleted during selection and must vanish together with it.
    win::gdi::DestroySurfaceDC(dc);
    EXPECT_EQ(GetObject(kept, 0, nullptr), static_cast<int>(sizeof(LOGFONT)));
    EXPECT_EQ(win::gdi::LiveObjectCount(), baseline + 1);  // the font
    EXPECT_TRUE(DeleteObject(kept));
  }
  EXPECT_EQ(win::gdi::LiveObjectCount(), baseline);
}

TEST(GdiObjects, GetObjectDescribesEachKind) {
  // Many fields get distinct values so that the comparison of the whole struct below notices one
  // that is dropped or changed on the way through the table.
  LOGFONT lf = gdi_test::MakeLogFont(-23, "Times New Roman", FW_BOLD, VARIABLE_PITCH | FF_ROMAN);
  lf.lfWidth = 7;
  lf.lfItalic = 1;
  lf.lfUnderline = 1;
  lf.lfOutPrecision = OUT_STRING_PRECIS;
  lf.lfClipPrecision = CLIP_STROKE_PRECIS;
  lf.lfQuality = DRAFT_QUALITY;
  HFONT font = CreateFontIndirect(&lf);
  LOGFONT back;
  // The filler makes bytes that GetObject leaves unwritten show up as differences in the memcmp.
  std::memset(&back, 0xAB, sizeof back);
  // The 16-bit LOGFONT layout has five 2-byte integers, eight single bytes and a 32-byte face
  // name: 10 + 8 + 32 = 50.
  EXPECT_EQ(GetObject(font, sizeof back, &back), 50);
  EXPECT_EQ(std::memcmp(&back, &lf, sizeof lf), 0);
  EXPECT_EQ(GetObject(font, 0, nullptr), 50);
  char head[4] = {1, 1, 1, 1};
  EXPECT_EQ(GetObject(font, 2, head), 2);  // a short buffer gets what fits
  EXPECT_EQ(std::memcmp(head, &lf, 2), 0);
  // The third byte keeps its 1, so nothing is written beyond the size the caller gave.
  EXPECT_EQ(head[2], 1);
  DeleteObject(font);

  HPEN pen = CreatePen(PS_DASH, 3, RGB(1, 2, 3));
  LOGPEN lp{};
  EXPECT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, PS_DASH);
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  DeleteObject(pen);
  // An unknown pen style yields no handle at all; it is not replaced by a solid pen.
  EXPECT_EQ(CreatePen(99, 1, 0), 0);
}

TEST(GdiObjects, InvalidHandlesAreRefusedQuietly) {
  Canvas canvas(10, 10);
  HDC dc = canvas.dc();
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  RECT r{0, 0, 5, 5};
  TEXTMETRIC tm;
  const HDC bogus = 0x7777;
  // Three ways to be wrong: the null handle, a number that was not handed out here, and a live
  // handle of another kind. The last one needs a check of the kind as well as of presence.
  for (HDC bad : {HDC(0), bogus, HDC(pen)}) {
    EXPECT_EQ(SelectObject(bad, pen), 0);
    EXPECT_EQ(FillRect(bad, &r, (HBRUSH)GetStockObject(BLACK_BRUSH)), 0);
    EXPECT_FALSE(TextOut(bad, 0, 0, "x", 1));
    EXPECT_FALSE(ExtTextOut(bad, 0, 0, ETO_OPAQUE, &r, "x", 1, nullptr));
    EXPECT_EQ(DrawText(bad, "x", 1, &r, 0), 0);
    EXPECT_FALSE(GetTextMetrics(bad, &tm));
    EXPECT_EQ(GetTextExtent(bad, "x", 1), 0u);
    EXPECT_FALSE(LineTo(bad, 3, 3));
    EXPECT_FALSE(Rectangle(bad, 0, 0, 3, 3));
    EXPECT_EQ(GetDeviceCaps(bad, HORZRES), 0);
    EXPECT_EQ(SetTextColor(bad, kRed), CLR_INVALID);
    EXPECT_EQ(GetPixel(bad, 1, 1), CLR_INVALID);
    EXPECT_EQ(SetBkMode(bad, OPAQUE), 0);
    // These three calls have no result to check; the test only requires that they return without
    // crashing.
    InvertRect(bad, &r);
    DrawFocusRect(bad, &r);
    win::gdi::DestroySurfaceDC(bad);
  }
  EXPECT_EQ(SelectObject(dc, 0), 0);
  EXPECT_EQ(SelectObject(dc, bogus), 0);
  EXPECT_EQ(SelectObject(dc, dc), 0);
  EXPECT_FALSE(DeleteObject(dc));  // a DC is not deleted as an object
  EXPECT_EQ(GetObject(dc, 0, nullptr), 0);
  EXPECT_EQ(GetObject(bogus, 0, nullptr), 0);
  EXPECT_EQ(FillRect(dc, &r, pen), 0);  // a pen is no brush
  EXPECT_EQ(FillRect(dc, nullptr, (HBRUSH)GetStockObject(BLACK_BRUSH)), 0);
  EXPECT_EQ(CreateFontIndirect(nullptr), 0);
  // A refused mode returns 0 and leaves the old mode in place, which the next line confirms.
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  // All 10 * 10 pixels are still white, so none of the refused calls has drawn anything.
  EXPECT_EQ(canvas.Count(gdi_test::Is(kWhite)), 100);
  DeleteObject(pen);
}

TEST(GdiObjects, FullTableRefusesNewHandlesAndRecovers) {
  std::vector<HGDIOBJ> made;
  for (;;) {
    const HBRUSH brush = CreateSolidBrush(kRed);
    if (brush == 0) break;
    made.push_back(brush);
    // This bound ends the loop if creation never fails. With the check after the loop, between
    // 60001 and 69999 brushes must fit.
    ASSERT_LT(made.size(), 70000u);
  }
  EXPECT_GT(made.size(), 60000u);
  for (HGDIOBJ h : made) EXPECT_TRUE(DeleteObject(h));
  // Creation works again once the handles are given back, so running full is not a lasting state.
  const HBRUSH again = CreateSolidBrush(kRed);
  EXPECT_NE(again, 0);
  DeleteObject(again);
}

TEST(GdiDeviceCaps, ReportsTheParamsAndDerivedSizes) {
  Canvas canvas(1920 / 8, 1080 / 8);  // the surface itself can be small
  win::gdi::SurfaceDCParams params;
  params.surface = canvas.surface();
  params.horzRes = 1920;
  params.vertRes = 1080;
  params.logPixels = 96;
  HDC dc = win::gdi::CreateSurfaceDC(params);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1920);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 1080);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  // The size in millimetres follows from resolution and density: 1920 / 96 = 20 inches, times 25.4
  // is 508. For the height, 1080 / 96 * 25.4 = 285.75, which is rounded to 286 and not cut off.
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 508);  // 20 inches
  EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), 286);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
  EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(dc, ASPECTX), 100);
  EXPECT_EQ(GetDeviceCaps(dc, ASPECTY), 100);
  // Setters return the value they replace. The first call of each kind therefore shows the
  // default, and the second SetTextColor shows the red stored just before.
  EXPECT_EQ(SetTextColor(dc, kRed), kBlack);
  EXPECT_EQ(SetTextColor(dc, kWhite), kRed);
  EXPECT_EQ(SetBkColor(dc, kRed), kWhite);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  win::gdi::DestroySurfaceDC(dc);
}

}  // namespace

// A DC left open when the process ends must not touch the objects selected
// into it after they are gone.
TEST(GdiObjectsDeathTest, ExitWithADcStillOpenEndsCleanly) {
  // The block runs in a child process, so its exit does not end the test program. std::exit runs
  // the destructors of static objects, where a bad teardown order would crash and the exit code
  // would not be 0. Code 1 means that no DC was created.
  EXPECT_EXIT(
      {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
        win::gdi::SurfaceDCParams params;
        params.surface = surface;
        HDC dc = win::gdi::CreateSurfaceDC(params);
        cairo_surface_destroy(surface);  // the DC keeps its own reference
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, CreateSolidBrush(RGB(1, 2, 3)));
        std::exit(dc != 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

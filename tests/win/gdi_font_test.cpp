// The font mapper, text metrics and where text lands.
#include <gtest/gtest.h>

#include <string>

#include "tests/win/gdi_canvas.h"
#include "win/gdi/font_mapper.h"

namespace {

using gdi_test::Box;
using gdi_test::Canvas;
using gdi_test::kBlack;
using gdi_test::kRed;
using gdi_test::kWhite;
using gdi_test::MakeLogFont;
using gdi_test::SelectedFont;

// Fails the calling test if the metrics can't be read. The structure is zeroed, so the checks that
// follow don't see random values.
TEXTMETRIC Metrics(HDC dc) {
  TEXTMETRIC tm{};
  EXPECT_TRUE(GetTextMetrics(dc, &tm));
  return tm;
}

std::string Face(HDC dc) {
  char face[LF_FACESIZE] = {};
  GetTextFace(dc, sizeof face, face);
  return face;
}

TEST(GdiFont, SystemFontIsABoldSansWithSixteenPixelCells) {
  Canvas canvas;
  // No font has been selected, so these are the metrics of the font a new DC starts with.
  const TEXTMETRIC tm = Metrics(canvas.dc());
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, 16);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_EQ(tm.tmPitchAndFamily & 0x01, 0x01);  // set: variable pitch
  // The high four bits hold the family and the low bits the pitch, so each is masked out before it
  // is compared.
  EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_SWISS);
  EXPECT_EQ(Face(canvas.dc()), "DejaVu Sans");
  // Narrowed to the 7-pixel average the dialogs and panels are laid out for.
  EXPECT_EQ(tm.tmAveCharWidth, 7);
  EXPECT_GE(tm.tmMaxCharWidth, LOWORD(GetTextExtent(canvas.dc(), "W", 1)));

  // A reference line's width is the sum of its characters'.
  const std::string line = "Tessary builds, solves and prints puzzles.";
  // The count 42 is written out in the call below, so the length is checked first.
  ASSERT_EQ(line.size(), 42u);
  const DWORD extent = GetTextExtent(canvas.dc(), line.c_str(), 42);
  int sum = 0;
  // A pointer to a single char has no terminating zero behind it. The explicit count of 1 keeps
  // the call to that character.
  for (char c : line) sum += LOWORD(GetTextExtent(canvas.dc(), &c, 1));
  EXPECT_EQ(LOWORD(extent), sum);
  EXPECT_EQ(HIWORD(extent), 16);
}

TEST(GdiFont, StockAndDefaultSizesFollowTheResolution) {
  // Twice the dots per inch doubles the height in pixels, from 16 to 32, both for the initial font
  // and for a font of height 0.
  Canvas screen(50, 50, 96), fine(50, 50, 192);
  EXPECT_EQ(Metrics(fine.dc()).tmHeight, 32);
  const LOGFONT zero = MakeLogFont(0, "Arial");
  // Declared after the canvases, the fonts are destroyed before them, while both DCs still exist.
  SelectedFont a(screen.dc(), zero), b(fine.dc(), zero);
  EXPECT_EQ(Metrics(screen.dc()).tmHeight, 16);
  EXPECT_EQ(Metrics(fine.dc()).tmHeight, 32);
}

TEST(GdiFont, PositiveHeightIsTheCellNegativeIsTheEm) {
  Canvas canvas;
  for (const char* face : {"", "Arial", "Times New Roman", "Courier New", "DejaVu Sans"}) {
    for (int h : {7, 9, 12, 14, 19, 32, 75}) {
      {
        // Each font has a block of its own, so it is deselected and deleted before the next one is
        // selected.
        SelectedFont font(canvas.dc(), MakeLogFont(h, face));
        const TEXTMETRIC tm = Metrics(canvas.dc());
        EXPECT_EQ(tm.tmHeight, h) << face;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << face << h;
        EXPECT_EQ(HIWORD(GetTextExtent(canvas.dc(), "x", 1)), h);
      }
      {
        SelectedFont font(canvas.dc(), MakeLogFont(-h, face));
        const TEXTMETRIC tm = Metrics(canvas.dc());
        // The em is the cell height less the internal leading. A height of -20 therefore gives a
        // cell of 20 plus the leading, never less than 20.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, h) << face;
        EXPECT_GE(tm.tmHeight, h) << face;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << face << h;
      }
    }
  }
}

TEST(GdiFont, MapperFindsNamedFacesAndFamilies) {
  struct Case {
    const char* face;
    BYTE pitchAndFamily;
    const char* expectFace;  // null: any
    BYTE expectFamily;
    bool fixedPitch;
  };
  // The first rows ask for faces by name and expect a substitute. The later ones have an empty or
  // unknown name, so pitch and family decide, and with neither the sans face is used.
  const Case cases[] = {
      {"Arial", 0, "Liberation Sans", FF_SWISS, false},
      {"Times New Roman", 0, "Liberation Serif", FF_ROMAN, false},
      {"Courier New", 0, "Liberation Mono", FF_MODERN, true},
      {"", FF_ROMAN, nullptr, FF_ROMAN, false},
      {"", FF_SWISS, nullptr, FF_SWISS, false},
      {"", FF_MODERN, nullptr, FF_MODERN, true},
      {"", FIXED_PITCH, nullptr, FF_MODERN, true},
      {"No Such Face", FF_ROMAN, nullptr, FF_ROMAN, false},
      {"", 0, "DejaVu Sans", FF_SWISS, false},
  };
  Canvas canvas;
  for (const Case& c : cases) {
    SelectedFont font(canvas.dc(), MakeLogFont(20, c.face, FW_NORMAL, c.pitchAndFamily));
    const TEXTMETRIC tm = Metrics(canvas.dc());
    const std::string what = std::string("'") + c.face + "' " + std::to_string(c.pitchAndFamily);
    if (c.expectFace) {
      EXPECT_EQ(Face(canvas.dc()), c.expectFace) << what;
    }
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, c.expectFamily) << what;
    // The pitch bit is set for variable pitch, so a fixed-pitch font is one where it is clear.
    EXPECT_EQ((tm.tmPitchAndFamily & 0x01) == 0, c.fixedPitch) << what;
    // The bit is also checked against the text itself: "i" and "W" are equally wide only in a
    // fixed-pitch font.
    const int i = LOWORD(GetTextExtent(canvas.dc(), "i", 1));
    const int w = LOWORD(GetTextExtent(canvas.dc(), "W", 1));
    EXPECT_EQ(i == w, c.fixedPitch) << what;
  }
}

TEST(GdiFont, WeightItalicAndWidthAreHonoured) {
  Canvas canvas;
  LOGFONT lf = MakeLogFont(20, "Arial", FW_BOLD);
  lf.lfItalic = 1;
  {
    SelectedFont font(canvas.dc(), lf);
    const TEXTMETRIC tm = Metrics(canvas.dc());
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(tm.tmItalic, 1);
  }
  lf = MakeLogFont(20, "Arial");
  // The natural width is measured in a lambda so that this font is deselected and deleted before
  // the widened one is selected.
  const int natural = [&] {
    SelectedFont font(canvas.dc(), lf);
    return static_cast<int>(Metrics(canvas.dc()).tmAveCharWidth);
  }();
  lf.lfWidth = static_cast<int16_t>(natural * 2);
  SelectedFont font(canvas.dc(), lf);
  const TEXTMETRIC tm = Metrics(canvas.dc());
  // The average may be one pixel off after scaling, but the height must not change with the width.
  EXPECT_NEAR(tm.tmAveCharWidth, natural * 2, 1);
  EXPECT_EQ(tm.tmHeight, 20);
}

// Every face name is a request of its own (a puzzle file may name any):
// the mapper lets go of the faces no font uses, and keeps those in use.
TEST(GdiFont, FacesNoFontUsesAreLetGoThoseInUseStay) {
  using win::gdi::FaceRequestsKept;
  using win::gdi::kFaceRequestLimit;
  Canvas canvas;
  // This font stays alive through the whole loop. Each font selected there hands the DC back to
  // it.
  SelectedFont kept(canvas.dc(), MakeLogFont(20, "Liberation Serif"));
  const TEXTMETRIC before = Metrics(canvas.dc());
  const DWORD extent = GetTextExtent(canvas.dc(), "Wide", 4);
  // Three times the limit means that faces have to be dropped on the way, or the count checked in
  // the loop would pass the limit.
  for (size_t k = 0; k < 3 * kFaceRequestLimit; k++) {
    const std::string name = "No Such Face " + std::to_string(k);
    // The font is deleted at the end of each pass, which leaves its face without a user and free
    // to be let go.
    SelectedFont font(canvas.dc(), MakeLogFont(18, name.c_str()));
    EXPECT_EQ(Metrics(canvas.dc()).tmHeight, 18) << name;
    ASSERT_LE(FaceRequestsKept(), kFaceRequestLimit) << name;
  }
  EXPECT_EQ(Face(canvas.dc()), "Liberation Serif");
  const TEXTMETRIC after = Metrics(canvas.dc());
  // The same metrics and extent as before the loop show that the face in use was neither dropped
  // nor replaced.
  EXPECT_EQ(after.tmHeight, before.tmHeight);
  EXPECT_EQ(after.tmAveCharWidth, before.tmAveCharWidth);
  EXPECT_EQ(after.tmMaxCharWidth, before.tmMaxCharWidth);
  EXPECT_EQ(GetTextExtent(canvas.dc(), "Wide", 4), extent);
}

TEST(GdiFont, GetTextFaceTruncatesToTheBuffer) {
  Canvas canvas;
  char face[6] = "#####";
  // A buffer of 4 holds three letters and the terminating zero, and the result counts the letters
  // only. With a size of 0 nothing is copied and the result is 0.
  EXPECT_EQ(GetTextFace(canvas.dc(), 4, face), 3);
  EXPECT_STREQ(face, "Dej");
  EXPECT_EQ(GetTextFace(canvas.dc(), 0, face), 0);
}

TEST(GdiText, CellTopIsAtYAndBaselineAtAscent) {
  Canvas canvas(120, 60);
  HDC dc = canvas.dc();
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, 10, 20, "E", 1);  // a capital sits on the baseline, below the cell top
  const TEXTMETRIC tm = Metrics(dc);
  // Only pixels darker than half count as ink, so that faint smoothed edges don't move the bounds
  // off the baseline.
  const Box ink = canvas.BoundsOf([](COLORREF c) { return GetRValue(c) < 128; });
  EXPECT_EQ(ink.bottom, 20 + tm.tmAscent);
  EXPECT_GT(ink.top, 20);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + LOWORD(GetTextExtent(dc, "E", 1)));
}

TEST(GdiText, OpaqueModeFillsTheCellBoxOnly) {
  Canvas canvas(120, 60);
  HDC dc = canvas.dc();
  SetBkColor(dc, kRed);
  TextOut(dc, 7, 9, "Wg", 2);
  const DWORD extent = GetTextExtent(dc, "Wg", 2);
  EXPECT_EQ(canvas.BoundsOfNot(kWhite), Box({7, 9, 7 + LOWORD(extent), 9 + HIWORD(extent)}));
  EXPECT_EQ(canvas.Pixel(7, 9), kRed);

  // The transparent case needs a canvas of its own, because the first one already has red on it.
  Canvas clear(120, 60);
  SetBkMode(clear.dc(), TRANSPARENT);
  SetBkColor(clear.dc(), kRed);
  TextOut(clear.dc(), 7, 9, "Wg", 2);
  EXPECT_EQ(clear.Count(gdi_test::Is(kRed)), 0);
  // Black pixels show that the text was drawn, so the missing red isn't just an empty canvas.
  EXPECT_GT(clear.Count([](COLORREF c) { return c == kBlack; }), 10);
}

TEST(GdiText, UnderlineAndStrikeOutSpanTheExtentInsideTheCell) {
  // One of the two lines is on at a time, so the bounds of the ink belong to that line alone.
  for (bool underline : {true, false}) {
    Canvas canvas(120, 60);
    HDC dc = canvas.dc();
    LOGFONT lf = MakeLogFont(20, "Arial");
    lf.lfUnderline = underline;
    lf.lfStrikeOut = !underline;
    SelectedFont font(dc, lf);
    TextOut(dc, 5, 10, "    ", 4);  // blanks: the line is the only ink
    const TEXTMETRIC tm = Metrics(dc);
    EXPECT_EQ(tm.tmUnderlined, underline ? 1 : 0);
    EXPECT_EQ(tm.tmStruckOut, underline ? 0 : 1);
    const Box ink = canvas.BoundsOfNot(kWhite);
    EXPECT_EQ(ink.left, 5);
    EXPECT_EQ(ink.right, 5 + gdi_test::ExtentWidth(dc, "    "));
    if (underline) {
      EXPECT_GE(ink.top, 10 + tm.tmAscent);
      EXPECT_LE(ink.bottom, 10 + tm.tmHeight);
    } else {
      // The strike-out runs through the letters, above the baseline and below the internal
      // leading, while the underline starts at the baseline or lower.
      EXPECT_GT(ink.top, 10 + tm.tmInternalLeading);
      EXPECT_LT(ink.bottom, 10 + tm.tmAscent);
    }
  }
}

TEST(GdiText, ExtTextOutOpaqueRectangleAndClipping) {
  Canvas canvas(120, 60);
  HDC dc = canvas.dc();
  SetBkColor(dc, kRed);
  // ETO_OPAQUE fills the rectangle with the background colour even in transparent mode, and needs
  // no text to do so. The 20 by 20 pixels give the 400 counted below.
  SetBkMode(dc, TRANSPARENT);
  RECT r{20, 10, 40, 30};
  EXPECT_TRUE(ExtTextOut(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  EXPECT_EQ(canvas.BoundsOfNot(kWhite), Box({20, 10, 40, 30}));
  EXPECT_EQ(canvas.Count(gdi_test::Is(kRed)), 400);

  // Text starting left of the rectangle and running past it stays inside.
  SetTextColor(dc, kBlack);
  EXPECT_TRUE(ExtTextOut(dc, 12, 12, ETO_CLIPPED, &r, "WWWWWW", 6, nullptr));
  // The background is now part white and part red. The limit on green leaves out white, the limit
  // on red leaves out the pure red fill, and what remains is the letters.
  const Box dark =
      canvas.BoundsOf([](COLORREF c) { return GetGValue(c) < 100 && GetRValue(c) < 250; });
  EXPECT_GE(dark.left, 20);
  EXPECT_LE(dark.right, 40);
  // The text must still show inside the rectangle: clipping that removed all of it would leave an
  // empty box.
  EXPECT_GT(dark.right, dark.left);

  // Character spacing from lpDx.
  Canvas spaced(120, 60);
  SetBkColor(spaced.dc(), kRed);
  // Each character advances by 10 whatever its own width, so the red background starting at 5 ends
  // at 5 + 3 * 10 = 35.
  const int16_t dx[3] = {10, 10, 10};
  ExtTextOut(spaced.dc(), 5, 5, 0, nullptr, "iii", 3, dx);
  EXPECT_EQ(spaced.BoundsOf(gdi_test::Is(kRed)).right, 35);
}

}  // namespace

// DrawText: alignment, clipping, line breaking, measuring and mnemonics.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/win/gdi_canvas.h"

namespace {

using gdi_test::Box;
using gdi_test::Canvas;
using gdi_test::ExtentWidth;
using gdi_test::Is;
using gdi_test::kRed;
using gdi_test::kWhite;

// Blanks drawn opaque in red show exactly where DrawText put the cell box.
TEST(GdiDrawText, SingleLinePlacement) {
  // The expected corners follow from the rectangle 10, 20, 190, 70 used below, which is 180 wide
  // and 50 high. A cell 16 high, for example, starts at 20 + 34 / 2 = 37 when centred vertically
  // and at 54 when bottom-aligned.
  struct Case {
    UINT format;
    int expectLeft(int width) const {
      if (format & DT_CENTER) return 10 + (180 - width) / 2;
      if (format & DT_RIGHT) return 190 - width;
      return 10;
    }
    int expectTop(int height) const {
      if (format & DT_VCENTER) return 20 + (50 - height) / 2;
      if (format & DT_BOTTOM) return 70 - height;
      return 20;
    }
  };
  const Case cases[] = {{DT_LEFT | DT_TOP},     {DT_CENTER | DT_TOP},     {DT_RIGHT | DT_TOP},
                        {DT_LEFT | DT_VCENTER}, {DT_CENTER | DT_VCENTER}, {DT_RIGHT | DT_BOTTOM},
                        {DT_CENTER | DT_BOTTOM}};
  for (const Case& c : cases) {
    // A new canvas for each case, so that red from an earlier placement can't widen the bounds or
    // add to the count.
    Canvas canvas;
    HDC dc = canvas.dc();
    SetBkColor(dc, kRed);
    RECT r{10, 20, 190, 70};
    const int returned = DrawText(dc, "     ", -1, &r, c.format | DT_SINGLELINE);
    const int width = ExtentWidth(dc, "     "), height = HIWORD(GetTextExtent(dc, " ", 1));
    const Box expected{c.expectLeft(width), c.expectTop(height), c.expectLeft(width) + width,
                       c.expectTop(height) + height};
    EXPECT_EQ(canvas.BoundsOf(Is(kRed)), expected) << c.format;
    // The bounds alone would also match a box with holes. An equal count shows that the whole cell
    // is filled.
    EXPECT_EQ(canvas.Count(Is(kRed)), width * height) << c.format;
    // The result includes the gap above the text: a bottom-aligned line gives 70 - 20 = 50
    // whatever its height.
    EXPECT_EQ(returned, expected.bottom - 20) << c.format;  // measured from the top
  }
}

TEST(GdiDrawText, LetterCentredAtTheBottomOfItsSquare) {
  // A crossword letter: one glyph, centred, bottom-aligned, clipped.
  Canvas canvas(60, 60);
  HDC dc = canvas.dc();
  gdi_test::SelectedFont font(dc, gdi_test::MakeLogFont(19));
  SetBkMode(dc, TRANSPARENT);
  // The rectangle is 18 high and the cell 19, so the bottom-aligned cell starts at 41 - 19 = 22,
  // one row above the rectangle. The top of the ink must still be at 23 or lower.
  RECT r{11, 23, 41, 41};
  DrawText(dc, "M", 1, &r, DT_SINGLELINE | DT_CENTER | DT_BOTTOM);
  const Box ink = canvas.BoundsOfNot(kWhite);
  const int w = ExtentWidth(dc, "M");
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  // The letter's cell is centred in the 30 pixels between 11 and 41. The ink may pass the cell by
  // one pixel on either side.
  EXPECT_GE(ink.left, 11 + (30 - w) / 2 - 1);
  EXPECT_LE(ink.right, 11 + (30 - w) / 2 + w + 1);
  EXPECT_EQ(ink.bottom, 41 - tm.tmHeight + tm.tmAscent);  // on the baseline
  EXPECT_GE(ink.top, 23);
}

TEST(GdiDrawText, ClipsToTheRectangleUnlessNoClip) {
  for (UINT noclip : {UINT{0}, UINT{DT_NOCLIP}}) {
    Canvas canvas;
    SetBkColor(canvas.dc(), kRed);
    // At 20 by 5 pixels the rectangle is smaller than the ten blanks in both directions, so
    // clipping has something to cut on the right and at the bottom.
    RECT r{10, 10, 30, 15};
    DrawText(canvas.dc(), "          ", -1, &r, DT_SINGLELINE | noclip);
    const Box red = canvas.BoundsOf(Is(kRed));
    if (noclip) {
      EXPECT_GT(red.right, 30);
      EXPECT_GT(red.bottom, 15);
    } else {
      EXPECT_EQ(red, Box({10, 10, 30, 15}));
    }
  }
}

TEST(GdiDrawText, WordBreakAndHardBreaks) {
  Canvas canvas;
  HDC dc = canvas.dc();
  const int lineHeight = HIWORD(GetTextExtent(dc, "x", 1));
  // Exactly as wide as two words, so the first case breaks into "one two", "three" and "four". One
  // pixel less and "two" no longer fits, which gives four lines with "three" the widest.
  const int narrow = ExtentWidth(dc, "one two");
  // The font is proportional, so the widest of the one-letter lines is found by measuring.
  const int abc = std::max({ExtentWidth(dc, "a"), ExtentWidth(dc, "b"), ExtentWidth(dc, "c")});
  const int ac = std::max(ExtentWidth(dc, "a"), ExtentWidth(dc, "c"));
  struct Case {
    const char* text;
    UINT format;
    int width;
    int lines;
    int widest;
  };
  const Case cases[] = {
      {"one two three four", DT_WORDBREAK, narrow, 3, narrow},
      {"one two three four", DT_WORDBREAK, narrow - 1, 4, ExtentWidth(dc, "three")},
      {"one two three four", 0, narrow, 1, ExtentWidth(dc, "one two three four")},
      {"one two   three", DT_WORDBREAK, narrow + 2, 2, narrow},  // blanks at a break vanish
      {"a unbreakableword b", DT_WORDBREAK, 5, 3, ExtentWidth(dc, "unbreakableword")},
      {"a\nb\r\nc", 0, 100, 3, abc},
      {"a\n\nc", DT_WORDBREAK, 100, 3, ac},
      {"a\nb", DT_SINGLELINE, 100, 1, ExtentWidth(dc, "a\nb")},
      {"", 0, 100, 1, 0},
  };
  for (const Case& c : cases) {
    // The rectangle is only one pixel high, so the bottom checked below can't be left over from
    // the input: DT_CALCRECT has to set it.
    RECT r{5, 7, static_cast<int16_t>(5 + c.width), 8};
    const int height = DrawText(dc, c.text, -1, &r, c.format | DT_CALCRECT);
    EXPECT_EQ(height, c.lines * lineHeight) << c.text;
    EXPECT_EQ(r.bottom, 7 + height) << c.text;
    // Measuring moves the right and bottom edges only. The left edge stays, even when the text is
    // wider than the rectangle.
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.right, 5 + c.widest) << c.text;
  }
  EXPECT_EQ(canvas.Count(Is(kWhite)), 200 * 120);  // measuring draws nothing
}

TEST(GdiDrawText, EditControlBreaksAWordWiderThanTheLineAtItsEdge) {
  Canvas canvas;
  HDC dc = canvas.dc();
  const int lineHeight = HIWORD(GetTextExtent(dc, "x", 1));
  const int x = ExtentWidth(dc, "x");
  // The cases count in whole letters, which works only if three letters are exactly three times as
  // wide as one.
  ASSERT_EQ(ExtentWidth(dc, "xxx"), 3 * x);
  struct Case {
    const char* text;
    int width;
    int lines;
    int widest;
  };
  // Ten letters at three to a line make four lines. In the third case "a" takes one line and the
  // seven letters split into 3, 3 and 1, also four in all.
  const Case cases[] = {
      {"xxxxxxxxxx", 3 * x, 4, 3 * x},                // 3, 3, 3 and 1
      {"xxxxxxxxxx", 3 * x + 1, 4, 3 * x},            // no fourth letter fits
      {"a xxxxxxx", 3 * x, 4, 3 * x},                 // the word on its own line first
      {"xxx", 1, 3, x},                               // at least one letter a line
      {"xx xx", 5 * x, 1, ExtentWidth(dc, "xx xx")},  // words that fit stay whole
  };
  for (const Case& c : cases) {
    RECT r{5, 7, static_cast<int16_t>(5 + c.width), 8};
    const int height = DrawText(dc, c.text, -1, &r, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT);
    EXPECT_EQ(height, c.lines * lineHeight) << c.text << " in " << c.width;
    EXPECT_EQ(r.right, 5 + c.widest) << c.text << " in " << c.width;
  }
  // Drawn, the letters stay inside the rectangle.
  RECT r{10, 10, static_cast<int16_t>(10 + 3 * x), 10};
  // This call only measures, and gives the rectangle the height of the four lines.
  DrawText(dc, "xxxxxxxxxx", -1, &r, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT);
  // DT_NOCLIP lets a letter that runs over the edge show up in the ink, where clipping would hide
  // it.
  DrawText(dc, "xxxxxxxxxx", -1, &r, DT_WORDBREAK | DT_EDITCONTROL | DT_NOCLIP);
  const Box ink = canvas.BoundsOfNot(kWhite);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + 3 * x);
  EXPECT_GT(ink.bottom, 10 + 3 * lineHeight) << "four lines";
}

TEST(GdiDrawText, WrappedLinesAreDrawnWhereMeasured) {
  Canvas canvas;
  HDC dc = canvas.dc();
  SetBkColor(dc, kRed);
  const int lineHeight = HIWORD(GetTextExtent(dc, "x", 1));
  // The width holds "ab ab" and no more, so the third "ab" wraps. It is narrower than the
  // rectangle, which makes its right alignment visible.
  RECT r{10, 5, static_cast<int16_t>(10 + ExtentWidth(dc, "ab ab")), 100};
  const int height = DrawText(dc, "ab ab ab", -1, &r, DT_WORDBREAK | DT_RIGHT);
  EXPECT_EQ(height, 2 * lineHeight);
  // Second line "ab" right-aligned, directly under the first.
  EXPECT_EQ(canvas.Pixel(r.right - 1, 5 + lineHeight), kRed);
  // The pixel just left of the second line's cell is still white: the background is filled behind
  // the text, not across the rectangle.
  EXPECT_EQ(canvas.Pixel(r.right - ExtentWidth(dc, "ab") - 1, 5 + lineHeight), kWhite);
  EXPECT_EQ(canvas.BoundsOf(Is(kRed)).bottom, 5 + 2 * lineHeight);
}

TEST(GdiDrawText, PrefixesTabsAndCounts) {
  Canvas canvas;
  HDC dc = canvas.dc();
  // The rectangle starts at 0, so its right edge after DT_CALCRECT is the measured width itself.
  const auto measure = [&](const char* text, int count, UINT format) {
    RECT r{0, 0, 500, 0};
    DrawText(dc, text, count, &r, format | DT_CALCRECT | DT_SINGLELINE);
    return static_cast<int>(r.right);
  };
  EXPECT_EQ(measure("&File", -1, 0), ExtentWidth(dc, "File"));
  // A doubled ampersand counts as one visible character, while a single one takes no width, even
  // at the end of the text.
  EXPECT_EQ(measure("A&&B", -1, 0), ExtentWidth(dc, "A&B"));
  EXPECT_EQ(measure("&File", -1, DT_NOPREFIX), ExtentWidth(dc, "&File"));
  EXPECT_EQ(measure("File&", -1, 0), ExtentWidth(dc, "File"));
  // With a count given, the text ends there and not at the terminating zero, so the "s" isn't
  // measured.
  EXPECT_EQ(measure("Files", 4, 0), ExtentWidth(dc, "File"));
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  // The first tab stop lies eight average widths from the start. "a" ends before it, so "b" begins
  // there and the width of "a" drops out of the sum.
  EXPECT_EQ(measure("a\tb", -1, DT_EXPANDTABS), 8 * tm.tmAveCharWidth + ExtentWidth(dc, "b"));
  EXPECT_EQ(measure("a\tb", -1, 0), ExtentWidth(dc, "a\tb"));
}

TEST(GdiDrawText, MnemonicIsUnderlined) {
  Canvas canvas;
  HDC dc = canvas.dc();
  SetBkMode(dc, TRANSPARENT);
  RECT r{20, 30, 150, 80};
  // The ampersand marks the blank after it, and a blank leaves no ink in transparent mode.
  DrawText(dc, "& ", -1, &r, DT_SINGLELINE);  // the underline is all the ink
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  const Box ink = canvas.BoundsOfNot(kWhite);
  EXPECT_EQ(ink.left, 20);
  EXPECT_EQ(ink.right, 20 + ExtentWidth(dc, " "));
  // The underline lies below the baseline but within the cell, and by the checks above is as wide
  // as the blank.
  EXPECT_GE(ink.top, 30 + tm.tmAscent);
  EXPECT_LE(ink.bottom, 30 + tm.tmHeight);
}

}  // namespace

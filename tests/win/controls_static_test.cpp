// The static control: its text, alignment, line breaks and frames, read
// back from the screen.
#include <algorithm>
#include <string>

#include "tests/win/controls_fixture.h"

namespace ui_test {
namespace {

// The box of pixels inside a screen rectangle that differ from background.
struct Ink {
  // The starting values are inside out, so right < left holds until the first pixel is added, and
  // that pixel then replaces all four. Both right and bottom are inclusive, so a top of 10 and a
  // bottom of 12 make 3 rows.
  int left = 100000, top = 100000, right = -1, bottom = -1;
  bool empty() const { return right < left; }
  int rows() const { return empty() ? 0 : bottom - top + 1; }
};

// The tests create a control, turn its client area into a screen rectangle and judge the drawing
// by the box of ink found there.
class StaticTest : public UiTest {
 protected:
  // The position is relative to the main window's client area, while pixels are read in screen
  // coordinates, so go through ClientScreen before looking at any.
  HWND MakeStatic(const char* text, LONG style, int x, int y, int w, int h) {
    return Read<HWND>([=, this] {
      return CreateWindow("static", text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, Main(),
                          static_cast<HMENU>(0xFFFF), 0, nullptr);
    });
  }
  RECT ClientScreen(HWND hwnd) {
    return Read<RECT>([hwnd] {
      RECT r;
      GetClientRect(hwnd, &r);
      POINT origin{0, 0};
      ClientToScreen(hwnd, &origin);
      // A client rectangle starts at (0, 0). With its origin at screen (130, 120), a client area
      // of 200 by 40 becomes 130, 120, 330, 160.
      OffsetRect(&r, origin.x, origin.y);
      return r;
    });
  }
  Ink InkIn(const RECT& r) {
    // Read once before the loops, since each call goes through the program.
    const uint32_t background = WindowColor();
    Ink ink;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (Pixel(x, y) == background) continue;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
    return ink;
  }
  uint32_t WindowColor() {
    return HostColor(Read<COLORREF>([] { return GetSysColor(COLOR_WINDOW); }));
  }
  // The height is that of the font in a fresh DC of the main window. No test here sends WM_SETFONT
  // to its control, so the limits counted in lines rest on default fonts.
  int LineHeight() {
    return Read<int>([this] {
      HDC hdc = GetDC(Main());
      TEXTMETRIC tm{};
      GetTextMetrics(hdc, &tm);
      ReleaseDC(Main(), hdc);
      return static_cast<int>(tm.tmHeight);
    });
  }
};

TEST_F(StaticTest, TextRoundTripsAndEachChangeIsRepainted) {
  HWND hwnd = MakeStatic("Hello", SS_LEFT, 100, 100, 200, 40);
  RECT client = ClientScreen(hwnd);
  EXPECT_EQ(TextOf(hwnd), "Hello");
  EXPECT_FALSE(InkIn(client).empty());

  OnProgram([hwnd] { SetWindowText(hwnd, ""); });
  EXPECT_EQ(TextOf(hwnd), "");
  // Setting an empty text must also erase the old one, which the text read back could not show.
  EXPECT_TRUE(InkIn(client).empty()) << "the old text was not painted over";

  OnProgram([hwnd] {
    static const char kText[] = "Changed text";
    SendMessage(hwnd, WM_SETTEXT, 0, PointerToLParam(kText));
  });
  EXPECT_EQ(Read<int>([hwnd] { return GetWindowTextLength(hwnd); }), 12);
  EXPECT_EQ(TextOf(hwnd), "Changed text");
  EXPECT_FALSE(InkIn(client).empty());
}

TEST_F(StaticTest, AlignmentPlacesTheTextLeftCentredOrRight) {
  struct Case {
    const char* what;
    LONG style;
  };
  const Case cases[] = {{"left", SS_LEFT}, {"centre", SS_CENTER}, {"right", SS_RIGHT}};
  int y = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND hwnd = MakeStatic("Tessary, V2.0", c.style, 100, y, 400, 30);
    // Controls 30 high at steps of 40 do not overlap, so each one's ink is its own.
    y += 40;
    RECT client = ClientScreen(hwnd);
    Ink ink = InkIn(client);
    ASSERT_FALSE(ink.empty());
    // Glyphs need not touch the edge of their cells, so a few pixels are allowed.
    const int slack = 3;
    if (c.style == SS_LEFT) {
      EXPECT_LE(ink.left - client.left, slack);
    }
    if (c.style == SS_RIGHT) {
      EXPECT_LE(client.right - 1 - ink.right, slack);
    }
    if (c.style == SS_CENTER) {
      // The right edge is exclusive, hence the -1: a client area from 100 to 500 has its middle at
      // 299.5.
      EXPECT_NEAR((ink.left + ink.right) / 2.0, (client.left + client.right - 1) / 2.0, slack);
      // Ink filling the whole width would have the same middle, so a wide left margin is asked for
      // too.
      EXPECT_GT(ink.left - client.left, 100);
    }
  }
}

TEST_F(StaticTest, LineBreaksAndWordWrapMakeMoreLines) {
  const int line = LineHeight();
  struct Case {
    const char* what;
    const char* text;
    LONG style;
    int width;
    int minRows, maxRows;  // in lines of text
  };
  const Case cases[] = {
      {"one line", "Tessary", SS_LEFT, 300, 0, 1},
      {"\\r\\n breaks", "Tessary\r\nV2.0", SS_CENTER, 300, 1, 2},
      {"empty lines count", "\r\nTessary\r\n\r\nV2.0", SS_CENTER, 300, 2, 3},
      {"\\n breaks", "Tessary\nV2.0", SS_LEFT, 300, 1, 2},
      {"words wrap", "Please indicate Blackened Squares by moving the caret", SS_LEFT, 120, 2, 6},
  };
  int y = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND hwnd = MakeStatic(c.text, c.style, 100, y, c.width, 6 * line);
    y += 6 * line + 4;
    RECT client = ClientScreen(hwnd);
    Ink ink = InkIn(client);
    ASSERT_FALSE(ink.empty());
    // Ink is shorter than its lines, so n lines must give more than n - 1 line heights and at most
    // n. The leading empty line of the third case leaves no ink, and the other three, one of them
    // blank, give the limits 2 and 3.
    EXPECT_GT(ink.rows(), c.minRows * line);
    EXPECT_LE(ink.rows(), c.maxRows * line);
    EXPECT_LE(ink.right, client.right - 1);
  }
}

TEST_F(StaticTest, BorderAndThickFrameAreDrawnOutsideTheClientArea) {
  struct Case {
    const char* what;
    LONG style;
    int metric;  // the frame's thickness
  };
  // The horizontal metric serves for all four sides.
  const int frame = Read<int>([] { return GetSystemMetrics(SM_CXFRAME); });
  const Case cases[] = {
      {"no frame", 0, 0},
      {"border", WS_BORDER, 1},
      {"thick frame", WS_THICKFRAME, frame},
  };
  const uint32_t black = HostColor(Read<COLORREF>([] { return GetSysColor(COLOR_WINDOWFRAME); }));
  int y = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND hwnd = MakeStatic("", SS_CENTER | c.style, 100, y, 200, 60);
    y += 80;
    RECT window = Read<RECT>([hwnd] { return ScreenRect(hwnd); });
    RECT client = ClientScreen(hwnd);
    EXPECT_EQ(client.left - window.left, c.metric);
    EXPECT_EQ(window.right - client.right, c.metric);
    EXPECT_EQ(client.top - window.top, c.metric);
    EXPECT_EQ(window.bottom - client.bottom, c.metric);
    if (c.metric > 0) {
      EXPECT_EQ(Pixel(window.left, (window.top + window.bottom) / 2), black);
      EXPECT_EQ(Pixel(window.right - 1, window.top + 30), black);
    }
    // The first client pixel already has the window's colour, so the frame does not reach inside.
    EXPECT_EQ(Pixel(client.left, client.top), WindowColor());
  }
}

TEST_F(StaticTest, WelcomePanelShowsItsLinesCentredInsideAThickFrame) {
  const char* text =
      "\r\nTessary, V2.0\r\n\r\nWelcome!, and thanks for using this program.\r\n"
      "The 'Main Options' menu has your initial choices";
  const int line = LineHeight();
  HWND hwnd = MakeStatic(text, WS_THICKFRAME | SS_CENTER, 150, 80, 480, 9 * line);
  RECT client = ClientScreen(hwnd);
  Ink ink = InkIn(client);
  ASSERT_FALSE(ink.empty());
  // The first line is empty, so the ink starts a line down.
  EXPECT_GE(ink.top - client.top, line - 2);
  // The ink runs from the second line to the fifth, about four line heights with the blank one
  // between; the upper limit leaves room for one more.
  EXPECT_GT(ink.rows(), 3 * line);
  EXPECT_LE(ink.rows(), 5 * line);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, (client.left + client.right - 1) / 2.0, 3);
}

}  // namespace
}  // namespace ui_test

// Painting the grid: lines, blackened squares, letters and numbers, and
// when nothing may be drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "grid/grid.h"
#include "state/crosswrd.h"
#include "state/state.h"
#include "tests/scenario/shell_scenario.h"

namespace {

using namespace shell_scenario;

// What the program set up, read back from it, and the screen over the grid.
struct PaintedGrid {
  int16_t n = 0, x = 0, y = 0, sqw = 0;
  std::vector<char> cells;
  std::vector<int16_t> numberAt;  // clue number of each square, 0 for none
  int numberRectHeight = 0;       // number font's height and external leading
  uint32_t window = 0, text = 0;
  POINT origin = {0, 0};
  // Covers n * sqw + 1 pixels each way, so the closing line on the right and bottom is included:
  // 15 squares of 22 give a side of 331.
  std::vector<uint32_t> shot;  // client pixels of the grid, one extra row and column
  int shotSide = 0;

  char Cell(int r, int c) const { return cells[r * n + c]; }
  // Takes client coordinates, not offsets into the shot: clientX must lie in x to x + n * sqw, and
  // clientY likewise from y, or the index falls on another row or outside the vector.
  uint32_t At(int clientX, int clientY) const {
    return shot[(clientY - y) * shotSide + (clientX - x)];
  }
  // Anything other than the exact window colour counts, so every pixel of an inverted square is
  // ink too.
  bool Ink(int clientX, int clientY) const { return At(clientX, clientY) != window; }
  // The mask keeps the 24 colour bits, so the result compares equal to the pixels read from the
  // screen.
  uint32_t Inverse(uint32_t c) const { return ~c & 0xFFFFFFu; }
};

using CellFn = std::function<char(int r, int c)>;

// Needs n, sqw, x, y and origin set beforehand. It replaces the whole shot, so it can be called
// again after a repaint while the geometry stays the same.
void Capture(Scenario& s, PaintedGrid& g) {
  g.shotSide = g.n * g.sqw + 1;
  g.shot.assign(g.shotSide * g.shotSide, 0);
  for (int dy = 0; dy < g.shotSide; dy++)
    for (int dx = 0; dx < g.shotSide; dx++)
      g.shot[dy * g.shotSide + dx] = s.Pixel(g.origin.x + g.x + dx, g.origin.y + g.y + dy);
}

// Puts a puzzle straight into the program's state, lets the program paint it, then reads back
// geometry, numbers and pixels. The checks therefore compare the screen with the program's own
// values, not with the ones asked for.
PaintedGrid PaintGrid(Scenario& s, int16_t n, const CellFn& cell) {
  PaintedGrid g;
  s.OnProgramThread([&] {
    DestroyChild(0);  // the welcome panel would cover part of the grid
    NumSqs = n;
    SetPzlCoor(Mainwnd);
    for (int r = 0; r < n; r++)
      for (int c = 0; c < n; c++) AnswerPtr[r * n + c] = cell(r, c);
    // Runs after the cells are written, because clue numbers depend on where the blackened squares
    // lie.
    CalcNumbers();
    SquaresAreNumbered = 1;
    // With displaybox at 0 the grid is not drawn at all.
    displaybox = 1;
    InvalidateRect(Mainwnd, nullptr, TRUE);
  });
  // A separate call, so that the paint requested by InvalidateRect has happened before the state
  // is read; the check of puzzledisplayed at its end confirms it.
  s.OnProgramThread([&] {
    g.n = NumSqs;
    g.x = X;
    g.y = Y;
    g.sqw = SqW;
    g.cells.assign(AnswerPtr, AnswerPtr + n * n);
    g.numberAt.assign(n * n, 0);
    // NumberedLocations holds triples of number, row and column, and NumLocSize counts single
    // values, not triples. The second clue is at k = 3: its number in [3], row in [4], column in
    // [5].
    for (int k = 0; k < NumLocSize; k += 3)
      g.numberAt[NumberedLocations[k + 1] * n + NumberedLocations[k + 2]] = NumberedLocations[k];
    HDC dc = GetDC(Mainwnd);
    HFONT font = CreateFontIndirect(&Numberlf);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    // The old font goes back first, since a font must not be deleted while it is selected into a
    // device context.
    SelectObject(dc, previous);
    DeleteObject(font);
    ReleaseDC(Mainwnd, dc);
    g.numberRectHeight = metrics.tmHeight + metrics.tmExternalLeading;
    g.window = PixelOf(GetSysColor(COLOR_WINDOW));
    g.text = PixelOf(GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(puzzledisplayed, 1);
  });
  g.origin = ClientOrigin(s);
  Capture(s, g);
  return g;
}

// Lines in the window-text colour at X + k * SqW, one pixel wide; a
// blackened square inverts its own left and top edges with it.
void ExpectGridLines(const PaintedGrid& g) {
  // Runs to n inclusive because n squares have n + 1 lines. Each pass checks line k twice at the
  // middle of square j, once as a horizontal and once as a vertical line.
  for (int k = 0; k <= g.n; k++) {
    for (int j = 0; j < g.n; j++) {
      SCOPED_TRACE(testing::Message() << "line " << k << " at square " << j);
      const int middle = j * g.sqw + g.sqw / 2;
      // The closing line has no square after it; testing k < n first keeps Cell from being asked
      // for row n. Inverting the text colour is expected to give the window colour.
      bool blackBelow = k < g.n && g.Cell(k, j) == '$';
      EXPECT_EQ(g.At(g.x + middle, g.y + k * g.sqw), blackBelow ? g.window : g.text);
      bool blackRight = k < g.n && g.Cell(j, k) == '$';
      EXPECT_EQ(g.At(g.x + k * g.sqw, g.y + middle), blackRight ? g.window : g.text);
      if (k > 0) {
        // Just left of the line, outside every text rectangle.
        bool blackLeft = g.Cell(j, k - 1) == '$';
        EXPECT_EQ(g.At(g.x + k * g.sqw - 1, g.y + j * g.sqw + g.sqw - 2),
                  blackLeft ? g.Inverse(g.window) : g.window);
      }
    }
  }
}

// Every pixel of a blackened square is inverted; in an open square, ink
// lies only in its letter rectangle and, for a numbered square, its number
// rectangle; letters and numbers leave ink where they belong.
void ExpectSquares(const PaintedGrid& g) {
  for (int r = 0; r < g.n; r++) {
    for (int c = 0; c < g.n; c++) {
      SCOPED_TRACE(testing::Message() << "square " << r << "," << c << " '" << g.Cell(r, c)
                                      << "' number " << g.numberAt[r * g.n + c]);
      const int left = g.x + c * g.sqw, top = g.y + r * g.sqw;
      if (g.Cell(r, c) == '$') {
        // Counted and checked once, so a bad square gives one failure instead of one for each
        // pixel. The loops start at 1 because the left and top edges are lines, which
        // ExpectGridLines checks.
        int wrong = 0;
        for (int py = top + 1; py < top + g.sqw; py++)
          for (int px = left + 1; px < left + g.sqw; px++)
            wrong += g.At(px, py) != g.Inverse(g.window);
        EXPECT_EQ(wrong, 0);
        continue;
      }
      RECT letter = {static_cast<int16_t>(left + 1), LetterTop(static_cast<int16_t>(top), g.sqw),
                     static_cast<int16_t>(left + g.sqw - 1), static_cast<int16_t>(top + g.sqw - 1)};
      const bool numbered = g.numberAt[r * g.n + c] != 0;
      RECT number = {static_cast<int16_t>(left + 2), static_cast<int16_t>(top + 1),
                     static_cast<int16_t>(left + g.sqw),
                     static_cast<int16_t>(top + 1 + g.numberRectHeight)};
      // Right and bottom are exclusive, as in GDI rectangles.
      auto inside = [](const RECT& rc, int px, int py) {
        return px >= rc.left && px < rc.right && py >= rc.top && py < rc.bottom;
      };
      int stray = 0, letterInk = 0, numberInk = 0;
      for (int py = top + 1; py < top + g.sqw; py++) {
        for (int px = left + 1; px < left + g.sqw; px++) {
          if (!g.Ink(px, py)) continue;
          bool inLetter = inside(letter, px, py);
          bool inNumber = numbered && inside(number, px, py);
          if (!inLetter && !inNumber) stray++;
          // The two rectangles can overlap, so letter ink counts only below the number's rectangle
          // and number ink only above the letter's. A number thus cannot pass for a letter, nor a
          // letter for a number.
          if (inLetter && py >= number.bottom) letterInk++;
          if (inNumber && py < letter.top) numberInk++;
        }
      }
      EXPECT_EQ(stray, 0);
      // Checked both ways: a letter must leave ink, and an empty square must have none there.
      EXPECT_EQ(letterInk > 0, g.Cell(r, c) != ' ');
      EXPECT_EQ(numberInk > 0, numbered);
    }
  }
}

// Blackened is tested before empty. With n = 15, square 0,7 gives 14 % 7 = 0 and is blackened,
// 0,11 is empty, and 0,3 holds 'D'.
char Pattern(int r, int c, int n) {
  if ((r + 2 * c) % 7 == 0) return '$';
  if ((r * n + c) % 11 == 0) return ' ';
  return static_cast<char>('A' + (r * n + c) % 26);
}

// The square size is an expected result, not an input: PaintGrid is given only n.
struct ScreenCase {
  int width, height;
  int16_t n, sqw;
};

TEST(GridPaintScenario, DrawsLinesBlackenedSquaresLettersAndNumbers) {
  for (ScreenCase c : {ScreenCase{640, 480, 15, 22}, ScreenCase{1024, 768, 21, 32}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    RunScenario([c] {
      ScenarioOptions options;
      options.width = c.width;
      options.height = c.height;
      Scenario s(options);
      s.Start();
      PaintedGrid g = PaintGrid(s, c.n, [&](int r, int col) { return Pattern(r, col, c.n); });
      ASSERT_EQ(g.sqw, c.sqw);
      ASSERT_EQ(g.x, c.width / 100);
      ASSERT_EQ(g.y, c.height / 100);
      ExpectGridLines(g);
      ExpectSquares(g);
    });
  }
}

// Rows of open, open, blackened: numbers run past 100.
char MostAcross(int /*r*/, int c) { return c % 3 == 2 ? '$' : ' '; }

TEST(GridPaintScenario, NumbersTakeAsManyCharactersAsTheyHaveDigits) {
  RunScenario([] {
    Scenario s;
    s.Start();
    // The open squares hold no letters, so all ink in a number's strip belongs to the number.
    PaintedGrid g = PaintGrid(s, 21, MostAcross);
    ExpectSquares(g);
    std::vector<int> widths;
    for (int16_t wanted : {5, 50, 150}) {
      // A number that is not found leaves square at n * n, which the assertion stops before it is
      // used as a position.
      int square = 0;
      while (square < g.n * g.n && g.numberAt[square] != wanted) square++;
      ASSERT_LT(square, g.n * g.n) << wanted;
      const int left = g.x + (square % g.n) * g.sqw, top = g.y + (square / g.n) * g.sqw;
      // Start values that no pixel can have: without any ink, inkRight stays below inkLeft and the
      // assertion after the loops fails.
      int inkLeft = 1 << 20, inkRight = -1;
      for (int py = top + 1; py < top + 1 + g.numberRectHeight; py++) {
        for (int px = left + 1; px < left + g.sqw; px++) {
          if (!g.Ink(px, py)) continue;
          inkLeft = std::min(inkLeft, px);
          inkRight = std::max(inkRight, px);
        }
      }
      ASSERT_GE(inkRight, inkLeft) << wanted;
      widths.push_back(inkRight - inkLeft + 1);
    }
    // Only the order of the widths is checked, so the test does not depend on the font's exact
    // digit width.
    EXPECT_LT(widths[0], widths[1]);
    EXPECT_LT(widths[1], widths[2]);
  });
}

TEST(GridPaintScenario, PaintMissingTheGridDrawsNothing) {
  RunScenario([] {
    Scenario s;
    s.Start();
    PaintedGrid g = PaintGrid(s, 15, [](int r, int c) { return Pattern(r, c, 15); });
    s.OnProgramThread([&] {
      // The flag serves as a telltale: cleared here, it stays 0 after a paint that misses the grid
      // and returns to 1 after one that touches it.
      puzzledisplayed = 0;
      RECT away = {static_cast<int16_t>(ScreenX - 60), static_cast<int16_t>(ScreenY - 200),
                   static_cast<int16_t>(ScreenX - 20), static_cast<int16_t>(ScreenY - 160)};
      // Makes sure the invalidated rectangle really lies to the right of the grid on this screen
      // size.
      ASSERT_GE(away.left, PuzzleRect.right);
      InvalidateRect(Mainwnd, &away, TRUE);
    });
    s.OnProgramThread([] { EXPECT_EQ(puzzledisplayed, 0); });
    s.OnProgramThread([&] {
      // Three by three pixels inside the first square, without its lines, are enough to count as
      // touching the grid.
      RECT corner = {static_cast<int16_t>(X + 1), static_cast<int16_t>(Y + 1),
                     static_cast<int16_t>(X + 4), static_cast<int16_t>(Y + 4)};
      InvalidateRect(Mainwnd, &corner, TRUE);
    });
    s.OnProgramThread([] { EXPECT_EQ(puzzledisplayed, 1); });
  });
}

TEST(GridPaintScenario, NothingIsDrawnWithoutTheBoxOrWhileAnotherProgramIsActive) {
  RunScenario([] {
    Scenario s;
    s.Start();
    PaintedGrid g = PaintGrid(s, 15, [](int r, int c) { return Pattern(r, c, 15); });
    const int lineX = g.origin.x + g.x + 3 * g.sqw, lineY = g.origin.y + g.y + g.sqw / 2;
    // The probed pixel is on the left edge of square 0,3, which must not be blackened, or the line
    // there would be inverted.
    ASSERT_EQ(g.Cell(0, 3), 'D');
    ASSERT_EQ(s.Pixel(lineX, lineY), g.text);

    s.FocusOut();
    s.OnProgramThread([] {
      puzzledisplayed = 0;
      // TRUE erases the background, so a line that is not redrawn leaves the window colour behind.
      InvalidateRect(Mainwnd, nullptr, TRUE);
    });
    EXPECT_EQ(s.Pixel(lineX, lineY), g.window);
    s.OnProgramThread([] { EXPECT_EQ(puzzledisplayed, 0); });

    s.FocusIn();
    s.OnProgramThread([] { InvalidateRect(Mainwnd, nullptr, TRUE); });
    // The line must be back before displaybox is cleared; otherwise the last check would pass on
    // the blank left by the earlier step.
    EXPECT_EQ(s.Pixel(lineX, lineY), g.text);

    s.OnProgramThread([] {
      displaybox = 0;
      InvalidateRect(Mainwnd, nullptr, TRUE);
    });
    EXPECT_EQ(s.Pixel(lineX, lineY), g.window);
  });
}

TEST(GridPaintScenario, FreshGridShowsLinesOnly) {
  RunScenario([] {
    Scenario s;
    s.Start();
    PaintedGrid g = PaintGrid(s, 15, [](int r, int c) { return Pattern(r, c, 15); });
    s.OnProgramThread([] {
      // The cells keep their pattern of letters and blackened squares; only this flag makes the
      // paint leave them out.
      shadethesquares = 1;
      InvalidateRect(Mainwnd, nullptr, TRUE);
    });
    // The shot from PaintGrid still shows the full pattern, so the pixels are read again.
    Capture(s, g);
    for (int r = 0; r < g.n; r++) {
      for (int c = 0; c < g.n; c++) {
        if (r == 0 && c == 0) continue;  // where a caret may stand
        SCOPED_TRACE(testing::Message() << "square " << r << "," << c);
        const int left = g.x + c * g.sqw, top = g.y + r * g.sqw;
        int ink = 0;
        for (int py = top + 1; py < top + g.sqw; py++)
          for (int px = left + 1; px < left + g.sqw; px++) ink += g.Ink(px, py);
        EXPECT_EQ(ink, 0);
        // Holds for squares stored as blackened too, such as 0,7: an inverted square would show
        // its edges in the window colour.
        EXPECT_EQ(g.At(left, top + g.sqw / 2), g.text);
        EXPECT_EQ(g.At(left + g.sqw / 2, top), g.text);
      }
    }
  });
}

}  // namespace

// The grid's screen geometry and font sizes.
#include <gtest/gtest.h>

#include "grid/grid.h"
#include "win/windows.h"

namespace {

// One row gives the screen width, height and squares per side, then the four results GridGeometry
// must return. In each row x and y are w / 100 and h / 100, and spl is sqw / 4, all truncated.
struct GeometryCase {
  int16_t w, h, n;
  int16_t x, y, sqw, spl;
};

TEST(GridGeometry, SquareSideFollowsScreenHeightAndSize) {
  // Truncating before multiplying matters: 768 / 100 is 7 and 7 * 88 / 16 gives 38, while 768 * 88
  // / 100 / 16 would give 42.
  const GeometryCase cases[] = {
      {640, 480, 15, 6, 4, 22, 5},       // ((480 / 10) * 7) / 15
      {1024, 768, 21, 10, 7, 32, 8},     // ((768 / 10) * 9) / 21
      {640, 480, 10, 6, 4, 24, 6},       // (480 / 2) / 10
      {1024, 768, 16, 10, 7, 38, 9},     // ((768 / 100) * 88) / 16: 7 * 88 / 16
      {640, 480, 11, 6, 4, 30, 7},       // 336 / 11
      {640, 480, 8, 6, 4, 30, 7},        // (480 / 2) / 8
      {640, 480, 17, 6, 4, 25, 6},       // 432 / 17
      {1280, 1024, 21, 12, 10, 43, 10},  // 918 / 21
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " N " << c.n);
    // No row expects -1, so a result left unwritten fails.
    int16_t x = -1, y = -1, sqw = -1, spl = -1;
    GridGeometry(c.w, c.h, c.n, &x, &y, &sqw, &spl);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(sqw, c.sqw);
    EXPECT_EQ(spl, c.spl);
  }
}

TEST(GridGeometry, NoSizeGivesNoSquare) {
  EXPECT_EQ(SquareSide(0, 480), 0);
  EXPECT_EQ(SquareSide(-2, 480), 0);
}

struct FontCase {
  int16_t sqw, number, letter;
};

TEST(GridGeometry, FontHeightsAreTruncatedFractionsOfTheSquare) {
  const FontCase cases[] = {
      {24, 9, 14},
      {32, 12, 19},
      {22, 8, 13},
      // The exact product 100 * 0.39f is 38.99999857: it truncates to 38.
      {100, 38, 60},
  };
  // The last row needs more than float precision: rounded to float, 38.99999857 becomes 39.
  for (const FontCase& c : cases) {
    SCOPED_TRACE(c.sqw);
    EXPECT_EQ(NumberFontHeight(c.sqw), c.number);
    EXPECT_EQ(LetterFontHeight(c.sqw), c.letter);
  }
}

// The fraction is dropped after the sum: 0 + 38.99999857 + 1 gives 39, not 40.
TEST(GridGeometry, LetterAreaStartsBelowTheNumbers) {
  EXPECT_EQ(LetterTop(4, 22), 13);   // 4 + 8.58 + 1
  EXPECT_EQ(LetterTop(7, 32), 20);   // 7 + 12.48 + 1
  EXPECT_EQ(LetterTop(39, 32), 52);  // 39 + 12.48 + 1
  EXPECT_EQ(LetterTop(0, 100), 39);  // 38.99999857 + 1
}

}  // namespace

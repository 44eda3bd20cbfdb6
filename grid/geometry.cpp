// The arithmetic of the grid's screen geometry and its font sizes.
#include "grid/grid.h"
#include "win/windows.h"

namespace {

// The fractions of a square are single-precision constants; a measure is
// their exact product (or sum) with whole pixels, truncated towards zero.
// Evaluating in double keeps that product exact, where a float product
// would round 100 * 0.39f up to 39.
int16_t Truncate(double value) { return static_cast<int16_t>(value); }

constexpr float NumberFraction = 0.39f;
constexpr float LetterFraction = 0.6f;

}  // namespace

int16_t SquareSide(int16_t n, int16_t h) {
  // No size means no grid; this also keeps a damaged size from dividing by 0.
  if (n <= 0) return 0;
  int16_t side;
  if (n <= 10) {
    side = static_cast<int16_t>((h / 2) / n);
  } else if (n <= 15) {
    side = static_cast<int16_t>(((h / 10) * 7) / n);
  } else if (n == 16) {
    side = static_cast<int16_t>(((h / 100) * 88) / n);
  } else {
    side = static_cast<int16_t>(((h / 10) * 9) / n);
  }
  return side;
}

void GridGeometry(int16_t w, int16_t h, int16_t n, int16_t* x, int16_t* y, int16_t* sqw,
                  int16_t* spl) {
  *x = static_cast<int16_t>(w / 100);
  *y = static_cast<int16_t>(h / 100);
  *sqw = SquareSide(n, h);
  *spl = static_cast<int16_t>(*sqw / 4);
}

int16_t NumberFontHeight(int16_t sqw) {
  return Truncate(static_cast<double>(sqw) * static_cast<double>(NumberFraction));
}

int16_t LetterFontHeight(int16_t sqw) {
  return Truncate(static_cast<double>(sqw) * static_cast<double>(LetterFraction));
}

int16_t LetterTop(int16_t squareTop, int16_t sqw) {
  return Truncate(static_cast<double>(squareTop) +
                  static_cast<double>(NumberFraction) * static_cast<double>(sqw) + 1.0);
}

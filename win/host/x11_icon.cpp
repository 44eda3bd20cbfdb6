// Tessary's icon, a five-by-five crossword grid, drawn pixel by pixel at the
// sizes task bars ask for. data/tessary.svg is the same grid for the desktop;
// at 48 pixels both give the same picture. Each size has its own whole-pixel
// measures so that small icons stay sharp instead of being scaled down.
#include "win/host/x11_icon.h"

#include <cstdint>

namespace win::host {

namespace {

constexpr int kSquares = 5;
constexpr uint32_t kTransparent = 0x00000000;
constexpr uint32_t kInk = 0xFF1E2330;        // frame, rules and blackened squares
constexpr uint32_t kPaper = 0xFFFFFFFF;      // an empty square
constexpr uint32_t kHighlight = 0xFFFFD24D;  // the marked entry
constexpr int kMarkedRow = 2;

constexpr bool kBlackened[kSquares][kSquares] = {
    {true, false, false, false, false},  {false, false, false, true, false},
    {false, false, false, false, false}, {false, true, false, false, false},
    {false, false, false, false, true},
};

struct IconMeasures {
  int size;    // width and height of the image
  int margin;  // transparent around the grid
  int frame;   // the grid's outer line
  int rule;    // the lines between squares
  int square;  // a square's inside
};

constexpr IconMeasures kSizes[] = {
    {16, 0, 1, 1, 2},
    {32, 2, 2, 1, 4},
    {48, 4, 3, 1, 6},
};

// Which square a coordinate falls in along one axis, or -1 on a line.
int SquareAt(const IconMeasures& m, int offset) {
  const int inside = offset - m.margin - m.frame;
  if (inside < 0 || inside >= kSquares * m.square + (kSquares - 1) * m.rule) return -1;
  const int pitch = m.square + m.rule;
  return inside % pitch < m.square ? inside / pitch : -1;
}

uint32_t PixelAt(const IconMeasures& m, int x, int y) {
  const int far = m.size - m.margin;
  if (x < m.margin || y < m.margin || x >= far || y >= far) return kTransparent;
  const int column = SquareAt(m, x), row = SquareAt(m, y);
  if (column < 0 || row < 0 || kBlackened[row][column]) return kInk;
  return row == kMarkedRow ? kHighlight : kPaper;
}

}  // namespace

std::vector<long> WindowIconProperty() {
  std::vector<long> items;
  for (const IconMeasures& m : kSizes) {
    items.push_back(m.size);
    items.push_back(m.size);
    for (int y = 0; y < m.size; ++y) {
      for (int x = 0; x < m.size; ++x) items.push_back(static_cast<long>(PixelAt(m, x, y)));
    }
  }
  return items;
}

}  // namespace win::host

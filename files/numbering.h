// The grid's bounds and its numbering: which squares carry a number and the
// across and down entries they start. Needs no window: the file readers and
// the converters number grids too.
#pragma once

#include <cstdint>

constexpr int16_t MinGridSize = 8;
constexpr int16_t MaxGridSize = 21;
// An entry takes at least two open squares and two entries of one row are
// parted by at least one blackened square, so k entries need 3k - 1 <= 21
// squares: at most 7 a row, 7 * 21 = 147 across entries, and as many down.
constexpr int16_t MaxAcross = 147;
constexpr int16_t MaxDown = 147;
// A numbered square starts at least one entry, and every entry starts at
// exactly one square: there are never more numbered squares than entries.
constexpr int16_t MaxNumbered = MaxAcross + MaxDown;
constexpr int16_t NumberedSlots = 3 * MaxNumbered;

// Numbers the n-by-n grid of cell codes `cells` into the given tables
// (MaxAcross, MaxDown and NumberedSlots values) and returns the number the
// next numbered square would get. A size outside 1..MaxGridSize numbers
// nothing.
int16_t NumberGrid(const char* cells, int16_t n, int16_t* acrossList, int16_t* numAcross,
                   int16_t* downList, int16_t* numDown, int16_t* locations, int16_t* locSize);

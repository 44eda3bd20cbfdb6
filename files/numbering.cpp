// Numbering the grid into across and down entries.
#include "files/numbering.h"

int16_t NumberGrid(const char* cells, int16_t n, int16_t* acrossList, int16_t* numAcross,
                   int16_t* downList, int16_t* numDown, int16_t* locations, int16_t* locSize) {
  *numAcross = 0;
  *numDown = 0;
  *locSize = 0;
  int16_t next = 1;
  // The tables are sized for the largest grid; anything else (a damaged
  // file's size field) gets no entries rather than writes past them.
  if (cells == nullptr || n < 1 || n > MaxGridSize) return next;

  const int total = n * n;
  for (int i = 0; i < total; i++) {
    if (cells[i] == '$') continue;
    const bool topRow = i < n;
    const bool bottomRow = i >= (n - 1) * n;
    const bool leftColumn = i % n == 0;
    const bool rightColumn = i % n == n - 1;

    // The bottom row is tested first so that the cell below is only read
    // when there is one.
    bool startsDown = !bottomRow && cells[i + n] != '$' && (topRow || cells[i - n] == '$');
    if (startsDown) {
      downList[(*numDown)++] = next;
      locations[(*locSize)++] = next;
      locations[(*locSize)++] = static_cast<int16_t>(i / n);
      locations[(*locSize)++] = static_cast<int16_t>(i % n);
      next++;
    }

    bool startsAcross = !rightColumn && cells[i + 1] != '$' && (leftColumn || cells[i - 1] == '$');
    if (startsAcross) {
      if (startsDown) {
        // Shares the number the down entry just took.
        acrossList[*numAcross] = static_cast<int16_t>(next - 1);
      } else {
        acrossList[*numAcross] = next;
        locations[(*locSize)++] = next;
        locations[(*locSize)++] = static_cast<int16_t>(i / n);
        locations[(*locSize)++] = static_cast<int16_t>(i % n);
        next++;
      }
      (*numAcross)++;
    }
  }
  return next;
}

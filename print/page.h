// The page record: what a printed page or the preview draws of one puzzle
// (its grid, numbering, clue texts and heading), read from the puzzle file
// apart from the puzzle open on screen, and the box the grid is drawn in.
// The preview keeps one for the puzzle it shows; a print job reads its own,
// so that the preview can repaint while a job runs without either
// disturbing the other.
#pragma once

#include <cstdint>
#include <string>

#include "files/format.h"
#include "files/numbering.h"
#include "win/windows.h"

struct PagePuzzle {
  char fileName[NameFieldSize] = {};
  int16_t numSqs = 0;  // 0: no puzzle
  std::string grid;    // numSqs * numSqs cell codes, row by row
  char boxFlg = 'A';   // the box position stored as the file's last byte
  // The numbering of the grid: entries and numbered squares (triples
  // number, row, column).
  int16_t across[MaxAcross] = {}, down[MaxDown] = {};
  int16_t numAcross = 0, numDown = 0;
  int16_t locations[NumberedSlots] = {};
  int16_t locSize = 0;
  // The file as ReadPageText last read it, and its clues and heading
  // decoded with the grid's entry count. textRead is false when they
  // could not be read: nothing of the page's text is then drawn.
  bool textRead = false;
  std::string file;
  PuzzleContent text;
};

// Where the grid box of a page stands, in the units of the device drawn on.
struct PageBox {
  int16_t boxX = 0, boxY = 0, sqSize = 0, nPrtCols = 0;
  char place = 'A';  // the box position 'A'..'I' the clue columns flow around
  // The preview's paper and its margins, in dialog pixels (preview only).
  RECT paper = {0, 0, 0, 0};
  int16_t topMargin = 0, sideMargin = 0;
};

// Reads the grid, box position and numbering of the puzzle file name into
// *page, which is emptied first. 0, with page->numSqs 0, when the file
// cannot be read or holds no grid followed by the fields after it.
int16_t ReadPagePuzzle(const char* name, PagePuzzle* page);
// Reads the puzzle file again for the clue texts and the heading of a page
// (a page shows the file as it is saved now). 0 when they cannot be read,
// or the file's grid is no longer of the page's size.
int16_t ReadPageText(PagePuzzle* page);

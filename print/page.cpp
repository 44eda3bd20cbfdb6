// Filling the page record from a puzzle file: the grid and its numbering
// once, when a puzzle is chosen or printed, and the clue texts and heading
// again for every page drawn.
#include "print/page.h"

#include <cstdio>
#include <utility>

#include "files/data_files.h"

int16_t ReadPagePuzzle(const char* name, PagePuzzle* page) {
  *page = PagePuzzle{};
  std::string file, grid;
  int16_t size = 0;
  // Size, grid, entry count and the two last bytes at the least.
  if (!ReadDataFile(name, &file, MaxDataFileSize) ||
      DecodeGrid(file, &size, &grid) != FormatError::None || file.size() < grid.size() + 7)
    return 0;
  std::snprintf(page->fileName, sizeof page->fileName, "%s", name);
  page->numSqs = size;
  page->grid = std::move(grid);
  page->boxFlg = file.back();
  NumberGrid(page->grid.data(), size, page->across, &page->numAcross, page->down, &page->numDown,
             page->locations, &page->locSize);
  return 1;
}

int16_t ReadPageText(PagePuzzle* page) {
  page->textRead = false;
  page->text = PuzzleContent{};
  page->file.clear();
  if (page->numSqs <= 0 || !ReadDataFile(page->fileName, &page->file, MaxDataFileSize)) return 0;
  PuzzleContent text;
  if (DecodePuzzleFile(page->file, static_cast<int16_t>(page->numAcross + page->numDown), &text) !=
          FormatError::None ||
      text.size != page->numSqs || !text.headingRead)
    return 0;
  page->text = std::move(text);
  page->textRead = true;
  return 1;
}

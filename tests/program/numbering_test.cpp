// Numbering grids into across and down entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "state/crosswrd.h"

namespace {

// Everything `NumberGrid` writes, in vectors exactly as long as the program's tables. Entries
// start at -7 and counts at -1, values no numbering yields, so a slot or count left untouched can
// be told from one that was written.
struct Numbering {
  std::vector<int16_t> across = std::vector<int16_t>(MaxAcross, -7);
  std::vector<int16_t> down = std::vector<int16_t>(MaxDown, -7);
  std::vector<int16_t> locations = std::vector<int16_t>(NumberedSlots, -7);
  int16_t numAcross = -1, numDown = -1, locSize = -1;
  int16_t next = -1;
};

// Cells sized exactly n * n, with no terminator, so that any read past the
// grid is caught.
std::vector<char> Cells(const std::vector<std::string>& rows) {
  std::vector<char> cells;
  for (const std::string& row : rows) {
    // A row of the wrong length would shift every later square, since the cells are one row-major
    // run without separators.
    EXPECT_EQ(row.size(), rows.size());
    for (char c : row) cells.push_back(c == '#' ? '$' : c);
  }
  return cells;
}

// `n` is passed apart from the cells so that a test can claim a size the buffer does not have,
// such as 0 or -3.
Numbering Number(const std::vector<char>& cells, int16_t n) {
  Numbering result;
  result.next =
      NumberGrid(cells.data(), n, result.across.data(), &result.numAcross, result.down.data(),
                 &result.numDown, result.locations.data(), &result.locSize);
  return result;
}

// The filled part of a table. `count` must lie between 0 and the vector's size, as the iterators
// are not checked.
std::vector<int16_t> Head(const std::vector<int16_t>& v, int count) {
  return std::vector<int16_t>(v.begin(), v.begin() + count);
}

std::vector<std::string> Uniform(int n, char c) {
  return std::vector<std::string>(n, std::string(n, c));
}

// Swaps rows and columns, which turns across entries into down entries and back. The grid must be
// square.
std::vector<std::string> Transpose(const std::vector<std::string>& rows) {
  std::vector<std::string> t(rows.size(), std::string(rows.size(), ' '));
  for (size_t r = 0; r < rows.size(); r++)
    for (size_t c = 0; c < rows.size(); c++) t[c][r] = rows[r][c];
  return t;
}

// '#' is a blackened square, ' ' or a letter an open one.
struct EdgeCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<int16_t> across;
  std::vector<int16_t> down;
  // Number, row and column for each numbered square, flattened: {1, 2, 3, 2, 3, 2} puts 1 at row
  // 2, column 3 and 2 at row 3, column 2.
  std::vector<int16_t> triples;
};

std::vector<std::string> OnlyOpen(int n, const std::vector<std::pair<int, int>>& open) {
  std::vector<std::string> rows = Uniform(n, '#');
  for (auto [r, c] : open) rows[r][c] = ' ';
  return rows;
}

// An L whose two arms meet at (7,7). The corner ends both entries and starts neither, so the
// numbers fall on the far ends, (0,7) and (7,0).
std::vector<std::string> LastColumnAndRowOpen() {
  std::vector<std::string> rows = Uniform(8, '#');
  for (int k = 0; k < 8; k++) rows[k][7] = rows[7][k] = ' ';
  return rows;
}

TEST(Numbering, EdgeCases) {
  // In an open 8x8 grid the top row takes 1 to 8, as each of its squares starts a down entry, and
  // column 0 below it takes 9 to 15. Square (0,0) starts an entry both ways yet has one number and
  // one triple.
  std::vector<int16_t> openTriples;
  for (int16_t c = 0; c < 8; c++) openTriples.insert(openTriples.end(), {int16_t(c + 1), 0, c});
  for (int16_t r = 1; r < 8; r++) openTriples.insert(openTriples.end(), {int16_t(8 + r), r, 0});

  const std::vector<EdgeCase> cases = {
      {"open 8x8",
       Uniform(8, ' '),
       {1, 9, 10, 11, 12, 13, 14, 15},
       {1, 2, 3, 4, 5, 6, 7, 8},
       openTriples},
      {"letters count as open",
       Uniform(8, 'Q'),
       {1, 9, 10, 11, 12, 13, 14, 15},
       {1, 2, 3, 4, 5, 6, 7, 8},
       openTriples},
      {"all black", Uniform(8, '#'), {}, {}, {}},
      {"lone square in a corner", OnlyOpen(8, {{7, 7}}), {}, {}, {}},
      {"lone square at the start", OnlyOpen(8, {{0, 0}}), {}, {}, {}},
      // (3,3) has open squares above and to its left but starts nothing.
      {"square closed right and below",
       OnlyOpen(8, {{2, 3}, {3, 2}, {3, 3}}),
       {2},
       {1},
       {1, 2, 3, 2, 3, 2}},
      {"right column and bottom row", LastColumnAndRowOpen(), {2}, {1}, {1, 0, 7, 2, 7, 0}},
      {"shared number, one triple",
       OnlyOpen(8, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}),
       {1, 3},
       {1, 2},
       {1, 0, 0, 2, 0, 1, 3, 1, 0}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Numbering got = Number(Cells(c.rows), 8);
    EXPECT_EQ(Head(got.across, got.numAcross), c.across);
    EXPECT_EQ(Head(got.down, got.numDown), c.down);
    EXPECT_EQ(Head(got.locations, got.locSize), c.triples);
    // `next` is the first number not given out, so it is 1 for a grid without entries, and a
    // square that starts two entries must not add a second triple.
    EXPECT_EQ(got.next - 1, got.locSize / 3);
  }
}

// A refused size still sets the counts to 0 and the next number to 1, so callers never see stale
// values, while the across and location tables keep their -7 fill.
TEST(Numbering, SizesOutsideTheTablesNumberNothing) {
  for (int16_t n : {int16_t(0), int16_t(-3), int16_t(MaxGridSize + 1), int16_t(99)}) {
    SCOPED_TRACE(n);
    // Sizes of 0 and below still get one cell, so that `data()` points at something real.
    std::vector<char> cells(n > 0 ? n * n : 1, ' ');
    Numbering got = Number(cells, n);
    EXPECT_EQ(got.numAcross, 0);
    EXPECT_EQ(got.numDown, 0);
    EXPECT_EQ(got.locSize, 0);
    EXPECT_EQ(got.next, 1);
    EXPECT_EQ(got.across, std::vector<int16_t>(MaxAcross, -7));
    EXPECT_EQ(got.locations, std::vector<int16_t>(NumberedSlots, -7));
  }
}

// Entries found the plain way: maximal runs of two or more open squares.
struct Entries {
  std::vector<int> acrossStarts, downStarts;  // row-major square indices
};

// Finds the entries by scanning for runs, without using `NumberGrid`, so that the two can be
// checked against each other.
Entries FindEntries(const std::vector<char>& cells, int n) {
  auto open = [&](int r, int c) { return cells[r * n + c] != '$'; };
  Entries e;
  for (int r = 0; r < n; r++) {
    // No step in the loop header: the body moves on by one blackened square or by a whole run.
    for (int c = 0; c < n;) {
      if (!open(r, c)) {
        c++;
        continue;
      }
      int end = c;
      while (end < n && open(r, end)) end++;
      // A run of one square is no entry, so it starts nothing.
      if (end - c >= 2) e.acrossStarts.push_back(r * n + c);
      c = end;
    }
  }
  for (int c = 0; c < n; c++) {
    for (int r = 0; r < n;) {
      if (!open(r, c)) {
        r++;
        continue;
      }
      int end = r;
      while (end < n && open(end, c)) end++;
      if (end - r >= 2) e.downStarts.push_back(r * n + c);
      r = end;
    }
  }
  // The column-by-column scan finds (5,0) before (0,1), but numbers are given in row-major order,
  // so the starts are sorted by square index. The across scan already runs in that order.
  std::sort(e.downStarts.begin(), e.downStarts.end());
  return e;
}

void ExpectNumberedAsEntries(const std::vector<char>& cells, int16_t n) {
  Numbering got = Number(cells, n);
  Entries want = FindEntries(cells, n);

  // Numbered squares: every start of an entry, numbered 1, 2, ... in
  // row-major order, one triple each.
  std::vector<int> starts = want.acrossStarts;
  starts.insert(starts.end(), want.downStarts.begin(), want.downStarts.end());
  std::sort(starts.begin(), starts.end());
  // A square that starts both an across and a down entry is in the list twice and must get a
  // single number.
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  std::vector<int16_t> triples;
  std::vector<int16_t> numberAt(n * n, 0);
  for (size_t k = 0; k < starts.size(); k++) {
    int16_t number = static_cast<int16_t>(k + 1);
    numberAt[starts[k]] = number;
    triples.insert(triples.end(), {number, static_cast<int16_t>(starts[k] / n),
                                   static_cast<int16_t>(starts[k] % n)});
  }
  // A failed ASSERT leaves only this function; a caller that loops has to ask `HasFatalFailure()`
  // itself.
  ASSERT_EQ(Head(got.locations, got.locSize), triples);

  std::vector<int16_t> across, down;
  // The lists hold clue numbers and not squares, so each start is looked up in `numberAt`.
  for (int s : want.acrossStarts) across.push_back(numberAt[s]);
  for (int s : want.downStarts) down.push_back(numberAt[s]);
  EXPECT_EQ(Head(got.across, got.numAcross), across);
  EXPECT_EQ(Head(got.down, got.numDown), down);

  EXPECT_EQ(got.next - 1, static_cast<int>(starts.size()));
  EXPECT_EQ(got.locSize / 3, got.next - 1);
  EXPECT_LE(got.numAcross, MaxAcross);
  EXPECT_LE(got.numDown, MaxDown);
  EXPECT_LE(got.locSize / 3, MaxNumbered);
}

TEST(Numbering, RandomGridsOfEverySizeAgreeWithTheirEntries) {
  // The fixed seed gives the same sequence on each run, so a failing grid comes up again.
  std::mt19937 random(20240611);
  for (int16_t n = MinGridSize; n <= MaxGridSize; n++) {
    // The ends of the range, 0.0 and 1.0, give wholly open and wholly blackened grids.
    for (double density : {0.0, 0.1, 0.2, 0.35, 0.5, 0.65, 0.8, 0.95, 1.0}) {
      for (int round = 0; round < 12; round++) {
        std::bernoulli_distribution black(density);
        std::vector<char> cells(n * n);
        for (char& c : cells) c = black(random) ? '$' : ' ';
        SCOPED_TRACE(testing::Message() << "n " << n << " density " << density << " grid "
                                        << std::string(cells.begin(), cells.end()));
        ExpectNumberedAsEntries(cells, n);
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Rows of open, open, blackened: the most across entries a 21 grid holds.
std::vector<std::string> MostAcross() {
  // Seven groups of three fill 21 columns, giving 7 across entries a row and 7 * 21 = 147 in all.
  // The 14 open columns are one down entry each; 7 of those start on squares the across entries
  // already number, so 147 + 7 = 154 squares are numbered.
  std::string row;
  for (int k = 0; k < 7; k++) row += "  #";
  return std::vector<std::string>(21, row);
}

// 2 x 2 open blocks between blackened lines.
std::vector<std::string> Blocks() {
  std::vector<std::string> rows = MostAcross();
  // Blackening each third row leaves 7 * 7 = 49 blocks. A block has two entries each way but three
  // numbered squares, its top left one being shared: 98 across, 98 down and 147 numbers.
  for (int r = 2; r < 21; r += 3) rows[r] = std::string(21, '#');
  return rows;
}

// `numbered` counts squares; the location table takes three slots for each.
struct FullGridCase {
  const char* name;
  std::vector<std::string> rows;
  int16_t across, down, numbered;
};

TEST(Numbering, FullestGridsFitTheTables) {
  const std::vector<FullGridCase> cases = {
      {"147 across", MostAcross(), 147, 14, 154},
      {"147 down", Transpose(MostAcross()), 14, 147, 154},
      {"blocks", Blocks(), 98, 98, 147},
  };
  for (const FullGridCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char> cells = Cells(c.rows);
    // Through the program's own tables, allocated as the program does.
    NumSqs = 21;
    AnswerPtr = cells.data();
    CalcNumbers();
    // `AnswerPtr` only borrows `cells`, which is gone at the end of this pass, so it is cleared
    // and not left dangling.
    AnswerPtr = nullptr;
    EXPECT_EQ(NumAcross, c.across);
    EXPECT_EQ(NumDown, c.down);
    EXPECT_EQ(NumLocSize, 3 * c.numbered);
    EXPECT_EQ(NextNumber(), c.numbered + 1);
    EXPECT_EQ(DownClueFlag(), 0);
    Numbering pure = Number(cells, 21);
    // The program's tables must hold what the direct call to `NumberGrid` gives for the same
    // squares.
    EXPECT_EQ(std::vector<int16_t>(AcrossList, AcrossList + NumAcross),
              Head(pure.across, c.across));
    EXPECT_EQ(std::vector<int16_t>(DownList, DownList + NumDown), Head(pure.down, c.down));
    ExpectNumberedAsEntries(cells, 21);
  }
}

TEST(Numbering, CalcNumbersFillsTheProgramTables) {
  std::vector<char> cells = Cells(Uniform(8, ' '));
  NumSqs = 8;
  AnswerPtr = cells.data();
  // A second run replaces the first run's lists.
  for (int run = 0; run < 2; run++) {
    CalcNumbers();
    EXPECT_EQ(NumAcross, 8);
    EXPECT_EQ(NumDown, 8);
    // Fifteen numbered squares at three slots each. Were the second run to add to the first, this
    // would be 90.
    EXPECT_EQ(NumLocSize, 45);
    EXPECT_EQ(NextNumber(), 16);
    EXPECT_EQ(std::vector<int16_t>(AcrossList, AcrossList + NumAcross),
              (std::vector<int16_t>{1, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(std::vector<int16_t>(DownList, DownList + NumDown),
              (std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(std::vector<int16_t>(NumberedLocations, NumberedLocations + 6),
              (std::vector<int16_t>{1, 0, 0, 2, 0, 1}));
  }
  AnswerPtr = nullptr;
}

}  // namespace

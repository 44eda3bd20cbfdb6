// The figures of grids counted by hand, and the warnings they give.
#include "fill/stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// These tests measure small grids with fill::MeasureGrid and compare the result with figures
// worked out beforehand. Rows of text become a grid, the grid becomes a GridStats, and StatsLines
// and GridWarnings turn that into the text that is checked. The word-limit test skips the
// measuring and fills a GridStats by hand, since only a few of its fields matter there. The last
// test compares random shapes with CountPlainly, a second counter that takes nothing but the Grid
// type from the code under test.
fill::Grid MakeGrid(const std::vector<std::string>& rows) {
  fill::Grid grid;
  // The number of rows serves as the side of the square grid, so each row must have as many
  // characters as there are rows. The cells are then one string, row after row, with the square at
  // row r, column c at index r * size + c.
  grid.size = static_cast<int>(rows.size());
  for (const std::string& row : rows) grid.cells += row;
  return grid;
}

// Returns what follows "name: " on the first line that begins with it. Searching backwards from
// position 0 can match only at the start, and the colon belongs to the match, so "words" does not
// pick up "words by length". An absent line gives "(missing)", which no expected figure uses as
// its text.
std::string Value(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& line : lines)
    if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
  return "(missing)";
}

struct Counted {
  const char* what;
  std::vector<std::string> rows;
  // Each figure as tessary-fill --stats prints it.
  const char* words;
  const char* blocks;
  const char* average;
  // Begins with a space when there are lengths, as in " 5:10", and is empty when the grid has no
  // entry.
  const char* by_length;
  const char* longest;
  // nullptr when the line must not be printed at all, as for a grid without entries.
  const char* longest_entries;
  const char* unchecked;
  const char* two_letter;
  const char* symmetric;
  const char* connected;
  // In the order GridWarnings gives them, since the whole lists are compared.
  std::vector<std::string> warnings;
};

TEST(GridStats, FiguresOfGridsCountedByHand) {
  // The average is the sum of the entry lengths over the number of entries. In the second grid the
  // across entries have 2, 4, 4 and 3 squares and the down entries 3, 4, 3 and 4, so 27 / 8 =
  // 3.375 is printed as 3.38. In the third the lengths give 4 * 2 + 6 * 3 + 6 * 6 = 62, and 62 /
  // 16 = 3.875 is printed as 3.88. Rows, columns and entry numbers all count from 1.
  const std::vector<Counted> cases = {
      {"open 5 x 5",
       {".....", ".....", ".....", ".....", "....."},
       "10",
       "0",
       "5.00",
       " 5:10",
       "5",
       "1 Across, 6 Across, 7 Across, 8 Across, 9 Across, 1 Down, 2 Down, 3 Down, 4 Down, 5 Down",
       "0",
       "0",
       "yes",
       "yes",
       {}},
      {"a two-letter entry, an unchecked square, symmetry broken",
       {"..#.", "....", "....", "#..."},
       "8",
       "2",
       "3.38",
       " 2:1 3:3 4:4",
       "4",
       "4 Across, 6 Across, 2 Down, 3 Down",
       "1",
       "1",
       "no",
       "yes",
       {"unchecked square: row 1, column 4", "two-letter entry: 1 Across",
        "not symmetric: row 1, column 3 is a block, row 4, column 2 is not",
        "not symmetric: row 4, column 1 is a block, row 1, column 4 is not"}},
      {"a corner cut off",
       {"..#...", "..#...", "###...", "......", "......", "......"},
       "16",
       "5",
       "3.88",
       " 2:4 3:6 6:6",
       "6",
       "9 Across, 12 Across, 13 Across, 3 Down, 4 Down, 5 Down",
       "0",
       "4",
       "no",
       "no",
       {"two-letter entry: 1 Across", "two-letter entry: 6 Across", "two-letter entry: 1 Down",
        "two-letter entry: 2 Down",
        "not connected: 4 squares cut off in rows 1 to 2, columns 1 to 2",
        "not symmetric: row 1, column 3 is a block, row 6, column 4 is not",
        "not symmetric: row 2, column 3 is a block, row 5, column 4 is not",
        "not symmetric: row 3, column 1 is a block, row 4, column 6 is not",
        "not symmetric: row 3, column 2 is a block, row 4, column 5 is not",
        "not symmetric: row 3, column 3 is a block, row 4, column 4 is not"}},
      {"symmetric with unchecked squares",
       {".....", ".#.#.", ".....", ".#.#.", "....."},
       "6",
       "4",
       "5.00",
       " 5:6",
       "5",
       "1 Across, 4 Across, 5 Across, 1 Down, 2 Down, 3 Down",
       "12",
       "0",
       "yes",
       "yes",
       {"unchecked square: row 1, column 2", "unchecked square: row 1, column 4",
        "unchecked square: row 2, column 1", "unchecked square: row 2, column 3",
        "unchecked square: row 2, column 5", "unchecked square: row 3, column 2",
        "unchecked square: row 3, column 4", "unchecked square: row 4, column 1",
        "unchecked square: row 4, column 3", "unchecked square: row 4, column 5",
        "unchecked square: row 5, column 2", "unchecked square: row 5, column 4"}},
      {"a square walled in, and the wall not mirrored",
       {".#...", "#....", ".....", ".....", "....."},
       "10",
       "2",
       "4.40",
       " 3:2 4:2 5:6",
       "5",
       "5 Across, 6 Across, 7 Across, 1 Down, 2 Down, 3 Down",
       "1",
       "0",
       "no",
       "no",
       {"unchecked square: row 1, column 1", "not connected: row 1, column 1 cut off from the rest",
        "not symmetric: row 1, column 2 is a block, row 5, column 4 is not",
        "not symmetric: row 2, column 1 is a block, row 4, column 5 is not"}},
      {"one square",
       {"."},
       "0",
       "0",
       "0.00",
       "",
       "0",
       nullptr,
       "1",
       "0",
       "yes",
       "yes",
       {"unchecked square: row 1, column 1"}},
  };
  for (const Counted& c : cases) {
    SCOPED_TRACE(c.what);
    const fill::GridStats stats = fill::MeasureGrid(MakeGrid(c.rows));
    const std::vector<std::string> lines = fill::StatsLines(stats);
    EXPECT_EQ(Value(lines, "words"), c.words);
    EXPECT_EQ(Value(lines, "blocks"), c.blocks);
    EXPECT_EQ(Value(lines, "average word length"), c.average);
    // Value cuts off the space after the colon, so it is put back here to match by_length. With no
    // lengths there is no "name: " to find, and "(missing)" is turned into the empty text the
    // one-square case expects.
    EXPECT_EQ("words by length:" + (Value(lines, "words by length") == "(missing)"
                                        ? std::string()
                                        : " " + Value(lines, "words by length")),
              std::string("words by length:") + c.by_length);
    EXPECT_EQ(Value(lines, "longest entry"), c.longest);
    EXPECT_EQ(Value(lines, "longest entries"), c.longest_entries ? c.longest_entries : "(missing)");
    EXPECT_EQ(Value(lines, "unchecked squares"), c.unchecked);
    EXPECT_EQ(Value(lines, "two-letter entries"), c.two_letter);
    EXPECT_EQ(Value(lines, "symmetric"), c.symmetric);
    EXPECT_EQ(Value(lines, "connected"), c.connected);
    EXPECT_EQ(Value(lines, "letters"), "(missing)") << "no letter in the grid";
    EXPECT_EQ(fill::GridWarnings(stats), c.warnings);
  }
}

// The results are cell indexes from 0, not rows and columns. A square is listed only when its run
// is a single square both across and down. In the second grid the middle square of row 4 has
// blocks on both sides and above it, but an open square below, so it lies in a down entry and only
// index 0 is left.
TEST(GridStats, SquaresInNoEntry) {
  EXPECT_EQ(fill::MeasureGrid(MakeGrid({"."})).in_no_entry, std::vector<int>{0});
  // Walled in by blocks at the corner, and in the middle of a row.
  EXPECT_EQ(fill::MeasureGrid(MakeGrid({".#...", "#....", "..#..", ".#.#.", "....."})).in_no_entry,
            (std::vector<int>{0}));
  // The two lower squares of the middle column are in a down entry but in none across. That makes
  // them unchecked, yet not squares in no entry.
  EXPECT_EQ(fill::MeasureGrid(MakeGrid({"...", "#.#", "#.#"})).in_no_entry, std::vector<int>{});
  EXPECT_EQ(fill::MeasureGrid(MakeGrid({".#.", "###", ".#."})).in_no_entry,
            (std::vector<int>{0, 2, 6, 8}));
}

TEST(GridStats, LettersAndRepeatedWords) {
  // Across ERAS RARE ARES SEEN, down ERAS RARE AREE SESN.
  const fill::GridStats stats = fill::MeasureGrid(MakeGrid({"ERAS", "RARE", "ARES", "SEEN"}));
  const std::vector<std::string> lines = fill::StatsLines(stats);
  // Each square counts once although it lies in two entries: 3 + 5 + 1 + 4 + 3 = 16 for the 4 x 4
  // grid.
  EXPECT_EQ(Value(lines, "letters"), "16");
  EXPECT_EQ(Value(lines, "letter counts"), "A:3 E:5 N:1 R:4 S:3");
  // Across and down are compared together. ERAS and RARE occur once each way, while ARES and SEEN
  // differ from AREE and SESN in one letter.
  EXPECT_EQ(Value(lines, "repeated words"), "ERAS, RARE");
  // An entry with an empty square is no word yet, and repeats nothing.
  const fill::GridStats partial = fill::MeasureGrid(MakeGrid({"AB.", "AB.", "..."}));
  EXPECT_EQ(Value(fill::StatsLines(partial), "repeated words"), "none");
  EXPECT_EQ(Value(fill::StatsLines(partial), "letters"), "4");
}

// Each limit is tried at its last allowed count and just beyond. In a 15 x 15, 78 words give only
// the themeless warning, while 80 give one warning that names both distances, 80 - 78 = 2 and 80 -
// 72 = 8. The 17 x 17 case expects no warning with 100 words.
TEST(GridStats, WordCountWarningsAtTheEditorsLimits) {
  const struct {
    int size;
    int words;
    const char* warning;  // nullptr: none
  } cases[] = {
      {15, 72, nullptr},
      {15, 73, "too many words for a themeless: 73 in a 15x15, 1 more than 72"},
      {15, 78, "too many words for a themeless: 78 in a 15x15, 6 more than 72"},
      {15, 80, "too many words: 80 in a 15x15, 2 more than 78 (8 more than the 72 of a themeless)"},
      {21, 140, nullptr},
      {21, 142, "too many words: 142 in a 21x21, 2 more than 140"},
      {17, 100, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.words));
    fill::GridStats stats;
    stats.size = c.size;
    stats.squares = c.size * c.size;
    // The entries are left blank, as only their number is needed to reach a word count without
    // drawing a grid for it.
    stats.entries.resize(static_cast<size_t>(c.words));
    const std::vector<std::string> warnings = fill::GridWarnings(stats);
    // The message after EXPECT_TRUE is built only when the check fails, so front() is not called
    // on an empty list.
    if (c.warning == nullptr)
      EXPECT_TRUE(warnings.empty()) << warnings.front();
    else
      EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
  }
}

// An independent count: the run through a square measured by walking out
// from it, and connection by joining neighbours.
struct PlainCount {
  // letters_in_words adds up entry lengths, so a square crossed by two entries is counted twice,
  // as the average needs.
  int words = 0, blocks = 0, letters_in_words = 0, unchecked = 0, two_letter = 0, longest = 0;
  bool symmetric = true, connected = true;
};

PlainCount CountPlainly(const fill::Grid& g) {
  const int n = g.size;
  // A square outside the grid counts as closed. The bounds are tested before the cell is read, so
  // the walks and the neighbour tests below may step over the edge.
  auto open = [&](int r, int c) {
    return r >= 0 && c >= 0 && r < n && c < n && g.cells[r * n + c] != '#';
  };
  PlainCount count;
  std::vector<int> parent(static_cast<size_t>(n * n));
  std::iota(parent.begin(), parent.end(), 0);
  // Follows the parents up to the square that is its own parent, which stands for its whole group.
  // On the way each visited square is linked to its grandparent, which shortens later walks.
  auto root = [&](int k) {
    while (parent[k] != k) k = parent[k] = parent[parent[k]];
    return k;
  };
  for (int r = 0; r < n; r++)
    for (int c = 0; c < n; c++) {
      if (!open(r, c)) {
        count.blocks++;
        // Testing the blocks alone is enough: an open square opposite a block is noticed when the
        // loop comes to that block.
        count.symmetric = count.symmetric && !open(n - 1 - r, n - 1 - c);
        continue;
      }
      int crossings = 0;
      for (int way = 0; way < 2; way++) {
        // Way 0 steps along the row, way 1 down the column.
        const int dr = way, dc = 1 - way;
        int back = 0, ahead = 0;
        while (open(r - (back + 1) * dr, c - (back + 1) * dc)) back++;
        while (open(r + (ahead + 1) * dr, c + (ahead + 1) * dc)) ahead++;
        // The square itself is the 1: in the middle of a row of five, 2 + 1 + 2 = 5.
        const int run = back + 1 + ahead;
        if (run < 2) continue;
        crossings++;
        if (back == 0) {  // the run starts here
          count.words++;
          count.letters_in_words += run;
          count.two_letter += run == 2;
          count.longest = std::max(count.longest, run);
        }
      }
      // Counts squares with one entry and also those with none, such as the only square of a 1 x 1
      // grid.
      count.unchecked += crossings < 2;
      // Joining down and to the right covers every pair of neighbours, as the pairs above and to
      // the left were joined from their other square.
      if (open(r + 1, c)) parent[root(r * n + c)] = root((r + 1) * n + c);
      if (open(r, c + 1)) parent[root(r * n + c)] = root(r * n + c + 1);
    }
  int roots = 0;
  // Blocks remain their own parents, so they must be left out when the groups are counted.
  for (int k = 0; k < n * n; k++) roots += g.cells[k] != '#' && root(k) == k;
  // A grid without open squares has no group and still counts as connected.
  count.connected = roots <= 1;
  return count;
}

TEST(GridStats, AgreeWithAnIndependentCountOnRandomShapes) {
  // The seed is fixed and the numbers are taken with % from the generator, whose sequence the C++
  // standard lays down, so a failing shape comes back on the next run.
  std::mt19937 random(26);
  for (int round = 0; round < 300; round++) {
    // Sides from 8 to 21.
    const int n = 8 + static_cast<int>(random() % 14);
    fill::Grid g;
    g.size = n;
    g.cells.assign(static_cast<size_t>(n * n), '.');
    // Each block is set together with its opposite square. The bound is inclusive for the sake of
    // odd sides: with n = 9 the middle is 81 / 2 = 40, its own opposite.
    for (int k = 0; k <= n * n / 2; k++)
      if (random() % 100 < 18) g.cells[k] = g.cells[n * n - 1 - k] = '#';
    // The same shape as it came, with its symmetry broken, and with its
    // top-left corner walled off by a diagonal of blocks.
    std::vector<fill::Grid> shapes{g, g, g};
    // The exclusive or turns a block into an open square and an open square into a block.
    shapes[1].cells[random() % (n * n)] ^= '#' ^ '.';
    const int corner = 2 + static_cast<int>(random() % 3);
    // With corner = 2 the blocks go to row 0 column 2, row 1 column 1 and row 2 column 0.
    for (int k = 0; k <= corner; k++) shapes[2].cells[k * n + corner - k] = '#';
    for (const fill::Grid& shape : shapes) {
      SCOPED_TRACE(shape.cells);
      const PlainCount want = CountPlainly(shape);
      const fill::GridStats got = fill::MeasureGrid(shape);
      EXPECT_EQ(static_cast<int>(got.entries.size()), want.words);
      EXPECT_EQ(got.blocks, want.blocks);
      EXPECT_EQ(static_cast<int>(got.unchecked.size()), want.unchecked);
      EXPECT_EQ(static_cast<int>(got.two_letter.size()), want.two_letter);
      EXPECT_EQ(got.longest, want.longest);
      EXPECT_EQ(got.symmetric, want.symmetric);
      EXPECT_EQ(got.connected, want.connected);
      // The averages are compared as printed text, and no words give 0 instead of a division by
      // zero.
      const std::string average = fill::TwoDecimals(
          want.words ? static_cast<double>(want.letters_in_words) / want.words : 0);
      EXPECT_EQ(Value(fill::StatsLines(got), "average word length"), average);
    }
  }
}

}  // namespace

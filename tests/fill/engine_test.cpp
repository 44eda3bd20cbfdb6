// The search and the suggestions on small grids whose fills are known.
#include <algorithm>
#include <random>
#include <set>

#include "tests/fill/fill_fixtures.h"

namespace {

using namespace fill_test;

// Runs the fill search, the word suggestions and the entry lookup on grids small enough that the
// right answer can be worked out by hand. Tests that vary nothing but the seed go through Fill,
// which builds a fresh index from the list and then searches, so equal arguments start from equal
// state. Tests of the minimum score, cancelling and the time limit build the index themselves and
// pass their own options or defaults. Successful fills are mostly judged by ExpectValidFill, which
// reads the rows and columns itself instead of asking the engine.
fill::FillResult Fill(const fill::WordList& list, const fill::Grid& grid, std::uint64_t seed = 1) {
  const fill::WordIndex index(list);
  fill::FillOptions options;
  options.seed = seed;
  return fill::FillGrid(index, grid, options);
}

// ACE GAY ONE across and AGO CAN EYE down, or the other way round.
const std::vector<std::pair<std::string, int>> Square = {{"ACE", 50}, {"GAY", 50}, {"ONE", 50},
                                                         {"AGO", 50}, {"CAN", 50}, {"EYE", 50}};

TEST(FillGrid, KnownFillsAndGridsWithoutOne) {
  // Drops EYE, the last of the six. Both fills of the open square need all six words, so losing
  // one leaves no fill.
  std::vector<std::pair<std::string, int>> no_eye(Square.begin(), Square.end() - 1);
  const struct {
    const char* name;
    std::vector<std::pair<std::string, int>> words;
    std::vector<std::string> rows;
    // The expected cells are the rows joined top to bottom, as MakeGrid joins them.
    const char* filled;  // nullptr: no fill
  } cases[] = {
      {"a letter picks one of two fills", Square, {".C.", "...", "..."}, "ACEGAYONE"},
      {"the other one", Square, {".G.", "...", "..."}, "AGOCANEYE"},
      {"a word short", no_eye, {"...", "...", "..."}, nullptr},
      {"a letter no word has there", Square, {"...", ".Z.", "..."}, nullptr},
      // BAT ARE TEN read the same across and down: every fill repeats them.
      {"no word twice", {{"BAT", 50}, {"ARE", 50}, {"TEN", 50}}, {"...", "...", "..."}, nullptr},
      // A complete entry that is no word stays, and the rest fits it.
      {"a maker's entry kept",
       {{"XAD", 50}, {"QBE", 50}, {"ZCF", 50}, {"ABC", 50}, {"DEF", 50}},
       {"XQZ", "...", "..."},
       "XQZABCDEF"},
      {"blackened squares stay", {{"CAT", 50}, {"DOG", 50}}, {"...", "###", "D.."}, "CAT###DOG"},
      {"no list has words of two letters", Square, {"..#", "...", "..."}, nullptr},
      {"nothing to fill", {}, {"XYZ", "###", "###"}, "XYZ######"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fill::WordList list = ListOf(c.words);
    const fill::Grid grid = MakeGrid(c.rows);
    const fill::FillResult result = Fill(list, grid);
    if (c.filled != nullptr) {
      ASSERT_EQ(result.outcome, fill::FillOutcome::Filled);
      EXPECT_EQ(result.grid.cells, c.filled);
      // Also checks the expectation itself: kept squares, known words and no repeats.
      ExpectValidFill(grid, result.grid, WordsOf(list));
    } else {
      EXPECT_EQ(result.outcome, fill::FillOutcome::NoFill);
      EXPECT_TRUE(result.proved_impossible);
      // A failed search must hand back the grid it was given, with no half-placed words.
      EXPECT_EQ(result.grid.cells, grid.cells);
      // The entry named is one of the grid's open entries.
      const fill::EntryPlace& place = result.most_failed;
      // Looking up a true start gives that same start back, so the two comparisons below fail for
      // a place in the middle of an entry.
      const fill::EntryPlace found = fill::EntryAt(grid, place.row, place.col, place.direction);
      EXPECT_EQ(found.row, place.row);
      EXPECT_EQ(found.col, place.col);
      // Needed besides the comparisons: EntryAt answers -1 for a square off the grid, so a place
      // of -1, -1 would match itself.
      EXPECT_GE(place.row, 0);
    }
  }
}

TEST(FillGrid, TheSeedChoosesTheFill) {
  const fill::WordList list = CommonWords();
  const fill::Grid grid = MakeGrid(Five);
  const fill::FillResult first = Fill(list, grid, 1);
  const fill::FillResult again = Fill(list, grid, 1);
  const fill::FillResult other = Fill(list, grid, 2);
  ASSERT_EQ(first.outcome, fill::FillOutcome::Filled);
  ASSERT_EQ(other.outcome, fill::FillOutcome::Filled);
  EXPECT_EQ(again.grid.cells, first.grid.cells);
  EXPECT_NE(other.grid.cells, first.grid.cells);
  ExpectValidFill(grid, first.grid, WordsOf(list));
  ExpectValidFill(grid, other.grid, WordsOf(list));
  EXPECT_EQ(first.progress.entries_total, 10);
  EXPECT_EQ(first.progress.entries_filled, 10);
  // The work, counted as the budgets are, follows the seed too.
  EXPECT_GT(first.progress.work, 0u);
  EXPECT_EQ(again.progress.work, first.progress.work);
}

TEST(FillGrid, LettersTypedAreKept) {
  const fill::WordList list = CommonWords();
  // The same shape as Five with four letters typed in; ExpectValidFill compares each of them with
  // the square in the result.
  const fill::Grid grid = MakeGrid({"#A..#", "..E..", ".....", "....E", "#..S#"});
  const fill::FillResult result = Fill(list, grid, 3);
  ASSERT_EQ(result.outcome, fill::FillOutcome::Filled);
  ExpectValidFill(grid, result.grid, WordsOf(list));
}

// What the progress callback writes and the test reads afterwards. With cancel_at left at 1 the
// first call already asks to stop; 3 would let two calls pass and stop at the third.
struct Calls {
  int count = 0;
  int cancel_at = 1;
  fill::Progress last;
};

// The context must point to a Calls that outlives the search, since it is cast back unchecked.
bool CountAndCancel(const fill::Progress& progress, void* context) {
  Calls& calls = *static_cast<Calls*>(context);
  calls.last = progress;
  // True means go on. The count rises before the comparison: on the first call 1 < 1 is false, so
  // the search is told to stop.
  return ++calls.count < calls.cancel_at;
}

TEST(FillGrid, CancelLeavesTheGridAsItWas) {
  const fill::WordList list = CommonWords();
  const fill::WordIndex index(list);
  const fill::Grid grid = MakeGrid(Five);
  Calls calls;
  fill::FillOptions options;
  options.keep_going = CountAndCancel;
  options.context = &calls;
  const fill::FillResult result = fill::FillGrid(index, grid, options);
  EXPECT_EQ(result.outcome, fill::FillOutcome::Cancelled);
  EXPECT_EQ(result.grid.cells, grid.cells);
  EXPECT_EQ(result.grid.size, grid.size);
  // Once told to stop, the search must not ask again.
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(calls.last.entries_total, 10);
  // A search cut short has shown nothing about whether a fill exists.
  EXPECT_FALSE(result.proved_impossible);
}

TEST(FillGrid, TimeLimitLeavesTheGridAsItWas) {
  const fill::WordList list = CommonWords();
  const fill::WordIndex index(list);
  const fill::Grid grid = MakeGrid(Five);
  fill::FillOptions options;
  // No time at all, so the search must give up before it finishes.
  options.seconds = 0;
  const fill::FillResult result = fill::FillGrid(index, grid, options);
  EXPECT_EQ(result.outcome, fill::FillOutcome::NoFill);
  // The outcome is NoFill here as for an exhausted search; this flag is what tells the two apart.
  EXPECT_FALSE(result.proved_impossible);
  EXPECT_EQ(result.grid.cells, grid.cells);
  // Even without a proof, the result must name a real entry of the grid.
  const fill::EntryPlace& place = result.most_failed;
  EXPECT_EQ(fill::EntryAt(grid, place.row, place.col, place.direction).row, place.row);
  EXPECT_GE(place.row, 0);
}

TEST(FillGrid, MinimumScoreLeavesWordsOut) {
  const fill::WordList list = ListOf({{"CAT", 80}, {"DOG", 30}});
  const fill::Grid grid = MakeGrid({"...", "###", "..."});
  EXPECT_EQ(fill::WordIndex(list, 0).Size(), 2u);
  const fill::WordIndex strict(list, 50);
  EXPECT_EQ(strict.Size(), 1u);
  // CAT alone is left for two entries, and no word may be used twice.
  EXPECT_EQ(fill::FillGrid(strict, grid, {}).outcome, fill::FillOutcome::NoFill);
  // The minimum is inclusive: DOG, scored exactly 30, stays and fills the second entry.
  EXPECT_EQ(fill::FillGrid(fill::WordIndex(list, 30), grid, {}).outcome, fill::FillOutcome::Filled);
}

// Two entries that cross nothing take any two of three words: the search
// tries words in an order partly left to chance, so its first fill is now
// and then a worse-scored one, and the runs after it find the best.
TEST(FillGrid, TheBestScoredFillIsPreferred) {
  // The pairs add up to 102, 104 and 106, so DEF with XYZ is the single best choice.
  const fill::WordList list = ListOf({{"ABC", 50}, {"DEF", 52}, {"XYZ", 54}});
  const fill::Grid grid = MakeGrid({"...", "###", "..."});
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    const fill::FillResult result = Fill(list, grid, seed);
    ASSERT_EQ(result.outcome, fill::FillOutcome::Filled);
    const std::vector<std::string> runs = Runs(result.grid);
    // A set, because either word may stand in either row.
    const std::set<std::string> words(runs.begin(), runs.end());
    EXPECT_EQ(words, (std::set<std::string>{"DEF", "XYZ"})) << "seed " << seed;
  }
}

// EYE scores low and every fill needs it: the fill takes it, reports it as
// its weakest entry, and counts no complete entry the maker typed as its
// own. ACT GAS ONO score 40 and make no fill.
TEST(FillGrid, ReportsTheMeanScoreAndTheWeakestEntries) {
  const fill::WordList list = ListOf({{"ACE", 80},
                                      {"GAY", 80},
                                      {"ONE", 80},
                                      {"AGO", 80},
                                      {"CAN", 80},
                                      {"EYE", 30},
                                      {"ACT", 40},
                                      {"GAS", 40},
                                      {"ONO", 40}});
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    const fill::FillResult open = Fill(list, MakeGrid({"...", "...", "..."}), seed);
    ASSERT_EQ(open.outcome, fill::FillOutcome::Filled);
    EXPECT_TRUE(open.grid.cells == "ACEGAYONE" || open.grid.cells == "AGOCANEYE");
    ASSERT_EQ(open.weakest.size(), fill::WeakestShown);
    EXPECT_EQ(open.weakest[0].word, "EYE");
    EXPECT_EQ(open.weakest[0].score, 30);
    const fill::EntryPlace place = open.weakest[0].place;
    EXPECT_TRUE((place.row == 2 && place.col == 0 && place.direction == fill::Direction::Across) ||
                (place.row == 0 && place.col == 2 && place.direction == fill::Direction::Down));
    EXPECT_EQ(open.weakest[1].score, 80);
    EXPECT_DOUBLE_EQ(open.mean_score, (5 * 80 + 30) / 6.0);

    const fill::FillResult typed = Fill(list, MakeGrid({"...", "...", "EYE"}), seed);
    ASSERT_EQ(typed.outcome, fill::FillOutcome::Filled);
    EXPECT_EQ(typed.grid.cells, "AGOCANEYE");
    ASSERT_EQ(typed.weakest.size(), 5u);
    for (const fill::ScoredEntry& entry : typed.weakest) EXPECT_NE(entry.word, "EYE");
    EXPECT_DOUBLE_EQ(typed.mean_score, 80);
  }
}

// The fill follows the seed and the lists only: a search that finds its
// fill long before either limit returns the same grid after the same work,
// also when every word scores under the top floor and the floors run again
// for a better fill.
TEST(FillGrid, TheTimeLimitDoesNotChangeTheFill) {
  const fill::WordList common = CommonWords();
  fill::WordList low;
  for (const auto& [word, score] : ScoresOf(common)) low.Add(word, score / 2);
  for (const fill::WordList* list : {&common, static_cast<const fill::WordList*>(&low)}) {
    const fill::WordIndex index(*list);
    const fill::Grid grid = MakeGrid(Five);
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      fill::FillOptions short_limit, long_limit;
      short_limit.seed = long_limit.seed = seed;
      short_limit.seconds = 20;
      long_limit.seconds = 300;
      const fill::FillResult a = fill::FillGrid(index, grid, short_limit);
      const fill::FillResult b = fill::FillGrid(index, grid, long_limit);
      ASSERT_EQ(a.outcome, fill::FillOutcome::Filled);
      EXPECT_EQ(a.grid.cells, b.grid.cells);
      EXPECT_EQ(a.nodes, b.nodes);
      EXPECT_DOUBLE_EQ(a.mean_score, b.mean_score);
    }
  }
}

// Eighteen entries that cross nothing and seventeen words: every fill
// lacks a word, and no search tries every way of giving them out within
// the limit, which ends it with the most entries it could fill at once.
TEST(FillGrid, TheLimitKeepsTheClosestFill) {
  std::vector<std::pair<std::string, int>> words;
  for (int i = 0; i < 17; ++i)
    words.push_back({std::string{static_cast<char>('A' + i), 'A', static_cast<char>('B' + i)}, 50});
  const fill::WordList list = ListOf(words);
  const std::set<std::string> listed = WordsOf(list);
  std::vector<std::string> rows;
  for (int row = 0; row < 11; ++row) rows.push_back(row % 2 ? "###########" : "...#...#...");
  const fill::Grid grid = MakeGrid(rows);
  fill::FillOptions options;
  options.seconds = 0.3;
  const fill::FillResult result = fill::FillGrid(fill::WordIndex(list), grid, options);
  EXPECT_EQ(result.outcome, fill::FillOutcome::NoFill);
  EXPECT_FALSE(result.proved_impossible);
  EXPECT_EQ(result.grid.cells, grid.cells);
  ASSERT_EQ(result.partial.cells.size(), grid.cells.size());
  // Each entry of the closest fill is a word or still empty, no word twice.
  int filled = 0;
  std::set<std::string> used;
  for (const std::string& run : Runs(result.partial)) {
    if (run == "...") continue;
    ++filled;
    EXPECT_TRUE(listed.count(run)) << run;
    EXPECT_TRUE(used.insert(run).second) << run << " twice";
  }
  EXPECT_EQ(filled, result.partial_entries);
  // Fifteen words placed leave three entries two words: the most that
  // hold together (a sixteenth leaves the last two the same one word).
  EXPECT_EQ(filled, 15);
  for (std::size_t cell = 0; cell < grid.cells.size(); ++cell)
    if (grid.cells[cell] == '#') {
      EXPECT_EQ(result.partial.cells[cell], '#');
    }
}

// The region's flags from rows of '1' (fill this square) and '0'.
std::vector<std::uint8_t> RegionOf(const std::vector<std::string>& rows) {
  std::vector<std::uint8_t> region;
  for (const std::string& row : rows)
    for (char ch : row) region.push_back(ch == '1');
  return region;
}

// Whether some word of `words` fits `pattern` ('.' any letter).
bool SomeWordFits(const std::set<std::string>& words, const std::string& pattern) {
  for (const std::string& word : words) {
    if (word.size() != pattern.size()) continue;
    bool fits = true;
    for (std::size_t i = 0; i < word.size() && fits; ++i)
      fits = pattern[i] == '.' || pattern[i] == word[i];
    if (fits) return true;
  }
  return false;
}

TEST(FillGrid, ARegionFillsItsSquaresOnly) {
  const std::vector<std::string> corner = {"QZ.#...", "...#...", "...#...", "#######",
                                           "#######", "#######", "#######"};
  const std::vector<std::string> right = {"0000111", "0000111", "0000111", "0000000",
                                          "0000000", "0000000", "0000000"};
  const std::vector<std::string> top = {"111", "000", "000"};
  const struct {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::uint8_t> region;
    bool fills;
  } cases[] = {
      // QZ. starts no word: the whole grid has no fill, the right block has.
      {"an impossible corner left alone", corner, RegionOf(right), true},
      {"the crossings keep a word for their open squares",
       {"...", "...", "..."},
       RegionOf(top),
       true},
      {"a typed letter outside the region steers it", {"...", "...", "..E"}, RegionOf(top), true},
      // The top row alone has words, but no word ends in Z for the last
      // column's entry.
      {"a crossing left without a word", {"...", "...", "..Z"}, RegionOf(top), false},
      {"a region of the wrong size", {"...", "...", "..."}, RegionOf({"11", "00"}), false},
  };
  const fill::WordList list = ListOf(Square);
  const std::set<std::string> words = WordsOf(list);
  const fill::WordIndex index(list);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fill::Grid grid = MakeGrid(c.rows);
    fill::FillOptions options;
    options.region = c.region;
    const fill::FillResult result = fill::FillGrid(index, grid, options);
    if (!c.fills) {
      EXPECT_EQ(result.outcome, fill::FillOutcome::NoFill);
      EXPECT_EQ(result.grid.cells, grid.cells);
      continue;
    }
    ASSERT_EQ(result.outcome, fill::FillOutcome::Filled);
    ASSERT_EQ(result.grid.cells.size(), grid.cells.size());
    for (std::size_t cell = 0; cell < grid.cells.size(); ++cell) {
      if (c.region[cell] && grid.cells[cell] == '.') {
        EXPECT_TRUE(result.grid.cells[cell] >= 'A' && result.grid.cells[cell] <= 'Z') << cell;
      } else {
        EXPECT_EQ(result.grid.cells[cell], grid.cells[cell]) << cell;
      }
    }
    // Every entry through the region still has a word for what it holds.
    const int n = grid.size;
    for (int d = 0; d < 2; ++d)
      for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col) {
          const auto dir = d == 0 ? fill::Direction::Across : fill::Direction::Down;
          const fill::EntryPlace place = fill::EntryAt(grid, row, col, dir);
          if (place.row != row || place.col != col) continue;
          std::string pattern;
          bool flagged = false;
          for (int r = row, k = col; r < n && k < n && grid.cells[r * n + k] != '#';
               d == 0 ? ++k : ++r) {
            pattern += result.grid.cells[r * n + k];
            flagged = flagged || c.region[r * n + k];
          }
          if (flagged) {
            EXPECT_TRUE(SomeWordFits(words, pattern)) << pattern;
          }
        }
  }
}

// A stack of three ten-letter rows whose crossing entries run past it above
// and below: the stack is first filled alone, each crossing entry cut to its
// letters in the stack, and the whole grid after it. The list is the known
// fill's entries, with decoys that share a crossing entry's letters in the
// stack but not outside it.
TEST(FillGrid, StacksWithCrossingsRunningPastThem) {
  const std::vector<std::string> known = {"##########", "ABC##DEFGH", "IJKLMNOPQR", "STUVWXYZAB",
                                          "CDEFGHIJKL", "MNO##PQRST", "##########", "##########",
                                          "##########", "##########"};
  const auto flipped = [](std::vector<std::string> rows) {
    std::reverse(rows.begin(), rows.end());
    return rows;
  };
  const auto turned = [](const std::vector<std::string>& rows) {
    std::vector<std::string> columns(rows.size(), std::string(rows.size(), ' '));
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows.size(); ++c) columns[c][r] = rows[r][c];
    return columns;
  };
  const auto blank = [](std::vector<std::string> rows) {
    for (std::string& row : rows)
      for (char& ch : row)
        if (ch != '#') ch = '.';
    return rows;
  };
  const auto with = [](std::vector<std::string> rows, int row, int col, char ch) {
    rows[row][col] = ch;
    return rows;
  };
  const std::vector<std::string> decoys = {"AISCX", "AISCY", "BJTDQ", "XJTDN", "FPZJX"};
  const struct {
    const char* name;
    std::vector<std::string> solution;
    std::vector<std::string> grid;
    const char* left_out;  // a word of the solution not listed, or nullptr
    bool fills;
  } cases[] = {
      {"a stack in the middle", known, blank(known), nullptr, true},
      {"flipped: cut at other places", flipped(known), blank(flipped(known)), nullptr, true},
      {"a stack of down entries", turned(known), blank(turned(known)), nullptr, true},
      {"an entry past the stack without its word", known, blank(known), "MNO", false},
      {"a row of the stack without its word", known, blank(known), "STUVWXYZAB", false},
      {"a letter past the stack that no crossing word has", known, with(blank(known), 5, 0, 'Z'),
       nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, int>> words;
    for (const std::string& run : Runs(MakeGrid(c.solution)))
      if (c.left_out == nullptr || run != c.left_out) words.push_back({run, 50});
    for (const std::string& decoy : decoys) {
      std::string word = decoy;
      if (c.solution != known) std::reverse(word.begin(), word.end());
      words.push_back({word, 60});
    }
    const fill::WordList list = ListOf(words);
    const fill::Grid grid = MakeGrid(c.grid);
    const fill::FillResult result = Fill(list, grid);
    if (!c.fills) {
      EXPECT_EQ(result.outcome, fill::FillOutcome::NoFill);
      EXPECT_TRUE(result.proved_impossible);
      continue;
    }
    ASSERT_EQ(result.outcome, fill::FillOutcome::Filled);
    ExpectValidFill(grid, result.grid, WordsOf(list));
    EXPECT_EQ(result.grid.cells, MakeGrid(c.solution).cells);
  }
}

// Whether `rows` has a fill from `words`, found by trying every word in every
// across entry, row by row, each down entry's letters so far kept to the
// start of a listed word, and no word used twice.
bool HasFill(std::vector<std::string> rows, const std::set<std::string>& words) {
  const int n = static_cast<int>(rows.size());
  std::set<std::string> starts;
  for (const std::string& word : words)
    for (std::size_t k = 1; k <= word.size(); ++k) starts.insert(word.substr(0, k));
  struct Run {
    int row, col, length;
  };
  std::vector<Run> across;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n;) {
      int length = 0;
      while (c + length < n && rows[r][c + length] != '#') ++length;
      if (length >= 2) across.push_back({r, c, length});
      c += std::max(length, 1);
    }
  // The letters of column c from the top of its run through row r, when
  // that run is an entry; empty otherwise.
  const auto down_so_far = [&](int r, int c) {
    int top = r, bottom = r;
    while (top > 0 && rows[top - 1][c] != '#') --top;
    while (bottom + 1 < n && rows[bottom + 1][c] != '#') ++bottom;
    std::string letters;
    if (bottom > top)
      for (int k = top; k <= r; ++k) letters += rows[k][c];
    return letters;
  };
  const auto fill_from = [&](const auto& self, std::size_t i) -> bool {
    if (i == across.size()) {
      std::set<std::string> used;
      for (const std::string& run : Runs(MakeGrid(rows)))
        if (!words.count(run) || !used.insert(run).second) return false;
      return true;
    }
    const Run& run = across[i];
    for (const std::string& word : words) {
      if (static_cast<int>(word.size()) != run.length) continue;
      rows[run.row].replace(run.col, run.length, word);
      bool fits = true;
      for (int c = run.col; c < run.col + run.length && fits; ++c) {
        const std::string letters = down_so_far(run.row, c);
        fits = letters.empty() || starts.count(letters);
      }
      if (fits && self(self, i + 1)) return true;
    }
    rows[run.row].replace(run.col, run.length, std::string(run.length, '.'));
    return false;
  };
  return fill_from(fill_from, 0);
}

// Random lists of few letters on small grids, many of them with no fill:
// the search fills exactly the grids that have a fill and proves the rest
// have none.
TEST(FillGrid, NoFillIsProvedOnlyWhenNoneExists) {
  const std::vector<std::vector<std::string>> shapes = {
      {"....", "....", "....", "...."},
      {"#...#", ".....", ".....", ".....", "#...#"},
      {"...#", "....", "....", "#..."},
  };
  std::mt19937 random(23);
  int filled = 0, proved = 0;
  for (int trial = 0; trial < 120; ++trial) {
    const std::vector<std::string>& rows = shapes[trial % shapes.size()];
    const std::string letters = trial % 2 ? "ABCD" : "ABC";
    std::set<std::string> words;
    const int count = 25 + static_cast<int>(random() % 40);
    while (static_cast<int>(words.size()) < count) {
      std::string word(3 + random() % 3, 'A');
      for (char& ch : word) ch = letters[random() % letters.size()];
      words.insert(word);
    }
    std::vector<std::pair<std::string, int>> scored;
    for (const std::string& word : words)
      scored.push_back({word, 10 + static_cast<int>(random() % 90)});
    const fill::Grid grid = MakeGrid(rows);
    const fill::FillResult result = Fill(ListOf(scored), grid, 1 + trial);
    SCOPED_TRACE("trial " + std::to_string(trial));
    if (HasFill(rows, words)) {
      ASSERT_EQ(result.outcome, fill::FillOutcome::Filled);
      ExpectValidFill(grid, result.grid, words);
      ++filled;
    } else {
      ASSERT_EQ(result.outcome, fill::FillOutcome::NoFill);
      EXPECT_TRUE(result.proved_impossible);
      ++proved;
    }
  }
  // Both kinds come up often enough to tell.
  EXPECT_GE(filled, 20);
  EXPECT_GE(proved, 20);
}

// Joins word and score, as in "ABCD:90", so one comparison checks words, scores and order
// together.
std::vector<std::string> Words(const std::vector<fill::Suggestion>& suggestions) {
  std::vector<std::string> words;
  for (const fill::Suggestion& s : suggestions)
    words.push_back(s.word + ":" + std::to_string(s.score));
  return words;
}

TEST(SuggestWords, FitTheCrossingsBestFirst) {
  // XYZW has the highest score, so it would lead the list wherever the crossing did not rule it
  // out.
  const fill::WordList list = ListOf({{"ABCD", 90},
                                      {"ABDE", 90},
                                      {"XYZW", 95},
                                      {"ABEF", 20},
                                      {"QRST", 50},
                                      {"AMP", 90},
                                      {"QMS", 10}});
  const fill::WordIndex index(list);
  // The top row of the four-by-four grids; cases about another entry give their own place.
  const fill::EntryPlace across{0, 0, fill::Direction::Across};
  const struct {
    const char* name;
    std::vector<std::string> rows;
    fill::EntryPlace place;
    std::vector<std::string> words;
  } cases[] = {
      // 1 Down reads .M.: AMP or QMS, so 1 Across starts with A or Q.
      {"a crossing narrows the first letter",
       {"....", "M###", ".###", "####"},
       across,
       {"ABCD:90", "ABDE:90", "QRST:50", "ABEF:20"}},
      {"the crossing's own letters count", {"....", "M###", "S###", "####"}, across, {"QRST:50"}},
      {"a word of another entry is taken",
       {"....", "####", "ABDE", "####"},
       across,
       {"XYZW:95", "ABCD:90", "QRST:50", "ABEF:20"}},
      {"a complete entry offers itself",
       {"....", "####", "ABDE", "####"},
       {2, 0, fill::Direction::Across},
       {"ABDE:90"}},
      {"a complete entry that is no word offers nothing",
       {"....", "####", "ABQE", "####"},
       {2, 0, fill::Direction::Across},
       {}},
      {"any square of the entry names it",
       {"....", "M###", ".###", "####"},
       {2, 0, fill::Direction::Down},
       {"AMP:90", "QMS:10"}},
      {"a blackened square is no entry",
       {"....", "M###", ".###", "####"},
       {3, 3, fill::Direction::Down},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Words(fill::SuggestWords(index, MakeGrid(c.rows), c.place)), c.words);
  }
}

TEST(EntryAt, FindsTheStartOfTheRun) {
  const fill::Grid grid = MakeGrid({"..#.", "...#", "#...", ".#.."});
  using fill::Direction;
  const struct {
    int row, col;
    Direction direction;
    // A start_row of -1 means the square belongs to no entry in that direction.
    int start_row, start_col;
  } cases[] = {
      {0, 1, Direction::Across, 0, 0}, {0, 3, Direction::Across, -1, -1},  // one square
      {1, 2, Direction::Across, 1, 0}, {2, 3, Direction::Down, 2, 3},
      {3, 3, Direction::Down, 2, 3},   {0, 2, Direction::Across, -1, -1},  // blackened
      {2, 1, Direction::Down, 0, 1},   {3, 0, Direction::Down, -1, -1},
      {4, 0, Direction::Down, -1, -1}, {-1, 0, Direction::Across, -1, -1},  // off the grid
  };
  for (const auto& c : cases) {
    const fill::EntryPlace place = fill::EntryAt(grid, c.row, c.col, c.direction);
    EXPECT_EQ(place.row, c.start_row) << c.row << "," << c.col;
    // Without an entry only the row is checked, so column and direction are compared for real
    // entries alone.
    if (c.start_row >= 0) {
      EXPECT_EQ(place.col, c.start_col) << c.row << "," << c.col;
      EXPECT_EQ(place.direction, c.direction);
    }
  }
}

}  // namespace

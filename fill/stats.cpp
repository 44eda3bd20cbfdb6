// The figures of a grid and the warnings editors would give.
#include "fill/stats.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "fill/layout.h"

namespace fill {

namespace {

// The word limits editors name: a 15 x 15 of more than 78 words (72 for a
// themeless) and a 21 x 21 of more than 140 are sent back.
constexpr int DailyWords = 78;
constexpr int ThemelessWords = 72;
constexpr int SundayWords = 140;

// Reads the cell without a range check, so callers pass square numbers from 0 to size * size - 1.
bool IsBlock(const Grid& grid, int square) {
  return grid.cells[static_cast<std::size_t>(square)] == '#';
}

// Flood-fills from each white square that no earlier fill has reached. region_of holds the id of a
// square's region, or -1, and so doubles as the visited mark.
std::vector<std::vector<int>> WhiteRegions(const Grid& grid) {
  const int n = grid.size;
  std::vector<int> region_of(grid.cells.size(), -1);
  std::vector<std::vector<int>> regions;
  for (int start = 0; start < n * n; ++start) {
    if (IsBlock(grid, start) || region_of[static_cast<std::size_t>(start)] >= 0) continue;
    const int id = static_cast<int>(regions.size());
    std::vector<int> members{start};
    region_of[static_cast<std::size_t>(start)] = id;
    // members is both the result and the queue. The loop goes by index and reads size() anew each
    // time because push_back below lengthens the vector and may move its storage.
    for (std::size_t k = 0; k < members.size(); ++k) {
      const int square = members[k];
      const int row = square / n, col = square % n;
      const int next[4][2] = {{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}};
      for (const auto& rc : next) {
        // Row and column are tested apart because the square number alone would wrap: in a 15x15,
        // the step right from square 14 gives column 15, which would come out as square 15, the
        // start of the next row.
        if (rc[0] < 0 || rc[1] < 0 || rc[0] >= n || rc[1] >= n) continue;
        const int other = rc[0] * n + rc[1];
        if (IsBlock(grid, other) || region_of[static_cast<std::size_t>(other)] >= 0) continue;
        // Marked when queued, not when visited; otherwise a square with two neighbours in the
        // queue would be added twice.
        region_of[static_cast<std::size_t>(other)] = id;
        members.push_back(other);
      }
    }
    // The fill finds squares by their distance from the start, so they are put back into
    // row-by-row order here.
    std::sort(members.begin(), members.end());
    regions.push_back(std::move(members));
  }
  // The largest first; stable, so the first found wins a tie.
  std::stable_sort(
      regions.begin(), regions.end(),
      [](const std::vector<int>& a, const std::vector<int>& b) { return a.size() > b.size(); });
  return regions;
}

std::string Plural(int count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

}  // namespace

// Squares count from 0 row by row, names from 1. In a 15x15, square 32 is row 32 / 15 + 1 = 3,
// column 32 % 15 + 1 = 3. The size must not be 0.
std::string SquareName(int size, int square) {
  return "row " + std::to_string(square / size + 1) + ", column " +
         std::to_string(square % size + 1);
}

std::string EntryName(const GridEntry& entry) {
  return std::to_string(entry.number) +
         (entry.place.direction == Direction::Across ? " Across" : " Down");
}

std::string TwoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Takes the figures in two passes, one over the layout's slots for the entries and one over the
// squares for blocks, letters and unchecked squares, then adds the regions.
GridStats MeasureGrid(const Grid& grid) {
  GridStats stats;
  // The early return leaves the defaults: size 0, no entries, and both symmetric and connected
  // true.
  if (!ValidGrid(grid)) return stats;
  const int n = grid.size;
  stats.size = n;
  stats.squares = n * n;
  const Layout layout = MakeLayout(grid);
  const std::vector<int> numbers = ClueNumbers(grid);
  // One element more than the size, so that a length is its own index, up to an entry of n
  // squares.
  stats.words_by_length.assign(static_cast<std::size_t>(n) + 1, 0);

  int total_length = 0;
  // A map keeps its keys sorted and single, which gives repeated_words its order without another
  // sort.
  std::map<std::string, int> complete;
  for (const Slot& slot : layout.slots) {
    GridEntry entry;
    entry.place = slot.place;
    // An entry takes the number of the square it starts on.
    entry.number = numbers[static_cast<std::size_t>(slot.place.row * n + slot.place.col)];
    entry.length = slot.length;
    for (int cell : slot.cells) entry.letters += grid.cells[static_cast<std::size_t>(cell)];
    total_length += slot.length;
    stats.words_by_length[static_cast<std::size_t>(slot.length)]++;
    stats.longest = std::max(stats.longest, slot.length);
    if (slot.length == 2) stats.two_letter.push_back(entry);
    // An entry with an empty square is left out, so two entries that both read "A.E" are no
    // repeat.
    if (entry.letters.find('.') == std::string::npos) complete[entry.letters]++;
    // The move empties entry, so it comes after the copy into two_letter and the last look at the
    // letters.
    stats.entries.push_back(std::move(entry));
  }
  if (!stats.entries.empty())
    stats.average_length = static_cast<double>(total_length) / stats.entries.size();
  for (const auto& [word, count] : complete)
    if (count > 1) stats.repeated_words.push_back(word);

  for (int square = 0; square < n * n; ++square) {
    const char cell = grid.cells[static_cast<std::size_t>(square)];
    if (cell == '#') {
      stats.blocks++;
      // Turning the grid by 180 degrees sends square s to n * n - 1 - s. In a 15x15, square 0
      // pairs with 224, while the centre, 112, pairs with itself and so is never listed.
      if (!IsBlock(grid, n * n - 1 - square)) stats.unmirrored_blocks.push_back(square);
      continue;
    }
    stats.white++;
    // Any other white cell still counts in white, but adds nothing to letters and cannot index
    // outside the 26 counts.
    if (cell >= 'A' && cell <= 'Z') {
      stats.letter_counts[cell - 'A']++;
      stats.letters++;
    }
    const int in_entries = (layout.slot_at[0][static_cast<std::size_t>(square)] >= 0 ? 1 : 0) +
                           (layout.slot_at[1][static_cast<std::size_t>(square)] >= 0 ? 1 : 0);
    // A square in no entry goes into both lists, so unchecked includes all of in_no_entry.
    if (in_entries < 2) stats.unchecked.push_back(square);
    if (in_entries == 0) stats.in_no_entry.push_back(square);
  }
  stats.symmetric = stats.unmirrored_blocks.empty();
  stats.regions = WhiteRegions(grid);
  // At most one region, so that a grid of blocks alone, which has none, counts as connected.
  stats.connected = stats.regions.size() <= 1;
  return stats;
}

// Gives at most one warning about the word count, and only for sizes 15 and 21; the other warnings
// apply to every size.
std::vector<std::string> GridWarnings(const GridStats& stats) {
  std::vector<std::string> warnings;
  const int words = static_cast<int>(stats.entries.size());
  // The higher limit is tested first. With 80 words the text says 2 more than 78 and 8 more than
  // 72; with 75 only the next branch applies, 3 more than 72.
  if (stats.size == 15 && words > DailyWords) {
    warnings.push_back("too many words: " + std::to_string(words) + " in a 15x15, " +
                       std::to_string(words - DailyWords) + " more than " +
                       std::to_string(DailyWords) + " (" + std::to_string(words - ThemelessWords) +
                       " more than the " + std::to_string(ThemelessWords) + " of a themeless)");
  } else if (stats.size == 15 && words > ThemelessWords) {
    warnings.push_back("too many words for a themeless: " + std::to_string(words) +
                       " in a 15x15, " + std::to_string(words - ThemelessWords) + " more than " +
                       std::to_string(ThemelessWords));
  } else if (stats.size == 21 && words > SundayWords) {
    warnings.push_back("too many words: " + std::to_string(words) + " in a 21x21, " +
                       std::to_string(words - SundayWords) + " more than " +
                       std::to_string(SundayWords));
  }
  for (int square : stats.unchecked)
    warnings.push_back("unchecked square: " + SquareName(stats.size, square));
  for (const GridEntry& entry : stats.two_letter)
    warnings.push_back("two-letter entry: " + EntryName(entry));
  // A region cut off is named by the rows and columns it spans.
  for (std::size_t k = 1; k < stats.regions.size(); ++k) {
    const std::vector<int>& region = stats.regions[k];
    if (region.size() == 1) {
      warnings.push_back("not connected: " + SquareName(stats.size, region[0]) +
                         " cut off from the rest");
      continue;
    }
    // The bounds start at the wrong ends so that the first square replaces them. In a 15x15,
    // squares 0, 1 and 15 give "3 squares cut off in rows 1 to 2, columns 1 to 2".
    int top = stats.size, left = stats.size, bottom = 0, right = 0;
    for (int square : region) {
      top = std::min(top, square / stats.size + 1);
      bottom = std::max(bottom, square / stats.size + 1);
      left = std::min(left, square % stats.size + 1);
      right = std::max(right, square % stats.size + 1);
    }
    const auto span = [](const char* what, int from, int to) {
      return from == to
                 ? std::string(what) + " " + std::to_string(from)
                 : std::string(what) + "s " + std::to_string(from) + " to " + std::to_string(to);
    };
    warnings.push_back("not connected: " + Plural(static_cast<int>(region.size()), "square") +
                       " cut off in " + span("row", top, bottom) + ", " +
                       span("column", left, right));
  }
  for (int square : stats.unmirrored_blocks)
    warnings.push_back("not symmetric: " + SquareName(stats.size, square) + " is a block, " +
                       SquareName(stats.size, stats.squares - 1 - square) + " is not");
  return warnings;
}

// Works on default stats too: the share below avoids dividing by 0 squares, and lines without
// content are left out.
std::vector<std::string> StatsLines(const GridStats& stats) {
  std::vector<std::string> lines;
  const int words = static_cast<int>(stats.entries.size());
  lines.push_back("size: " + std::to_string(stats.size) + "x" + std::to_string(stats.size));
  lines.push_back("words: " + std::to_string(words));
  lines.push_back("blocks: " + std::to_string(stats.blocks));
  // 100.0 makes the division one of doubles: 38 blocks of 225 squares give 16.89%.
  lines.push_back("block share: " +
                  TwoDecimals(stats.squares > 0 ? 100.0 * stats.blocks / stats.squares : 0) + "%");
  lines.push_back("average word length: " + TwoDecimals(stats.average_length));
  std::string by_length = "words by length:";
  for (std::size_t length = 2; length < stats.words_by_length.size(); ++length)
    if (stats.words_by_length[length] > 0) {
      // Appended piece by piece: GCC 12 at -O2 takes "x" + string for an
      // overlapping copy (-Wrestrict).
      by_length += ' ';
      by_length += std::to_string(length);
      by_length += ':';
      by_length += std::to_string(stats.words_by_length[length]);
    }
  lines.push_back(by_length);
  lines.push_back("longest entry: " + std::to_string(stats.longest));
  // The heading ends in a colon, so a colon at the back means nothing has been appended and a
  // blank is due, not a comma. The repeated words below are joined the same way.
  std::string longest = "longest entries:";
  for (const GridEntry& entry : stats.entries)
    if (entry.length == stats.longest)
      longest += (longest.back() == ':' ? " " : ", ") + EntryName(entry);
  if (stats.longest > 0) lines.push_back(longest);
  lines.push_back("unchecked squares: " + std::to_string(stats.unchecked.size()));
  lines.push_back("two-letter entries: " + std::to_string(stats.two_letter.size()));
  lines.push_back(std::string("symmetric: ") + (stats.symmetric ? "yes" : "no"));
  lines.push_back(std::string("connected: ") + (stats.connected ? "yes" : "no"));
  // A grid without letters gets none of the three lines about them, not even "repeated words:
  // none".
  if (stats.letters > 0) {
    lines.push_back("letters: " + std::to_string(stats.letters));
    std::string counts = "letter counts:";
    for (int k = 0; k < 26; ++k)
      if (stats.letter_counts[k] > 0)
        counts += std::string(" ") + static_cast<char>('A' + k) + ":" +
                  std::to_string(stats.letter_counts[k]);
    lines.push_back(counts);
    std::string repeated = "repeated words:";
    for (const std::string& word : stats.repeated_words)
      repeated += (repeated.back() == ':' ? " " : ", ") + word;
    if (stats.repeated_words.empty()) repeated += " none";
    lines.push_back(repeated);
  }
  return lines;
}

}  // namespace fill

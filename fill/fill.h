// The fill engine: word lists folded to A-Z with scores, a compact index of
// them, and a search that fills a grid's empty squares with words of the
// lists. No display: the program, tessary-fill, the bench and the tests
// share it. Nothing here throws across these calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fill {

// Entries are 3 to 21 letters.
constexpr int MinWordLength = 3;
constexpr int MaxWordLength = 21;

// The lowest score a word needs to be used when the maker asks for none:
// every word of the default list has it. The standard 15 x 15 grids of the
// fill bench fill from the default list with a higher one too (up to 60,
// bench/fill_bench.cpp --find-min-score), but its harder grids need the
// rarer words.
constexpr int DefaultMinScore = 40;

// A raw line folded to A-Z: letters upper-cased, accents stripped,
// apostrophes, hyphens and blanks dropped. Empty when anything else is left
// (digits, other punctuation) or when the result is not 3 to 21 letters.
// The input is UTF-8 or Windows-1252 (a byte that is not valid UTF-8 is
// taken as Windows-1252).
std::string FoldWord(std::string_view raw);

// Words and their scores (0 to 100). A word added twice keeps its best score.
class WordList {
 public:
  WordList();
  ~WordList();
  WordList(WordList&&) noexcept;
  WordList& operator=(WordList&&) noexcept;

  void Add(std::string_view folded_word, int score);
  std::size_t Size() const;
  // Every word once, alphabetically, with its score.
  void Visit(void (*visit)(std::string_view word, int score, void* context), void* context) const;

 private:
  friend class WordIndex;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

struct ListReport {
  std::size_t words = 0;          // entries taken in
  std::size_t skipped_lines = 0;  // lines that were not letters after folding
  std::string error;              // empty, or why the file could not be read
  bool from_cache = false;        // the default list came from the cache folder
  // The reading stopped for want of memory (error says so); the list it
  // was read into may hold part of it and is best dropped whole.
  bool short_of_memory = false;
};

// The longest list file read: 2 GB, far more than any list a maker uses (the
// large crossword lists run to tens of megabytes); a longer file, like
// anything but an ordinary file, is refused before it is read.
constexpr std::size_t MaxWordFileBytes = std::size_t{2} << 30;

// Reads a maker's list: one entry a line, WORD or WORD;SCORE (score 0-100;
// without one, 50). Returns false with report.error set when the file cannot
// be read at all (see MaxWordFileBytes), or could not be read whole for
// want of memory (report.short_of_memory).
bool LoadWordFile(const std::string& path, WordList& into, ListReport& report);

// The default list: Debian's scowl English and American words and proper
// nouns up to size 70, scored from their size class; possessives dropped.
// Returns false with report.error set when the lists are not installed.
bool LoadDefaultList(WordList& into, ListReport& report);

// Where scowl installs its lists on Debian.
constexpr char DefaultScowlDirectory[] = "/usr/share/dict/scowl";

// $XDG_CACHE_HOME/tessary (~/.cache/tessary by default), made when missing;
// empty when there is no place for it.
std::string DefaultCacheDirectory();

// The default list made from the scowl files in `scowl_directory`. The
// folded, scored words are kept in a file of `cache_directory` (none when
// it is empty) and read from there while every scowl file keeps its size
// and time of modification; a changed, added or removed file makes them
// again. LoadDefaultList above is this with DefaultScowlDirectory and
// DefaultCacheDirectory().
bool LoadDefaultList(WordList& into, ListReport& report, const std::string& scowl_directory,
                     const std::string& cache_directory);

// The searchable form of a list: per length, position and letter, the set of
// words that have that letter there.
class WordIndex {
 public:
  explicit WordIndex(const WordList& words, int min_score = 0);
  ~WordIndex();
  WordIndex(const WordIndex&) = delete;
  WordIndex& operator=(const WordIndex&) = delete;

  std::size_t Size() const;
  std::size_t MemoryBytes() const;

 private:
  friend struct Search;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A square grid, row-major: '#' blackened, '.' empty, 'A'-'Z' a letter.
struct Grid {
  int size = 0;
  std::string cells;
};

enum class Direction : std::uint8_t { Across, Down };

// Where an entry starts; the program turns it into its clue number.
struct EntryPlace {
  int row = -1;
  int col = -1;
  Direction direction = Direction::Across;
};

struct Progress {
  int entries_filled = 0;
  int entries_total = 0;
  double seconds = 0;
};

// Called every few milliseconds while a search runs; return false to cancel.
// The program's callback pumps its messages here, so the window keeps
// painting and Cancel is seen at once.
using KeepGoing = bool (*)(const Progress& progress, void* context);

struct FillOptions {
  std::uint64_t seed = 1;
  double seconds = 30;  // time limit for the whole search
  KeepGoing keep_going = nullptr;
  void* context = nullptr;
};

enum class FillOutcome : std::uint8_t { Filled, NoFill, Cancelled };

struct FillResult {
  FillOutcome outcome = FillOutcome::NoFill;
  Grid grid;                       // the filled grid; on NoFill or Cancelled the input
  bool proved_impossible = false;  // NoFill ended before the limit: no fill exists
  EntryPlace most_failed;          // NoFill: the entry that failed most often
  Progress progress;               // at the end
};

// Fills every empty square so that every across and down run of two or more
// squares is a word of the index, keeps every letter already there, never
// uses a word twice. An entry already complete is kept even when it is not a
// word of the index.
FillResult FillGrid(const WordIndex& index, const Grid& grid, const FillOptions& options);

struct Suggestion {
  std::string word;
  int score = 0;
};

// The words that fit the entry at `place` and leave every crossing entry
// with at least one fitting word, best score first, then alphabetical. An
// entry that is already complete gives the words it could be replaced by
// with its own letters kept, i.e. itself if listed.
std::vector<Suggestion> SuggestWords(const WordIndex& index, const Grid& grid, EntryPlace place);

// The entry through (row, col) in the given direction, or row -1 when that
// square is blackened or its run is a single square.
EntryPlace EntryAt(const Grid& grid, int row, int col, Direction direction);

}  // namespace fill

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

// Words and their scores (0 to 100), each with the list that gave it: 0 the
// default list, 1... the maker's lists in order. A word given by several
// lists takes the score of the last of them (the highest source), so that a
// maker's list lowers or raises a word of the default list; one list that
// gives a word twice keeps its best score. A score of 0 keeps the word out
// of every fill and suggestion (WordIndex leaves it out).
class WordList {
 public:
  WordList();
  ~WordList();
  WordList(WordList&&) noexcept;
  WordList& operator=(WordList&&) noexcept;

  // From the default list (source 0).
  void Add(std::string_view folded_word, int score);
  void Add(std::string_view folded_word, int score, int source);
  std::size_t Size() const;
  // The score and the list (0 = the default list, 1... the maker's lists in
  // order) that gave a word its score; false when the word is not listed.
  bool Lookup(std::string_view folded_word, int* score, int* source) const;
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

  // The maker's lists: of skipped_lines, those whose score was not a whole
  // number from 0 to 100 ("APPLE;101"), and the first skipped line of each
  // kind (its number from 1 and its text; 0 when there was none).
  std::size_t bad_scores = 0;
  std::size_t first_bad_score_line = 0, first_bad_word_line = 0;
  std::string first_bad_score_text, first_bad_word_text;
  // The words taken without a score, and those taken with each score.
  std::size_t unscored = 0;
  std::size_t scored[101] = {};

  // The words of this list scored under min_score when its bare words
  // score unscored_score.
  std::size_t Below(int min_score, int unscored_score) const;
};

// What a list's skipped lines were, for a message: "2 lines left out: 1
// with a score that is not 0 to 100 (line 6: fig;101), 1 not a word of 3 to
// 21 letters (line 9: 4ever)". Empty when no line was skipped.
std::string SkippedLinesText(const ListReport& report);

// The longest list file read: 2 GB, far more than any list a maker uses (the
// large crossword lists run to tens of megabytes); a longer file, like
// anything but an ordinary file, is refused before it is read.
constexpr std::size_t MaxWordFileBytes = std::size_t{2} << 30;

// Reads a maker's list: one entry a line, WORD or WORD;SCORE (score 0-100;
// without one, 50). Returns false with report.error set when the file cannot
// be read at all (see MaxWordFileBytes), or could not be read whole for
// want of memory (report.short_of_memory).
bool LoadWordFile(const std::string& path, WordList& into, ListReport& report);

// The score of a maker's word given without one, unless the list says
// another.
constexpr int DefaultUnscoredScore = 50;

struct ListFileOptions {
  int source = 1;                             // the list's place, as WordList::Lookup gives it
  int unscored_score = DefaultUnscoredScore;  // of a bare word
  bool excluded_words = false;                // every word scores 0: kept out of fills
};

// The same with the list's place and its own score for bare words. A line is
// WORD, or WORD and its score (0-100) after a semicolon, a comma or a tab:
// "ice cream;80", "ICECREAM,80", "ice cream\t80". Blank lines are no
// entries. A UTF-16 file is refused with a message, since its words would
// fold to nothing.
bool LoadWordFile(const std::string& path, WordList& into, ListReport& report,
                  const ListFileOptions& options);

// The default list: Debian's scowl English and American words and proper
// nouns up to size 70, scored from their size class (ordinary words above
// names and abbreviations), with WordNet's phrases; possessives dropped, and
// never a word of the exclusion list compiled in (data/excluded-words.txt).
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
// The same with WordNet's phrases from `wordnet_directory` (none when it is
// empty or WordNet is not there); a change of its files makes the cache
// again too. LoadDefaultList(into, report) reads Debian's WordNet.
bool LoadDefaultList(WordList& into, ListReport& report, const std::string& scowl_directory,
                     const std::string& cache_directory, const std::string& wordnet_directory);

// The searchable form of a list: per length, position and letter, the set of
// words that have that letter there. It holds the words scored min_score or
// more, never one scored 0.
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
  std::uint64_t work = 0;  // the search's work so far, in the units of its budgets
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
  // Empty: fill the whole grid; else size*size flags, 1 = fill this square.
  // Only flagged empty squares get letters; every entry with a flagged
  // square must keep a word of the index that fits it, its unflagged open
  // squares open ('.' = any letter); entries with no flagged square are
  // ignored entirely (a complete one still keeps its word from the fill).
  std::vector<std::uint8_t> region;
};

enum class FillOutcome : std::uint8_t { Filled, NoFill, Cancelled };

// An entry of a fill, its word and the word's score.
struct ScoredEntry {
  EntryPlace place;
  std::string word;
  int score = 0;
};

// The weakest entries a fill reports.
constexpr std::size_t WeakestShown = 5;

struct FillResult {
  FillOutcome outcome = FillOutcome::NoFill;
  Grid grid;                       // the filled grid; on NoFill or Cancelled the input
  bool proved_impossible = false;  // NoFill: no fill exists (the search tried everything)
  EntryPlace most_failed;          // NoFill: the entry that failed most often
  Progress progress;               // at the end
  // Filled: the mean score of the words the fill wrote, and its weakest
  // entries (up to WeakestShown, lowest score first, then in the order
  // across entries and down entries come).
  double mean_score = 0;
  std::vector<ScoredEntry> weakest;
  // NoFill at the time limit: the closest fill found, the input with the
  // words of the most entries the search had filled at once (each entry of
  // the grid still has a fitting word for what it holds; the rest stays
  // empty), and how many entries those were.
  Grid partial;
  int partial_entries = 0;
  std::uint64_t nodes = 0;  // the search's work: placements tried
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

// The search that fills a grid, and the suggestions for one entry.
//
// Every entry keeps the set of words that may still go there (a bit set
// over its length's words, best first) and every square the letters that
// may still go there (a 26-bit mask). After each placement the two are made
// to agree (arc consistency): a square keeps only the letters some word of
// each of its entries has there, and an entry keeps only the words whose
// every letter its squares allow. An entry left with one word owns it: the
// word is taken from every other entry of its length, so no word is used
// twice. The entry with the fewest words is filled next; its words are
// tried in order of score and of how many words they leave the crossing
// entries. A run gives up after a number of failed placements and the
// search restarts with another random order and a larger limit, so that a
// fill found depends only on the seed and the lists, never on the speed of
// the machine; only the time limit is measured in seconds. Each entry first
// tries the word it had when the search last came closest to a fill: on the
// fill bench's harder grids from the default list (30 seeds each) this took
// the runs that fill within 10 s from 13 to 19 of 30 on one grid and from
// 22 to 24 on the other (and its median time from 5.9 s to 2.2 s).
//
// Which words: every entry starts at a floor of TopFloor (the ordinary
// words of the default list). A round that fails within its budget lowers
// the floors of the entries that took part in the most failures, so that
// lower-scored words come in only where the grid needs them; past a budget
// every entry may take every word and the search goes on to the end. The
// fill found, what is left of a short budget replaces its weakest entries:
// the weakest's squares (then its crossings' too) are cleared and filled
// again with words scoring above it, kept when no more entries fall under
// the top floor and the mean score does not drop. The three further runs
// that used to follow the first fill (55-90 % more time on the themeless
// grids) are gone.
//
// Every budget is counted in work (limbs of word sets read), never in
// seconds: the time limit only ends a search, and a fill found before it
// is the same on any machine. Work follows time closely on every grid
// (about 400 million a second here, on standard and themeless grids
// alike), where failed placements cost ten times more on stacks of long
// entries than on a standard grid.
//
// Stacks of long entries (themeless grids) are filled alone first, every
// crossing entry keeping a word for its squares there; a stack without a
// fill proves the grid has none (the bench's nofill01: 1.2 s against 6.7 s
// for the whole search), and a stack's fill is the search's first guide
// (free01: about 1 s against 7.3 s). In that search each crossing entry is
// cut to its squares in the stack, its words to their letters there, each
// run of letters once: WordNet's phrases had made nofill01's proof 5-6 s,
// as the search tried one after the other the words of a crossing entry
// that differ only below the stack (2-3 s cut so; 1.4-2.7 s with restarts
// growing three times a run instead of 1.3 in these searches, where the
// last run costs most). Except on themeless grids (see Themeless), the
// floors get a longer budget (PhaseBudget: the harder grids from 61 % to
// 69 % ordinary words, the standard ones from 93 % to 95 %), and a fill
// with many entries under the top floor has the floors run twice more and
// keeps the best fill (Attempts: the harder grids 77 %, the standard 96 %).
//
// Measured on the fill bench (default list, five seeds, figures in
// bench/fill_report.md): ordinary words (bench/grade_fills.py) on the
// standard grids from 69 % to 92 %, on the 21x21 ones from 79 % to 97 %, on
// the harder ones from 54 % to 61 %; the standard median from 0.03 s to
// 0.1 s, the harder slowest from 0.5 s to 2.9 s.
//
// Measured and dropped (hard03 and hard04 from the default list as it was
// before the proper names and abbreviations, 20 seeds, within 10 s):
// ordering words by the fewest words they leave any crossing, alone (9 of
// 20 against 9) or added to the sum above (11 of 20), and leaving the guide
// out of every other run (6 of 20 on hard03, 15 against 13 on hard04).
// Later, on the themeless grids (default list, three seeds, 30 s): ranking
// the first 256 or 1,024 words of an entry instead of 48 (free02 5.1-5.6 s
// against 5.3-5.5 s, free03 and free04 no better); restarts after 100
// times the Luby sequence's failed placements (free02 10.7-21 s); past the
// floors' budget, lowering ever more entries instead of all at once (the
// harder grids 61.7 % ordinary words against 60.6 %, free01 2.0 s against
// 1.6 s). Later still, from the list with phrases (five seeds): the cut
// crossing entries' words in alphabetical order (nofill01 2.8-4.1 s against
// 2.8-4.8 s); a stack's fill with its crossing entries cut as the only
// guide, or with each crossing's best word through it (free01 2.4-2.9 s
// against 1.6 s: the stack filled whole stays the guide there); a stack's
// entries starting at the highest floor at which it fills alone (free01
// 2.0-3.1 s); 20 to 800 million for replacing the weakest entries (the
// same fills: every entry is tried before 20 million); clearing the
// crossings' crossings too (the harder grids 69.6 % against 69.1 %, the
// standard median 0.18 s against 0.14 s). nofill01 is not proved from any
// window of 5 to 10 of its top stack's columns: each fills.
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <memory>

#include "fill/internal.h"
#include "fill/layout.h"

namespace fill {

namespace {

using Clock = std::chrono::steady_clock;

// The loops that count words use the processor's population count where it
// has one (a third less time on the bench), chosen when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define HOT_PATH [[gnu::target_clones("popcnt", "default")]]
#else
#define HOT_PATH
#endif
constexpr std::uint32_t AllLetters = (1u << 26) - 1;

std::uint32_t LetterBit(char ch) { return 1u << (ch - 'A'); }

// A small, fast generator; every choice made from it follows the seed.
struct Random {
  std::uint64_t state;
  explicit Random(std::uint64_t seed)
      : state(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
};

}  // namespace

struct Search {
  // What was changed, to be put back on backtracking.
  struct Change {
    enum Kind : std::uint8_t { Limb, Count, Nonzero, Mask, Owned } kind;
    std::uint32_t index;
    std::uint64_t old;
  };

  struct Entry {
    const LengthGroup* group = nullptr;
    bool fixed = false;      // complete before the search: kept as it is
    bool ignored = false;    // outside the region: fixed, whatever its squares hold
    int fixed_word = -1;     // its word number when listed
    std::size_t offset = 0;  // of its set in the pool and of its limb list
    int count = 0;           // words in the set
    // The set's limbs that are not zero come first in its limb list.
    std::uint32_t nonzero = 0;
    bool owned = false;  // its one word has been taken from the others
    // Cut to its squares in the region: its words are the letters the
    // list's words have there, each once (see Project).
    bool projected = false;
  };

  const WordIndex::Impl& index;
  const Grid& grid;
  const FillOptions& options;
  Layout layout;
  std::vector<Entry> entries;
  std::vector<std::uint64_t> pool;
  std::vector<std::uint32_t> limb_lists;
  std::vector<std::uint32_t> masks;
  // Per entry, position and letter, the limb of the entry's set where a
  // word with that letter there was last found: looked at first, it spares
  // most searches for the letter, and needs no putting back on
  // backtracking.
  std::vector<std::uint32_t> residues;
  std::vector<Change> trail;
  std::vector<int> queue;
  std::vector<char> queued;
  std::vector<std::uint64_t> failures;
  std::vector<double> weights;                // failures the entry took part in
  std::vector<std::vector<int>> same_length;  // per length, the open entries
  std::vector<double> tie_break;
  // Per entry, the word it had when the run came closest to a fill (most
  // entries with one word), or -1; the next run tries it there first.
  std::vector<int> guide;
  int guide_filled = -1;
  // After the first fill: the guide would lead each run back to that fill.
  bool improving = false;
  bool filled_once = false;  // the floors' first fill is found

  // Per entry, the lowest score its words may have, and how many of its
  // length's words (best first) reach it.
  std::vector<int> floors;
  std::vector<std::size_t> cuts;
  // Per entry, the failures it took part in since its floors last changed:
  // the entries that need lower-scored words.
  std::vector<std::uint32_t> blame;
  // Whether a stack has no fill from the words at the top floor alone, and
  // whether one has (see Themeless).
  bool stack_below_top = false;
  bool stack_at_top = false;
  // The improving phase's searches: every entry they fill must score this
  // much or more; their polls go to the search that started them.
  int uniform_floor = -1;
  Search* parent = nullptr;
  // A stack's search: the entries crossing the region are cut to their
  // squares in it (see Project).
  bool project = false;
  std::vector<std::unique_ptr<LengthGroup>> projections;
  // The grid with the most entries filled at once so far, for a search that
  // the time limit ends.
  Grid partial;
  int partial_filled = 0;
  std::uint64_t restart = 0;

  Random random{1};
  std::uint64_t failed_placements = 0;
  std::uint64_t placement_limit = 0;
  std::uint64_t nodes = 0;
  // The work done, in limbs of word sets read while making entries agree:
  // the measure of every budget that shapes the result, as it follows the
  // time a search takes on any grid but not the speed of the machine.
  std::uint64_t work = 0;
  std::uint64_t work_limit = UINT64_MAX;
  std::uint64_t work_cap = UINT64_MAX;  // the most a run of the floors may reach
  enum class Stop { None, Restart, TimeUp, Cancelled } stop = Stop::None;
  Clock::time_point start, deadline, last_report;
  std::uint32_t polls = 0;

  Search(const WordIndex::Impl& index_, const Grid& grid_, const FillOptions& options_)
      : index(index_), grid(grid_), options(options_) {}

  std::uint64_t* Set(int e) { return pool.data() + entries[e].offset; }
  std::uint32_t* LimbList(int e) { return limb_lists.data() + entries[e].offset; }

  void SetLimb(int e, std::size_t k, std::uint64_t value) {
    std::uint64_t& limb = pool[entries[e].offset + k];
    if (limb == value) return;
    trail.push_back({Change::Limb, static_cast<std::uint32_t>(entries[e].offset + k), limb});
    limb = value;
  }
  void SetCount(int e, int value) {
    trail.push_back({Change::Count, static_cast<std::uint32_t>(e),
                     static_cast<std::uint64_t>(entries[e].count)});
    entries[e].count = value;
  }
  // Moves the limb at place i of the list past the nonzero ones. The list
  // itself is not put back on backtracking: restoring the count of nonzero
  // limbs restores which limbs stand before it, in another order.
  void DropLimb(int e, std::uint32_t i) {
    Entry& entry = entries[e];
    std::uint32_t* list = LimbList(e);
    trail.push_back({Change::Nonzero, static_cast<std::uint32_t>(e), entry.nonzero});
    --entry.nonzero;
    std::swap(list[i], list[entry.nonzero]);
  }
  void DropLimbOf(int e, std::uint32_t k) {
    std::uint32_t* list = LimbList(e);
    for (std::uint32_t i = 0; i < entries[e].nonzero; ++i)
      if (list[i] == k) return DropLimb(e, i);
  }
  void SetMask(int cell, std::uint32_t value) {
    trail.push_back({Change::Mask, static_cast<std::uint32_t>(cell), masks[cell]});
    masks[cell] = value;
  }
  void Undo(std::size_t mark) {
    while (trail.size() > mark) {
      const Change& change = trail.back();
      switch (change.kind) {
        case Change::Limb:
          pool[change.index] = change.old;
          break;
        case Change::Count:
          entries[change.index].count = static_cast<int>(change.old);
          break;
        case Change::Nonzero:
          entries[change.index].nonzero = static_cast<std::uint32_t>(change.old);
          break;
        case Change::Mask:
          masks[change.index] = static_cast<std::uint32_t>(change.old);
          break;
        case Change::Owned:
          entries[change.index].owned = change.old != 0;
          break;
      }
      trail.pop_back();
    }
  }

  void Enqueue(int e) {
    if (queued[e]) return;
    queued[e] = 1;
    queue.push_back(e);
  }
  void ClearQueue() {
    for (int e : queue) queued[e] = 0;
    queue.clear();
  }

  bool WipedOut(int e, int cause) {
    ++failures[e];
    weights[e] += 1;
    ++blame[e];
    if (cause >= 0) {
      weights[cause] += 1;
      ++blame[cause];
    }
    return false;
  }

  // Keeps only the words of entry e whose letter at position p is one of
  // `keep`, where every word has one of `had` (the square's letters before):
  // the letters of `had` that go are often fewer than those that stay.
  // False when none is left.
  HOT_PATH
  bool Filter(int e, int p, std::uint32_t had, std::uint32_t keep, int cause) {
    const LengthGroup& group = *entries[e].group;
    std::uint64_t* set = Set(e);
    std::uint32_t* list = LimbList(e);
    const std::uint32_t drop = had & ~keep;
    const bool by_keep = std::popcount(keep) <= std::popcount(drop);
    const std::uint32_t letters = by_keep ? keep : drop;
    int count = 0;
    work += static_cast<std::uint64_t>(entries[e].nonzero) * std::popcount(letters);
    for (std::uint32_t i = 0; i < entries[e].nonzero;) {
      const std::uint32_t k = list[i];
      std::uint64_t other = 0;
      for (std::uint32_t rest = letters; rest != 0; rest &= rest - 1)
        other |= group.Bits(p, std::countr_zero(rest))[k];
      const std::uint64_t value = by_keep ? (set[k] & other) : (set[k] & ~other);
      SetLimb(e, k, value);
      if (value == 0) {
        DropLimb(e, i);
      } else {
        count += std::popcount(value);
        ++i;
      }
    }
    if (count == entries[e].count) return true;
    SetCount(e, count);
    if (count == 0) return WipedOut(e, cause);
    Enqueue(e);
    return true;
  }

  // Takes word `word` out of entry e; false when that leaves it none.
  bool Remove(int e, int word, int cause) {
    std::uint64_t* set = Set(e);
    const std::uint64_t bit = std::uint64_t{1} << (word % 64);
    const std::uint32_t k = static_cast<std::uint32_t>(word / 64);
    if ((set[k] & bit) == 0) return true;
    SetLimb(e, k, set[k] & ~bit);
    if (set[k] == 0) DropLimbOf(e, k);
    SetCount(e, entries[e].count - 1);
    if (entries[e].count == 0) return WipedOut(e, cause);
    Enqueue(e);
    return true;
  }

  int FirstWord(int e) {
    const std::uint64_t* set = Set(e);
    const std::uint32_t* list = LimbList(e);
    std::uint32_t first = UINT32_MAX;
    for (std::uint32_t i = 0; i < entries[e].nonzero; ++i) first = std::min(first, list[i]);
    return static_cast<int>(first * 64 + std::countr_zero(set[first]));
  }

  // Takes the one word of entry e from every other open entry of its length.
  bool Own(int e) {
    if (entries[e].projected) return true;  // many words share its letters
    const int word = FirstWord(e);
    trail.push_back({Change::Owned, static_cast<std::uint32_t>(e), 0});
    entries[e].owned = true;
    for (int other : same_length[entries[e].group->length])
      if (other != e && !Remove(other, word, e)) return false;
    return true;
  }

  // Narrows the squares of entry e to the letters its words have there and
  // its crossing entries to those letters. Reading the first 16 words before
  // looking letters up was the quickest on the fill bench's harder grids
  // (4, 64 and 256 were slower; the fills are the same whatever the number).
  static constexpr std::uint32_t ReadFirst = 16;
  HOT_PATH
  bool Revise(int e) {
    Entry& entry = entries[e];
    const LengthGroup& group = *entry.group;
    const Slot& slot = layout.slots[e];
    std::uint32_t support[MaxWordLength] = {};
    int open[MaxWordLength];
    int open_count = 0;
    for (int p = 0; p < slot.length; ++p)
      if (std::popcount(masks[slot.cells[p]]) > 1) open[open_count++] = p;
    const std::uint64_t* set = Set(e);
    const std::uint32_t* list = LimbList(e);
    const std::uint32_t nonzero = entry.nonzero;
    if (open_count > 0) {
      // The letters of the first words find most of the supported letters
      // at once; each letter still missing is then looked for in the set.
      std::uint32_t words_read = 0;
      for (std::uint32_t i = 0; i < nonzero && words_read < ReadFirst; ++i) {
        const std::uint32_t k = list[i];
        for (std::uint64_t limb = set[k]; limb != 0; limb &= limb - 1) {
          const std::uint8_t* letters = group.Letters(k * 64 + std::countr_zero(limb));
          for (int j = 0; j < open_count; ++j) support[open[j]] |= 1u << letters[open[j]];
          ++words_read;
        }
      }
      if (words_read < static_cast<std::uint32_t>(entry.count)) {
        for (int j = 0; j < open_count; ++j) {
          const int p = open[j];
          for (std::uint32_t letters = masks[slot.cells[p]] & ~support[p]; letters != 0;
               letters &= letters - 1) {
            const int letter = std::countr_zero(letters);
            const std::uint64_t* bits = group.Bits(p, letter);
            std::uint32_t& residue =
                residues[(static_cast<std::size_t>(e) * MaxWordLength + p) * 26 + letter];
            if (set[residue] & bits[residue]) {
              support[p] |= 1u << letter;
              continue;
            }
            std::uint32_t i = 0;
            for (; i < nonzero; ++i)
              if (set[list[i]] & bits[list[i]]) {
                support[p] |= 1u << letter;
                residue = list[i];
                break;
              }
            work += i;
          }
        }
      }
    }
    for (int j = 0; j < open_count; ++j) {
      const int p = open[j];
      const int cell = slot.cells[p];
      const std::uint32_t had = masks[cell];
      if (support[p] == had) continue;
      SetMask(cell, support[p]);
      const int other = slot.cross[p];
      if (other >= 0 && !entries[other].fixed &&
          !Filter(other, slot.cross_pos[p], had, support[p], e))
        return false;
    }
    if (entry.count == 1 && !entry.owned && !Own(e)) return false;
    return true;
  }

  bool Propagate() {
    while (!queue.empty()) {
      const int e = queue.back();
      queue.pop_back();
      queued[e] = 0;
      if (!Revise(e)) {
        ClearQueue();
        return false;
      }
    }
    return true;
  }

  // Whether to go on: the time limit, and the caller's callback every few
  // milliseconds.
  bool Poll() {
    if (stop != Stop::None) return false;
    if (parent != nullptr) {
      if (parent->Poll()) return true;
      stop = parent->stop;
      return false;
    }
    // The clock is read at the first poll and every 16th after it; the
    // callback is first called at once.
    if (polls++ % 16 != 0) return true;
    const Clock::time_point now = Clock::now();
    if (now >= deadline) {
      stop = Stop::TimeUp;
      return false;
    }
    if (options.keep_going != nullptr &&
        (polls == 1 || now - last_report >= std::chrono::milliseconds(5))) {
      last_report = now;
      if (!options.keep_going(CurrentProgress(), options.context)) {
        stop = Stop::Cancelled;
        return false;
      }
    }
    return true;
  }

  Progress CurrentProgress() const {
    Progress progress;
    for (const Entry& entry : entries) {
      if (entry.ignored) continue;
      ++progress.entries_total;
      progress.entries_filled += entry.fixed || entry.count == 1;
    }
    // Once a fill is found, the runs looking for a better one count as done.
    if (improving || filled_once) progress.entries_filled = progress.entries_total;
    progress.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    progress.work = work;
    return progress;
  }

  // Sets up the entries; false when the grid has no fill at all.
  bool Setup() {
    layout = MakeLayout(grid);
    const int n = static_cast<int>(layout.slots.size());
    entries.resize(n);
    if (project) Project();
    queued.assign(n, 0);
    failures.assign(n, 0);
    weights.assign(n, 0);
    tie_break.assign(n, 0);
    guide.assign(n, -1);
    same_length.assign(MaxWordLength + 1, {});
    masks.resize(grid.cells.size());
    residues.assign(static_cast<std::size_t>(n) * MaxWordLength * 26, 0);
    for (std::size_t cell = 0; cell < grid.cells.size(); ++cell)
      masks[cell] = grid.cells[cell] == '.' || grid.cells[cell] == '#'
                        ? AllLetters
                        : LetterBit(grid.cells[cell]);
    std::size_t limbs = 0;
    for (int e = 0; e < n; ++e) {
      const Slot& slot = layout.slots[e];
      Entry& entry = entries[e];
      entry.fixed = true;
      entry.ignored = !options.region.empty();
      std::string word;
      for (int cell : slot.cells) {
        if (grid.cells[cell] == '.') entry.fixed = false;
        if (!options.region.empty() && options.region[cell]) entry.ignored = false;
        word += grid.cells[cell];
      }
      // An entry outside the region is left as it is; when complete, its
      // word is still taken, so that a region's fill repeats no word of the
      // grid.
      const bool complete = entry.fixed;
      if (entry.ignored) entry.fixed = true;
      if (entry.projected) {
        entry.group = projections[e].get();
      } else if (slot.length >= MinWordLength && slot.length <= MaxWordLength) {
        entry.group = &index.groups[slot.length];
        if (complete) entry.fixed_word = entry.group->Find(word);
      }
      if (entry.fixed) continue;
      if (entry.group == nullptr) {
        // No list has words of two letters.
        ++failures[e];
        return false;
      }
      entry.offset = limbs;
      limbs += entry.group->limbs;
      if (!entry.projected) same_length[slot.length].push_back(e);
    }
    pool.assign(limbs, 0);
    limb_lists.assign(limbs, 0);
    floors.assign(n, 0);
    cuts.assign(n, 0);
    blame.assign(n, 0);
    for (int e = 0; e < n; ++e)
      if (!entries[e].fixed) SetFloor(e, uniform_floor >= 0 ? uniform_floor : TopFloor);
    partial = grid;
    return true;
  }

  // Cuts each entry that crosses the region, with open squares in it and
  // squares outside it, to its squares in the region: its words become the
  // letters there of its length's words that agree with its letters outside
  // the region, each such run of letters once, with the best score of its
  // words. A stack's fill or proof then needs no crossing word chosen in
  // full, nor two words of the same letters there tried one after the
  // other. A stack without a fill this way has none in the grid either.
  void Project() {
    projections.clear();
    projections.resize(layout.slots.size());
    for (std::size_t s = 0; s < layout.slots.size(); ++s) {
      Slot& slot = layout.slots[s];
      if (slot.length < MinWordLength || slot.length > MaxWordLength) continue;
      std::vector<int> in, out;
      bool open = false;
      for (int p = 0; p < slot.length; ++p) {
        const int cell = slot.cells[p];
        if (options.region[cell]) {
          in.push_back(p);
          open = open || grid.cells[cell] == '.';
        } else {
          out.push_back(p);
        }
      }
      if (in.empty() || out.empty() || !open) continue;
      const LengthGroup& whole = index.groups[slot.length];
      struct Cut {
        std::string letters;
        std::uint8_t score;
      };
      std::vector<Cut> cuts_found;
      for (std::size_t word = 0; word < whole.count; ++word) {
        const std::uint8_t* letters = whole.Letters(word);
        bool agrees = true;
        for (int p : out) {
          const char ch = grid.cells[slot.cells[p]];
          if (ch >= 'A' && ch <= 'Z' && letters[p] != ch - 'A') {
            agrees = false;
            break;
          }
        }
        if (!agrees) continue;
        std::string cut;
        for (int p : in) cut += static_cast<char>(letters[p]);
        cuts_found.push_back({std::move(cut), whole.scores[word]});
      }
      // Alphabetically, each run once with its best score; then best first.
      std::stable_sort(cuts_found.begin(), cuts_found.end(), [](const Cut& a, const Cut& b) {
        return a.letters != b.letters ? a.letters < b.letters : a.score > b.score;
      });
      cuts_found.erase(
          std::unique(cuts_found.begin(), cuts_found.end(),
                      [](const Cut& a, const Cut& b) { return a.letters == b.letters; }),
          cuts_found.end());
      std::vector<std::uint32_t> order(cuts_found.size());
      for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
      std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return cuts_found[a].score > cuts_found[b].score;
      });
      auto group = std::make_unique<LengthGroup>();
      const int length = static_cast<int>(in.size());
      group->length = length;
      group->count = order.size();
      group->limbs = (order.size() + 63) / 64;
      group->letters.resize(order.size() * length);
      group->scores.resize(order.size());
      group->alphabetical.resize(order.size());
      group->bits.assign(static_cast<std::size_t>(length) * 26 * group->limbs, 0);
      for (std::uint32_t word = 0; word < order.size(); ++word) {
        const Cut& cut = cuts_found[order[word]];
        group->alphabetical[order[word]] = word;
        group->scores[word] = cut.score;
        for (int p = 0; p < length; ++p) {
          const int letter = cut.letters[p];
          group->letters[static_cast<std::size_t>(word) * length + p] =
              static_cast<std::uint8_t>(letter);
          group->bits[(static_cast<std::size_t>(p) * 26 + letter) * group->limbs + word / 64] |=
              std::uint64_t{1} << (word % 64);
        }
      }
      const int d = slot.place.direction == Direction::Across ? 0 : 1;
      for (int p : out) layout.slot_at[d][slot.cells[p]] = -1;
      std::vector<int> cells;
      for (int p : in) cells.push_back(slot.cells[p]);
      slot.cells = std::move(cells);
      slot.length = length;
      entries[s].projected = true;
      projections[s] = std::move(group);
    }
    LinkCrossings(&layout);
  }

  void SetFloor(int e, int floor) {
    const LengthGroup& group = *entries[e].group;
    floors[e] = floor;
    cuts[e] = static_cast<std::size_t>(
        std::partition_point(group.scores.begin(), group.scores.end(),
                             [&](std::uint8_t score) { return score >= floor; }) -
        group.scores.begin());
  }
  bool AtBottom(int e) const { return cuts[e] == entries[e].group->count; }

  // Lowers the floor of entry e a step (more if that adds no word); false
  // when it is at its length's lowest score already.
  bool LowerFloor(int e) {
    if (AtBottom(e)) return false;
    const std::size_t had = cuts[e];
    int floor = floors[e];
    while (cuts[e] == had) SetFloor(e, floor -= FloorStep);
    return true;
  }

  // Lowers the floors of the entries that took part in the most failures
  // since the last change; false when every floor is at the bottom.
  bool LowerFloors() {
    std::vector<int> candidates;
    for (int e = 0; e < static_cast<int>(entries.size()); ++e)
      if (!entries[e].fixed && !AtBottom(e)) candidates.push_back(e);
    if (candidates.empty()) return false;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](int a, int b) { return blame[a] > blame[b]; });
    const std::size_t open = static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.fixed; }));
    const std::size_t lowered =
        std::min(candidates.size(), std::max<std::size_t>(1, open / LoweredShare));
    for (std::size_t i = 0; i < lowered; ++i) LowerFloor(candidates[i]);
    std::fill(blame.begin(), blame.end(), 0);
    return true;
  }
  bool AllAtBottom() const {
    for (int e = 0; e < static_cast<int>(entries.size()); ++e)
      if (!entries[e].fixed && !AtBottom(e)) return false;
    return true;
  }

  // Gives every open entry the words of its floor that fit the grid and
  // makes the rest agree; false when that leaves an entry none.
  bool Load() {
    const int n = static_cast<int>(entries.size());
    trail.clear();
    ClearQueue();
    std::fill(pool.begin(), pool.end(), 0);
    for (std::size_t cell = 0; cell < grid.cells.size(); ++cell)
      masks[cell] = grid.cells[cell] == '.' || grid.cells[cell] == '#'
                        ? AllLetters
                        : LetterBit(grid.cells[cell]);
    for (int e = 0; e < n; ++e) {
      Entry& entry = entries[e];
      if (entry.fixed) continue;
      entry.owned = false;
      entry.nonzero = 0;
      // An entry with no word at its floor takes the next one down at once.
      while (uniform_floor < 0 && cuts[e] == 0 && LowerFloor(e)) {
      }
      const LengthGroup& group = *entry.group;
      std::uint64_t* set = Set(e);
      for (std::size_t word = 0; word < cuts[e]; ++word)
        set[word / 64] |= std::uint64_t{1} << (word % 64);
      const Slot& slot = layout.slots[e];
      for (int p = 0; p < slot.length; ++p) {
        const char ch = grid.cells[slot.cells[p]];
        if (ch == '.') continue;
        const std::uint64_t* bits = group.Bits(p, ch - 'A');
        for (std::size_t k = 0; k < group.limbs; ++k) set[k] &= bits[k];
      }
      // The words of the grid's complete entries are taken already.
      for (int other = 0; other < n; ++other)
        if (entries[other].fixed && entries[other].fixed_word >= 0 &&
            entries[other].group == entry.group)
          set[entries[other].fixed_word / 64] &=
              ~(std::uint64_t{1} << (entries[other].fixed_word % 64));
      int count = 0;
      std::uint32_t* list = LimbList(e);
      for (std::size_t k = 0; k < group.limbs; ++k) {
        count += std::popcount(set[k]);
        if (set[k] != 0) list[entry.nonzero++] = static_cast<std::uint32_t>(k);
      }
      entry.count = count;
      if (count == 0) {
        WipedOut(e, -1);
        return false;
      }
      Enqueue(e);
    }
    return Propagate();
  }

  bool Complete() const {
    for (const Entry& entry : entries)
      if (!entry.fixed && entry.count != 1) return false;
    return true;
  }

  // The open entry with the fewest words for the failures it took part in.
  int ChooseEntry() const {
    int best = -1;
    double best_key = 0;
    for (int e = 0; e < static_cast<int>(entries.size()); ++e) {
      const Entry& entry = entries[e];
      if (entry.fixed || entry.count <= 1) continue;
      const double key = entry.count / (1.0 + weights[e]);
      if (best < 0 || key < best_key || (key == best_key && tie_break[e] > tie_break[best])) {
        best = e;
        best_key = key;
      }
    }
    return best;
  }

  // Puts `word` alone in entry e and makes the rest agree.
  bool Place(int e, int word) {
    std::uint64_t* set = Set(e);
    const std::uint32_t k = static_cast<std::uint32_t>(word / 64);
    const std::uint32_t* list = LimbList(e);
    for (std::uint32_t i = entries[e].nonzero; i-- > 0;)
      if (list[i] != k) {
        SetLimb(e, list[i], 0);
        DropLimb(e, i);
      }
    SetLimb(e, k, set[k] & (std::uint64_t{1} << (word % 64)));
    SetCount(e, 1);
    Enqueue(e);
    return Propagate();
  }

  // Takes `word` from entry e after it failed there.
  bool Refute(int e, int word) { return Remove(e, word, -1) && Propagate(); }

  // The first words of entry e in the order they are tried: each word's
  // score, the words it leaves each crossing entry, and a little chance.
  static constexpr int Ranked = 48;
  static constexpr double ScoreWeight = 0.1;
  static constexpr double Chance = 1.0;
  HOT_PATH
  void Order(int e, std::vector<int>* order) {
    order->clear();
    const Slot& slot = layout.slots[e];
    const LengthGroup& group = *entries[e].group;
    // Per position with an open crossing, the crossing's words per letter.
    float weight[MaxWordLength][26];
    bool counted[MaxWordLength] = {};
    for (int p = 0; p < slot.length; ++p) {
      const int other = slot.cross[p];
      if (other < 0 || entries[other].fixed || entries[other].count <= 1) continue;
      counted[p] = true;
      const LengthGroup& other_group = *entries[other].group;
      const std::uint64_t* other_set = Set(other);
      const std::uint32_t* other_list = LimbList(other);
      const std::uint32_t nonzero = entries[other].nonzero;
      const int q = slot.cross_pos[p];
      int counts[26] = {};
      const std::uint32_t mask = masks[slot.cells[p]];
      if (static_cast<std::size_t>(entries[other].count) <=
          static_cast<std::size_t>(std::popcount(mask)) * nonzero) {
        for (std::uint32_t i = 0; i < nonzero; ++i) {
          const std::uint32_t k = other_list[i];
          for (std::uint64_t limb = other_set[k]; limb != 0; limb &= limb - 1)
            ++counts[other_group.Letters(k * 64 + std::countr_zero(limb))[q]];
        }
      } else {
        for (std::uint32_t letters = mask; letters != 0; letters &= letters - 1) {
          const int letter = std::countr_zero(letters);
          const std::uint64_t* bits = other_group.Bits(q, letter);
          for (std::uint32_t i = 0; i < nonzero; ++i)
            counts[letter] += std::popcount(other_set[other_list[i]] & bits[other_list[i]]);
        }
      }
      for (int letter = 0; letter < 26; ++letter)
        weight[p][letter] = std::log(static_cast<float>(counts[letter]) + 1.0f);
    }
    struct Ranking {
      double key;
      int word;
    };
    Ranking ranked[Ranked];
    int taken = 0;
    const std::uint64_t* set = Set(e);
    std::uint32_t limbs[4096];
    std::uint32_t nonzero = entries[e].nonzero;
    if (nonzero > 4096) nonzero = 4096;
    std::copy(LimbList(e), LimbList(e) + nonzero, limbs);
    std::sort(limbs, limbs + nonzero);
    for (std::uint32_t i = 0; i < nonzero && taken < Ranked; ++i)
      for (std::uint64_t limb = set[limbs[i]]; limb != 0 && taken < Ranked; limb &= limb - 1) {
        const int word = static_cast<int>(limbs[i] * 64 + std::countr_zero(limb));
        const std::uint8_t* letters = group.Letters(word);
        double key = ScoreWeight * group.scores[word] + Chance * random.Unit();
        for (int p = 0; p < slot.length; ++p)
          if (counted[p]) key += weight[p][letters[p]];
        ranked[taken++] = {key, word};
      }
    std::sort(ranked, ranked + taken, [](const Ranking& a, const Ranking& b) {
      return a.key > b.key || (a.key == b.key && a.word < b.word);
    });
    for (int i = 0; i < taken; ++i) order->push_back(ranked[i].word);
  }

  // Fills the open entries from here; false on a dead end or a stop.
  bool Descend() {
    ++nodes;
    if (Complete()) return true;
    if (!Poll()) return false;
    int filled = 0;
    for (const Entry& entry : entries) filled += !entry.fixed && entry.count == 1;
    if (!improving && filled > guide_filled) {
      guide_filled = filled;
      for (int x = 0; x < static_cast<int>(entries.size()); ++x)
        if (!entries[x].fixed && entries[x].count == 1) guide[x] = FirstWord(x);
    }
    if (parent == nullptr && !improving && !filled_once && filled > partial_filled)
      TakePartial(filled);
    const int e = ChooseEntry();
    std::vector<int> order;
    Order(e, &order);
    if (guide[e] >= 0 && (Set(e)[guide[e] / 64] >> (guide[e] % 64) & 1))
      order.insert(order.begin(), guide[e]);
    std::size_t next = 0;
    while (entries[e].count > 0) {
      int word = -1;
      while (next < order.size()) {
        const int candidate = order[next++];
        if (Set(e)[candidate / 64] >> (candidate % 64) & 1) {
          word = candidate;
          break;
        }
      }
      // Past the ranked words: the rest best first.
      if (word < 0) word = FirstWord(e);
      const std::size_t mark = trail.size();
      if (Place(e, word) && Descend()) return true;
      Undo(mark);
      if (stop != Stop::None) return false;
      if (++failed_placements > placement_limit || work > work_limit) {
        stop = Stop::Restart;
        return false;
      }
      if (!Refute(e, word)) return false;
      if (!Poll()) return false;
    }
    return false;
  }

  Grid Letters() const {
    Grid filled = grid;
    for (std::size_t cell = 0; cell < filled.cells.size(); ++cell)
      if (filled.cells[cell] == '.' && std::popcount(masks[cell]) == 1 &&
          (options.region.empty() || options.region[cell]))
        filled.cells[cell] = static_cast<char>('A' + std::countr_zero(masks[cell]));
    return filled;
  }

  int MostFailed() const {
    int most = -1;
    for (int e = 0; e < static_cast<int>(entries.size()); ++e)
      if (!entries[e].fixed && (most < 0 || failures[e] > failures[most])) most = e;
    return most;
  }

  // Floors: every entry starts with the words scoring TopFloor or more
  // (the ordinary words of the default list) and goes down FloorStep at a
  // time (more where a step adds no word), where the search fails.
  static constexpr int TopFloor = 70;
  static constexpr int FloorStep = 10;
  // Budgets are work (see `work`): about 400 million a second on the
  // machine the bench was measured on. After a round of RoundBudget
  // without a fill, the 1/LoweredShare of the open entries that took part
  // in the most failures get lower floors; past PhaseBudget every entry may
  // take every word, past ThemelessPhaseBudget on a themeless grid (see
  // Themeless: the floors' rounds find its fill late; with the longer
  // budget free01 took 4.4 s against 1.6 s, free03 filled within 30 s for
  // 2 seeds of 5 against 5).
  // Measured on the fill bench (five seeds): rounds of 20
  // million with a budget of 400 million gave 91.8 % ordinary words on the
  // standard grids and 60.6 % on the harder ones (slowest 1.2 s and 2.8 s);
  // rounds of 100 million to 2,000 million 93.6 % and 59.7 % (5.4 s, 5.3 s);
  // twice as many entries lowered after each failed round 90.7 % and 57.1 %
  // (0.4 s, 1.2 s; free01 1.1 s against 1.6 s). Later, from the list with
  // phrases: a budget of 1,000 million 69.1 % on the harder grids against
  // 60.7 % (slowest 2.8 s against 1.7 s), 94.9 % on the standard ones
  // against 92.6 % (median the same); 700 million 65.3 %, 1,500 million or
  // more 67.7 % (no fill needs more); with 1,000 million, rounds of 10 or
  // 40 million 63.1 % and 68.9 % (4.4 s), an eighth of the entries lowered
  // each round 62.4 %, a thirty-second 64.0 % (6.2 s).
  static constexpr std::uint64_t RoundBudget = 20'000'000;
  static constexpr std::size_t LoweredShare = 16;
  static constexpr std::uint64_t PhaseBudget = 1'000'000'000;
  static constexpr std::uint64_t ThemelessPhaseBudget = 400'000'000;
  // After the fill: the work spent replacing its weakest entries, and the
  // most each try may take.
  static constexpr std::uint64_t ImproveBudget = 20'000'000;
  static constexpr std::uint64_t TryBudget = 2'000'000;
  // Runs of the floors in all, when more than UnderPercent % of the first
  // fill's entries are under the top floor and it took at most
  // AttemptsAfter; not on a themeless grid (see Themeless). Measured on the fill
  // bench (five seeds): three runs took the harder grids from 69.1 % to
  // 76.7 % ordinary words, names and abbreviations from 16.4 % to 10.8 %
  // (slowest 7.7 s against 2.8 s, the bench run four at a time), the
  // standard grids from 94.9 % to 96.5 % (median 0.15 s against 0.13 s);
  // four runs 77.1 % on the harder grids, slowest 10.4 s.
  static constexpr int Attempts = 3;
  static constexpr int UnderPercent = 15;
  static constexpr std::uint64_t AttemptsAfter = 1'500'000'000;

  // Failed placements a run may make before the search starts over; in a
  // stack's search with its crossing entries cut, the limit grows faster
  // (nofill01's proof in 430-840 million against 1,060-1,550 million; 2
  // and 5 times a run did no better than 3).
  // A themeless grid, whose goal is speed: a stack without a fill from
  // words at the top floor, or no stack filling from them and at most
  // ThemelessEntries entries (the most a published themeless grid has). Its
  // floors find their fill late: it gets ThemelessPhaseBudget and no
  // further runs of the floors.
  static constexpr std::size_t ThemelessEntries = 72;
  bool Themeless() const {
    return stack_below_top || (!stack_at_top && layout.slots.size() <= ThemelessEntries);
  }

  std::uint64_t RestartLimit(std::uint64_t restart) const {
    const double growth = project ? 3.0 : 1.3;
    return static_cast<std::uint64_t>(
        30 * std::pow(growth, static_cast<double>(std::min<std::uint64_t>(restart, 80))));
  }

  void TakePartial(int filled) {
    partial_filled = filled;
    partial = grid;
    for (int e = 0; e < static_cast<int>(entries.size()); ++e)
      if (!entries[e].fixed && entries[e].count == 1) Write(&partial, e, FirstWord(e));
  }

  // Writes word `word` into the open squares of entry e that may be filled.
  void Write(Grid* into, int e, int word) const {
    const Slot& slot = layout.slots[e];
    const std::uint8_t* letters = entries[e].group->Letters(word);
    for (int p = 0; p < slot.length; ++p) {
      const int cell = slot.cells[p];
      if (grid.cells[cell] == '.' && (options.region.empty() || options.region[cell]))
        into->cells[cell] = static_cast<char>('A' + letters[p]);
    }
  }

  enum class RunEnd { Filled, Exhausted, Budget, TimeUp, Cancelled };

  // Runs from the root, starting over after each run's limit, until a fill
  // (its word per open entry in *words), a run that tried everything within
  // the floors, `budget` failed placements (0: no end) or a stop.
  RunEnd Restarts(std::uint64_t budget, std::vector<int>* words) {
    const std::size_t root = trail.size();
    work_limit = std::min(budget == 0 ? UINT64_MAX : work + budget, work_cap);
    for (;; ++restart) {
      random = Random(options.seed * 1000003 + restart);
      for (double& tie : tie_break) tie = random.Unit();
      placement_limit = failed_placements + RestartLimit(restart);
      guide_filled = -1;
      stop = Stop::None;
      const bool found = Descend();
      if (found) {
        words->assign(entries.size(), -1);
        for (int e = 0; e < static_cast<int>(entries.size()); ++e)
          if (!entries[e].fixed) (*words)[e] = FirstWord(e);
      }
      Undo(root);
      ClearQueue();
      if (found) {
        ++restart;
        return RunEnd::Filled;
      }
      if (stop == Stop::Cancelled) return RunEnd::Cancelled;
      if (stop == Stop::TimeUp) return RunEnd::TimeUp;
      if (stop == Stop::None) return RunEnd::Exhausted;
      if (work > work_limit) return RunEnd::Budget;
    }
  }

  int ScoreOf(int e, int word) const { return entries[e].group->scores[word]; }
  double Mean(const std::vector<int>& words) const {
    double total = 0;
    int open = 0;
    for (int e = 0; e < static_cast<int>(entries.size()); ++e)
      if (!entries[e].fixed) {
        total += ScoreOf(e, words[e]);
        ++open;
      }
    return open > 0 ? total / open : 0;
  }

  // Whether a fill's words are as good as another's: as many entries at
  // the top floor or more, and as high a mean score.
  bool NotWorse(const std::vector<int>& words, const std::vector<int>& than) const {
    int top = 0, top_than = 0;
    for (int e = 0; e < static_cast<int>(entries.size()); ++e)
      if (!entries[e].fixed) {
        top += ScoreOf(e, words[e]) >= TopFloor;
        top_than += ScoreOf(e, than[e]) >= TopFloor;
      }
    return top > top_than || (top == top_than && Mean(words) >= Mean(than));
  }

  // Spends what is left of a short budget replacing the fill's weakest
  // entries: the weakest not tried yet has its open squares cleared (then
  // its crossings' too) and filled again with words scoring above it; the
  // new words are kept when the fill's mean score does not drop.
  void Improve(std::vector<int>* words) {
    std::vector<std::pair<int, int>> tried;  // entry and the word it had
    std::uint64_t spent = 0;
    while (spent < ImproveBudget) {
      int weakest = -1;
      for (int e = 0; e < static_cast<int>(entries.size()); ++e) {
        if (entries[e].fixed || (*words)[e] == 0) continue;  // no better word
        if (std::find(tried.begin(), tried.end(), std::pair{e, (*words)[e]}) != tried.end())
          continue;
        if (weakest < 0 || ScoreOf(e, (*words)[e]) < ScoreOf(weakest, (*words)[weakest]))
          weakest = e;
      }
      if (weakest < 0) return;
      tried.push_back({weakest, (*words)[weakest]});
      Grid filled = grid;
      for (int e = 0; e < static_cast<int>(entries.size()); ++e)
        if (!entries[e].fixed) Write(&filled, e, (*words)[e]);
      for (int wide = 0; wide < 2; ++wide) {
        std::vector<int> cleared = layout.slots[weakest].cells;
        if (wide)
          for (int other : layout.slots[weakest].cross)
            if (other >= 0 && !entries[other].fixed)
              cleared.insert(cleared.end(), layout.slots[other].cells.begin(),
                             layout.slots[other].cells.end());
        Grid again = filled;
        FillOptions again_options;
        again_options.seed = options.seed;
        again_options.region.assign(grid.cells.size(), 0);
        for (int cell : cleared)
          if (grid.cells[cell] == '.' && (options.region.empty() || options.region[cell])) {
            again.cells[cell] = '.';
            again_options.region[cell] = 1;
          }
        Search other(index, again, again_options);
        other.parent = this;
        other.uniform_floor = ScoreOf(weakest, (*words)[weakest]) + 1;
        std::vector<int> other_words;
        const RunEnd end = other.Setup() && other.Load() ? other.Restarts(TryBudget, &other_words)
                                                         : RunEnd::Exhausted;
        spent += other.work;
        work += other.work;
        nodes += other.nodes;
        if (end == RunEnd::Cancelled || end == RunEnd::TimeUp) return;
        if (end != RunEnd::Filled) continue;
        std::vector<int> changed = *words;
        for (int e = 0; e < static_cast<int>(entries.size()); ++e)
          if (!other.entries[e].fixed) changed[e] = other_words[e];
        if (NotWorse(changed, *words)) {
          *words = changed;
          break;
        }
      }
    }
  }

  // Stacks: rows (or columns) next to each other that each hold a long
  // entry, the entries overlapping. Each stack is filled alone first, with
  // every entry crossing it keeping a word for its squares there: a stack
  // with no fill proves the grid has none, and a stack's fill guides the
  // search. Returns false when a stack has no fill.
  static constexpr int StackLength = 10;
  // A stack that neither fills nor fails within this is left to the search.
  // nofill01's top stack takes 390 million from the default list, about
  // 2,000 million once WordNet's phrases are in it. One run to the end
  // (no restarts) made that proof slower, 2.8 s against 1.1 s, and free01's
  // stacks' fills too (6.1 s against 1.5 s). With the crossing entries cut
  // to the stack, nofill01's proof takes 430-840 million.
  static constexpr std::uint64_t StackBudget = 2'500'000'000;
  // The search of a stack from words at the top floor: free01's stacks are
  // proved to have no such fill in 10-13 million, the harder grids' fill
  // in under one million.
  static constexpr std::uint64_t StackFloorBudget = 20'000'000;
  bool FillStacks() {
    const int n = grid.size;
    for (int d = 0; d < 2; ++d) {
      std::vector<int> stack;  // the long entries of the stack being read
      const auto flush = [&]() -> bool {
        if (stack.size() < 2) {
          stack.clear();
          return true;
        }
        FillOptions block_options;
        block_options.seed = options.seed;
        block_options.region.assign(grid.cells.size(), 0);
        for (int e : stack)
          for (int cell : layout.slots[e].cells)
            if (grid.cells[cell] == '.' && (options.region.empty() || options.region[cell]))
              block_options.region[cell] = 1;
        stack.clear();
        // The stack alone, its crossing entries cut to it: from every word
        // (no fill proves the grid has none; a fill guides the search to
        // its long entries), then from the words at the top floor. Without
        // a fill of those the stack needs lower-scored words, which the
        // floors find late (see Themeless), and the stack filled
        // with its crossing words whole guides the search instead.
        const auto alone = [&](int floor, bool cut, std::uint64_t budget, bool guides) {
          Search block(index, grid, block_options);
          block.parent = this;
          block.uniform_floor = floor;
          block.project = cut;
          std::vector<int> block_words;
          const RunEnd end = block.Setup() && block.Load() ? block.Restarts(budget, &block_words)
                                                           : RunEnd::Exhausted;
          work += block.work;
          nodes += block.nodes;
          if (end == RunEnd::Filled && guides)
            for (int e = 0; e < static_cast<int>(entries.size()); ++e)
              if (!block.entries[e].fixed && !block.entries[e].projected && !entries[e].fixed)
                guide[e] = block_words[e];
          return end;
        };
        const RunEnd any = alone(0, true, StackBudget, true);
        if (any == RunEnd::Exhausted) return false;
        if (any != RunEnd::Filled) return true;
        const RunEnd top = alone(TopFloor, true, StackFloorBudget, false);
        if (top == RunEnd::Filled) {
          stack_at_top = true;
          return true;
        }
        if (top == RunEnd::Exhausted) stack_below_top = true;
        if (stop == Stop::None && alone(0, false, StackBudget, true) == RunEnd::Exhausted)
          return false;
        return true;
      };
      for (int line = 0; line < n; ++line) {
        int longest = -1;
        for (int e = 0; e < static_cast<int>(entries.size()); ++e) {
          const Slot& slot = layout.slots[e];
          if ((slot.place.direction == Direction::Across) != (d == 0) || entries[e].fixed ||
              slot.length < StackLength)
            continue;
          if ((d == 0 ? slot.place.row : slot.place.col) != line) continue;
          if (longest < 0 || slot.length > layout.slots[longest].length) longest = e;
        }
        if (longest < 0) {
          if (!flush()) return false;
          continue;
        }
        if (!stack.empty()) {
          // Overlapping the stack's last entry, or the start of another.
          const Slot& last = layout.slots[stack.back()];
          const Slot& slot = layout.slots[longest];
          const int a0 = d == 0 ? last.place.col : last.place.row;
          const int b0 = d == 0 ? slot.place.col : slot.place.row;
          if (std::max(a0, b0) >= std::min(a0 + last.length, b0 + slot.length) && !flush())
            return false;
        }
        stack.push_back(longest);
      }
      if (!flush()) return false;
    }
    return true;
  }

  FillResult Run();

  static std::vector<Suggestion> Suggest(const WordIndex& index, const Grid& grid,
                                         EntryPlace place);
  static FillResult Fill(const WordIndex& index, const Grid& grid, const FillOptions& options) {
    Search search(*index.impl_, grid, options);
    return search.Run();
  }
};

FillResult Search::Run() {
  FillResult result;
  result.grid = grid;
  start = Clock::now();
  last_report = start;
  deadline = start + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::max(0.0, options.seconds)));
  const auto finish = [&](FillOutcome outcome) {
    result.outcome = outcome;
    const int most = MostFailed();
    if (outcome == FillOutcome::NoFill && most >= 0) result.most_failed = layout.slots[most].place;
    result.progress = CurrentProgress();
    result.nodes = nodes;
    return result;
  };
  const bool region_fits = options.region.empty() || options.region.size() == grid.cells.size();
  if (!ValidGrid(grid) || !region_fits || !Setup()) {
    result.proved_impossible = true;
    return finish(FillOutcome::NoFill);
  }
  // The highest floors that fill: each round that fails lowers the floors
  // of the entries that failed most, until every entry may take every word
  // of the index, when the search goes on to the end.
  if (!FillStacks()) {
    if (stop == Stop::Cancelled) return finish(FillOutcome::Cancelled);
    result.proved_impossible = true;
    return finish(FillOutcome::NoFill);
  }
  if (stop == Stop::Cancelled) return finish(FillOutcome::Cancelled);
  if (stop == Stop::TimeUp) {
    result.partial = grid;
    return finish(FillOutcome::NoFill);
  }
  std::vector<int> words;
  const std::vector<int> stack_guide = guide;
  const bool themeless = Themeless();
  // Runs the floors from the top, their budget counted from `phase_start`:
  // Filled, Exhausted (no fill at all), TimeUp or Cancelled.
  const auto floors_to_fill = [&](std::uint64_t phase_start, std::vector<int>* found) {
    for (;;) {
      if (work - phase_start > (themeless ? ThemelessPhaseBudget : PhaseBudget))
        for (int e = 0; e < static_cast<int>(entries.size()); ++e)
          if (!entries[e].fixed) SetFloor(e, 0);
      const bool bottom = AllAtBottom();
      const RunEnd end = Load() ? Restarts(bottom ? 0 : RoundBudget, found) : RunEnd::Exhausted;
      if (end == RunEnd::Filled || end == RunEnd::Cancelled || end == RunEnd::TimeUp) return end;
      if (work > work_cap) return RunEnd::Budget;
      if (!LowerFloors() && end == RunEnd::Exhausted && bottom) return RunEnd::Exhausted;
    }
  };
  const RunEnd first = floors_to_fill(0, &words);
  const std::uint64_t first_work = work;
  if (first == RunEnd::Cancelled) return finish(FillOutcome::Cancelled);
  if (first == RunEnd::TimeUp) {
    result.partial = partial;
    result.partial_entries = partial_filled;
    return finish(FillOutcome::NoFill);
  }
  if (first == RunEnd::Exhausted) {
    result.proved_impossible = true;
    return finish(FillOutcome::NoFill);
  }
  filled_once = true;
  // A fill with many entries under the top floor, found within
  // AttemptsAfter: the floors run again from the top with other random
  // choices, each run ending at half as much work again as the first
  // took, and the best fill is kept.
  for (int attempt = 1; attempt < Attempts && !themeless && first_work <= AttemptsAfter;
       ++attempt) {
    int open = 0, under = 0;
    for (int e = 0; e < static_cast<int>(entries.size()); ++e)
      if (!entries[e].fixed) {
        ++open;
        under += ScoreOf(e, words[e]) < TopFloor;
      }
    if (under * 100 <= open * UnderPercent) break;
    for (int e = 0; e < static_cast<int>(entries.size()); ++e)
      if (!entries[e].fixed) SetFloor(e, TopFloor);
    std::fill(blame.begin(), blame.end(), 0);
    guide = stack_guide;
    std::vector<int> other;
    work_cap = work + first_work + first_work / 2;
    const RunEnd end = floors_to_fill(work, &other);
    work_cap = UINT64_MAX;
    // A run ended by its cap leaves a restart asked for, which would stop
    // every later search at once.
    if (stop == Stop::Restart) stop = Stop::None;
    if (end == RunEnd::Cancelled) return finish(FillOutcome::Cancelled);
    if (end != RunEnd::Filled) break;
    if (!NotWorse(words, other)) words = other;  // better
  }
  improving = true;
  Improve(&words);
  if (stop == Stop::Cancelled) return finish(FillOutcome::Cancelled);
  for (int e = 0; e < static_cast<int>(entries.size()); ++e)
    if (!entries[e].fixed) Write(&result.grid, e, words[e]);
  result.mean_score = Mean(words);
  std::vector<int> order;
  for (int e = 0; e < static_cast<int>(entries.size()); ++e)
    if (!entries[e].fixed) order.push_back(e);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return ScoreOf(a, words[a]) < ScoreOf(b, words[b]); });
  for (std::size_t i = 0; i < order.size() && i < WeakestShown; ++i) {
    const int e = order[i];
    result.weakest.push_back(
        {layout.slots[e].place, entries[e].group->Text(words[e]), ScoreOf(e, words[e])});
  }
  return finish(FillOutcome::Filled);
}

std::vector<Suggestion> Search::Suggest(const WordIndex& index, const Grid& grid,
                                        EntryPlace place) {
  std::vector<Suggestion> suggestions;
  if (!ValidGrid(grid)) return suggestions;
  const Layout layout = MakeLayout(grid);
  const int e = SlotAt(layout, place);
  if (e < 0) return suggestions;
  const auto group_of = [&](int s) -> const LengthGroup* {
    const int length = layout.slots[s].length;
    return length >= MinWordLength && length <= MaxWordLength ? &index.impl_->groups[length]
                                                              : nullptr;
  };
  // The words of the grid's complete entries, each taken by its entry.
  std::vector<int> taken(layout.slots.size(), -1);
  for (std::size_t s = 0; s < layout.slots.size(); ++s) {
    std::string word;
    for (int cell : layout.slots[s].cells) word += grid.cells[cell];
    const LengthGroup* group = group_of(static_cast<int>(s));
    if (group != nullptr && word.find('.') == std::string::npos) taken[s] = group->Find(word);
  }
  // The words that fit entry s as the grid stands.
  const auto fitting = [&](int s, std::vector<std::uint64_t>* set) {
    const LengthGroup& group = *group_of(s);
    const Slot& slot = layout.slots[s];
    set->assign(group.limbs, 0);
    for (std::size_t word = 0; word < group.count; ++word)
      (*set)[word / 64] |= std::uint64_t{1} << (word % 64);
    for (int p = 0; p < slot.length; ++p) {
      const char ch = grid.cells[slot.cells[p]];
      if (ch == '.') continue;
      const std::uint64_t* bits = group.Bits(p, ch - 'A');
      for (std::size_t k = 0; k < group.limbs; ++k) (*set)[k] &= bits[k];
    }
    for (std::size_t other = 0; other < layout.slots.size(); ++other)
      if (static_cast<int>(other) != s && taken[other] >= 0 &&
          layout.slots[other].length == slot.length)
        (*set)[taken[other] / 64] &= ~(std::uint64_t{1} << (taken[other] % 64));
  };
  const LengthGroup* group = group_of(e);
  if (group == nullptr) return suggestions;
  const Slot& slot = layout.slots[e];
  std::vector<std::uint64_t> set, crossing;
  fitting(e, &set);
  for (int p = 0; p < slot.length; ++p) {
    const int other = slot.cross[p];
    if (grid.cells[slot.cells[p]] != '.' || other < 0) continue;
    const LengthGroup* other_group = group_of(other);
    if (other_group == nullptr) return suggestions;
    fitting(other, &crossing);
    // The letters some fitting word of the crossing entry has here.
    std::vector<std::uint64_t> allowed(group->limbs, 0);
    for (int letter = 0; letter < 26; ++letter) {
      const std::uint64_t* bits = other_group->Bits(layout.slots[e].cross_pos[p], letter);
      bool meets = false;
      for (std::size_t k = 0; k < other_group->limbs && !meets; ++k)
        meets = (crossing[k] & bits[k]) != 0;
      if (!meets) continue;
      const std::uint64_t* mine = group->Bits(p, letter);
      for (std::size_t k = 0; k < group->limbs; ++k) allowed[k] |= mine[k];
    }
    for (std::size_t k = 0; k < group->limbs; ++k) set[k] &= allowed[k];
  }
  for (std::size_t k = 0; k < group->limbs; ++k)
    for (std::uint64_t limb = set[k]; limb != 0; limb &= limb - 1) {
      const std::size_t word = k * 64 + std::countr_zero(limb);
      suggestions.push_back({group->Text(word), group->scores[word]});
    }
  return suggestions;
}

FillResult FillGrid(const WordIndex& index, const Grid& grid, const FillOptions& options) {
  return Search::Fill(index, grid, options);
}

std::vector<Suggestion> SuggestWords(const WordIndex& index, const Grid& grid, EntryPlace place) {
  return Search::Suggest(index, grid, place);
}

}  // namespace fill

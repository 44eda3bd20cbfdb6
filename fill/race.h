// Several seeds of one fill raced on threads. A fill with seed S runs
// RaceSearches searches, the first with S itself and the others with seeds
// made from S, and keeps the fill that took the least work, so that a
// grid whose search depends much on its random choices (themeless stacks)
// fills about as soon as its luckiest seed would, where cores are free.
//
// The fill found depends only on the seed, the lists and the grid, never
// on the machine's speed, its number of cores or how the threads run: the
// winner is the search that fills with the least work (counted in the
// search's own units, Progress::work, never in seconds), ties going to
// the lowest index. The searches other than the first count their work
// from a head start (RaceHeadStartOf), so that a grid the first fills
// within RaceHeadStart gets exactly the fill of FillGrid with seed S. A
// search whose work passes the least of a finished fill can no longer win
// and is stopped; one that proves the grid has no fill proves it for every
// seed, and ends the race at once. Only the time limit (in seconds) may
// end a race earlier; it then gives the best fill found, else the closest
// fill of any search.
#pragma once

#include <cstdint>
#include <vector>

#include "fill/fill.h"

namespace fill {

// How many seeds a fill races: a fixed number, not the machine's cores,
// so that fewer cores give the same fill, only later.
constexpr int RaceSearches = 16;

// The work counted before a search's own: none for the first, RaceHeadStart
// for the second, twice that for the next two, four times for the next
// four and so on, so that a grid the first search fills soon takes one
// thread, one that takes long gets ever more seeds, and a grid whose every
// seed fills after much the same work (the fill bench's harder grids) does
// not run all of them. Most standard grids of the fill bench fill within
// the first head start (see bench/fill_report.md).
constexpr std::uint64_t RaceHeadStart = 250'000'000;
std::uint64_t RaceHeadStartOf(int index, std::uint64_t head_start);

// The seed of search `index` of a race with seed `seed`: the seed itself
// for the first, well-mixed others after it.
std::uint64_t RaceSeed(std::uint64_t seed, int index);

// How one search of a race ended.
struct RaceEntrant {
  std::uint64_t seed = 0;
  bool started = false;  // false: by its turn it could no longer win
  bool stopped = false;  // stopped by the race (it could no longer win, a
                         // proof, Cancel), not by its own end
  FillOutcome outcome = FillOutcome::Cancelled;
  std::uint64_t work = 0;  // its work when it ended
};

struct RaceReport {
  int winner = -1;  // the search whose result the race gave; -1 when none
  std::vector<RaceEntrant> searches;
};

// For tests: called on the search's own thread, at once when it starts
// polling and then every few milliseconds (on_poll, before the race
// decides whether it goes on), and once it has ended and its result is
// counted (on_end).
struct RaceHooks {
  void (*on_poll)(int search, const Progress& progress, void* context) = nullptr;
  void (*on_end)(int search, void* context) = nullptr;
  void* context = nullptr;
};

struct RaceOptions {
  int searches = RaceSearches;
  // Threads to run them on at once (0: one a search). Fewer give the same
  // fill, later: searches wait their turn in the order of their index.
  int threads = 0;
  std::uint64_t head_start = RaceHeadStart;
  RaceHooks hooks;
  RaceReport* report = nullptr;  // filled in when given
};

// FillGrid raced. options.keep_going is called on the calling thread (it
// may pump a window's messages) every few milliseconds while the searches
// run on threads of their own, with the most entries any search has filled
// and the race's time and total work; returning false stops every search.
// options.seed is the race's seed, options.seconds its time limit. When no
// thread can be started the searches run one after another on the calling
// thread, to the same result. The result is the winner's, its
// progress.seconds the race's time.
FillResult RaceFill(const WordIndex& index, const Grid& grid, const FillOptions& options);
FillResult RaceFill(const WordIndex& index, const Grid& grid, const FillOptions& options,
                    const RaceOptions& race);

}  // namespace fill

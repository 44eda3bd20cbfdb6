// The race of seeds: the fill it gives follows the seed alone, whatever
// the threads do; a proof or Cancel stops every search.
#include "fill/race.h"

#include <condition_variable>
#include <mutex>
#include <set>

#include "tests/fill/fill_fixtures.h"

namespace {

using namespace fill_test;

// `entries` three-letter entries that cross nothing, and one word fewer:
// no fill, and only a search that tries the ways of giving the words out
// finds that (each entry can take every word until the others take them).
struct Pigeonholes {
  fill::WordList list;
  fill::Grid grid;
};
Pigeonholes PigeonholesOf(int entries) {
  std::vector<std::pair<std::string, int>> words;
  for (int i = 0; i + 1 < entries; ++i)
    words.push_back({std::string{static_cast<char>('A' + i), 'A', static_cast<char>('B' + i)}, 50});
  std::vector<std::string> rows;
  for (int row = 0; row < 11; ++row) {
    const int on_row = std::min(3, entries - row / 2 * 3);
    std::string text(11, '#');
    for (int k = 0; row % 2 == 0 && k < on_row; ++k) text.replace(4 * k, 3, "...");
    rows.push_back(text);
  }
  return {ListOf(words), MakeGrid(rows)};
}

// Holds searches at their polls until others have ended, so that the
// threads run in orders they would seldom take by themselves.
struct Holds {
  std::mutex mutex;
  std::condition_variable changed;
  std::set<int> ended;
  int searches = 0;
  // Search `held` waits until every other search has ended; or (held ==
  // -1) every search but `until` waits until `until` has ended.
  int held = -2;
  int until = -2;
};

void HoldAtPoll(int search, const fill::Progress&, void* context) {
  Holds& holds = *static_cast<Holds*>(context);
  std::unique_lock<std::mutex> lock(holds.mutex);
  if (search == holds.held)
    holds.changed.wait(lock,
                       [&] { return static_cast<int>(holds.ended.size()) == holds.searches - 1; });
  if (holds.held == -1 && search != holds.until)
    holds.changed.wait(lock, [&] { return holds.ended.count(holds.until) > 0; });
}

void NoteEnd(int search, void* context) {
  Holds& holds = *static_cast<Holds*>(context);
  {
    const std::lock_guard<std::mutex> lock(holds.mutex);
    holds.ended.insert(search);
  }
  holds.changed.notify_all();
}

struct Raced {
  fill::FillResult result;
  fill::RaceReport report;
};

// Four searches race here, for speed: the rule is the same for any number.
Raced Race(const fill::WordIndex& index, const fill::Grid& grid, std::uint64_t seed, int threads,
           Holds* holds = nullptr, std::uint64_t head_start = 0) {
  fill::FillOptions options;
  options.seed = seed;
  options.seconds = 600;  // never reached: a search that hung would be seen
  Raced raced;
  fill::RaceOptions race;
  race.searches = 4;
  race.threads = threads;
  race.head_start = head_start;
  race.report = &raced.report;
  if (holds != nullptr) {
    holds->searches = race.searches;
    race.hooks = {HoldAtPoll, NoteEnd, holds};
  }
  raced.result = fill::RaceFill(index, grid, options, race);
  return raced;
}

// Every search racing from the start (no head start), so that the winner
// is often not the first: the same fill, winner and work however the
// searches are run and whichever ends first.
TEST(RaceFill, TheSeedAloneChoosesTheFill) {
  const fill::WordList list = CommonWords();
  const fill::WordIndex index(list);
  const fill::Grid grid = MakeGrid(Five);
  std::set<int> winners;
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    const Raced one = Race(index, grid, seed, 1);
    ASSERT_EQ(one.result.outcome, fill::FillOutcome::Filled);
    ExpectValidFill(grid, one.result.grid, WordsOf(list));
    const int winner = one.report.winner;
    ASSERT_GE(winner, 0);
    winners.insert(winner);
    // The winner filled with the least work of all that filled.
    for (const fill::RaceEntrant& e : one.report.searches)
      if (e.outcome == fill::FillOutcome::Filled) {
        EXPECT_GE(e.work, one.result.progress.work);
      }
    const struct {
      const char* name;
      int threads;
      int held;   // held until all others ended
      int until;  // all others held until this one ended
    } cases[] = {
        {"a thread a search", 0, -2, -2},
        {"two threads", 2, -2, -2},
        {"the winner last", 0, winner, -2},
        {"the winner alone first", 0, -1, winner},
        {"a loser last", 0, winner == 0 ? 1 : 0, -2},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      Holds holds;
      holds.held = c.held;
      holds.until = c.until;
      const Raced other = Race(index, grid, seed, c.threads, &holds);
      ASSERT_EQ(other.result.outcome, fill::FillOutcome::Filled);
      EXPECT_EQ(other.result.grid.cells, one.result.grid.cells);
      EXPECT_EQ(other.report.winner, winner);
      EXPECT_EQ(other.result.progress.work, one.result.progress.work);
      EXPECT_EQ(other.result.nodes, one.result.nodes);
    }
  }
  // Not always the first search: the others do race.
  EXPECT_GT(winners.size(), 1u);
}

TEST(RaceFill, SeedsGiveOtherFills) {
  const fill::WordList list = CommonWords();
  const fill::WordIndex index(list);
  const fill::Grid grid = MakeGrid(Five);
  std::set<std::string> fills;
  // A grid this small has few fills, so two seeds may meet on one; most
  // give a fill of their own.
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    const Raced raced = Race(index, grid, seed, 0, nullptr, fill::RaceHeadStart);
    ASSERT_EQ(raced.result.outcome, fill::FillOutcome::Filled);
    fills.insert(raced.result.grid.cells);
  }
  EXPECT_GE(fills.size(), 4u);
}

// With its head start, a grid the first search fills soon is filled by it:
// the fill of FillGrid with the race's seed.
TEST(RaceFill, ASoonFillIsTheFirstSearchsOwn) {
  const fill::WordList list = CommonWords();
  const fill::WordIndex index(list);
  const fill::Grid grid = MakeGrid(Five);
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    fill::FillOptions options;
    options.seed = seed;
    const fill::FillResult alone = fill::FillGrid(index, grid, options);
    const Raced raced = Race(index, grid, seed, 0, nullptr, fill::RaceHeadStart);
    ASSERT_EQ(raced.result.outcome, fill::FillOutcome::Filled);
    EXPECT_EQ(raced.result.grid.cells, alone.grid.cells);
    EXPECT_EQ(raced.report.winner, 0);
    EXPECT_EQ(raced.report.searches[0].seed, seed);
  }
}

// Every other search held until the first has proved the grid has no
// fill: each is then stopped, none goes on to a proof of its own.
TEST(RaceFill, AProofStopsEverySearch) {
  const Pigeonholes p = PigeonholesOf(6);
  const fill::WordIndex index(p.list);
  for (int threads : {0, 1}) {
    SCOPED_TRACE(threads);
    Holds holds;
    holds.held = -1;
    holds.until = 0;
    const Raced raced = Race(index, p.grid, 1, threads, threads == 0 ? &holds : nullptr);
    EXPECT_EQ(raced.result.outcome, fill::FillOutcome::NoFill);
    EXPECT_TRUE(raced.result.proved_impossible);
    EXPECT_EQ(raced.result.grid.cells, p.grid.cells);
    EXPECT_EQ(raced.report.winner, 0);
    for (std::size_t i = 1; i < raced.report.searches.size(); ++i) {
      const fill::RaceEntrant& e = raced.report.searches[i];
      SCOPED_TRACE(i);
      if (threads == 1) {
        EXPECT_FALSE(e.started);  // one at a time: the proof comes first
      } else {
        EXPECT_TRUE(e.started);
        EXPECT_TRUE(e.stopped);
        EXPECT_EQ(e.outcome, fill::FillOutcome::Cancelled);
      }
    }
  }
}

// The time limit ends every search of eighteen entries and seventeen
// words: the race gives the closest fill any of them found.
TEST(RaceFill, TheLimitGivesTheClosestFillOfAny) {
  const Pigeonholes p = PigeonholesOf(18);
  const fill::WordIndex index(p.list);
  fill::FillOptions options;
  options.seconds = 0.3;
  fill::RaceOptions race;
  race.searches = 4;
  race.head_start = 0;
  const fill::FillResult result = fill::RaceFill(index, p.grid, options, race);
  EXPECT_EQ(result.outcome, fill::FillOutcome::NoFill);
  EXPECT_FALSE(result.proved_impossible);
  EXPECT_EQ(result.grid.cells, p.grid.cells);
  // Fifteen words placed leave three entries two words: the most that
  // hold together.
  EXPECT_EQ(result.partial_entries, 15);
  std::set<std::string> used;
  for (const std::string& run : Runs(result.partial))
    if (run != "...") {
      EXPECT_TRUE(used.insert(run).second) << run << " twice";
    }
  EXPECT_EQ(used.size(), 15u);
}

struct CancelAt {
  int calls = 0;
};

bool CancelAtOnce(const fill::Progress&, void* context) {
  ++static_cast<CancelAt*>(context)->calls;
  return false;
}

// Eighteen entries and seventeen words: no search ends before the time
// limit. Cancel at the caller's first call stops every search at its next
// poll: the work of the whole race stays a few milliseconds' of each.
TEST(RaceFill, CancelStopsEverySearch) {
  const Pigeonholes p = PigeonholesOf(18);
  const fill::WordIndex index(p.list);
  fill::FillOptions options;
  options.seconds = 600;
  CancelAt at;
  options.keep_going = CancelAtOnce;
  options.context = &at;
  fill::RaceReport report;
  fill::RaceOptions race;
  race.head_start = 0;
  race.report = &report;
  const fill::FillResult result = fill::RaceFill(index, p.grid, options, race);
  EXPECT_EQ(result.outcome, fill::FillOutcome::Cancelled);
  EXPECT_EQ(result.grid.cells, p.grid.cells);
  EXPECT_FALSE(result.proved_impossible);
  EXPECT_EQ(at.calls, 1);
  std::uint64_t work = 0;
  for (const fill::RaceEntrant& e : report.searches) {
    if (!e.started) continue;
    EXPECT_TRUE(e.stopped);
    EXPECT_EQ(e.outcome, fill::FillOutcome::Cancelled);
    work += e.work;
  }
  EXPECT_LT(work, 200'000'000u);
}

}  // namespace

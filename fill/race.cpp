// The race of seeds (see race.h). The searches run FillGrid on threads of
// their own over the one shared index, which nothing changes while they
// run; all that they share besides is the race's record below, under one
// mutex, read and written every few milliseconds by each search's poll.
//
// Why the winner is the least work and not the first fill in time: the
// first in time depends on the machine and on how its threads are
// scheduled, the least work does not, and a search still running can be
// stopped as soon as its work passes the best finished one, since its work
// only grows. So the race costs about the winner's work on each thread
// (more where a search shows its work late), and a machine with fewer
// cores runs the same searches to the same end, later. A search's
// Progress::work must never run ahead of the work it ends with.
#include "fill/race.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace fill {

namespace {

using Clock = std::chrono::steady_clock;

// A search starts once the race has come to its head start: once some
// search has done that much work of its own (the threads running side by
// side, the work of the longest is the race's clock; a search's work with
// its head start would run ahead of it for those started early). The first
// seven after the first (head starts up to four times RaceHeadStart) start
// at the latest after FirstWaveAfter: a proof that the grid has no fill
// comes from a stack's search early on, where any seed may be the quick
// one, and a search whose work shows only at a stack search's end would
// otherwise hold them back. When a search starts changes no result, only
// the time and the cores a fill takes.
constexpr auto FirstWaveAfter = std::chrono::milliseconds(100);
constexpr std::uint64_t FirstWave = 4;
// How often the calling thread wakes to call keep_going and start searches.
constexpr auto PollEvery = std::chrono::milliseconds(5);

struct Race;

struct Entrant {
  Race* race = nullptr;
  int index = 0;
  std::uint64_t seed = 0;
  std::uint64_t offset = 0;  // work counted before its own: the head start
  enum class State { Waiting, Running, Done, Skipped } state = State::Waiting;
  bool on_caller = false;  // run on the calling thread: no thread was to be had
  bool stopped = false;
  bool failed = false;  // its search threw (out of memory): it cannot win
  double seconds = 0;   // its time limit, what was left of the race's at its start
  Progress progress;    // as it last reported
  FillResult result;
};

struct Race {
  Race(const WordIndex& index_, const Grid& grid_, const FillOptions& options_,
       const RaceOptions& race_options_)
      : index(index_), grid(grid_), options(options_), race_options(race_options_) {}
  // A race left early (it never is but through an exception) stops its
  // searches and waits for them: nothing outlives the call.
  ~Race() {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      ended = true;
    }
    threads.clear();
  }
  Race(const Race&) = delete;
  Race& operator=(const Race&) = delete;

  const WordIndex& index;
  const Grid& grid;
  const FillOptions& options;
  const RaceOptions& race_options;
  Clock::time_point start = Clock::now();

  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Entrant> entrants;
  bool cancelled = false;  // the caller's keep_going said stop
  bool ended = false;
  int prover = -1;  // the lowest search that proved the grid has no fill
  int best = -1;    // the finished fill of least work so far
  std::uint64_t best_work = 0;
  // Last, so that they are joined before the record they use goes.
  std::vector<std::jthread> threads;

  // Under the mutex: whether search i, having done `work`, may still give
  // the race's result.
  bool CanStillWin(int i, std::uint64_t work) const {
    if (cancelled || ended || prover >= 0) return false;
    if (best < 0) return true;
    const std::uint64_t total = entrants[i].offset + work;
    return total < best_work || (total == best_work && i < best);
  }

  // Under the mutex: a search's end counted.
  void Count(Entrant& e) {
    e.state = Entrant::State::Done;
    if (e.failed) return;
    if (e.result.outcome == FillOutcome::Filled) {
      const std::uint64_t total = e.offset + e.result.progress.work;
      if (best < 0 || total < best_work || (total == best_work && e.index < best)) {
        best = e.index;
        best_work = total;
      }
    } else if (e.result.outcome == FillOutcome::NoFill && e.result.proved_impossible) {
      if (prover < 0 || e.index < prover) prover = e.index;
    }
  }

  // Under the mutex: the race's progress as one search's.
  Progress Overall() const {
    Progress overall;
    for (const Entrant& e : entrants) {
      const Progress& p =
          e.state == Entrant::State::Done && !e.failed ? e.result.progress : e.progress;
      overall.entries_total = std::max(overall.entries_total, p.entries_total);
      overall.entries_filled = std::max(overall.entries_filled, p.entries_filled);
      overall.work += p.work;
    }
    overall.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return overall;
  }
};

bool KeepRacing(const Progress& progress, void* context) {
  Entrant& e = *static_cast<Entrant*>(context);
  Race& race = *e.race;
  const RaceHooks& hooks = race.race_options.hooks;
  if (hooks.on_poll != nullptr) hooks.on_poll(e.index, progress, hooks.context);
  Progress overall;
  {
    const std::lock_guard<std::mutex> lock(race.mutex);
    e.progress = progress;
    if (!e.on_caller || race.options.keep_going == nullptr) {
      if (race.CanStillWin(e.index, progress.work)) return true;
      e.stopped = true;
      return false;
    }
    overall = race.Overall();
  }
  // On the calling thread the caller's callback is called here too.
  const bool go_on = race.options.keep_going(overall, race.options.context);
  const std::lock_guard<std::mutex> lock(race.mutex);
  if (!go_on) race.cancelled = true;
  if (race.CanStillWin(e.index, progress.work)) return true;
  e.stopped = true;
  return false;
}

void RunEntrant(Entrant& e) noexcept {
  Race& race = *e.race;
  FillResult result;
  bool failed = false;
  try {
    FillOptions options = race.options;
    options.seed = e.seed;
    options.seconds = e.seconds;
    options.keep_going = KeepRacing;
    options.context = &e;
    result = FillGrid(race.index, race.grid, options);
  } catch (...) {
    failed = true;
  }
  {
    const std::lock_guard<std::mutex> lock(race.mutex);
    e.result = std::move(result);
    e.failed = failed;
    race.Count(e);
  }
  race.changed.notify_all();
  const RaceHooks& hooks = race.race_options.hooks;
  if (hooks.on_end != nullptr) hooks.on_end(e.index, hooks.context);
}

// A well-mixed 64-bit number from another (splitmix64's finalizer).
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

}  // namespace

std::uint64_t RaceHeadStartOf(int index, std::uint64_t head_start) {
  if (index <= 0) return 0;
  return head_start << (std::bit_width(static_cast<unsigned>(index)) - 1);
}

std::uint64_t RaceSeed(std::uint64_t seed, int index) {
  if (index == 0) return seed;
  return Mix(seed ^ Mix(static_cast<std::uint64_t>(index)));
}

FillResult RaceFill(const WordIndex& index, const Grid& grid, const FillOptions& options) {
  return RaceFill(index, grid, options, RaceOptions());
}

FillResult RaceFill(const WordIndex& index, const Grid& grid, const FillOptions& options,
                    const RaceOptions& race_options) {
  const int n = std::max(1, race_options.searches);
  const int slots = race_options.threads <= 0 ? n : std::min(race_options.threads, n);
  Race race(index, grid, options, race_options);
  race.entrants.resize(static_cast<std::size_t>(n));
  race.threads.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    Entrant& e = race.entrants[static_cast<std::size_t>(i)];
    e.race = &race;
    e.index = i;
    e.seed = RaceSeed(options.seed, i);
    e.offset = RaceHeadStartOf(i, race_options.head_start);
  }

  std::unique_lock<std::mutex> lock(race.mutex);
  for (;;) {
    const Clock::duration elapsed = Clock::now() - race.start;
    const double left = options.seconds - std::chrono::duration<double>(elapsed).count();
    std::uint64_t reached = 0;
    if (elapsed >= FirstWaveAfter) reached = FirstWave * race_options.head_start;
    for (const Entrant& e : race.entrants) {
      if (e.state == Entrant::State::Running) reached = std::max(reached, e.progress.work);
      if (e.state == Entrant::State::Done && !e.failed)
        reached = std::max(reached, e.result.progress.work);
    }
    int running = 0;
    for (const Entrant& e : race.entrants) running += e.state == Entrant::State::Running;
    // Start the searches that may still win, in the order of their index.
    for (Entrant& e : race.entrants) {
      if (e.state != Entrant::State::Waiting) continue;
      // The first always runs, so that even a race out of time has a result.
      if (e.index > 0 && (!race.CanStillWin(e.index, 0) || left <= 0)) {
        e.state = Entrant::State::Skipped;
        continue;
      }
      // With none running, nothing would bring the race to its head start.
      if ((e.offset > reached && running > 0) || running >= slots) break;
      e.seconds = e.index == 0 ? options.seconds : left;
      e.state = Entrant::State::Running;
      try {
        race.threads.emplace_back(RunEntrant, std::ref(e));
      } catch (const std::system_error&) {
        if (running > 0) {
          e.state = Entrant::State::Waiting;  // again once a thread is free
          break;
        }
        // No thread at all: this one runs here, to the same result.
        e.on_caller = true;
        lock.unlock();
        RunEntrant(e);
        lock.lock();
      }
      if (e.state == Entrant::State::Running) ++running;
    }
    bool all_ended = true;
    for (const Entrant& e : race.entrants)
      all_ended =
          all_ended && (e.state == Entrant::State::Done || e.state == Entrant::State::Skipped);
    if (all_ended) break;
    if (options.keep_going != nullptr && !race.cancelled) {
      const Progress overall = race.Overall();
      lock.unlock();
      const bool go_on = options.keep_going(overall, options.context);
      lock.lock();
      if (!go_on) race.cancelled = true;
    }
    race.changed.wait_for(lock, PollEvery);
  }

  // Every search has ended; the threads are joined when the race goes.
  FillResult result;
  int winner = -1;
  if (race.cancelled) {
    result.outcome = FillOutcome::Cancelled;
    result.grid = grid;
  } else if (race.prover >= 0) {
    winner = race.prover;
  } else if (race.best >= 0) {
    winner = race.best;
  } else {
    // The time limit ended every search: the closest fill of any.
    for (const Entrant& e : race.entrants)
      if (e.state == Entrant::State::Done && !e.failed &&
          (winner < 0 ||
           e.result.partial_entries >
               race.entrants[static_cast<std::size_t>(winner)].result.partial_entries))
        winner = e.index;
    if (winner < 0) {
      result.outcome = FillOutcome::NoFill;
      result.grid = grid;
    }
  }
  const Progress overall = race.Overall();
  if (winner >= 0) {
    result = race.entrants[static_cast<std::size_t>(winner)].result;
    result.progress.seconds = overall.seconds;
  } else {
    result.progress = overall;
  }
  if (race_options.report != nullptr) {
    RaceReport& report = *race_options.report;
    report.winner = winner;
    report.searches.clear();
    for (const Entrant& e : race.entrants) {
      RaceEntrant entrant;
      entrant.seed = e.seed;
      entrant.started = e.state == Entrant::State::Done;
      entrant.stopped = e.stopped;
      entrant.outcome = e.failed ? FillOutcome::Cancelled : e.result.outcome;
      entrant.work = e.failed ? e.progress.work : e.result.progress.work;
      report.searches.push_back(entrant);
    }
  }
  return result;
}

}  // namespace fill

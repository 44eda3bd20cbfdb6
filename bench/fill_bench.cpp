// The fill engine's benchmark: every template of the bench folder filled
// with five seeds from each list, each run timed whole as tessary-fill runs
// it (the list loaded, its index built, the grid filled), on one thread.
//
// Usage: fill_bench [TEMPLATES] [--list default|large] [--min-score N]
//                   [--only NAME] [--seeds N] [--find-min-score]
// TEMPLATES defaults to ../shared/fill/templates beside the source tree.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fill/fill.h"

namespace {

using Clock = std::chrono::steady_clock;
// Read from this fixed system path. When it cannot be loaded, main ends with status 2 on reaching
// the large list; --list default avoids it.
constexpr char LargeList[] = "/usr/share/dict/american-english-large";

// Seconds as a double from the steady clock, so a change of the system time cannot distort a run.
// Callers multiply by 1e3 where they print milliseconds.
double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The name is the file's stem, and its prefix decides in Kind which goals and time limit apply to
// the grid.
struct Template {
  std::string name;
  fill::Grid grid;
};

// The error code makes a folder that cannot be opened give an empty result instead of an
// exception; main then reports that there are no templates.
std::vector<Template> ReadTemplates(const std::string& folder) {
  std::vector<Template> templates;
  std::vector<std::filesystem::path> paths;
  std::error_code ec;
  for (const auto& item : std::filesystem::directory_iterator(folder, ec))
    if (item.path().extension() == ".txt") paths.push_back(item.path());
  // Directory order is unspecified. Sorting keeps the report's order stable and fixes which
  // template the checks in main that stop at the first match will use.
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    std::ifstream file(path);
    Template t;
    t.name = path.stem().string();
    std::string line;
    while (std::getline(file, line)) {
      if (line.empty()) continue;
      // Rows are joined without separators and the size is the count of non-empty lines.
      // EntryWords reads row r, column c at r * size + c, so each row needs as many characters as
      // the file has rows.
      t.grid.cells += line;
      ++t.grid.size;
    }
    templates.push_back(t);
  }
  return templates;
}

enum class List { Default, Large };

// The list as tessary-fill loads it.
bool Load(List list, fill::WordList* words) {
  fill::ListReport report;
  return list == List::Default ? fill::LoadDefaultList(*words, report)
                               : fill::LoadWordFile(LargeList, *words, report);
}

// The defaults describe a run whose list did not load. The mean score stays 0 unless the grid was
// filled, so adding up the scores of failed runs changes nothing.
struct Run {
  double seconds = 0;
  bool filled = false;
  double mean_score = 0;
};

// The mean over the entries of both directions, taking the score of the first suggestion for each.
// FillOnce calls it on filled grids only.
double AverageWordScore(const fill::WordIndex& index, const fill::Grid& grid) {
  // Each across entry's score, as the suggestions give it.
  double total = 0;
  int entries = 0;
  for (int d = 0; d < 2; ++d)
    for (int row = 0; row < grid.size; ++row)
      for (int col = 0; col < grid.size; ++col) {
        const auto dir = d == 0 ? fill::Direction::Across : fill::Direction::Down;
        const fill::EntryPlace place = fill::EntryAt(grid, row, col, dir);
        // An entry counts only at the cell that EntryAt names as its start, so a five-letter word
        // is scored once and not once per letter.
        if (place.row != row || place.col != col) continue;
        const std::vector<fill::Suggestion> s = fill::SuggestWords(index, grid, place);
        // An entry without suggestions is left out of the total and of the count, so it does not
        // pull the mean down.
        if (s.empty()) continue;
        total += s[0].score;
        ++entries;
      }
  return entries ? total / entries : 0;
}

// Loads the list and builds the index anew on each call, because the time reported is that of a
// whole run. The limit goes to FillGrid alone, so the seconds returned, which include loading and
// indexing, can exceed it.
Run FillOnce(List list, int min_score, const fill::Grid& grid, std::uint64_t seed, double limit) {
  Run run;
  const Clock::time_point start = Clock::now();
  fill::WordList words;
  if (!Load(list, &words)) return run;
  const fill::WordIndex index(words, min_score);
  fill::FillOptions options;
  options.seed = seed;
  options.seconds = limit;
  const fill::FillResult result = fill::FillGrid(index, grid, options);
  // The clock is read before the scoring below, which is the benchmark's own work and must not
  // count as filling time.
  run.seconds = Since(start);
  run.filled = result.outcome == fill::FillOutcome::Filled;
  if (run.filled) run.mean_score = AverageWordScore(index, result.grid);
  return run;
}

// Goes by the prefix alone: hard03 is "harder", and a name with none of the three prefixes counts
// as "21x21". Callers compare these strings literally, so a changed one must be changed there too.
const char* Kind(const std::string& name) {
  if (name.rfind("std", 0) == 0) return "standard";
  if (name.rfind("hard", 0) == 0) return "harder";
  if (name.rfind("free", 0) == 0) return "themeless";
  return "21x21";
}

// The words of a filled grid's entries.
std::vector<std::string> EntryWords(const fill::Grid& grid) {
  std::vector<std::string> words;
  const int n = grid.size;
  for (int d = 0; d < 2; ++d)
    for (int line = 0; line < n; ++line) {
      std::string run;
      // Runs one step past the line's end, where a made-up '#' closes the last word. With n = 6,
      // the line AB#CAT gives AB at k = 2 and CAT at k = 6.
      for (int k = 0; k <= n; ++k) {
        const char ch = k < n ? grid.cells[d == 0 ? line * n + k : k * n + line] : '#';
        if (ch != '#') {
          run += ch;
          continue;
        }
        // A single letter between blocks is no entry in this direction.
        if (run.size() >= 2) words.push_back(run);
        run.clear();
      }
    }
  return words;
}

// The maker's steering, on every standard template: seeds 1 to 3 give three
// different fills, and with 20 words of seed 1's fill taken out of the
// list the grid fills again without any of them.
void SteeringChecks(List list, int min_score, const std::vector<Template>& templates) {
  fill::WordList words;
  if (!Load(list, &words)) return;
  // One list and one index serve all templates here, as nothing in these checks is timed.
  const fill::WordIndex index(words, min_score);
  int three = 0, refilled = 0, standard = 0;
  for (const Template& t : templates) {
    if (std::string(Kind(t.name)) != "standard") continue;
    ++standard;
    std::vector<std::string> fills;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      fill::FillOptions options;
      options.seed = seed;
      const fill::FillResult result = fill::FillGrid(index, t.grid, options);
      if (result.outcome == fill::FillOutcome::Filled) fills.push_back(result.grid.cells);
    }
    std::sort(fills.begin(), fills.end());
    // The sort above puts equal fills side by side, so unique returns the end only if no two are
    // the same. A seed that did not fill leaves fewer than three and the template is not counted.
    if (fills.size() == 3 && std::unique(fills.begin(), fills.end()) == fills.end()) ++three;
    if (fills.empty()) continue;
    fill::FillOptions options;
    const fill::FillResult first = fill::FillGrid(index, t.grid, options);
    std::vector<std::string> taken = EntryWords(first.grid);
    // Takes the first 20 words in EntryWords' order, across before down. The minimum keeps resize
    // from padding a shorter list with empty strings.
    taken.resize(std::min<std::size_t>(taken.size(), 20));
    // The visitor below captures nothing and gets its state through the void pointer, so this
    // carries the target list and the words to leave out. It only borrows both, and they outlive
    // the call.
    struct Copy {
      fill::WordList* into;
      const std::vector<std::string>* taken;
    };
    fill::WordList without;
    Copy copy{&without, &taken};
    words.Visit(
        [](std::string_view word, int score, void* context) {
          const Copy& c = *static_cast<Copy*>(context);
          if (std::find(c.taken->begin(), c.taken->end(), word) == c.taken->end())
            c.into->Add(word, score);
        },
        &copy);
    // Uses the same lowest score as the full index, so the missing words are the only difference
    // between the two fills.
    const fill::WordIndex smaller(without, min_score);
    const fill::FillResult again = fill::FillGrid(smaller, t.grid, options);
    // Starts false when the second fill failed; otherwise one taken word found in the grid turns
    // it false.
    bool clean = again.outcome == fill::FillOutcome::Filled;
    for (const std::string& word : EntryWords(again.grid))
      clean = clean && std::find(taken.begin(), taken.end(), word) == taken.end();
    refilled += clean;
  }
  std::printf(
      "  steering: %d of %d standard templates give three fills for seeds 1-3; %d of %d fill "
      "again without 20 words of their first fill\n",
      three, standard, refilled, standard);
}

// Takes its values by copy, so sorting does not reorder the caller's times. Five values give the
// third; four give the mean of the second and third.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  std::vector<List> lists = {List::Default, List::Large};
  // Negative means not given: each list then uses its own default, chosen below. An explicit 0 is
  // kept.
  int min_score = -1;
  int seeds = 5;
  std::string only;
  bool find_min_score = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--list" && i + 1 < argc) {
      const std::string value = argv[++i];
      lists = {value == "large" ? List::Large : List::Default};
    } else if (arg == "--min-score" && i + 1 < argc) {
      min_score = std::atoi(argv[++i]);
    } else if (arg == "--seeds" && i + 1 < argc) {
      seeds = std::atoi(argv[++i]);
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "--find-min-score") {
      find_min_score = true;
    } else {
      folder = arg;
    }
  }
  if (folder.empty())
    folder = (std::filesystem::path(TESSARY_SOURCE_DIR) / "../shared/fill/templates").string();
  std::vector<Template> templates = ReadTemplates(folder);
  // Matches a part of the name, so --only std keeps each template with std anywhere in its name.
  if (!only.empty())
    std::erase_if(templates,
                  [&](const Template& t) { return t.name.find(only) == std::string::npos; });
  if (templates.empty()) {
    std::fprintf(stderr, "fill_bench: no templates (*.txt) in %s\n", folder.c_str());
    return 2;
  }

  for (List list : lists) {
    const char* list_name = list == List::Default ? "default (scowl)" : "wamerican-large";
    // Loading: the first load may make the cache; the second is what every
    // later start waits for.
    Clock::time_point start = Clock::now();
    fill::WordList words;
    if (!Load(list, &words)) {
      std::fprintf(stderr, "fill_bench: the %s list cannot be loaded\n", list_name);
      return 2;
    }
    const double first_load = Since(start);
    start = Clock::now();
    // A separate list, so that the second load also starts from an empty one.
    fill::WordList again;
    Load(list, &again);
    const double load = Since(start);
    start = Clock::now();
    const int score = min_score >= 0          ? min_score
                      : list == List::Default ? fill::DefaultMinScore
                                              : 0;
    const fill::WordIndex index(again, score);
    const double build = Since(start);
    std::printf(
        "%s: %zu words, %zu at score %d or more; first load %.1f ms, load %.1f ms, "
        "index %.1f ms, index memory %.1f MB\n",
        list_name, words.Size(), index.Size(), score, first_load * 1e3, load * 1e3, build * 1e3,
        index.MemoryBytes() / 1048576.0);

    // This search replaces the other measurements for the default list; the large list ignores the
    // option.
    if (find_min_score && list == List::Default) {
      // The highest lowest score at which every standard template fills
      // within a second for every seed.
      for (int candidate = 70; candidate >= 0; candidate -= 5) {
        // Candidates fall from 70 in steps of 5, so the first that passes is the highest of those
        // tried. The first failed run ends a candidate, and the slowest time then covers only the
        // runs made so far.
        bool all = true;
        double worst = 0;
        for (const Template& t : templates) {
          if (std::string(Kind(t.name)) != "standard") continue;
          for (int seed = 1; seed <= seeds && all; ++seed) {
            // The 1 s limits the fill, and passing depends on filled alone. The slowest time
            // printed also includes loading and indexing, so it may be above 1 s for a candidate
            // that passes.
            const Run run = FillOnce(list, candidate, t.grid, seed, 1.0);
            all = run.filled;
            worst = std::max(worst, run.seconds);
          }
          if (!all) break;
        }
        std::printf("  min score %d: %s (slowest %.3f s)\n", candidate,
                    all ? "every standard run fills" : "a standard run does not fill in 1 s",
                    worst);
        if (all) break;
      }
      continue;
    }

    // A grid without a fill: the first template with XQ typed at the start
    // of its first across entry is proved so at once; the slowest harder
    // template with a limit of 20 ms (it fills in well over that) shows
    // how soon a search stops at its limit. Both must leave the grid as it
    // was.
    for (const Template& t : templates) {
      if (std::string(Kind(t.name)) != "standard") continue;
      // Works on a copy, since the templates are used again below. XQ replaces two open cells with
      // two letters, so the cells keep their length.
      fill::Grid blocked = t.grid;
      const std::size_t first = blocked.cells.find("..");
      if (first == std::string::npos) break;
      blocked.cells.replace(first, 2, "XQ");
      fill::FillOptions options;
      start = Clock::now();
      const fill::FillResult result = fill::FillGrid(index, blocked, options);
      std::printf("  no fill (%s with XQ): %s in %.3f s, %s, grid %s\n", t.name.c_str(),
                  result.outcome == fill::FillOutcome::NoFill ? "no fill found" : "FILLED",
                  Since(start), result.proved_impossible ? "proved" : "not proved",
                  result.grid.cells == blocked.cells ? "unchanged" : "CHANGED");
      break;
    }
    for (const Template& t : templates) {
      if (std::string(Kind(t.name)) != "harder") continue;
      fill::FillOptions options;
      options.seconds = 0.02;
      start = Clock::now();
      const fill::FillResult result = fill::FillGrid(index, t.grid, options);
      // Templates that fill within the limit are passed over; the first that does not is reported.
      // If all of them fill, nothing is printed.
      if (result.outcome == fill::FillOutcome::Filled) continue;
      std::printf("  limit 20 ms (%s): no fill found after %.3f s, grid %s\n", t.name.c_str(),
                  Since(start), result.grid.cells == t.grid.cells ? "unchanged" : "CHANGED");
      break;
    }

    // Suggest Words on every entry of the empty templates, the index
    // loaded as the program keeps it: the slowest list is what a maker
    // waits for.
    double slowest_suggest = 0;
    std::size_t slowest_count = 0;
    std::string slowest_at;
    for (const Template& t : templates)
      for (int d = 0; d < 2; ++d)
        for (int row = 0; row < t.grid.size; ++row)
          for (int col = 0; col < t.grid.size; ++col) {
            const auto dir = d == 0 ? fill::Direction::Across : fill::Direction::Down;
            const fill::EntryPlace place = fill::EntryAt(t.grid, row, col, dir);
            if (place.row != row || place.col != col) continue;
            start = Clock::now();
            const std::size_t count = fill::SuggestWords(index, t.grid, place).size();
            const double took = Since(start);
            if (took > slowest_suggest) {
              slowest_suggest = took;
              slowest_count = count;
              slowest_at = t.name;
            }
          }
    std::printf("  suggestions: slowest %.1f ms (%zu words, %s)\n", slowest_suggest * 1e3,
                slowest_count, slowest_at.c_str());

    if (list == List::Default) SteeringChecks(list, score, templates);

    std::vector<double> kind_times[4];
    int kind_failed[4] = {}, kind_runs[4] = {};
    double kind_scores[4] = {};
    // The order must match the numbers given to k below, which index all four arrays.
    const char* kinds[4] = {"standard", "harder", "21x21", "themeless"};
    for (const Template& t : templates) {
      const std::string kind = Kind(t.name);
      const int k = kind == "standard" ? 0 : kind == "harder" ? 1 : kind == "21x21" ? 2 : 3;
      const double limit = k == 1 ? 10 : 30;
      std::printf("  %-7s", t.name.c_str());
      for (int seed = 1; seed <= seeds; ++seed) {
        const Run run = FillOnce(list, score, t.grid, seed, limit);
        // Failed runs count too, so the median and the slowest time include runs that stopped at
        // their limit.
        kind_times[k].push_back(run.seconds);
        ++kind_runs[k];
        if (!run.filled) ++kind_failed[k];
        kind_scores[k] += run.mean_score;
        std::printf(" %7.3f%s", run.seconds, run.filled ? "  " : "! ");
        if (run.filled) std::printf("(%2.0f)", run.mean_score);
        // A run may take many seconds, so each figure is shown as soon as it is known.
        std::fflush(stdout);
      }
      std::printf("\n");
    }
    for (int k = 0; k < 4; ++k) {
      // Kinds left out by --only have no times; skipping them also keeps max_element from being
      // read on an empty range.
      if (kind_runs[k] == 0) continue;
      // The mean score is over filled runs only: 10 runs with 2 failed and a sum of 480 give 60,
      // not 48.
      const int filled = kind_runs[k] - kind_failed[k];
      std::printf(
          "  %-9s median %.3f s, slowest %.3f s, %d of %d runs not filled, mean word score %.1f\n",
          kinds[k], Median(kind_times[k]),
          *std::max_element(kind_times[k].begin(), kind_times[k].end()), kind_failed[k],
          kind_runs[k], filled > 0 ? kind_scores[k] / filled : 0.0);
    }
  }
  std::printf(
      "Seconds per run (! not filled; mean word score in brackets). Goals: every standard, "
      "harder and 21x21 run fills; standard median <= 0.2 s; harder slowest <= 10 s; themeless "
      "free01 and free02 median <= 1 s, free03 and free04 every run within 30 s. The words of "
      "the fills are graded by bench/grade_fills.py (figures in bench/fill_report.md).\n"
      "For comparison, qxw -b as measured by others: standard median 1.5-2.2 s, 5 of 100 runs not "
      "filled in 120 s; harder up to 67 s, 12 of 25 not filled.\n");
  // The goals are printed for the reader and not checked, so runs that do not fill still end with
  // status 0.
  return 0;
}

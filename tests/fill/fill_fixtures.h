// Word lists and grids for the fill engine's tests, and a checker of fills
// written apart from the engine.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "fill/fill.h"

namespace fill_test {

inline std::string Fixture(const std::string& name) {
  return std::string(TESSARY_FILL_FIXTURES) + "/" + name;
}

// The common words of the fixtures, and a small grid they fill many ways.
inline fill::WordList CommonWords() {
  fill::WordList list;
  fill::ListReport report;
  EXPECT_TRUE(fill::LoadWordFile(Fixture("common.txt"), list, report));
  return list;
}

inline const std::vector<std::string> Five = {"#...#", ".....", ".....", ".....", "#...#"};

// A grid from its rows.
inline fill::Grid MakeGrid(const std::vector<std::string>& rows) {
  fill::Grid grid;
  grid.size = static_cast<int>(rows.size());
  for (const std::string& row : rows) grid.cells += row;
  return grid;
}

inline fill::WordList ListOf(const std::vector<std::pair<std::string, int>>& words) {
  fill::WordList list;
  for (const auto& [word, score] : words) list.Add(word, score);
  return list;
}

// Every run of two or more open squares, across then down, as text.
inline std::vector<std::string> Runs(const fill::Grid& grid) {
  std::vector<std::string> runs;
  const int n = grid.size;
  for (int d = 0; d < 2; ++d)
    for (int line = 0; line < n; ++line) {
      std::string run;
      for (int k = 0; k <= n; ++k) {
        const char ch =
            k < n ? (d == 0 ? grid.cells[line * n + k] : grid.cells[k * n + line]) : '#';
        if (ch != '#') {
          run += ch;
          continue;
        }
        if (run.size() >= 2) runs.push_back(run);
        run.clear();
      }
    }
  return runs;
}

// Checks a fill of `before`: blackened squares and letters kept, no square
// left empty, every entry a word of `words` or an entry complete before,
// no word twice.
inline void ExpectValidFill(const fill::Grid& before, const fill::Grid& after,
                            const std::set<std::string>& words) {
  ASSERT_EQ(after.size, before.size);
  ASSERT_EQ(after.cells.size(), before.cells.size());
  for (size_t i = 0; i < before.cells.size(); ++i) {
    if (before.cells[i] == '.') {
      EXPECT_TRUE(after.cells[i] >= 'A' && after.cells[i] <= 'Z') << "square " << i;
    } else {
      EXPECT_EQ(after.cells[i], before.cells[i]) << "square " << i;
    }
  }
  std::set<std::string> kept;
  for (const std::string& run : Runs(before))
    if (run.find('.') == std::string::npos) kept.insert(run);
  std::map<std::string, int> uses;
  for (const std::string& run : Runs(after)) {
    EXPECT_TRUE(words.count(run) || kept.count(run)) << run << " is not a word of the list";
    ++uses[run];
  }
  for (const auto& [word, count] : uses)
    if (!kept.count(word)) {
      EXPECT_EQ(count, 1) << word << " is used " << count << " times";
    }
}

inline std::set<std::string> WordsOf(const fill::WordList& list) {
  std::set<std::string> words;
  list.Visit(
      [](std::string_view word, int, void* into) {
        static_cast<std::set<std::string>*>(into)->insert(std::string(word));
      },
      &words);
  return words;
}

inline std::map<std::string, int> ScoresOf(const fill::WordList& list) {
  std::map<std::string, int> scores;
  list.Visit(
      [](std::string_view word, int score, void* into) {
        (*static_cast<std::map<std::string, int>*>(into))[std::string(word)] = score;
      },
      &scores);
  return scores;
}

}  // namespace fill_test

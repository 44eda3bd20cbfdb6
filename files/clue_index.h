// The clues the library's puzzles give their answers, kept as an index in
// the cache folder ("clue-index") so that asking does not read every
// puzzle again: a puzzle is read again only when its file changed (its
// identity, size or time of change differs from the index's), and a
// puzzle no longer listed leaves it. The index is only ever a shortcut: a
// missing, damaged or foreign one is made again. Needs no window:
// tessary-convert's `clues` and the program's Earlier Clues share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EarlierClue {
  std::string puzzle;  // the puzzle's file name in the data folder
  std::string clue;
  int64_t modified = 0;  // the puzzle file's time of modification, in nanoseconds
};

struct ClueIndexReport {
  int puzzles = 0;  // listed puzzles looked at
  int read = 0;     // of them, read from their files (not from the index)
};

// The clues of `answer` (its letters, any case) in the puzzles listed in
// puzzlist.txt of the current directory (the data folder, whose path is
// `data_folder`), newest puzzle first, then by name, each puzzle's in its
// clue order; the puzzle named `except` is left out. The index lives in
// `cache_folder` (none when empty) and is brought up to date.
std::vector<EarlierClue> FindEarlierClues(const std::string& answer, const std::string& except,
                                          const std::string& data_folder,
                                          const std::string& cache_folder,
                                          ClueIndexReport* report = nullptr);

// The same with the index in Tessary's cache folder ($XDG_CACHE_HOME/tessary).
std::vector<EarlierClue> FindEarlierClues(const std::string& answer, const std::string& except,
                                          const std::string& data_folder);

constexpr const char ClueIndexName[] = "clue-index";

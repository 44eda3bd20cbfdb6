// Matching words against a pattern.
#include "fill/pattern.h"

#include <algorithm>
#include <utility>

namespace fill {

// Rewrites the text one character at a time, so "re**.ing" becomes "RE*?ING". After a false return
// *pattern may hold only the part read so far.
bool ParsePattern(std::string_view text, std::string* pattern, std::string* error) {
  pattern->clear();
  int letters = 0;
  bool run = false;
  for (char ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch == '.') ch = '?';
    if (ch == '*') {
      if (!run) *pattern += ch;
      run = true;
      continue;
    }
    if (ch != '?' && (ch < 'A' || ch > 'Z')) {
      *error =
          "a pattern holds only letters, '?' or '.' for one letter and '*' for any run of "
          "letters; '" +
          std::string(1, ch) + "' is none of them";
      return false;
    }
    run = false;
    *pattern += ch;
    // Stars are not counted, so this ends as the least length a matching word can have.
    ++letters;
  }
  if (pattern->empty()) {
    *error = "the pattern is empty";
    return false;
  }
  if (letters > MaxWordLength) {
    *error = "the pattern asks for more than " + std::to_string(MaxWordLength) + " letters";
    return false;
  }
  // Only a pattern without a star can be too short, since a star can supply the missing letters.
  if (!run && pattern->find('*') == std::string::npos && letters < MinWordLength) {
    *error = "the lists hold words of " + std::to_string(MinWordLength) + " to " +
             std::to_string(MaxWordLength) + " letters; the pattern asks for " +
             std::to_string(letters);
    return false;
  }
  return true;
}

// With RE*ING and REINING, the star first takes nothing and ING fails at the second I. The star
// then takes I, which fails at once, then IN, and the final ING matches to the end.
bool MatchesPattern(std::string_view pattern, std::string_view word) {
  // The usual glob walk: on a mismatch after a '*', the star takes one
  // letter more. Linear enough for words of at most 21 letters.
  std::size_t p = 0, w = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (w < word.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == word[w])) {
      ++p;
      ++w;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = w;
    } else if (star != std::string_view::npos) {
      // Only the latest star is retried. Earlier ones took as little as they could, which leaves
      // the most letters for what follows.
      p = star + 1;
      w = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The word is used up here, so a pattern with letters still to place does not match.
  return p == pattern.size();
}

namespace {

// The search's conditions and its results, handed through Visit's untyped context pointer to
// Gather.
struct Gathered {
  std::string_view pattern;
  int min_score = 0;
  std::size_t fixed_length = 0;  // 0 when the pattern has a '*'
  std::size_t least_length = 0;
  // Views into the list's own letters, which outlive the search.
  std::vector<std::pair<std::string_view, int>> found;
};

void Gather(std::string_view word, int score, void* context) {
  Gathered& g = *static_cast<Gathered*>(context);
  if (score < g.min_score) return;
  // The cheap length test spares most of the list the walk through the pattern.
  if (g.fixed_length != 0 ? word.size() != g.fixed_length : word.size() < g.least_length) return;
  if (!MatchesPattern(g.pattern, word)) return;
  g.found.emplace_back(word, score);
}

// The alphabetical tie-break keeps the order of equal scores independent of the order of the
// visit.
bool Better(const std::pair<std::string_view, int>& a, const std::pair<std::string_view, int>& b) {
  return a.second != b.second ? a.second > b.second : a.first < b.first;
}

}  // namespace

PatternMatches FindWords(const WordList& words, std::string_view pattern, int min_score,
                         std::size_t most) {
  PatternMatches matches;
  Gathered g;
  g.pattern = pattern;
  g.min_score = min_score;
  const std::size_t stars =
      static_cast<std::size_t>(std::count(pattern.begin(), pattern.end(), '*'));
  // Relies on the parsed form, where each character but a star stands for one letter: RE*ING gives
  // a least length of 5 and no fixed length, ?A?E a fixed length of 4.
  g.least_length = pattern.size() - stars;
  g.fixed_length = stars == 0 ? pattern.size() : 0;
  words.Visit(Gather, &g);
  // Taken before the list is cut to `most`, so it counts the matches that are dropped too.
  matches.count = g.found.size();
  if (most != 0 && g.found.size() > most) {
    // Puts just the first `most` in order; the rest are left in no particular order and cut off by
    // the resize.
    std::partial_sort(g.found.begin(), g.found.begin() + static_cast<std::ptrdiff_t>(most),
                      g.found.end(), Better);
    g.found.resize(most);
  } else {
    std::sort(g.found.begin(), g.found.end(), Better);
  }
  matches.words.reserve(g.found.size());
  for (const auto& [word, score] : g.found)
    matches.words.push_back(Suggestion{std::string(word), score});
  return matches;
}

}  // namespace fill

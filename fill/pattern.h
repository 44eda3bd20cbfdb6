// Words of a list that match a pattern such as ?A?E or RE*ING: '?' or '.'
// one letter, '*' any run of letters (none too), letters as themselves,
// case ignored. Find by Pattern and tessary-fill --find share it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fill/fill.h"

namespace fill {

// The pattern in its matching form: letters upper-cased, '.' as '?', runs
// of '*' as one. False, with *error saying why, when it holds anything else
// or could match no word of 3 to 21 letters.
bool ParsePattern(std::string_view text, std::string* pattern, std::string* error);

// Whether the folded word matches the parsed pattern.
bool MatchesPattern(std::string_view pattern, std::string_view word);

struct PatternMatches {
  std::size_t count = 0;          // every word that matches
  std::vector<Suggestion> words;  // the best of them: score high to low, then alphabetical
};

// The words of `words` scoring min_score or more that match the parsed
// pattern; at most `most` of the best are kept in .words (0: all).
PatternMatches FindWords(const WordList& words, std::string_view pattern, int min_score,
                         std::size_t most);

}  // namespace fill

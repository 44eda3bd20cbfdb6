// Patterns and the words they match.
#include "fill/pattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each pattern must cover the whole word: S*S takes STRESS but not STRESSED, which ends in D. A
// star may stand for no letters, so RE* takes RE, while ?*? still needs two.
TEST(Pattern, MatchesAsTheMakerMeansIt) {
  const struct {
    const char* pattern;
    const char* word;
    bool matches;
  } cases[] = {
      {"?A?E", "CARE", true},     {"?A?E", "CARES", false},  {"?A?E", "ACRE", false},
      {".a.e", "CAKE", true},     {"RE*", "RE", true},       {"RE*", "REST", true},
      {"RE*", "ARE", false},      {"*ING", "ING", true},     {"*ING", "SINGING", true},
      {"*ING", "INGOT", false},   {"S*S", "SS", true},       {"S*S", "STRESS", true},
      {"S*S", "STRESSED", false}, {"*A*A*", "BANANA", true}, {"*A*A*", "BAN", false},
      {"A**B", "AB", true},       {"*", "XYZ", true},        {"?*?", "AB", true},
      {"?*?", "A", false},        {"*S?S", "SASSY", false},  {"*S?S", "OASIS", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.word);
    std::string parsed, why;
    ASSERT_TRUE(fill::ParsePattern(c.pattern, &parsed, &why)) << why;
    // The matcher gets the parsed form, since .a.e can meet CAKE only once it has become ?A?E.
    EXPECT_EQ(fill::MatchesPattern(parsed, c.word), c.matches);
  }
}

TEST(Pattern, RefusesWhatCanMatchNoWord) {
  const struct {
    const char* pattern;
    const char* why;  // nullptr: taken, folded as given
    const char* parsed;
  } cases[] = {
      {"c.T*", nullptr, "C?T*"},
      {"a***b", nullptr, "A*B"},
      {"", "the pattern is empty", nullptr},
      {"??", "the pattern asks for 2", nullptr},
      {"a b", "' ' is none of them", nullptr},
      {"caf\xc3\xa9", "is none of them", nullptr},
      {"??????????????????????", "more than 21 letters", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    std::string parsed, why;
    const bool taken = fill::ParsePattern(c.pattern, &parsed, &why);
    EXPECT_EQ(taken, c.why == nullptr);
    // Refused cases have a null `parsed`, so it may be compared only here.
    if (c.why == nullptr) {
      EXPECT_EQ(parsed, c.parsed);
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
}

TEST(Pattern, FindsTheBestFirstAndCountsAll) {
  fill::WordList words;
  for (const char* word : {"CARE", "CAKE", "CANE", "CAVE", "CAME"}) words.Add(word, 60);
  words.Add("CASE", 90);
  words.Add("CAFE", 20);
  std::string pattern, why;
  ASSERT_TRUE(fill::ParsePattern("ca?e", &pattern, &why));
  // At least 30 leaves CASE and the five words at 60, so the count is 6 though only 3 are
  // returned.
  const fill::PatternMatches best = fill::FindWords(words, pattern, 30, 3);
  EXPECT_EQ(best.count, 6u) << "CAFE scores below 30";
  ASSERT_EQ(best.words.size(), 3u);
  EXPECT_EQ(best.words[0].word, "CASE");
  // Equal scores come in alphabetical order, not the order added: CARE went in first, yet CAKE and
  // CAME precede it.
  EXPECT_EQ(best.words[1].word, "CAKE");
  EXPECT_EQ(best.words[2].word, "CAME");
  // A limit of 0 means no limit, and a lowest score of 0 lets CAFE in as the seventh.
  EXPECT_EQ(fill::FindWords(words, pattern, 0, 0).words.size(), 7u);
}

}  // namespace

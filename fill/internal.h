// What the list, index and search code share inside the fill library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fill/fill.h"

namespace fill {

struct WordList::Impl {
  struct Item {
    std::uint32_t offset;  // into letters
    std::uint8_t length;
    std::uint8_t score;
    std::uint16_t source;  // the list that gave the score
  };
  std::string letters;  // every word added, back to back
  std::vector<Item> items;
  // Sorted alphabetically with one item per word: Add keeps this while
  // words come in order, as they do from the cache.
  bool normal = true;

  std::string_view Word(const Item& item) const {
    return std::string_view(letters).substr(item.offset, item.length);
  }
  // Sorts the items and keeps each word once, with the score its last
  // list gave it.
  void Normalize();
  // Which of two items of one word decides its score: the later list, and
  // within one list the better score.
  static bool Overrides(const Item& later, const Item& kept) {
    return later.source != kept.source ? later.source > kept.source : later.score > kept.score;
  }
};

// data/excluded-words.txt, compiled in: the words the default list never
// offers, one a line, '#' starting a comment.
extern const char ExcludedWordsText[];

// WordNet's multi-word entries (fill/wordnet.cpp), added to the default list.
// Where Debian installs WordNet.
constexpr char DefaultWordNetDirectory[] = "/usr/share/wordnet";
// The sizes and times of the WordNet files read, for the default list's
// cache to compare; empty when WordNet is not installed there.
std::string WordNetStamp(const std::string& directory);
// Adds the phrases of WordNet in `directory` to `into`, judged against the
// single words of `words` (the scowl words, already scored). Returns how many
// were added.
std::size_t AddWordNetPhrases(const std::string& directory, const WordList& words, WordList& into);

// The words of one length, best first: score from high to low, then
// alphabetical. A word is known by its number in that order.
struct LengthGroup {
  int length = 0;
  std::size_t count = 0;
  std::size_t limbs = 0;              // 64-bit words in a set of them
  std::vector<std::uint8_t> letters;  // count * length letters 0..25
  std::vector<std::uint8_t> scores;
  // For position p and letter c, the set of words with c at p:
  // bits[(p * 26 + c) * limbs ...].
  std::vector<std::uint64_t> bits;
  std::vector<std::uint32_t> alphabetical;  // word numbers, alphabetically

  const std::uint64_t* Bits(int position, int letter) const {
    return bits.data() + (static_cast<std::size_t>(position) * 26 + letter) * limbs;
  }
  const std::uint8_t* Letters(std::size_t word) const { return letters.data() + word * length; }
  // The number of a word of this length (letters 'A'-'Z'), or -1.
  int Find(std::string_view word) const;
  std::string Text(std::size_t word) const;
};

struct WordIndex::Impl {
  LengthGroup groups[MaxWordLength + 1];
  std::size_t size = 0;
};

}  // namespace fill

// The compact index of a list: per length, position and letter, a bit set
// of the words with that letter there.
#include <algorithm>

#include "fill/internal.h"

namespace fill {

// Sorts a word list into groups by length and answers look-ups in them. The WordIndex constructor
// does all the building; the other methods only read. Inside a group a word's number is its place
// by falling score, and letters, scores and bits all go by that number. The table `alphabetical`
// leads from alphabetical rank to number, so Find can halve the alphabetical range and still
// return a number that Text accepts, or -1 for a word of another length or not in the group.
int LengthGroup::Find(std::string_view word) const {
  if (static_cast<int>(word.size()) != length) return -1;
  std::size_t low = 0, high = count;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const std::uint8_t* letters_there = Letters(alphabetical[middle]);
    int order = 0;
    // The first differing letter decides. CAT against CAR differs at the third, 19 - 17 = 2, so
    // the search goes on in the upper half.
    for (int i = 0; i < length && order == 0; ++i)
      order = (word[i] - 'A') - static_cast<int>(letters_there[i]);
    if (order == 0) return static_cast<int>(alphabetical[middle]);
    if (order < 0)
      high = middle;
    else
      low = middle + 1;
  }
  return -1;
}

std::string LengthGroup::Text(std::size_t word) const {
  std::string text(static_cast<std::size_t>(length), ' ');
  const std::uint8_t* letters_there = Letters(word);
  for (int i = 0; i < length; ++i) text[i] = static_cast<char>('A' + letters_there[i]);
  return text;
}

WordIndex::WordIndex(const WordList& words, int min_score) : impl_(std::make_unique<Impl>()) {
  // The list's words come alphabetically; each length's keep that order
  // among equal scores.
  struct Taken {
    std::uint32_t item;
    std::uint8_t score;
  };
  std::vector<Taken> by_length[MaxWordLength + 1];
  words.Size();  // sorts the list and keeps each word once
  // Without a list behind it the loop is skipped, and every group below is still set up, empty.
  const WordList::Impl* list = words.impl_.get();
  if (list != nullptr) {
    for (std::uint32_t i = 0; i < list->items.size(); ++i) {
      const WordList::Impl::Item& item = list->items[i];
      // A score of 0 says "never", whatever the lowest score asked for.
      if (item.score > 0 && item.score >= min_score)
        by_length[item.length].push_back({i, item.score});
    }
  }
  for (int length = MinWordLength; length <= MaxWordLength; ++length) {
    std::vector<Taken>& taken = by_length[length];
    LengthGroup& group = impl_->groups[length];
    group.length = length;
    group.count = taken.size();
    // Rounds up to whole 64-bit limbs: 64 words need one, 65 need two.
    group.limbs = (taken.size() + 63) / 64;
    group.alphabetical.resize(taken.size());
    std::vector<std::uint32_t> order(taken.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      return taken[a].score > taken[b].score;
    });
    group.letters.resize(taken.size() * length);
    group.scores.resize(taken.size());
    group.bits.assign(static_cast<std::size_t>(length) * 26 * group.limbs, 0);
    for (std::uint32_t word = 0; word < order.size(); ++word) {
      const std::uint32_t alpha = order[word];
      // Inverts order, which leads from number to alphabetical rank.
      group.alphabetical[alpha] = word;
      group.scores[word] = taken[alpha].score;
      const std::string_view text = list->Word(list->items[taken[alpha].item]);
      for (int p = 0; p < length; ++p) {
        const int letter = text[p] - 'A';
        group.letters[word * length + p] = static_cast<std::uint8_t>(letter);
        // Each position has 26 rows of limbs, one a letter. Word 70 with C at position 1 is in row
        // 1 * 26 + 2 = 28, limb 70 / 64 = 1 of that row, bit 6. The 1 must be 64 bits wide for
        // shifts up to 63.
        group.bits[(static_cast<std::size_t>(p) * 26 + letter) * group.limbs + word / 64] |=
            std::uint64_t{1} << (word % 64);
      }
    }
    impl_->size += group.count;
  }
}

WordIndex::~WordIndex() = default;

std::size_t WordIndex::Size() const { return impl_->size; }

// Counts capacity, not size, since that is what the vectors hold.
std::size_t WordIndex::MemoryBytes() const {
  std::size_t bytes = sizeof(Impl);
  for (const LengthGroup& group : impl_->groups)
    bytes += group.letters.capacity() + group.scores.capacity() +
             group.bits.capacity() * sizeof(std::uint64_t) +
             group.alphabetical.capacity() * sizeof(std::uint32_t);
  return bytes;
}

}  // namespace fill

// WordNet's multi-word entries ("take into account", "melting pot") as
// phrases of the default list, read from where Debian's wordnet-base
// installs them.
//
// A phrase is taken in one of two tiers. First those WordNet's own usage
// counts attest (a tag count above 0 in its index files: "walk on air",
// "find out", "for the moment"), scored as ordinary words of the middle
// sizes. Then, scored lower, the others whose every part is an ordinary
// word ("melting pot", "golf course", but also dull ones such as "current
// of air"). Never a genus or family of the taxonomy, nor a proper name (an
// entry WordNet writes with a capital anywhere: "United States").
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fill/internal.h"
#include "win/kernel/regular_file.h"

namespace fill {

namespace {

constexpr const char* IndexFiles[] = {"index.noun", "index.verb", "index.adj", "index.adv"};
constexpr const char* DataFiles[] = {"data.noun", "data.verb", "data.adj", "data.adv"};

// The tiers' scores: an attested phrase scores as an ordinary word of
// scowl's size 50; another, below every ordinary word and above the
// default lowest score.
constexpr int AttestedScore = 84;
constexpr int OtherPhraseScore = 50;
// A part of three letters or more is ordinary when the scowl words score it
// this high (an ordinary word of sizes up to 50).
constexpr int OrdinaryPartScore = 84;
// The shorter parts, which the word lists do not hold (entries have three
// letters or more): the ordinary ones.
constexpr std::string_view ShortParts[] = {
    "a",  "i",  "am", "an", "as", "at", "be", "by", "do", "go", "he", "if", "in", "is",
    "it", "me", "my", "no", "of", "oh", "on", "or", "ox", "so", "to", "up", "us", "we"};

// Debian's largest WordNet file, data.noun, has 15 MB.
constexpr std::size_t MaxWordNetFileBytes = std::size_t{64} << 20;

// A WordNet file that is no ordinary file (a named pipe, a device), is
// longer than any of WordNet's or cannot be read is left out, as a missing
// one is.
bool ReadWhole(const std::string& path, std::string* bytes) {
  return win::kernel::ReadRegularFile(path, MaxWordNetFileBytes, "a WordNet file", bytes).refusal ==
         win::kernel::ReadRefusal::None;
}

// Each line of `bytes` but the licence at the top of every WordNet file
// (lines starting with blanks).
template <typename Visit>
void ForEachEntryLine(std::string_view bytes, Visit visit) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line[0] != ' ') visit(line);
  }
}

// The blank-separated fields of a line, into `fields` (kept from line to
// line, so that a long file costs no allocation a line).
void Fields(std::string_view line, std::vector<std::string_view>* fields) {
  fields->clear();
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find(' '), line.size());
    fields->push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
}

// An index lemma ("take_into_account", "jack-o'-lantern") folded to A-Z
// into `out`; false when it holds anything but lower-case letters, '_', '-'
// and apostrophes, or folds to other than 3 to 21 letters.
bool FoldLemma(std::string_view lemma, std::string* out) {
  out->clear();
  for (char ch : lemma) {
    if (ch >= 'a' && ch <= 'z') {
      if (out->size() == static_cast<std::size_t>(MaxWordLength)) return false;
      *out += static_cast<char>(ch - 'a' + 'A');
    } else if (ch != '_' && ch != '-' && ch != '\'') {
      return false;
    }
  }
  return out->size() >= static_cast<std::size_t>(MinWordLength);
}

bool IsWholeNumber(std::string_view text) {
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

int Number(std::string_view text) {
  int value = 0;
  for (char ch : text) value = value * 10 + (ch - '0');
  return value;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return lower;
}

// The multi-word entries WordNet writes with a capital letter in some
// sense: proper names and what is named after them, lower-cased.
std::vector<std::string> CapitalizedEntries(const std::string& directory) {
  std::vector<std::string> capitalized;
  std::vector<std::string_view> fields;
  for (const char* name : DataFiles) {
    std::string bytes;
    if (!ReadWhole(directory + "/" + name, &bytes)) continue;
    ForEachEntryLine(bytes, [&](std::string_view line) {
      // offset lex_filenum ss_type w_cnt (hex) word lex_id [word lex_id]...
      // Nothing but the words holds a capital, so most lines are passed at
      // a glance.
      const std::string_view words = line.substr(0, line.find('|'));
      if (std::none_of(words.begin(), words.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }))
        return;
      Fields(words, &fields);
      if (fields.size() < 4) return;
      const int count = static_cast<int>(std::strtol(std::string(fields[3]).c_str(), nullptr, 16));
      for (int i = 0; i < count && 4 + 2 * i < static_cast<int>(fields.size()); ++i) {
        std::string_view word = fields[4 + 2 * i];
        // An adjective's marker, "(a)" or "(p)", is no part of the word.
        word = word.substr(0, word.find('('));
        if (word.find('_') == std::string_view::npos) continue;
        if (std::any_of(word.begin(), word.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }))
          capitalized.push_back(Lower(word));
      }
    });
  }
  std::sort(capitalized.begin(), capitalized.end());
  return capitalized;
}

bool OrdinaryPart(std::string_view part, const WordList& words) {
  if (part.size() < static_cast<std::size_t>(MinWordLength))
    return std::find(std::begin(ShortParts), std::end(ShortParts), part) != std::end(ShortParts);
  char folded[MaxWordLength];
  if (part.size() > sizeof folded) return false;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] < 'a' || part[i] > 'z') return false;
    folded[i] = static_cast<char>(part[i] - 'a' + 'A');
  }
  int score = 0;
  return words.Lookup(std::string_view(folded, part.size()), &score, nullptr) &&
         score >= OrdinaryPartScore;
}

}  // namespace

std::string WordNetStamp(const std::string& directory) {
  std::string stamp;
  for (const auto* names : {&IndexFiles, &DataFiles})
    for (const char* name : *names) {
      struct stat st;
      const std::string path = directory + "/" + name;
      if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      stamp += path + " " + std::to_string(st.st_size) + " " +
               std::to_string(static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL +
                              st.st_mtim.tv_nsec) +
               "\n";
    }
  return stamp;
}

std::size_t AddWordNetPhrases(const std::string& directory, const WordList& words, WordList& into) {
  if (directory.empty()) return 0;
  const std::vector<std::string> capitalized = CapitalizedEntries(directory);
  std::size_t added = 0;
  std::vector<std::string_view> fields;
  std::string word;
  for (const char* name : IndexFiles) {
    std::string bytes;
    if (!ReadWhole(directory + "/" + name, &bytes)) continue;
    ForEachEntryLine(bytes, [&](std::string_view line) {
      // lemma pos synset_cnt p_cnt [ptr_symbol]... sense_cnt tagsense_cnt offset...
      // Single words are scowl's business.
      const std::string_view lemma = line.substr(0, line.find(' '));
      if (lemma.find('_') == std::string_view::npos) return;
      if (lemma.starts_with("genus_") || lemma.starts_with("family_")) return;
      if (!FoldLemma(lemma, &word)) return;
      Fields(line, &fields);
      if (fields.size() < 6 || !IsWholeNumber(fields[3])) return;
      const std::size_t tagged_at = 5 + static_cast<std::size_t>(Number(fields[3]));
      if (tagged_at >= fields.size() || !IsWholeNumber(fields[tagged_at])) return;
      const auto proper =
          std::lower_bound(capitalized.begin(), capitalized.end(), lemma,
                           [](const std::string& a, std::string_view b) { return a < b; });
      if (proper != capitalized.end() && *proper == lemma) return;
      int score = AttestedScore;
      if (Number(fields[tagged_at]) == 0) {
        std::string_view rest = lemma;
        while (!rest.empty()) {
          const std::size_t end = std::min(rest.find('_'), rest.size());
          if (!OrdinaryPart(rest.substr(0, end), words)) return;
          rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        score = OtherPhraseScore;
      }
      into.Add(word, score);
      ++added;
    });
  }
  return added;
}

}  // namespace fill

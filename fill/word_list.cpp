// Word lists: the maker's own files and the words kept in memory.
#include <algorithm>
#include <new>

#include "fill/internal.h"
#include "fill/list_file.h"

namespace fill {

// Keeps words as items that point into one shared string of letters, and fills such lists from
// text files. Add only appends and notes when the order is broken; Size, Lookup and Visit call
// Normalize first, which sorts and drops duplicates, so a run of additions costs one sort.
// LoadWordFile reads a file, takes it line by line through Add and counts in a ListReport what was
// kept or skipped, which Below and SkippedLinesText then put to use.
void WordList::Impl::Normalize() {
  if (normal) return;
  std::stable_sort(items.begin(), items.end(),
                   [&](const Item& a, const Item& b) { return Word(a) < Word(b); });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Equal words are neighbours after the sort, in the order they were added, so each later one
    // is weighed against the winner so far. Only items shrink; the letters of dropped ones stay.
    if (kept > 0 && Word(items[kept - 1]) == Word(items[i])) {
      if (Overrides(items[i], items[kept - 1])) items[kept - 1] = items[i];
    } else {
      items[kept++] = items[i];
    }
  }
  items.resize(kept);
  normal = true;
}

WordList::WordList() : impl_(std::make_unique<Impl>()) {}
WordList::~WordList() = default;
WordList::WordList(WordList&&) noexcept = default;
WordList& WordList::operator=(WordList&&) noexcept = default;

void WordList::Add(std::string_view folded_word, int score) { Add(folded_word, score, 0); }

// A word of the wrong length or with anything but A to Z is passed over silently. Scores are
// clamped, so 120 is kept as 100 and -5 as 0.
void WordList::Add(std::string_view folded_word, int score, int source) {
  if (folded_word.size() < static_cast<std::size_t>(MinWordLength) ||
      folded_word.size() > static_cast<std::size_t>(MaxWordLength))
    return;
  for (char ch : folded_word)
    if (ch < 'A' || ch > 'Z') return;
  // A list that was moved from has no Impl and gets a new one here.
  if (!impl_) impl_ = std::make_unique<Impl>();
  Impl& list = *impl_;
  // The word's start is the present end of letters, so the item must be made before the append
  // below.
  const Impl::Item item{static_cast<std::uint32_t>(list.letters.size()),
                        static_cast<std::uint8_t>(folded_word.size()),
                        static_cast<std::uint8_t>(std::clamp(score, 0, 100)),
                        static_cast<std::uint16_t>(std::clamp(source, 0, 65535))};
  // Words that arrive in order keep the list normal and need no later sort. A repeat of the last
  // word can only change its score and source; a smaller word clears the flag.
  if (list.normal && !list.items.empty()) {
    const std::string_view last = list.Word(list.items.back());
    if (folded_word == last) {
      if (Impl::Overrides(item, list.items.back())) {
        list.items.back().score = item.score;
        list.items.back().source = item.source;
      }
      return;
    }
    if (folded_word < last) list.normal = false;
  }
  list.letters.append(folded_word);
  list.items.push_back(item);
}

std::size_t WordList::Size() const {
  if (!impl_) return 0;
  impl_->Normalize();
  return impl_->items.size();
}

// Binary search, hence the Normalize first. Either pointer may be null, and a miss leaves both
// targets as they were.
bool WordList::Lookup(std::string_view folded_word, int* score, int* source) const {
  if (!impl_) return false;
  impl_->Normalize();
  const Impl& list = *impl_;
  const auto found = std::lower_bound(
      list.items.begin(), list.items.end(), folded_word,
      [&](const Impl::Item& item, std::string_view word) { return list.Word(item) < word; });
  if (found == list.items.end() || list.Word(*found) != folded_word) return false;
  if (score != nullptr) *score = found->score;
  if (source != nullptr) *source = found->source;
  return true;
}

// Goes through the words alphabetically. The callback must not add to this list, as that would
// change the items under the loop.
void WordList::Visit(void (*visit)(std::string_view word, int score, void* context),
                     void* context) const {
  if (!impl_) return;
  impl_->Normalize();
  for (const Impl::Item& item : impl_->items) visit(impl_->Word(item), item.score, context);
}

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A score field: one to three digits making 0 to 100, blanks around them.
bool ParseScore(std::string_view field, int* score) {
  field = Trim(field);
  // At most three digits, so the value cannot overflow. "007" makes 7, while "101" fails below and
  // leaves *score untouched.
  if (field.empty() || field.size() > 3) return false;
  int value = 0;
  for (char ch : field) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  if (value > 100) return false;
  *score = value;
  return true;
}

// A UTF-16 file, with or without its byte order mark: its words would fold
// to nothing (every other byte a zero), so it is named rather than read.
bool LooksLikeUtf16(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return true;
  const std::string_view start = bytes.substr(0, 512);
  std::size_t zeros = 0;
  for (char ch : start) zeros += ch == '\0';
  // A quarter of zero bytes in the first 512 is enough; a file under 4 bytes is too short to judge
  // this way.
  return start.size() >= 4 && zeros * 4 >= start.size();
}

// How a skipped line is shown in a message: at most 40 bytes of it, and
// nothing that is not printable ASCII.
std::string Shown(std::string_view line) {
  std::string shown;
  for (char ch : line.substr(0, 40)) shown += ch >= ' ' && ch <= '~' ? ch : '?';
  if (line.size() > 40) shown += "...";
  return shown;
}

// A list's lines into `into`. A line is a word, or a word, a separator (the
// last semicolon, comma or tab of the line) and its score.
void TakeListLines(std::string_view rest, WordList& into, ListReport& report,
                   const ListFileOptions& options) {
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a UTF-8 byte order mark
  std::size_t number = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a newline takes all the rest. Here end + 1 would wrap to 0 and the loop
    // would never finish.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // Blank lines count too, so that reported numbers match the file.
    ++number;
    // Blank lines part groups of words; they are not entries, nor mistakes.
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) continue;
    int score = options.unscored_score;
    bool scored = false;
    const std::size_t separator = trimmed.find_last_of(";,\t");
    if (separator != std::string_view::npos) {
      // A separator promises a score, so "WORD;" is a bad score. "WORD" and a tab is not: Trim has
      // already removed the tab.
      if (!ParseScore(trimmed.substr(separator + 1), &score)) {
        if (report.bad_scores++ == 0) {
          report.first_bad_score_line = number;
          report.first_bad_score_text = Shown(trimmed);
        }
        ++report.skipped_lines;
        continue;
      }
      line = trimmed.substr(0, separator);
      scored = true;
    }
    const std::string word = FoldWord(line);
    if (word.empty()) {
      // Skipped lines less bad scores are the bad words so far, so equality means this is the
      // first: with 2 skipped, both for their scores, 2 == 2.
      if (report.skipped_lines++ == report.bad_scores) {
        report.first_bad_word_line = number;
        report.first_bad_word_text = Shown(trimmed);
      }
      continue;
    }
    if (options.excluded_words) score = 0;
    into.Add(word, score, options.source);
    ++report.words;
    // The score is from 0 to 100 here, a valid index. Unscored words are counted apart so that
    // Below can judge them by whatever score its caller gives.
    if (scored)
      ++report.scored[score];
    else
      ++report.unscored;
  }
}

}  // namespace

bool LoadWordFile(const std::string& path, WordList& into, ListReport& report) {
  return LoadWordFile(path, into, report, ListFileOptions());
}

// The try covers the whole body, so memory running out while reading or adding ends in a report
// and false. Words added by then stay in `into`.
bool LoadWordFile(const std::string& path, WordList& into, ListReport& report,
                  const ListFileOptions& options) try {
  // Clears the counts of an earlier load; the first-line tests rely on starting from 0.
  report = ListReport();
  std::string bytes;
  if (!ReadListBytes(path, MaxWordFileBytes, &bytes, report)) return false;
  if (LooksLikeUtf16(bytes)) {
    report.error = path + ": the file is UTF-16 text, which is not read; save it as UTF-8";
    return false;
  }
  TakeListLines(bytes, into, report, options);
  return true;
} catch (const std::bad_alloc&) {
  ShortOfMemory(path, report);
  return false;
}

// For a min_score of 50 this adds scored[0] to scored[49], and the unscored words if their score
// is under 50. The bound of 100 keeps a higher min_score inside the table.
std::size_t ListReport::Below(int min_score, int unscored_score) const {
  std::size_t below = unscored_score < min_score ? unscored : 0;
  for (int score = 0; score < min_score && score <= 100; ++score) below += scored[score];
  return below;
}

std::string SkippedLinesText(const ListReport& report) {
  if (report.skipped_lines == 0) return std::string();
  const auto quoted = [](std::size_t line, const std::string& text) {
    return " (line " + std::to_string(line) + ": " + text + ")";
  };
  // The two kinds make up the total: 5 skipped with 2 bad scores leaves 3 bad words, and both
  // parts appear, joined by a comma.
  const std::size_t bad_words = report.skipped_lines - report.bad_scores;
  std::string text = std::to_string(report.skipped_lines) +
                     (report.skipped_lines == 1 ? " line" : " lines") + " left out: ";
  if (report.bad_scores > 0) {
    text += std::to_string(report.bad_scores) +
            " with a score that is not a whole number from 0 to 100" +
            quoted(report.first_bad_score_line, report.first_bad_score_text);
    if (bad_words > 0) text += ", ";
  }
  if (bad_words > 0)
    text += std::to_string(bad_words) + " not a word of 3 to 21 letters" +
            quoted(report.first_bad_word_line, report.first_bad_word_text);
  return text;
}

}  // namespace fill

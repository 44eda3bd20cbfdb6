// Word lists: the maker's own files and the words kept in memory.
#include <algorithm>
#include <new>

#include "fill/internal.h"
#include "fill/list_file.h"

namespace fill {

void WordList::Impl::Normalize() {
  if (normal) return;
  std::stable_sort(items.begin(), items.end(),
                   [&](const Item& a, const Item& b) { return Word(a) < Word(b); });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (kept > 0 && Word(items[kept - 1]) == Word(items[i])) {
      items[kept - 1].score = std::max(items[kept - 1].score, items[i].score);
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

void WordList::Add(std::string_view folded_word, int score) {
  if (folded_word.size() < static_cast<std::size_t>(MinWordLength) ||
      folded_word.size() > static_cast<std::size_t>(MaxWordLength))
    return;
  for (char ch : folded_word)
    if (ch < 'A' || ch > 'Z') return;
  if (!impl_) impl_ = std::make_unique<Impl>();
  Impl& list = *impl_;
  const Impl::Item item{static_cast<std::uint32_t>(list.letters.size()),
                        static_cast<std::uint8_t>(folded_word.size()),
                        static_cast<std::uint8_t>(std::clamp(score, 0, 100))};
  if (list.normal && !list.items.empty()) {
    const std::string_view last = list.Word(list.items.back());
    if (folded_word == last) {
      list.items.back().score = std::max(list.items.back().score, item.score);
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

}  // namespace

bool LoadWordFile(const std::string& path, WordList& into, ListReport& report) try {
  report = ListReport();
  std::string bytes;
  if (!ReadListBytes(path, MaxWordFileBytes, &bytes, report)) return false;
  std::string_view rest(bytes);
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a UTF-8 byte order mark
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // Blank lines part groups of words; they are not entries, nor mistakes.
    if (Trim(line).empty()) continue;
    int score = 50;
    const std::size_t semicolon = line.rfind(';');
    if (semicolon != std::string_view::npos) {
      if (!ParseScore(line.substr(semicolon + 1), &score)) {
        ++report.skipped_lines;
        continue;
      }
      line = line.substr(0, semicolon);
    }
    const std::string word = FoldWord(line);
    if (word.empty()) {
      ++report.skipped_lines;
      continue;
    }
    into.Add(word, score);
    ++report.words;
  }
  return true;
} catch (const std::bad_alloc&) {
  ShortOfMemory(path, report);
  return false;
}

}  // namespace fill

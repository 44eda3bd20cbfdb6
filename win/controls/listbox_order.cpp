#include "win/controls/listbox_order.h"

#include <algorithm>

namespace win::controls::listbox {
namespace {

// Windows-1252 upper case of a byte; bytes without a case stay as they are.
unsigned char FoldCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A:
      return 0x8A;  // s caron
    case 0x9C:
      return 0x8C;  // oe ligature
    case 0x9E:
      return 0x8E;  // z caron
    case 0xFF:
      return 0x9F;  // y diaeresis
    default:
      return c;
  }
}

// The plain letters an accented or joined letter sorts as ("" for a byte
// that is no letter beyond A-Z). Takes an upper-case byte.
std::string_view BaseLetters(unsigned char upper) {
  if (upper >= 0xC0 && upper <= 0xC5) return "A";
  if (upper >= 0xC8 && upper <= 0xCB) return "E";
  if (upper >= 0xCC && upper <= 0xCF) return "I";
  if ((upper >= 0xD2 && upper <= 0xD6) || upper == 0xD8) return "O";
  if (upper >= 0xD9 && upper <= 0xDC) return "U";
  switch (upper) {
    case 0xC6:
      return "AE";
    case 0xC7:
      return "C";
    case 0xD0:
      return "D";
    case 0xD1:
      return "N";
    case 0xDD:
    case 0x9F:
      return "Y";
    case 0xDF:
      return "SS";  // sharp s has no upper case of its own
    case 0x8A:
      return "S";
    case 0x8C:
      return "OE";
    case 0x8E:
      return "Z";
    case 0x83:
      return "F";
    default:
      return "";
  }
}

bool IsIgnorable(unsigned char c) { return c == '-' || c == '\'' || c == 0xAD; }

// Primary weights: symbols (by byte value) < digits < letters. Thorn, the one
// letter without a Latin base, sorts after Z.
enum : int { kSymbolBase = 0, kDigitBase = 0x100, kLetterBase = 0x200 };

// Walks a string's collation weights one at a time, without building them:
// a sorted list compares each new string with a dozen of its items, and a
// chooser may fill a list with thousands.
class WeightStream {
 public:
  explicit WeightStream(std::string_view s) : s_(s) {}

  // The next primary weight and its accent; false at the end.
  bool Next(int& primary, int& accent) {
    if (!pending_.empty()) {
      primary = kLetterBase + (pending_.front() - 'A');
      accent = pendingAccent_;
      pending_.remove_prefix(1);
      return true;
    }
    while (at_ < s_.size()) {
      const unsigned char raw = static_cast<unsigned char>(s_[at_++]);
      if (IsIgnorable(raw)) continue;
      const unsigned char c = FoldCase(raw);
      accent = 0;
      if (c >= '0' && c <= '9') {
        primary = kDigitBase + (c - '0');
      } else if (c >= 'A' && c <= 'Z') {
        primary = kLetterBase + (c - 'A');
      } else if (c == 0xDE) {
        primary = kLetterBase + 26;
      } else if (std::string_view base = BaseLetters(c); !base.empty()) {
        primary = kLetterBase + (base.front() - 'A');
        accent = c;
        pending_ = base.substr(1);
        pendingAccent_ = c;
      } else {
        primary = kSymbolBase + c;
      }
      return true;
    }
    return false;
  }

 private:
  std::string_view s_;
  size_t at_ = 0;
  std::string_view pending_;  // the rest of a letter that sorts as two
  int pendingAccent_ = 0;
};

int Sign(int v) { return (v > 0) - (v < 0); }

// Compares the primary weights (accents false) or the accents (true); a
// shorter sequence that is a prefix of the other orders first.
int CompareWeights(std::string_view a, std::string_view b, bool accents) {
  WeightStream wa(a), wb(b);
  for (;;) {
    int pa = 0, aa = 0, pb = 0, ab = 0;
    const bool moreA = wa.Next(pa, aa), moreB = wb.Next(pb, ab);
    if (!moreA || !moreB) return Sign(static_cast<int>(moreA) - static_cast<int>(moreB));
    const int c = accents ? Sign(aa - ab) : Sign(pa - pb);
    if (c != 0) return c;
  }
}

}  // namespace

int CompareItems(std::string_view a, std::string_view b) {
  if (int c = CompareWeights(a, b, false)) return c;
  if (int c = CompareWeights(a, b, true)) return c;
  // Last, the ignorable characters decide, still without regard to case.
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const int c = Sign(FoldCase(static_cast<unsigned char>(a[i])) -
                       FoldCase(static_cast<unsigned char>(b[i])));
    if (c != 0) return c;
  }
  return Sign(static_cast<int>(a.size()) - static_cast<int>(b.size()));
}

size_t SortedInsertPosition(const std::vector<std::string>& items, std::string_view text) {
  auto it = std::upper_bound(
      items.begin(), items.end(), text,
      [](std::string_view t, const std::string& item) { return CompareItems(t, item) < 0; });
  return static_cast<size_t>(it - items.begin());
}

bool BeginsWith(std::string_view item, std::string_view prefix) {
  if (prefix.size() > item.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (FoldCase(static_cast<unsigned char>(item[i])) !=
        FoldCase(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

int FindPrefix(const std::vector<std::string>& items, int after, std::string_view prefix) {
  const int count = static_cast<int>(items.size());
  if (after < -1 || after >= count) after = -1;
  for (int step = 1; step <= count; ++step) {
    int i = (after + step) % count;
    if (BeginsWith(items[static_cast<size_t>(i)], prefix)) return i;
  }
  return -1;
}

}  // namespace win::controls::listbox
